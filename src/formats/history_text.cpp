// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/history_text.h"

#include "formats/json_text.h"
#include "formats/ladder_text.h"
#include "formats/odds_text.h"

#include <algorithm>

namespace dz {
namespace {

// Turns a finished replay, a history_answer, into text without changing it. The heading, the
// summary lines and the table are for people and follow the caller's money settings; the CSV and
// the JSON are for programs and use the default settings held here, so their bytes do not depend
// on the account. The table is built cell by cell through history_cell, while the CSV and the JSON
// write their baskets themselves, so a new column has to be added in each of them as well as in
// the titles.
const money_settings plain{};

constexpr const char* titles[history_columns] = {
    "basket", "opened", "closed", "orders", "outcome", "result", "balance", "days", "largest floating loss",
};

// The count passes through a double, which is exact up to 2^53.
std::string count_text(std::int64_t n, const money_settings& money) {
    return render_grouped_places(ext(static_cast<double>(n)), 0, money);
}

std::string pips_text(const ext& value, const money_settings& money) {
    return render_places(value, 1, money) + " pips";
}

std::string side_words(ladder_side side) { return side == ladder_side::buy ? "a buy ladder" : "a sell ladder"; }

}  // namespace

// The 6 hours are plain words here and twice more in history_summary_lines; no constant ties them
// together, so a change of that limit in the replay has to be carried into all three texts.
const char* const history_model_words =
    "the replay moves price straight from point to point (a bar's open, its extreme against the ladder, the other "
    "extreme, its close), fills whatever lies inside a gap of more than 6 hours at the price after it, and charges "
    "swap by the time held rather than at the broker's rollover; lots do not grow with the balance";

// The switch has no default, so a compiler can warn when a new outcome lacks its case; the return
// after it serves values outside the enumeration. The CSV and the JSON write these same words, so
// rewording one changes those formats too.
const char* basket_outcome_text(basket_outcome outcome) {
    switch (outcome) {
        case basket_outcome::take_profit:
            return "take-profit";
        case basket_outcome::stop_out:
            return "stop-out";
        case basket_outcome::open:
            return "open";
    }
    return "open";
}

std::string history_heading(const history_answer& h, const money_settings& money) {
    return "History of " + h.file + ": " + h.layout + ", " + count_text(h.rows, money) +
           (h.rows == 1 ? " row" : " rows") + " from " + history_time_text(h.first) + " to " +
           history_time_text(h.last) + ", pip " + render_general(h.pip, money) + ", " + side_words(h.side);
}

// Gives five to eight lines: the take-profit, ruin and deepest-basket lines appear only when there
// is something to tell, so a caller cannot find a line by its index, except the first and the
// last.
std::vector<std::string> history_summary_lines(const history_answer& h, const money_settings& money) {
    std::vector<std::string> lines;
    std::string closed = "baskets closed: " + count_text(h.closed, money) + ", " + count_text(h.take_profits, money) +
                         " at the take-profit and " + count_text(h.stop_outs, money) + " stopped out";
    // A null pointer means that no basket is open at the end; otherwise the open one is told in
    // the same line, its result taken at the last price rather than at a close.
    if (const history_basket* open = h.open_basket()) {
        closed += "; basket " + count_text(open->basket, money) + " is open at the end with " +
                  render_int(open->orders) + (open->orders == 1 ? " order" : " orders") + " since " +
                  history_time_text(open->opened) + ", at " + render_money(open->result, money) + " at the last price";
    }
    lines.push_back(std::move(closed));
    if (h.take_profits > 0) {
        std::string by = "take-profits by the deepest order reached:";
        // The search runs from the back to the highest order count with a take-profit, so trailing
        // zeros are dropped and zeros in between stay. Counts of 5, 3, 0, 1, 0, 0 give shown = 4
        // and the text "1: 5, 2: 3, 3: 0, 4: 1".
        const auto last = std::find_if(h.take_profits_by_orders.rbegin(), h.take_profits_by_orders.rend(),
                                       [](std::int64_t n) { return n > 0; });
        const auto shown = static_cast<std::size_t>(h.take_profits_by_orders.rend() - last);
        // Entry k counts the baskets that took profit with k + 1 orders, hence the shift by one in
        // the label.
        for (std::size_t k = 0; k < shown; ++k) {
            by += (k == 0 ? " " : ", ") + render_int(static_cast<std::int32_t>(k + 1)) + ": " +
                  count_text(h.take_profits_by_orders[k], money);
        }
        lines.push_back(std::move(by));
    }
    std::string balance = "balance: " + render_money(h.start_balance, money) + " to " +
                          render_money(h.balance_end, money) + ", a result of " + render_money(h.result, money);
    if (h.result_per_basket) balance += " (" + render_money(*h.result_per_basket, money) + " a basket)";
    lines.push_back(std::move(balance));
    if (h.ruined_at) {
        lines.push_back("ruined at " + history_time_text(*h.ruined_at) +
                        ": the balance no longer opens the first order, and the replay stops there");
    }
    // Without any order opened there is no deepest basket to describe. The three figures added
    // below are optional each on its own, so each is tested before it is read.
    if (h.max_orders_open > 0) {
        std::string deepest =
            "deepest basket: " + render_int(h.max_orders_open) + (h.max_orders_open == 1 ? " order" : " orders");
        if (h.longest_days) deepest += "; longest: " + render_places(*h.longest_days, 2, money) + " days";
        if (h.largest_floating_loss)
            deepest += "; largest floating loss: " + render_money(*h.largest_floating_loss, money);
        if (h.lowest_margin_level)
            deepest += "; lowest margin level: " + render_places(*h.lowest_margin_level, 2, money) + "%";
        lines.push_back(std::move(deepest));
    }
    std::string walk = "the file's walk: ";
    // Only volatility is tested, but drift is read as well: the two must be set together. The JSON
    // tests each of them separately.
    if (h.volatility) {
        walk += "volatility " + pips_text(*h.volatility, money) + " a day, drift " + pips_text(*h.drift, money) +
                " a day against the ladder, between rows within 6 hours";
    } else {
        walk += "no two rows within 6 hours and apart in time, so no volatility";
    }
    walk += "; " + count_text(h.gaps, money) + (h.gaps == 1 ? " gap" : " gaps");
    if (h.largest_gap_pips) walk += ", the largest " + pips_text(*h.largest_gap_pips, money);
    lines.push_back(std::move(walk));
    const history_odds& o = h.odds_at_history;
    // The same pairing holds here: expected_stop_outs is read on the strength of
    // stop_out_probability alone, so whoever fills the odds must set both or neither.
    if (o.stop_out_probability) {
        lines.push_back("the odds at that walk: stopped out in " + odds_percent(*o.stop_out_probability, money) +
                        " of baskets, " + render_places(*o.expected_stop_outs, 2, money) + " stop-outs expected in " +
                        count_text(h.closed, money) + " baskets closed, against " + count_text(h.stop_outs, money) +
                        " that happened");
    } else {
        lines.push_back(
            "the odds at that walk: none, the path of this ladder has no stop-out or no reachable take-profit");
    }
    lines.emplace_back(history_model_words);
    return lines;
}

// The index is not checked, so column must be below history_columns; history_cell answers a column
// beyond the last with an empty text instead.
std::string history_column_title(std::size_t column) { return titles[column]; }

// The case numbers follow the order of titles and of history_csv_header, and nothing but that
// order links a cell to its heading. A basket still open leaves its closed and days cells empty.
std::string history_cell(const history_basket& b, std::size_t column, const money_settings& money) {
    switch (column) {
        case 0:
            return render_int(b.basket);
        case 1:
            return history_time_text(b.opened);
        case 2:
            return b.closed ? history_time_text(*b.closed) : std::string();
        case 3:
            return render_int(b.orders);
        case 4:
            return basket_outcome_text(b.outcome);
        case 5:
            return render_places(b.result, 2, money);
        case 6:
            return render_places(b.balance, 2, money);
        case 7:
            return b.closed ? render_places(b.days(), 2, money) : std::string();
        case 8:
            return render_places(b.largest_floating_loss, 2, money);
        default:
            return {};
    }
}

// The titles go in as the first row, so right_aligned_lines receives them together with the
// figures, and each row has history_columns cells.
std::vector<std::string> history_text_table(const history_answer& h, const money_settings& money) {
    std::vector<std::vector<std::string>> cells;
    cells.reserve(h.baskets.size() + 1);
    cells.emplace_back(std::begin(titles), std::end(titles));
    for (const history_basket& b : h.baskets) {
        std::vector<std::string> row;
        row.reserve(history_columns);
        for (std::size_t c = 0; c < history_columns; ++c) row.push_back(history_cell(b, c, money));
        cells.push_back(std::move(row));
    }
    return right_aligned_lines(cells);
}

namespace {

// The age of an open basket, counted up to the last row of the file. Times are in milliseconds and
// 86400000 of them make a day, so a basket opened 129600000 before the last row is 1.5 days old.
// The CSV and the JSON use this where the table leaves the cell empty.
std::string days_of_open(const history_answer& h, const history_basket& b) {
    return render_places(ext(static_cast<double>(h.last - b.opened)) / 86400000, 2, plain);
}

}  // namespace

// No field is quoted, so none may contain a comma or a line break. That is why counts go through
// std::to_string and not count_text, whose grouping would split 62,496 into two columns. An open
// basket has an empty closed field but still a number of days. Every line ends in a newline, the
// last one too.
std::string history_csv(const history_answer& h) {
    std::string out = std::string(history_csv_header) + "\n";
    for (const history_basket& b : h.baskets) {
        out += std::to_string(b.basket) + "," + history_time_text(b.opened) + "," +
               (b.closed ? history_time_text(*b.closed) : std::string()) + "," + std::to_string(b.orders) + "," +
               basket_outcome_text(b.outcome) + "," + render_places(b.result, 2, plain) + "," +
               render_places(b.balance, 2, plain) + "," +
               (b.closed ? render_places(b.days(), 2, plain) : days_of_open(h, b)) + "," +
               render_places(b.largest_floating_loss, 2, plain) + "\n";
    }
    return out;
}

// json::object escapes the names but copies the values as they are, so each value must already be
// JSON: texts and times pass through json::string, and figures go in bare as numbers.
std::string history_json(const history_answer& h) {
    const auto money = [](const ext& v) { return render_places(v, 2, plain); };
    const auto pips = [](const ext& v) { return render_places(v, 1, plain); };
    // An absent optional becomes null, so its key is still there for a reader; the formatter is
    // called only when there is a value.
    const auto maybe = [](const auto& value, auto text) { return value ? text(*value) : json::null(); };
    const auto time = [](std::int64_t t) { return json::string(history_time_text(t)); };
    std::vector<std::string> baskets(h.baskets.size());
    // std::transform writes over existing elements, so the vector is created at its full size
    // beforehand; an empty replay gives an empty array.
    std::transform(h.baskets.begin(), h.baskets.end(), baskets.begin(), [&](const history_basket& b) {
        return json::object({
            {"basket", std::to_string(b.basket)},
            {"opened", time(b.opened)},
            {"closed", maybe(b.closed, time)},
            {"orders", std::to_string(b.orders)},
            {"outcome", json::string(basket_outcome_text(b.outcome))},
            {"result", money(b.result)},
            {"balance", money(b.balance)},
            {"days", b.closed ? render_places(b.days(), 2, plain) : days_of_open(h, b)},
            {"largest_floating_loss", money(b.largest_floating_loss)},
        });
    });
    // Here the counts are kept whole, trailing zeros included, unlike in the summary line; the
    // first element stands for baskets of one order.
    std::vector<std::string> by_orders(h.take_profits_by_orders.size());
    std::transform(h.take_profits_by_orders.begin(), h.take_profits_by_orders.end(), by_orders.begin(),
                   [](std::int64_t n) { return std::to_string(n); });
    const history_odds& o = h.odds_at_history;
    // The pip goes through json::number and not the fixed-place helpers, as one decimal would turn
    // 0.0001 into zero. The chance is written by odds_plain_chance, whereas the summary shows it
    // as a percentage.
    return json::object({
        {"file", json::string(h.file)},
        {"layout", json::string(h.layout)},
        {"rows", std::to_string(h.rows)},
        {"first", time(h.first)},
        {"last", time(h.last)},
        {"pip", json::number(h.pip)},
        {"gaps", std::to_string(h.gaps)},
        {"largest_gap_pips", maybe(h.largest_gap_pips, pips)},
        {"volatility", maybe(h.volatility, pips)},
        {"drift", maybe(h.drift, pips)},
        {"baskets", json::array(baskets)},
        {"closed", std::to_string(h.closed)},
        {"take_profits", std::to_string(h.take_profits)},
        {"take_profits_by_orders", json::array(by_orders)},
        {"stop_outs", std::to_string(h.stop_outs)},
        {"ruined_at", maybe(h.ruined_at, time)},
        {"balance_end", money(h.balance_end)},
        {"result", money(h.result)},
        {"result_per_basket", maybe(h.result_per_basket, money)},
        {"max_orders_open", std::to_string(h.max_orders_open)},
        {"longest_days", maybe(h.longest_days, [](const ext& v) { return render_places(v, 2, plain); })},
        {"largest_floating_loss", maybe(h.largest_floating_loss, money)},
        {"lowest_margin_level", maybe(h.lowest_margin_level, [](const ext& v) { return render_places(v, 2, plain); })},
        {"odds_at_history",
         json::object({
             {"volatility", maybe(o.volatility, pips)},
             {"drift", maybe(o.drift, pips)},
             {"stop_out_probability", maybe(o.stop_out_probability, [](const ext& v) { return odds_plain_chance(v); })},
             {"expected_stop_outs",
              maybe(o.expected_stop_outs, [](const ext& v) { return render_places(v, 2, plain); })},
         })},
    });
}

}  // namespace dz
