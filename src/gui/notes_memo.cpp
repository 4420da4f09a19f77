// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/notes_memo.h"

#include "gui/banded_scroll_bar.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextCursor>

notes_memo::notes_memo(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    paint_in_bands(verticalScrollBar());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
}

void notes_memo::append_line(const QString& line) {
    // appendPlainText() would drop an empty first line and start new blocks
    // itself; inserting "line\n" at the end keeps one line per append.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(line + QLatin1Char('\n'));
    setTextCursor(cursor);
    ensureCursorVisible();
}

QStringList notes_memo::lines() const {
    QStringList all = toPlainText().split(QLatin1Char('\n'));
    all.removeLast();
    return all;
}

QMenu* notes_memo::make_context_menu() {
    QMenu* menu = createStandardContextMenu();
    if (!menu_actions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(menu_actions_);
    }
    return menu;
}

void notes_memo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = make_context_menu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
