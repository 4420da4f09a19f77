// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ladder/window_shortcuts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QWidget>

#include <algorithm>

namespace {

// Watches the window for the focus coming to a field; a field's "shortcut
// override" for one of the keys is left unanswered, so the shortcut wins.
class shortcuts_first : public QObject {
public:
    shortcuts_first(QWidget* window, QList<QKeySequence> keys) : QObject(window), keys_(std::move(keys)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || qobject_cast<QLineEdit*>(watched) == nullptr)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        if (std::any_of(keys_.begin(), keys_.end(), [&](const QKeySequence& k) { return k == pressed; })) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QKeySequence> keys_;
};

}  // namespace

QObject* give_window_shortcuts_first(QWidget* window, const QList<QKeySequence>& keys) {
    auto* filter = new shortcuts_first(window, keys);
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) field->installEventFilter(filter);
    return filter;
}
