// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A ladder window with a calculator of its own, as the main window hands
// it its one: for the tests and benchmarks that show runs without a form.

#include "calculator/calculator.h"
#include "ladder/ladder_window.h"

#include <memory>
#include <utility>

namespace dz::test {

class own_ladder {
public:
    explicit own_ladder(const money_settings& money)
        : calc_(std::make_unique<calculator>(window_places, money)), window_(std::make_unique<ladder_window>(*calc_)) {}

    ladder_window& operator*() const { return *window_; }
    ladder_window* operator->() const { return window_.get(); }
    calculator& calc() const { return *calc_; }
    // A completed run, shown as the main window shows one: in the money of
    // the calculator's runs.
    void show_run(const completed_run& run) const {
        completed_run in_its_money = run;
        in_its_money.money = calc_->money();
        calc_->show_run(std::move(in_its_money));
        window_->show_run();
    }

private:
    std::unique_ptr<calculator> calc_;  // outlives the window, which keeps its state as it closes
    std::unique_ptr<ladder_window> window_;
};

}  // namespace dz::test
