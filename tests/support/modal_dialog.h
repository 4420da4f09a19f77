// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A key that opens a modal dialog, pressed as a user presses it, and the
// dialog answered while it is open: a modal dialog runs its own event loop,
// so the answer comes from a timer that fires inside it.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace dz::test {

// Presses `key` with `modifiers` in `focus`'s window, the focus on `focus`;
// `answer` gets the modal dialog it opened, and the dialog is then closed
// unless the answer closed it. Returns the dialog's title, empty where none opened.
inline QString press_for_dialog(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers,
                                const std::function<void(QWidget& dialog)>& answer = {}) {
    QString title;
    QTimer answerer;
    answerer.setSingleShot(true);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        title = dialog->windowTitle();
        if (answer) answer(*dialog);
        if (dialog->isVisible()) dialog->close();
    });
    answerer.start(0);
    QApplication::setActiveWindow(focus->window());
    focus->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus, key, modifiers);
    return title;
}

}  // namespace dz::test
