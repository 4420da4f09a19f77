// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/path_text.h"

#include "core/instrument.h"
#include "core/shown_text.h"
#include "formats/ladder_text.h"

namespace dz {
namespace {

// Indexed by the value of path_column, so the lot stands last here although it is shown after the
// price. A new column needs its entry here, in the tips and in in_order: an entry left out here is
// a null pointer, and one left out of in_order is 0, which shows the order number again.
constexpr const char* titles[path_columns] = {
    "order",        "opens at",   "price",   "open lots", "floating loss", "margin",
    "margin level", "break-even", "retrace", "status",    "lot",
};

// The columns in the order they stand: an order's own lot beside its price.
constexpr path_column in_order[path_columns] = {
    path_order_number, path_opens_at,     path_price,      path_lot,     path_open_lots, path_floating_loss,
    path_margin,       path_margin_level, path_break_even, path_retrace, path_status,
};

// In the order of the enum like the titles, not in the order shown.
constexpr const char* tips[path_columns] = {
    "The orders in the order they open",
    "Where the order opens: pips against the first order's open",
    "The price the order opens at",
    "The lots open once the order has opened",
    "What the open orders have lost as the order opens, its spread and commission charged",
    "The margin of the open orders",
    "Equity over the margin, in percent, for the balance, as the order opens",
    "Where the open orders break even: pips against the first order's open",
    "How far price must come back from the order's open for the open orders to break even",
    "Whether the order opens, is refused for want of free margin, or comes after the stop-out",
    "The order's own lot, before the orders of a level and the pairs multiply it",
};

// Default settings for the plain functions, so that CSV and JSON do not follow the format a user
// has chosen.
const money_settings plain{};

// Only 1 takes the singular: 0 gives "0 orders".
std::string orders(std::int32_t n) { return render_int(n) + (n == 1 ? " order" : " orders"); }

std::string pips(const ext& value, const money_settings& money) { return render_places(value, 1, money) + " pips"; }

// Reads the path's quote, so a caller must know there is one. The table and the summary lines test
// an optional price first.
std::string price_text(const price_path& path, const ext& price, const money_settings& money) {
    return path_price_text(path, price, money);
}

}  // namespace

// A price at or above the quote's smallest, and one of 0 or less, is shown to the quote's own
// decimals. Only a price between 0 and the smallest gets more, as many as its first four figures
// need.
std::string quote_price_text(const path_quote& quote, const ext& price, const money_settings& money) {
    std::int32_t decimals = quote.price_decimals();
    // A price below the pair's last decimal, as a typed first price may be,
    // shows its first four figures rather than 0.
    if (price > 0 && price < quote.smallest_price()) {
        // Each step multiplies the price by 10 and adds a decimal until four figures stand before
        // the point. A price half the smallest goes 0.5, 5, 50, 500, 5000: four decimals more, so
        // with 5 decimals and a smallest price of 0.00001, 0.000005 is shown as 0.000005000. The
        // limit of 24 ends the loop for a price so small that it would ask for ever more digits.
        for (ext scaled = price / quote.smallest_price(); scaled < 1000 && decimals < 24; scaled *= 10) ++decimals;
    }
    return render_places(price, decimals, money);
}

// The path must have a quote: it is read here without a test.
std::string path_price_text(const price_path& path, const ext& price, const money_settings& money) {
    return quote_price_text(*path.quote, price, money);
}

// Takes in_order and drops the columns that would be empty or say the same in each row. Only the
// tables for people use this choice: the CSV keeps its columns fixed, apart from the lot.
std::vector<path_column> shown_path_columns(const price_path& path) {
    std::vector<path_column> columns;
    for (const path_column column : in_order) {
        if (column == path_price && !path.quote) continue;
        if (column == path_lot && !is_shaped(path)) continue;
        if (column == path_margin_level && !path.settings.balance) continue;
        // With 12 orders and 12 opened, each status would be "open" and the column goes; with 11
        // opened it stays, to mark the row that differs. The cast keeps the comparison between
        // signed numbers.
        if (column == path_status && path.orders_opened == static_cast<std::int32_t>(path.orders.size())) continue;
        columns.push_back(column);
    }
    return columns;
}

// The range test keeps path_columns itself, or a number cast to the enum, from reading outside the
// array; such a value gets an empty title.
const char* path_column_title(path_column column) {
    static const char* const none = "";
    return column >= 0 && column < path_columns ? titles[column] : none;
}

// Money and the margin level carry their sign in the cell for people, so only the three columns in
// pips need a unit beside the title.
const char* path_column_unit(path_column column) {
    const bool in_pips = column == path_opens_at || column == path_break_even || column == path_retrace;
    return in_pips ? "pips" : "";
}

// Guarded like the title: a value outside the enum gets an empty text.
const char* path_column_tip(path_column column) {
    static const char* const none = "";
    return column >= 0 && column < path_columns ? tips[column] : none;
}

namespace {

// A cell for people (money with its symbol and grouping, '%' after the
// margin level) or as CSV and JSON write it.
std::string cell(const price_path& path, const path_order& o, path_column column, const money_settings& money,
                 bool for_people) {
    // Money differs between the two forms only here: with symbol and grouping for people, as bare
    // digits to 2 decimals otherwise.
    const auto amount = [&](const ext& value) {
        return for_people ? render_money(value, money) : render_places(value, 2, money);
    };
    // The columns of this first switch can be filled for an order without figures, so they come
    // before the test of has_figures. The figures themselves follow in the second switch.
    switch (column) {
        case path_order_number:
            return render_int(o.order);
        case path_opens_at:
            return path_open_text(path, o.opens_at, money);
        case path_price:
            return o.price ? price_text(path, *o.price, money) : std::string();
        // An order past the stop-out shows no lot, while a refused one still shows the lot it
        // asked for. The hundredths become ext before the division, so 25 gives 0.25 and not the 0
        // of a whole-number division.
        case path_lot:
            return o.status == order_status::after_stop_out ? std::string()
                                                            : render_places(ext(o.lot_hundredths) / 100, 2, money);
        case path_status:
            return order_status_word(o.status);
        default:
            break;
    }
    // From here on the cell is a figure of the open orders. A row without figures stays empty
    // rather than showing zeros that would read as results.
    if (!o.has_figures()) return {};
    switch (column) {
        case path_open_lots:
            return render_places(o.open_lots, 2, money);
        case path_floating_loss:
            return amount(o.floating_loss);
        case path_margin:
            return amount(o.margin);
        // Empty where the path has no margin level for the order, as without a balance.
        case path_margin_level:
            if (!o.margin_level) return {};
            // A tiny margin against a large balance: past 10^15% the
            // digits would be the arithmetic's, not the broker's. The CSV
            // leaves such a level empty, and JSON null.
            if (*o.margin_level > ext(1e15L)) return for_people ? "over 10^15%" : "";
            // People read a margin level grouped; the CSV keeps it plain.
            return for_people ? render_grouped_places(*o.margin_level, 2, money) + "%"
                              : render_places(*o.margin_level, 2, money);
        case path_break_even:
            return render_places(o.break_even, 1, money);
        case path_retrace:
            return render_places(o.retrace, 1, money);
        default:
            return {};
    }
}

}  // namespace

// The return after the switch serves a value outside the enum: an empty word, not a null pointer.
const char* order_status_word(order_status status) {
    switch (status) {
        case order_status::open:
            return "open";
        case order_status::refused:
            return "refused";
        case order_status::after_stop_out:
            return "after stop-out";
    }
    return "";
}

// An open order needs no note. A row past the stop-out names the stop-out; the rest are told apart
// by whether the row is the refused order itself or one that comes after it.
std::string path_row_note(const price_path& path, const path_order& o, const money_settings& money) {
    switch (o.status) {
        case order_status::open:
            return {};
        case order_status::after_stop_out:
            // An order with this status needs the path's stop-out to be set, as its pips are read
            // without a test.
            return "not opened: the basket was stopped out at " + pips(path.stop_out->pips, money) +
                   ", before price got here";
        case order_status::refused:
            break;
    }
    // Only the row whose number matches the refusal gives the amounts. Later rows may carry the
    // same status, but the free margin was not weighed for them, so they point back to this order.
    if (path.refused && path.refused->order == o.order) {
        const order_refusal& r = *path.refused;
        // Free margin is the equity less the margin in use: an equity of 500 with 450 in use
        // leaves 50, which is then set against the margin the order asks for.
        std::string note = "refused: free margin " + render_money(r.equity - r.margin_in_use, money) +
                           " does not cover its margin " + render_money(r.margin, money);
        // The refused order adds nothing to its row, so a reader must be told that the figures
        // belong to the orders before it. With none open there are no figures to explain.
        return note + (o.orders_open > 0 ? "; the figures are those of the orders open" : "");
    }
    // The 0 stands in only where the path holds no refusal, so that an empty optional is not read.
    return "not opened: order " + render_int(path.refused ? path.refused->order : 0) +
           " was refused, and no later order opens";
}

std::string path_cell(const price_path& path, const path_order& o, path_column column, const money_settings& money) {
    return cell(path, o, column, money, true);
}

// Goes through the same cell function as path_cell, so both forms leave the same cells empty, but
// for a margin level past 10^15%, which is words for people and empty here.
std::string path_plain_cell(const price_path& path, const path_order& o, path_column column) {
    return cell(path, o, column, plain, false);
}

std::string path_plain_pips(const ext& value) { return render_places(value, 1, plain); }
std::string path_plain_money(const ext& amount) { return render_places(amount, 2, plain); }
// Needs a path with a quote, like path_price_text.
std::string path_plain_price(const price_path& path, const ext& price) { return price_text(path, price, plain); }

// The choice hangs on the path and not on the value, so that a column does not mix forms: 40 pips
// is "40" with one unit to the pip, and "40.0" in each row otherwise.
std::string path_open_text(const price_path& path, const ext& pips, const money_settings& money) {
    return path.units_per_pip == 1 ? render_places(pips, 0, money) : render_places(pips, 1, money);
}

// Writes one line for each order under the header that fits the path. Columns without values stay
// as empty cells, so a reader of the file finds the same columns whether or not the path has a
// quote or a balance.
std::string path_csv(const price_path& path) {
    const bool shaped = is_shaped(path);
    std::string out = std::string(shaped ? shaped_path_csv_header : path_csv_header) + "\n";
    for (const path_order& o : path.orders) {
        for (const path_column c : in_order) {
            // Must follow the same test as the choice of header, or the cells would slip one
            // column against their names.
            if (c == path_lot && !shaped) continue;
            // A comma goes before each column but the first, which relies on the order number
            // heading in_order. Cells are joined without quoting, so no plain cell may hold a
            // comma.
            if (c != path_order_number) out += ',';
            out += path_plain_cell(path, o, c);
        }
        out += '\n';
    }
    return out;
}

// Builds the line clause by clause: side and shape, orders and pairs, costs, how money follows the
// price, the margin rule, the account type. Clauses that depend on a quote, a shape, several pairs
// or a balance are left out without them.
std::string path_heading(const price_path& path, const money_settings& money) {
    const path_settings& s = path.settings;
    std::string line = "price path, if price runs straight through the ladder";
    if (path.quote) line += s.side == ladder_side::buy ? " of buy orders" : " of sell orders";
    if (s.shape) line += ", " + shape_words(*s.shape, path.pipstarter, money.decimal_separator);
    line += ": " + orders(s.level_orders) + " a level";
    if (path.numpairs > 1) line += " on each of " + render_int(path.numpairs) + " pairs";
    line += ", spread " + render_general(s.spread, money) + " pips, commission " + render_money(s.commission, money) +
            (s.commission_per == commission_charge::per_side ? " per lot and side" : " per lot and order");
    switch (path.money.how) {
        case path_money::kind::fixed:
            line += path.no_instrument ? std::string("; ") + no_instrument_words
                                       : "; a pip and a lot's margin are fixed figures, with no price to follow";
            break;
        case path_money::kind::cross:
            line += "; money and margin at the current price, the conversion rate held";
            break;
        default:
            line += "; money and margin at the current price";
            break;
    }
    if (s.balance) line += "; an order opens only when free margin covers its margin";
    return line + "; " + account_type_words(path.standardlot);
}

// Gives a bare clause to stand after other words. path_summary_lines words the same four cases for
// its own sentence, so a new reason needs both.
std::string why_no_stop_out(no_stop_out why) {
    switch (why) {
        case no_stop_out::no_order:
            return "not even the first order opens";
        case no_stop_out::price_zero:
            return "the pair reaches a price of 0 first";
        case no_stop_out::price_least:
            return "it would need a price at or below the pair's smallest";
        default:
            return "the equity stays above it however far price runs";
    }
}

std::string path_pips_note(const price_path& path, const money_settings& money) {
    // Returns before the last order is read, as back() on an empty vector is undefined.
    if (path.orders.empty()) return {};
    // Twice the pipstarter for each order: a pipstarter of 10 and 12 orders give 240.
    const std::int32_t counted = 2 * path.pipstarter * static_cast<std::int32_t>(path.orders.size());
    // Held in whole tenths of a pip, so the text below needs no rounding: 1105 splits into 110 and
    // 5, "110.5". With one unit to the pip the tenth is left off, and 1100 reads "110".
    const std::int64_t last_tenths = path.orders.back().opens_tenths;
    return "the report's negative pips (" + render_digits(render_int(counted), "", money) +
           ") count each level's pipstarter twice; the path runs price once through the ladder, its last order "
           "opening " +
           render_digits(std::to_string(last_tenths / 10),
                         path.units_per_pip == 1 ? std::string() : std::to_string(last_tenths % 10), money) +
           " pips against the first";
}

// Row 0 holds the titles and order r stands in row r + 1. Titles and cells follow the same list of
// columns, so each row has the same width for the alignment.
std::vector<std::string> path_text_table(const price_path& path, const money_settings& money) {
    const std::vector<path_column> columns = shown_path_columns(path);
    std::vector<std::vector<std::string>> cells(path.orders.size() + 1);
    for (const path_column c : columns) cells[0].emplace_back(path_column_title(c));
    for (std::size_t r = 0; r < path.orders.size(); ++r) {
        for (const path_column c : columns) cells[r + 1].push_back(path_cell(path, path.orders[r], c, money));
    }
    return right_aligned_lines(cells);
}

std::string path_stop_out_row(const price_path& path, const money_settings& money) {
    // Both are tested, as the row reads the stop-out and the level it was reached at.
    if (!path.stop_out || !path.settings.stop_out_level) return {};
    const path_stop_out& stop = *path.stop_out;
    std::string row = "stop-out at " + pips(stop.pips, money);
    if (stop.price) row += " (at " + price_text(path, *stop.price, money) + ")";
    row += ", margin level " + render_general(*path.settings.stop_out_level, money) + "%, with " +
           orders(stop.orders_open) + " open";
    return row;
}

// The lines come in a fixed order: the refusal, the break-even, the note on a shaped ladder, the
// stop-out. Each is left out where the path has nothing to say, so a caller cannot count on a
// line's place.
std::vector<std::string> path_summary_lines(const price_path& path, const money_settings& money) {
    std::vector<std::string> lines;
    if (path.orders.empty()) return lines;
    const path_order& last = path.orders.back();
    if (path.refused) {
        const order_refusal& r = *path.refused;
        // One figure for the free margin, and what it is made of.
        std::string line = "order " + render_int(r.order) + " is refused: free margin " +
                           render_money(r.equity - r.margin_in_use, money);
        // Before the first order nothing is in use and the free margin is the equity itself, so
        // the sum is spelled out only from the second order on.
        if (r.order > 1) {
            line += " (equity " + render_money(r.equity, money) + " less margin " +
                    render_money(r.margin_in_use, money) + ")";
        }
        line += " does not cover its margin " + render_money(r.margin, money);
        if (r.order < last.order) line += "; no later order opens";
        lines.push_back(std::move(line));
    }
    const std::int32_t opened = path.orders_opened;
    // The last order's number serves as the count of orders, here and in the tests below, which
    // needs orders numbered from 1 without gaps.
    const std::string all = path.orders.size() == 1 ? "the 1 order" : "all " + orders(last.order);
    if (path.break_even) {
        std::string even = "break-even with ";
        // Fewer orders open than the ladder has for one of two reasons. A refusal is tested first;
        // without one, it was the stop-out that cut the ladder short.
        even += opened == last.order ? all + " open"
                : path.refused       ? "the " + orders(opened) + " that open"
                                     : "the " + orders(opened) + " open at the stop-out";
        even += ": " + pips(*path.break_even, money) + " against the first order's open";
        if (path.break_even_price) even += " (at " + price_text(path, *path.break_even_price, money) + ")";
        // The way back is measured from the last order that opened, not the last of the ladder:
        // with 9 of 12 open, from order 9's open.
        even +=
            ", " + pips(path.break_even_retrace, money) + " back from " +
            (opened == last.order ? std::string("the last order's open") : "order " + render_int(opened) + "'s open");
        lines.push_back(std::move(even));
    }

    if (is_shaped(path)) lines.push_back(report_ladder_note);
    // Without a stop-out level there is nothing more to report, and the level can be read without
    // a test from here on.
    if (!path.settings.stop_out_level) return lines;
    std::string line = "stop-out at " + render_general(*path.settings.stop_out_level, money) + "% margin level: ";
    if (!path.stop_out) {
        switch (path.without_stop_out) {
            case no_stop_out::no_order:
                line += "none, as not even the first order opens";
                break;
            case no_stop_out::price_zero:
                line += "none: the pair would reach a price of 0 first";
                break;
            case no_stop_out::price_least:
                // Reads the quote without a test, so this reason may be given only for a path that
                // has one.
                line += "none within reach: it would need a price at or below " +
                        render_places(path.quote->smallest_price(), path.quote->price_decimals(), money) +
                        ", the pair's smallest";
                break;
            default:
                line += "none: the equity stays above that level however far price runs";
                break;
        }
        lines.push_back(std::move(line));
        return lines;
    }
    const path_stop_out& stop = *path.stop_out;
    // At 0 pips with one order open price has not moved yet, so a distance and a count of orders
    // would tell nothing.
    if (stop.orders_open == 1 && stop.pips == 0) {
        line += "as the first order opens; the balance cannot carry even 1 order";
    } else {
        line += pips(stop.pips, money) + " against the first order's open";
        if (stop.price) line += " (at " + price_text(path, *stop.price, money) + ")";
        // A refusal comes first because it names the order that kept the ladder from filling. Next
        // comes a stop-out before the last order; only when neither holds are all orders open, and
        // the distance beyond the last one has a meaning.
        if (path.refused) {
            line += ", with " + render_int(stop.orders_open) + " of " + orders(last.order) + " open: order " +
                    render_int(path.refused->order) + " is refused";
        } else if (stop.before_last_order) {
            line += ", with " + render_int(stop.orders_open) + " of " + orders(last.order) +
                    " open: before the last order opens";
        } else {
            line += ", with " + all + " open, " + pips(stop.beyond_last_order, money) + " beyond the last order's open";
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

// Which fields of the refusal are read depends on its reason: text and wanted for an unreadable
// value, needed and because for a missing partner. The text the user typed goes through
// quoted_text before it is shown.
std::string option_refusal_words(const path_refusal& refusal) {
    std::string option = "--" + refusal.option;
    switch (refusal.why) {
        case path_refusal::reason::unreadable:
            return option + ": " + quoted_text(refusal.text) + " is not " + refusal.wanted;
        case path_refusal::reason::needs_other:
            return option + ": needs --" + refusal.needed + ": " + refusal.because;
        case path_refusal::reason::both_given:
            // A refusal that brings its own explanation uses it; an empty one falls back on the
            // take-profit wording below.
            if (!refusal.because.empty())
                return option + ": " + refusal.because + ": --" + refusal.needed + " is given";
            return option + ": a take-profit in pips or in money, not both: --" + refusal.needed + " is given";
        // Here no option was given to blame, so the line opens with --odds and the two options are
        // the ways to satisfy it.
        case path_refusal::reason::none_given:
            return "--odds: needs --" + refusal.option + " PIPS or --" + refusal.needed + " AMOUNT";
    }
    return option;
}

// Several options can share one form field, so a refused "step-add" is reported as "step". An
// option without an entry here is shown under its own name.
std::string path_field_words(const path_refusal& refusal) {
    const std::string& o = refusal.option;
    // The shape's options are one field each for the step and the lot.
    const std::string field = o == "stop-out"                                             ? "stop-out level"
                              : o == "step-multiplier" || o == "step-add" || o == "steps" ? "step"
                              : o == "booster-every" || o == "lot-add" || o == "lots"     ? "lot"
                              : o == "max-lot"                                            ? "max lot"
                                                                                          : o;
    // Only a missing partner has a wording of its own, as in "stop-out level needs a balance". Any
    // other reason is written from text and wanted, so both must be filled for it.
    if (refusal.why == path_refusal::reason::needs_other)
        return field + " needs a " + refusal.needed + ": " + refusal.because;
    return field + ": " + quoted_text(refusal.text) + " is not " + refusal.wanted;
}

}  // namespace dz
