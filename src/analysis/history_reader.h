// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A price file as trading terminals export it, read as a stream: bytes are
// fed in chunks as they come (from a file, standard input or the page's
// file reader) and each row goes to a sink as soon as its line is read, so
// memory does not grow with the file and a front end can show progress and
// stop. The layout is recognised from the first non-empty line: a header
// naming the columns (bars, one price a row, or bid and ask quotes), or a
// headerless row of the history centre's export. The first line that
// cannot be read stops the reading with its number and why.

#include "math/extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

enum class history_layout {
    bars,    // open, high, low and close
    prices,  // one price a row
    quotes,  // bid and ask: the price is their mean
};

// One row of the file. Times are milliseconds from 1970-01-01 00:00 as
// written, with no time zone; prices as the decimals written.
struct history_row {
    std::int64_t line = 0;
    std::int64_t time = 0;
    ext open = 0, high = 0, low = 0, close = 0;  // all four the row's price where it has one
    // The row's own spread: the spread column (in points, tenths of a pip),
    // or a quote's ask less its bid (in price).
    enum class spread_kind { none, points, price } spread = spread_kind::none;
    ext spread_value = 0;
};

class history_sink {
public:
    virtual ~history_sink() = default;
    history_sink() = default;
    history_sink(const history_sink&) = default;
    history_sink& operator=(const history_sink&) = default;
    history_sink(history_sink&&) = default;
    history_sink& operator=(history_sink&&) = default;
    virtual void row(const history_row& row) = 0;
};

// Why a file is not read: the line (0 for the file as a whole) and why.
struct history_refusal {
    std::int64_t line = 0;
    std::string why;
    // "line 3: 'abc' is not a price", or the reason alone for line 0.
    std::string words() const;
};

// The longest line read: a longer one is refused rather than held.
inline constexpr std::size_t longest_history_line = 65536;
// Times further apart than this are a gap (a weekend, missing data).
inline constexpr std::int64_t history_gap_ms = 6LL * 3600 * 1000;

class history_reader {
public:
    explicit history_reader(history_sink& sink);
    // The next bytes of the file; false once a line is refused (and for
    // every feed after it).
    bool feed(std::string_view bytes);
    // The end of the file: a last line without a line feed is read. False
    // when a line was refused or the file holds no prices.
    bool finish();
    const std::optional<history_refusal>& refusal() const { return refusal_; }
    std::int64_t rows() const { return rows_; }
    std::int64_t lines() const { return line_; }
    // Known once the first non-empty line is read.
    std::optional<history_layout> layout() const;
    bool has_header() const { return header_; }
    // "bars", "prices", "quotes", with ", no header" for a headerless file.
    std::string layout_name() const;

private:
    void read_line(std::string_view line);
    void read_first(std::string_view line);
    void read_row(std::string_view line);
    void refuse(std::string why);

    history_sink& sink_;
    std::optional<history_refusal> refusal_;
    std::string pending_;  // a line cut by the end of a chunk
    std::int64_t line_ = 0;
    std::int64_t rows_ = 0;
    bool started_ = false;
    bool header_ = false;
    char separator_ = ',';
    history_layout layout_ = history_layout::prices;
    // Columns by role; -1 for none.
    int datetime_ = -1, date_ = -1, time_ = -1;
    int open_ = -1, high_ = -1, low_ = -1, close_ = -1, bid_ = -1, ask_ = -1, spread_ = -1;
    std::vector<std::string_view> fields_;
    std::optional<std::int64_t> last_time_;
    // A quote's bid and ask as last given: an empty one keeps them.
    std::optional<ext> bid_value_, ask_value_;
    std::optional<ext> spread_value_;
};

// "2001-03-02 10:00", with seconds and milliseconds where they are not 0.
// A civil date (proleptic Gregorian) and its days from 1970-01-01.
struct history_date {
    std::int64_t year = 1970;
    int month = 1, day = 1;
};
std::int64_t days_from_civil(std::int64_t y, int m, int d);
history_date civil_from_days(std::int64_t z);

std::string history_time_words(std::int64_t time);
// "2001-03-02 10:00:00", as the tables and JSON write times.
std::string history_time_text(std::int64_t time);

}  // namespace dz
