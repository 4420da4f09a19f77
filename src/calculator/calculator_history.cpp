// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The History view of the calculator: the price file shown, its replay at
// the settings of the other views, and its words.

#include "calculator/calculator.h"

#include "core/parse.h"
#include "formats/history_text.h"

#include <utility>

namespace dz {

namespace {

// A view with nothing to draw, and its one line saying why.
view_words refused(std::string why) { return {{why}, why}; }

}  // namespace

std::unique_ptr<history_file> calculator::history_reading(std::string name, std::size_t most_kept) {
    std::string read_words;
    std::string why;
    reading_generation_ = settings_generation_;
    return std::make_unique<history_file>(std::move(name), history_settings_now(read_words, why), most_kept);
}

void calculator::show_history(history_file& read) {
    history_name_ = read.name();
    history_rows_.reset();
    history_read_.reset();
    history_refusal_ = read.refusal();
    if (!history_refusal_) {
        history_rows_ = read.take_rows();
        history_read_ = read.take_answer();
        history_read_generation_ = reading_generation_;
    }
    history_ready_ = false;
}

void calculator::forget_history() {
    history_name_.clear();
    history_rows_.reset();
    history_refusal_.reset();
    history_read_.reset();
    history_ready_ = false;
}

bool calculator::history_needs_reading() {
    if (!history_rows_ || history_rows_->whole) return false;
    if (history_read_ && history_read_generation_ == settings_generation_) return false;
    // Only where there are settings to replay at.
    std::string read_words;
    std::string why;
    return history_settings_now(read_words, why).has_value();
}

const std::optional<history_answer>& calculator::history() {
    if (!history_ready_) work_out_history();
    return history_;
}

const view_words& calculator::history_words() {
    if (!history_ready_) work_out_history();
    return history_words_;
}

void calculator::work_out_history() {
    history_ready_ = true;
    history_.reset();
    if (history_name_.empty()) {
        history_words_ = refused(
            "Open a price file: a terminal's export of bars (date, time, open, high, low, close), of one price a "
            "row, or of quotes (bid and ask), as CSV or tab-separated text. It is read here and goes nowhere else.");
        return;
    }
    if (history_refusal_) {
        history_words_ = refused(history_name_ + ": " + history_refusal_->words());
        return;
    }
    std::string read_words;
    std::string why;
    const std::optional<history_settings> settings = history_settings_now(read_words, why);
    if (!settings) {
        history_words_ = refused(std::move(why));
        return;
    }
    if (history_read_ && history_read_generation_ == settings_generation_) {
        history_ = history_read_;
    } else if (history_rows_->whole) {
        history_outcome outcome = replay_kept(*history_rows_, *settings);
        if (outcome.refusal) {
            history_words_ = refused(history_name_ + ": " + outcome.refusal->words());
            return;
        }
        history_ = std::move(outcome.answer);
    } else {
        history_words_ = refused("Reading " + history_name_ +
                                 " again for these settings: it has more rows than are kept between "
                                 "replays.");
        return;
    }
    const money_settings& run_money = run_->money;
    view_words words;
    for (std::string& line : lines_of(read_words)) words.lines.push_back(std::move(line));
    words.lines.push_back(history_heading(*history_, run_money));
    for (std::string& line : history_summary_lines(*history_, run_money)) words.lines.push_back(std::move(line));
    if (quote_of(run_->traded) && setting_texts_.contains("pip_size") &&
        !trimmed(setting_texts_.find("pip_size")->second).empty())
        words.lines.emplace_back("The pip is the pair's own: the pip size applies to a run without a pair.");
    history_words_ = std::move(words);
}

std::optional<history_chart_model> calculator::history_chart() {
    if (!history()) return std::nullopt;
    return history_chart_of(*history_, run_->money);
}

std::string calculator::history_cell(std::size_t basket, std::size_t column) {
    if (!history() || basket >= history_->baskets.size()) return {};
    return dz::history_cell(history_->baskets[basket], column, run_->money);
}

}  // namespace dz
