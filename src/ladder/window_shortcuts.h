// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A window's own shortcuts ahead of its fields' editing keys: on some
// desktops a text field takes Ctrl+E (end of line) for itself, so that the
// window's Ctrl+E would do nothing while a field has the focus.

#include <QKeySequence>
#include <QList>

class QObject;
class QWidget;

// For every text field `window` has: `keys` reach the window's actions.
// The filter that sees to it is the window's child.
QObject* give_window_shortcuts_first(QWidget* window, const QList<QKeySequence>& keys);
