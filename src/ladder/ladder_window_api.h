// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ladder window as the main window sees it. The window and the chart
// library under it live in a module that the main window loads on first
// use, so the program's start-up pays for neither.

#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
namespace dz {
class calculator;
}
class ladder_window_api {
public:
    virtual ~ladder_window_api() = default;
    virtual QWidget* widget() = 0;
    // The calculator shows a new completed run: its inputs and figures, and
    // what it traded (none for the account type's own figures), which prices its path.
    virtual void show_run() = 0;
    // The latest run did not complete; the window keeps the last one that did.
    virtual void show_unfinished_run(const QString& why) = 0;
    // The money format of the runs to come (the calculator's) has changed.
    virtual void money_changed() = 0;
    // Called with a booster, a pipstarter and max orders, as they would be
    // typed, when the user asks to run with them.
    using settings_handler =
        std::function<void(const QString& booster, const QString& pipstarter, const QString& maxorders)>;
    virtual void set_settings_handler(settings_handler handler) = 0;
    // The narrowest the window reads well at: every column of the table
    // shown whole (contents, without the window manager's frame).
    virtual int least_width() const = 0;
    // Puts the window where the user left it on the last run of the
    // program, if it was left on a screen like this one; false otherwise.
    // `frame` is what the window manager adds around a window's contents.
    virtual bool place_as_kept(const QMargins& frame) = 0;
};

// The module's one entry point, looked up by this name: a window that
// draws what `calc`, the main window's, holds.
using make_ladder_window_fn = ladder_window_api* (*)(dz::calculator& calc);
inline constexpr const char* make_ladder_window_symbol = "dz_make_ladder_window";
