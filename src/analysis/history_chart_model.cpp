// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/history_chart_model.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace dz {

namespace {

// Turns a replay's answer into the points, texts, ticks and labels of two charts. history_chart_of
// walks the curve once and places each point in days from the replay's first time; the round times
// that time_ticks_for picks go through the same conversion, so points and ticks share one scale.
// time_ticks_for tries steps from fine to coarse: those of up to two weeks go to span_ticks, and
// whole months to month_ticks because their length varies. Nothing is kept between calls.
constexpr std::int64_t ms_per_hour = 3600LL * 1000;
constexpr std::int64_t ms_per_day = 24 * ms_per_hour;
constexpr int most_ticks = 8;

std::string two_digits(std::int64_t v) {
    return {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

std::string year_text(std::int64_t year) { return std::to_string(year); }

std::string month_text(const history_date& d) { return year_text(d.year) + "-" + two_digits(d.month); }

std::string day_text(const history_date& d) { return month_text(d) + "-" + two_digits(d.day); }

// Rounds down where C++ division rounds towards zero, so that a time before 1970 falls in its own
// day: floor_div(-1, ms_per_day) is -1, not 0. `b` must be above 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Ticks every `months` months, from the first month start at or after `first`.
time_ticks month_ticks(std::int64_t first, std::int64_t last, int months) {
    time_ticks t;
    const history_date d = civil_from_days(floor_div(first, ms_per_day));
    // Months are counted from year 0, so 2021-02 is 2021 * 12 + 1 = 24253; with `months` at 3 that
    // rounds up to 24255, April 2021.
    std::int64_t index = d.year * 12 + (d.month - 1);
    index = (index + months - 1) / months * months;  // a round month: January, April, July…
    for (;; index += months) {
        const std::int64_t year = index / 12;
        const int month = static_cast<int>(index % 12) + 1;
        const std::int64_t at = days_from_civil(year, month, 1) * ms_per_day;
        // The month holding `first` may start before it: 2021-01-15 with `months` at 1 begins at
        // 2021-01-01, which is passed over.
        if (at < first) continue;
        if (at > last) break;
        t.at.push_back(at);
        t.labels.push_back(months % 12 == 0 ? year_text(year) : month_text({year, month, 1}));
    }
    return t;
}

// Ticks every `step`; weeks start on Mondays (1970-01-05 was one).
time_ticks span_ticks(std::int64_t first, std::int64_t last, std::int64_t step) {
    time_ticks t;
    // 1970-01-01 was a Thursday, so steps of whole weeks are counted from four days later.
    const std::int64_t origin = step % (7 * ms_per_day) == 0 ? 4 * ms_per_day : 0;
    // Adding step - 1 before the floor gives the first tick at or after `first`: from 09:05,
    // quarter hours start at 09:15.
    for (std::int64_t at = floor_div(first - origin + step - 1, step) * step + origin; at <= last; at += step) {
        t.at.push_back(at);
        const std::int64_t day = floor_div(at, ms_per_day);
        const std::int64_t in_day = at - day * ms_per_day;
        std::string label = day_text(civil_from_days(day));
        if (step < ms_per_day)
            label.append(" ")
                .append(two_digits(in_day / ms_per_hour))
                .append(":")
                .append(two_digits(in_day / 60000 % 60));
        t.labels.push_back(std::move(label));
    }
    return t;
}

}  // namespace

time_ticks time_ticks_for(std::int64_t first, std::int64_t last) {
    const std::int64_t span = std::max<std::int64_t>(last - first, 1);
    // The finest step that gives no more than most_ticks ticks.
    static constexpr std::array<std::int64_t, 9> spans{ms_per_hour / 4, ms_per_hour,      3 * ms_per_hour,
                                                       6 * ms_per_hour, 12 * ms_per_hour, ms_per_day,
                                                       2 * ms_per_day,  7 * ms_per_day,   14 * ms_per_day};
    // A quotient of at most 7 means at most 8 ticks, both ends included. For 20 hours it is 80 at
    // a quarter hour, 20 at one hour and 6 at three, so three hours is taken.
    const auto* fine =
        std::find_if(spans.begin(), spans.end(), [&](std::int64_t step) { return span / step < most_ticks; });
    if (fine != spans.end()) return span_ticks(first, last, *fine);
    static constexpr std::array<int, 9> months{1, 2, 3, 6, 12, 24, 60, 120, 600};
    for (const int m : months) {
        // Months differ in length, so the ticks are made and counted instead of being worked out
        // from the span.
        time_ticks t = month_ticks(first, last, m);
        if (static_cast<int>(t.at.size()) <= most_ticks) return t;
    }
    return month_ticks(first, last, 1200);
}

std::optional<history_chart_model> history_chart_of(const history_answer& history, const money_settings& money) {
    if (history.curve.empty()) return std::nullopt;
    history_chart_model chart;
    const std::int64_t first = history.first;
    const auto days = [&](std::int64_t time) {
        return static_cast<double>(time - first) / static_cast<double>(ms_per_day);
    };
    double highest = 0;
    for (const history_point& p : history.curve) {
        const double x = days(p.time);
        // Only the drawn value is held at 0; the texts below give the replay's own figure.
        chart.balance.push_back({x, std::max(0.0, p.balance)});
        chart.equity.push_back({x, std::max(0.0, p.equity)});
        if (p.stop_out) chart.stop_outs.push_back({x, std::max(0.0, p.equity)});
        chart.time_texts.push_back(history_time_words(p.time));
        chart.balance_texts.push_back(render_money(p.balance, money));
        chart.equity_texts.push_back(render_money(p.equity, money));
        highest = std::max({highest, p.balance, p.equity});
    }
    chart.money = axis_scale_for(highest, money);
    chart.money_title = money_axis_title("money", chart.money, money);
    // At least one hour, so that the axis has a width even when the first and last times are
    // equal.
    chart.time_end = std::max(days(history.last), 1.0 / 24);
    const time_ticks ticks = time_ticks_for(first, history.last);
    for (std::size_t i = 0; i < ticks.at.size(); ++i) {
        chart.time_ticks.push_back(days(ticks.at[i]));
        chart.time_labels.push_back(ticks.labels[i]);
    }

    // The stop-outs' bar stands on the same count axis, so its height takes part in the maximum.
    double most = static_cast<double>(history.stop_outs);
    for (std::size_t k = 0; k < history.take_profits_by_orders.size(); ++k) {
        const auto count = static_cast<double>(history.take_profits_by_orders[k]);
        chart.categories.push_back(std::to_string(k + 1));
        chart.take_profits.push_back(count);
        chart.stopped.push_back(0);
        most = std::max(most, count);
    }
    chart.categories.emplace_back("S");  // as the odds' chart: the legend names it
    chart.take_profits.push_back(0);
    chart.stopped.push_back(static_cast<double>(history.stop_outs));
    chart.counts = axis_scale_for(std::max(most, 1.0), money);
    return chart;
}

}  // namespace dz
