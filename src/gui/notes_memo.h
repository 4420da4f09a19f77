// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The report area: lines of text the run appends, one line each, empty ones
// included. The user may type in it; Tab moves on like everywhere else.

#include <QList>
#include <QPlainTextEdit>
#include <QStringList>

class QAction;
class QMenu;

class notes_memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit notes_memo(QWidget* parent = nullptr);

    // Adds the line as the new last line followed by a line break; the caret
    // and the view follow it.
    void append_line(const QString& line);
    // The lines as appended (the text after the last line break is dropped).
    QStringList lines() const;

    // Added after Qt's own edit actions in the context menu, past a separator.
    void set_menu_actions(const QList<QAction*>& actions) { menu_actions_ = actions; }
    // The context menu as the user gets it; the caller owns it.
    QMenu* make_context_menu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QList<QAction*> menu_actions_;
};
