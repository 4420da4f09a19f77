// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/history_reader.h"

#include "core/shown_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

namespace dz {
namespace {

// Reads price history from delimited text that arrives in chunks cut anywhere, and passes each
// accepted row to a sink. feed() and finish() put the lines together and number them; read_line()
// gives the first line with text to read_first(), which settles the separator, the layout and the
// column indexes for the rest of the file, and the lines after it to read_row(). Free functions
// turn fields into milliseconds from 1970 and into prices. The first refusal is final: feed() and
// finish() return false from then on.
constexpr std::int64_t ms_per_day = 86400000;

// Dropping '\r' here lets files with CRLF line ends be read, as lines are cut at '\n' alone.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A field without its spaces and its quotes.
std::string_view unquoted(std::string_view s) {
    s = trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = trim(s.substr(1, s.size() - 2));
    return s;
}

// Splits `line` at `separator`, outside double quotes, into at most
// `most` fields (the last holding the rest).
void split(std::string_view line, char separator, std::vector<std::string_view>& fields,
           std::size_t most = std::string_view::npos) {
    // The fields are views into `line`, so they hold only as long as its text does; nothing may
    // keep them past the current line.
    fields.clear();
    if (std::memchr(line.data(), '"', line.size()) == nullptr) {
        // The common line: no quotes, and no field but those wanted looked at.
        while (fields.size() + 1 < most) {
            // With `most` at 3, "a;b;c;d" gives "a", "b" and "c;d".
            const std::size_t cut = line.find(separator);
            if (cut == std::string_view::npos) break;
            fields.push_back(trim(line.substr(0, cut)));
            line.remove_prefix(cut + 1);
        }
        fields.push_back(trim(line));
        return;
    }
    std::size_t start = 0;
    bool inside = false;  // a quoted field
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // A doubled quote inside a quoted field switches this off and on again, so a separator
            // after it still counts as quoted. This branch splits the whole line whatever `most`
            // is.
            inside = !inside;
        } else if (c == separator && !inside) {
            fields.push_back(unquoted(line.substr(start, i - start)));
            start = i + 1;
        }
    }
    fields.push_back(unquoted(line.substr(start)));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number of the digits s[from, from + count), or -1.
int digits_at(std::string_view s, std::size_t from, std::size_t count) {
    // The -1 for a short or non-digit field needs no test at the call: valid_date and clock_of
    // turn it down as out of range.
    if (from + count > s.size()) return -1;
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!is_digit(s[i])) return -1;
        value = value * 10 + (s[i] - '0');
    }
    return value;
}

bool valid_date(int y, int m, int d) {
    // February has 29 here, and the return below takes the 29th back outside leap years:
    // 2000-02-29 is valid, 1900-02-29 is not.
    static constexpr std::array<int, 12> days{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > days[static_cast<std::size_t>(m - 1)]) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m != 2 || d <= 28 || leap;
}

// YYYY.MM.DD, YYYY-MM-DD, DD.MM.YYYY or YYYYMMDD: days from 1970-01-01.
std::optional<std::int64_t> date_of(std::string_view s) {
    // Text of another shape leaves all three at -1, which valid_date refuses. The order of the
    // tests matters little, as the position of the separators tells the two ten-character forms
    // apart.
    int y = -1, m = -1, d = -1;
    if (s.size() == 10 && (s[4] == '.' || s[4] == '-') && s[7] == s[4]) {
        y = digits_at(s, 0, 4);
        m = digits_at(s, 5, 2);
        d = digits_at(s, 8, 2);
    } else if (s.size() == 10 && s[2] == '.' && s[5] == '.') {
        d = digits_at(s, 0, 2);
        m = digits_at(s, 3, 2);
        y = digits_at(s, 6, 4);
    } else if (s.size() == 8) {
        y = digits_at(s, 0, 4);
        m = digits_at(s, 4, 2);
        d = digits_at(s, 6, 2);
    }
    if (!valid_date(y, m, d)) return std::nullopt;
    return days_from_civil(y, m, d);
}

std::optional<std::int64_t> clock_of(int h, int mi, int sec, std::int64_t ms) {
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59) return std::nullopt;
    return ((static_cast<std::int64_t>(h) * 60 + mi) * 60 + sec) * 1000 + ms;
}

// HH:MM, HH:MM:SS, HH:MM:SS.fff or HHMMSS: milliseconds into the day.
std::optional<std::int64_t> time_of(std::string_view s) {
    // Six characters can only be HHMMSS: "093005" is 09:30:05, while "09:30:" fails because a
    // colon is not a digit.
    if (s.size() == 6) return clock_of(digits_at(s, 0, 2), digits_at(s, 2, 2), digits_at(s, 4, 2), 0);
    if (s.size() < 5 || s[2] != ':') return std::nullopt;
    const int h = digits_at(s, 0, 2);
    const int mi = digits_at(s, 3, 2);
    if (s.size() == 5) return clock_of(h, mi, 0, 0);
    if (s.size() < 8 || s[5] != ':') return std::nullopt;
    const int sec = digits_at(s, 6, 2);
    if (s.size() == 8) return clock_of(h, mi, sec, 0);
    if (s[8] != '.' || s.size() == 9) return std::nullopt;
    // A fraction of a second, to the millisecond.
    std::int64_t ms = 0;
    for (std::size_t i = 9; i < s.size(); ++i) {
        if (!is_digit(s[i])) return std::nullopt;
        // Digits past the third are checked but dropped, so ".123456" is 123 ms.
        if (i < 12) ms = ms * 10 + (s[i] - '0');
    }
    // Fills up a short fraction: ".5" has read 5 and is multiplied by 10 twice, giving 500 ms.
    for (std::size_t i = s.size(); i < 12; ++i) ms *= 10;
    return clock_of(h, mi, sec, ms);
}

// A date and a time in one field, separated by a space or a T, or run
// together as YYYYMMDDhhmm[ss]; a date alone is its midnight.
std::optional<std::int64_t> datetime_of(std::string_view s, bool date_alone) {
    // Once a space or a T is found, both halves must be valid; there is no falling back to the
    // other forms.
    const std::size_t cut = s.find_first_of(" T");
    if (cut != std::string_view::npos) {
        const std::optional<std::int64_t> day = date_of(s.substr(0, cut));
        const std::optional<std::int64_t> clock = time_of(trim(s.substr(cut + 1)));
        if (!day || !clock) return std::nullopt;
        return *day * ms_per_day + *clock;
    }
    // "202103010930" is split as 20210301 and 09:30, with 0 seconds as there are only 12 digits.
    if ((s.size() == 12 || s.size() == 14) && std::all_of(s.begin(), s.end(), is_digit)) {
        const std::optional<std::int64_t> day = date_of(s.substr(0, 8));
        const std::optional<std::int64_t> clock =
            clock_of(digits_at(s, 8, 2), digits_at(s, 10, 2), s.size() == 14 ? digits_at(s, 12, 2) : 0, 0);
        if (!day || !clock) return std::nullopt;
        return *day * ms_per_day + *clock;
    }
    // read_first passes false so that a lone date in the first field isn't taken for a whole time
    // when the clock stands in the next field.
    if (!date_alone) return std::nullopt;
    const std::optional<std::int64_t> day = date_of(s);
    return day ? std::optional<std::int64_t>(*day * ms_per_day) : std::nullopt;
}

enum class price_read { ok, not_a_price, decimal_comma, not_above_zero };

const std::array<ext, 20>& powers_of_ten() {
    // Entries run from 10^0 to 10^19, which is why price_of takes at most 19 decimals: a larger
    // count would index past the end.
    static const std::array<ext, 20> table = [] {
        std::array<ext, 20> t{};
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
        return t;
    }();
    return table;
}

// A decimal with a point: digits, at most one point, an optional sign.
// The value is the decimal rounded once; digits past the 19th are dropped.
price_read price_of(std::string_view s, ext& out) {
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    std::size_t i = 0;
    const std::size_t n = s.size();
    for (; i < n && is_digit(s[i]); ++i) {
        // Leading zeros don't use up the 19 digits. Nineteen digits stay below 10^19, which fits
        // in 64 unsigned bits, so the mantissa cannot overflow.
        if (mantissa == 0 && s[i] == '0') continue;
        if (++digits > 19) return price_read::not_a_price;  // no quote is that large
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - '0');
    }
    bool any = i > 0;
    if (i < n && s[i] == ',') {
        // Digits, a comma and digits: a decimal comma, told as such.
        const std::string_view rest = s.substr(i + 1);
        const bool digits_after = !rest.empty() && std::all_of(rest.begin(), rest.end(), is_digit);
        return any && digits_after ? price_read::decimal_comma : price_read::not_a_price;
    }
    if (i < n && s[i] == '.') {
        for (++i; i < n && is_digit(s[i]); ++i) {
            any = true;
            // Digits past the limit are still checked by the loop condition, but change neither
            // the mantissa nor the scale.
            if (digits >= 19 || decimals >= 19) continue;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - '0');
            ++decimals;
            // Zeros right after the point count as decimals but not as digits: "0.05" ends with
            // mantissa 5, two decimals and one digit, and so 5 / 100.
            if (mantissa != 0) ++digits;
        }
    }
    // Refuses trailing characters, and a sign or a point with no digit at all.
    if (i != n || !any) return price_read::not_a_price;
    ext value = ext(mantissa);
    if (decimals > 0) value = value / powers_of_ten()[static_cast<std::size_t>(decimals)];
    if (negative) value = -value;
    // Set for zero and negative values too; the spread column relies on this to accept a 0.
    out = value;
    return value > 0 ? price_read::ok : price_read::not_above_zero;
}

std::string lower_name(std::string_view s) {
    std::string name;
    for (const char c : s) {
        // Export headers such as <DATE> and plain ones such as Date both become "date". Only ASCII
        // letters are lowered.
        if (c == '<' || c == '>') continue;
        name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return std::string(trim(name));
}

// Writes `v` as `width` digits at `out`.
char* digits_to(char* out, std::int64_t v, int width) {
    // Fills from the right with leading zeros. `v` must not be negative, and digits beyond `width`
    // are lost, so callers keep each part in range.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return out + width;
}

std::string time_text(std::int64_t time, bool always_seconds) {
    // Rounds down, so that the time within the day is never negative: -1 ms is day -1 and 86399999
    // ms into it.
    const std::int64_t day = time >= 0 ? time / ms_per_day : -((-time + ms_per_day - 1) / ms_per_day);
    const std::int64_t in_day = time - day * ms_per_day;
    const history_date c = civil_from_days(day);
    const std::int64_t sec = in_day / 1000;
    const std::int64_t ms = in_day % 1000;
    // The longest text, with a five-digit year and milliseconds, takes 24 characters; no
    // terminating zero is written, as the string is built from the two pointers.
    char text[32];
    char* end = digits_to(text, c.year, c.year > 9999 ? 5 : 4);
    *end++ = '-';
    end = digits_to(end, c.month, 2);
    *end++ = '-';
    end = digits_to(end, c.day, 2);
    *end++ = ' ';
    end = digits_to(end, sec / 3600, 2);
    *end++ = ':';
    end = digits_to(end, sec / 60 % 60, 2);
    // Without `always_seconds` the text is as short as the time allows: "09:30", "09:30:05" or
    // "09:30:05.250". With it, seconds are shown and milliseconds left out.
    if (always_seconds || sec % 60 != 0 || ms != 0) {
        *end++ = ':';
        end = digits_to(end, sec % 60, 2);
    }
    if (!always_seconds && ms != 0) {
        *end++ = '.';
        end = digits_to(end, ms, 3);
    }
    return {text, end};
}

}  // namespace

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const auto mp = static_cast<unsigned>(m > 2 ? m - 3 : m + 9);
    // The fraction gives the days before month `mp` counted from March: for January `mp` is 10 and
    // (1530 + 2) / 5 = 306.
    const unsigned doy = (153 * mp + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A cycle of 400 years has 146097 days, and 719468 is the day number of 1970-01-01. That date
    // gives era 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of days_from_civil, and it must keep the same March-based year and offset. Day 0
// gives era 4, doe 135080, yoe 369, doy 306 and mp 10, hence 1 January, and the year 369 + 1600 +
// 1 = 1970.
history_date civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far before dividing by 365, so that the last day of a leap
    // year doesn't spill into the next one.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const auto d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const auto m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

std::string history_time_words(std::int64_t time) { return time_text(time, false); }
std::string history_time_text(std::int64_t time) { return time_text(time, true); }

std::string history_refusal::words() const { return line == 0 ? why : "line " + std::to_string(line) + ": " + why; }

history_reader::history_reader(history_sink& sink) : sink_(sink) { fields_.reserve(16); }

std::optional<history_layout> history_reader::layout() const {
    return started_ ? std::optional<history_layout>(layout_) : std::nullopt;
}

std::string history_reader::layout_name() const {
    const char* name = layout_ == history_layout::bars     ? "bars"
                       : layout_ == history_layout::quotes ? "quotes"
                                                           : "prices";
    return std::string(name) + (header_ ? "" : ", no header");
}

// Takes the current line_, so the line must have been counted before this is called.
void history_reader::refuse(std::string why) { refusal_ = history_refusal{line_, std::move(why)}; }

bool history_reader::feed(std::string_view bytes) {
    if (refusal_) return false;
    while (!bytes.empty()) {
        const void* found = std::memchr(bytes.data(), '\n', bytes.size());
        if (found == nullptr) {
            // The tail of a chunk waits in pending_ for its newline; the limit keeps a file
            // without newlines from piling up there.
            if (pending_.size() + bytes.size() > longest_history_line) {
                // line_ counts lines whose end was seen, so the unfinished one must be added for
                // the message to name it.
                ++line_;
                refuse("longer than " + std::to_string(longest_history_line) + " characters");
                return false;
            }
            pending_.append(bytes);
            return true;
        }
        const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
        ++line_;
        if (pending_.empty()) {
            // A line that lies whole in the chunk is read in place, without a copy.
            read_line(bytes.substr(0, end));
        } else {
            if (pending_.size() + end > longest_history_line) {
                refuse("longer than " + std::to_string(longest_history_line) + " characters");
                return false;
            }
            pending_.append(bytes.substr(0, end));
            read_line(pending_);
            // Cleared only after read_line, whose fields point into this buffer.
            pending_.clear();
        }
        if (refusal_) return false;
        bytes.remove_prefix(end + 1);
    }
    return true;
}

bool history_reader::finish() {
    if (refusal_) return false;
    // The last line may lack a newline, in which case it is still waiting here.
    if (!pending_.empty()) {
        ++line_;
        read_line(pending_);
        pending_.clear();
        if (refusal_) return false;
    }
    // Reached by an empty file and by one that holds a header alone.
    if (rows_ == 0) {
        refusal_ = history_refusal{0, "no prices"};
        return false;
    }
    return true;
}

void history_reader::read_line(std::string_view line) {
    if (line_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // a byte order mark
    // Blank lines are skipped but have been counted, so the numbers in messages match the file.
    if (trim(line).empty()) return;
    if (!started_) {
        read_first(line);
        // A header is used up here. Without one the first line is itself a row, and goes on to
        // read_row.
        if (refusal_ || header_) return;
    }
    read_row(line);
}

void history_reader::read_first(std::string_view line) {
    started_ = true;
    separator_ = ',';
    // The comma comes last because it may also be a decimal comma: "2021-03-01;1,0845" is split at
    // the semicolon, and the price is then refused with a message that says why.
    for (const char c : {'\t', ';', ','}) {
        split(line, c, fields_);
        if (fields_.size() >= 2) {
            separator_ = c;
            break;
        }
    }
    split(line, separator_, fields_);
    if (fields_.size() < 2) {
        refuse("neither a header nor a row of a time and prices");
        return;
    }
    // A headerless row starts with its time: the history centre's bars.
    const bool one_field_time = datetime_of(fields_[0], false).has_value();
    if (one_field_time || (date_of(fields_[0]) && fields_.size() > 2 && time_of(fields_[1]))) {
        header_ = false;
        int first = 1;
        if (one_field_time) {
            datetime_ = 0;
        } else {
            date_ = 0;
            time_ = 1;
            first = 2;
        }
        // For "2021.03.01,09:30,1.10,1.12,1.09,1.11,300" `first` is 2 and five fields remain, so
        // open to close are columns 2 to 5 and the last field is not read.
        const int prices = static_cast<int>(fields_.size()) - first;
        if (prices >= 4) {
            layout_ = history_layout::bars;
            open_ = first;
            high_ = first + 1;
            low_ = first + 2;
            close_ = first + 3;
        } else {
            layout_ = history_layout::prices;
            // With one to three fields after the time, the first is taken as the price.
            close_ = first;
        }
        return;
    }
    header_ = true;
    std::vector<std::string> names(fields_.size());
    std::transform(fields_.begin(), fields_.end(), names.begin(), lower_name);
    const auto column = [&names](std::string_view name) {
        const auto found = std::find(names.begin(), names.end(), name);
        // Gives the first column of exactly that name, or -1; a negative index marks a column as
        // absent throughout the reader.
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    };
    // The pair is tried first, since "time" or "date" alone would match below and lose the other
    // half.
    if (column("date") >= 0 && column("time") >= 0) {
        date_ = column("date");
        time_ = column("time");
    } else {
        for (const char* name : {"time", "datetime", "date", "timestamp", "gmt time", "local time"}) {
            if (column(name) >= 0) {
                datetime_ = column(name);
                break;
            }
        }
        // Last resort: the first name that contains either word, such as "date (utc)".
        for (std::size_t i = 0; datetime_ < 0 && i < names.size(); ++i) {
            if (names[i].find("date") != std::string::npos || names[i].find("time") != std::string::npos)
                datetime_ = static_cast<int>(i);
        }
    }
    if (datetime_ < 0 && date_ < 0) {
        refuse("the header names no time column (time, date and time, datetime, timestamp)");
        return;
    }
    spread_ = column("spread");
    // Bars need all four columns. A header with only some of them can still pass as prices through
    // its close.
    if (column("open") >= 0 && column("high") >= 0 && column("low") >= 0 && column("close") >= 0) {
        layout_ = history_layout::bars;
        open_ = column("open");
        high_ = column("high");
        low_ = column("low");
        close_ = column("close");
    } else if (column("bid") >= 0 && column("ask") >= 0) {
        layout_ = history_layout::quotes;
        bid_ = column("bid");
        ask_ = column("ask");
    } else {
        layout_ = history_layout::prices;
        for (const char* name : {"price", "close", "last"}) {
            if (column(name) >= 0) {
                close_ = column(name);
                break;
            }
        }
        if (close_ < 0) {
            refuse("the header names no prices (open, high, low and close; price, close or last; or bid and ask)");
            return;
        }
    }
}

void history_reader::read_row(std::string_view line) {
    // The fields past the last column read are left unsplit.
    const int last = std::max({datetime_, date_, time_, open_, high_, low_, close_, bid_, ask_, spread_});
    // Columns up to `last` make last + 1 fields, and one more takes the rest of the line; without
    // it the last wanted field would swallow the text after it.
    split(line, separator_, fields_, static_cast<std::size_t>(last) + 2);
    const auto field = [this](int column) {
        // A row shorter than the header gives empty fields, which are then reported as missing.
        return column < static_cast<int>(fields_.size()) ? fields_[static_cast<std::size_t>(column)]
                                                         : std::string_view();
    };
    const auto missing = [this](const char* name) {
        refuse(std::string("the ") + name + " is missing");
        return false;
    };
    history_row row;
    row.line = line_;
    if (datetime_ >= 0) {
        const std::string_view text = field(datetime_);
        if (text.empty()) return void(missing("time"));
        // A date alone is allowed here, which lets files with one row a day be read as midnights.
        const std::optional<std::int64_t> t = datetime_of(text, true);
        if (!t) return refuse(quoted_text(text) + " is not a date and time");
        row.time = *t;
    } else {
        const std::string_view day_text = field(date_);
        const std::string_view clock_text = field(time_);
        if (day_text.empty()) return void(missing("date"));
        if (clock_text.empty()) return void(missing("time"));
        const std::optional<std::int64_t> day = date_of(day_text);
        if (!day) return refuse(quoted_text(day_text) + " is not a date");
        const std::optional<std::int64_t> clock = time_of(clock_text);
        if (!clock) return refuse(quoted_text(clock_text) + " is not a time");
        row.time = *day * ms_per_day + *clock;
    }
    // A price of `column`, named `name` in a message.
    const auto price = [&](int column, const char* name, ext& out) {
        const std::string_view text = field(column);
        if (text.empty()) return missing(name);
        switch (price_of(text, out)) {
            case price_read::ok:
                return true;
            case price_read::not_a_price:
                refuse(quoted_text(text) + " is not a price");
                return false;
            case price_read::decimal_comma:
                refuse(quoted_text(text) + " has a decimal comma: prices are read with a decimal point");
                return false;
            case price_read::not_above_zero:
                refuse(std::string(name) + " " + shown_text(text) + " is at or below 0");
                return false;
        }
        return false;
    };
    switch (layout_) {
        case history_layout::bars: {
            if (!price(open_, "open", row.open) || !price(high_, "high", row.high) || !price(low_, "low", row.low) ||
                !price(close_, "close", row.close))
                return;
            // Checked before open and close, so that the range they are compared with is a real
            // one.
            if (row.high < row.low) {
                return refuse("high " + shown_text(field(high_)) + " is below low " + shown_text(field(low_)));
            }
            for (const auto& [value, column, name] :
                 {std::tuple{&row.open, open_, "open"}, std::tuple{&row.close, close_, "close"}}) {
                if (*value > row.high)
                    return refuse(std::string(name) + " " + shown_text(field(column)) + " is above high " +
                                  shown_text(field(high_)));
                if (*value < row.low)
                    return refuse(std::string(name) + " " + shown_text(field(column)) + " is below low " +
                                  shown_text(field(low_)));
            }
            break;
        }
        case history_layout::prices:
            if (!price(close_, "price", row.close)) return;
            // A single price makes a bar with no height, so the sink gets the same four figures in
            // each layout.
            row.open = row.high = row.low = row.close;
            break;
        case history_layout::quotes: {
            // An empty bid or ask keeps the one before.
            for (const auto& [column, name, kept] :
                 {std::tuple{bid_, "bid", &bid_value_}, std::tuple{ask_, "ask", &ask_value_}}) {
                // Until a first value has been read there is nothing to keep, so an empty field
                // falls through to price() and is refused as missing.
                if (field(column).empty() && *kept) continue;
                ext value = 0;
                if (!price(column, name, value)) return;
                *kept = value;
            }
            // Compared after both are settled, as one side may come from an earlier row. Equal
            // values pass and give a spread of 0.
            if (*ask_value_ < *bid_value_) {
                return refuse("ask " + shown_text(field(ask_)) + " is below bid " + shown_text(field(bid_)));
            }
            // Bid 1.1000 and ask 1.1002 give a price of 1.1001 and a spread of 0.0002.
            row.close = (*bid_value_ + *ask_value_) / 2;
            row.open = row.high = row.low = row.close;
            row.spread = history_row::spread_kind::price;
            row.spread_value = *ask_value_ - *bid_value_;
            break;
        }
    }
    if (spread_ >= 0) {
        const std::string_view text = field(spread_);
        if (!text.empty()) {
            ext points = 0;
            const price_read read = price_of(text, points);
            // price_of reports 0 as not above zero, but a spread of 0 is valid; negative ones are
            // refused.
            if (read != price_read::ok && !(read == price_read::not_above_zero && points == 0))
                return refuse(quoted_text(text) + " is not a spread in points");
            spread_value_ = points;
        }
        // An empty field repeats the last spread read. Where there is one, it replaces the spread
        // worked out from bid and ask.
        if (spread_value_) {
            row.spread = history_row::spread_kind::points;
            row.spread_value = *spread_value_;
        }
    }
    // Equal times pass, as several quotes may share one; only a step back is refused.
    if (last_time_ && row.time < *last_time_) {
        return refuse("the time goes back (" + history_time_words(row.time) + " after " +
                      history_time_words(*last_time_) + ")");
    }
    last_time_ = row.time;
    ++rows_;
    // Last of all, so the sink sees only rows that passed every check, in time order, and rows_
    // counts just those.
    sink_.row(row);
}

}  // namespace dz
