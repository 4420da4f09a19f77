// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/odds_text.h"

#include "core/instrument.h"
#include "core/shown_text.h"
#include "formats/ladder_text.h"
#include "formats/path_text.h"

namespace dz {
namespace {

// Puts the odds of a price path into tables, sentences and CSV. One cell function serves two
// styles, chosen by a flag: for people in the user's format, and plain with default settings for
// the CSV, while the JSON takes its plain figures from the small odds_plain functions. The column
// enum indexes the titles, the tips and the switch in cell, so these must keep one order. When
// there are no odds, odds_refusal_line says why and odds_reason_csv wraps that sentence as CSV.
constexpr const char* titles[odds_columns] = {
    "order", "opens at", "take-profit at", "take-profit price", "profit there", "reach", "closes here",
};

// Same order as the titles; an entry too few would leave a null pointer that odds_column_tip would
// hand out.
constexpr const char* tips[odds_columns] = {
    "The orders in the order they open",
    "Where the order opens: pips against the first order's open",
    "Where a basket with this order as its last closes at its take-profit: pips against the first order's open",
    "The price of that take-profit",
    "What the basket earns closed there, every cost paid",
    "The share of baskets that open this order",
    "The share of baskets closed at this take-profit",
};

// Default settings, so that the plain texts do not change with the user's format.
const money_settings plain{};

// The pair's smallest price: "0.001".
std::string least_price(const price_path& path) {
    // The quote is read without a test, so the path must have one; the two refusals that call this
    // both speak of the pair's smallest price.
    return render_places(path.quote->smallest_price(), path.quote->price_decimals(), plain);
}

std::string pips(const ext& value, const money_settings& money) { return render_places(value, 1, money) + " pips"; }
// A chance is a share from 0 to 1: 0.125 is rendered as 12.5 with the sign after it.
std::string percent(const ext& chance, const money_settings& money) {
    return render_places(chance * 100, 4, money) + "%";
}
std::string orders(std::int32_t n) { return render_int(n) + (n == 1 ? " order" : " orders"); }

// The flag matters to the last three columns alone: profit is money or a bare number, and the
// chances are percentages or shares to 9 places. The other columns differ between the styles just
// by the settings passed in.
std::string cell(const price_path& path, const odds_order& o, odds_column column, const money_settings& money,
                 bool for_people) {
    switch (column) {
        case odds_order_number:
            return render_int(o.order);
        case odds_opens_at:
            return path_open_text(path, o.opens_at, money);
        case odds_take_profit_at:
            return render_places(o.take_profit_at, 1, money);
        case odds_take_profit_price:
            // A missing price gives an empty cell, so the CSV row keeps its number of fields.
            return o.take_profit_price ? path_price_text(path, *o.take_profit_price, money) : std::string();
        case odds_profit:
            return for_people ? render_money(o.profit, money) : render_places(o.profit, 2, money);
        case odds_reach:
            return for_people ? percent(o.reach, money) : render_places(o.reach, 9, money);
        case odds_closes_here:
            return for_people ? percent(o.closes_here, money) : render_places(o.closes_here, 9, money);
        default:
            return {};
    }
}

}  // namespace

// The price column goes when the path has no quote. The CSV does not ask this function: it writes
// the column and leaves it empty.
std::vector<odds_column> shown_odds_columns(const price_path& path) {
    std::vector<odds_column> columns;
    for (int c = 0; c < odds_columns; ++c) {
        const auto column = static_cast<odds_column>(c);
        if (column == odds_take_profit_price && !path.quote) continue;
        columns.push_back(column);
    }
    return columns;
}

const char* odds_column_title(odds_column column) {
    static const char* const none = "";
    // An enum variable can hold a cast integer outside the table, hence the range test before
    // indexing.
    return column >= 0 && column < odds_columns ? titles[column] : none;
}

const char* odds_column_unit(odds_column column) {
    return column == odds_opens_at || column == odds_take_profit_at ? "pips" : "";
}

const char* odds_column_tip(odds_column column) {
    static const char* const none = "";
    return column >= 0 && column < odds_columns ? tips[column] : none;
}

std::string odds_cell(const price_path& path, const odds_order& o, odds_column column, const money_settings& money) {
    return cell(path, o, column, money, true);
}

std::string odds_plain_cell(const price_path& path, const odds_order& o, odds_column column) {
    return cell(path, o, column, plain, false);
}

// Nine places still show a chance of one in a million, as 0.000001; the four places of a
// percentage's text would lose smaller ones.
std::string odds_plain_chance(const ext& chance) { return render_places(chance, 9, plain); }
std::string odds_percent(const ext& chance, const money_settings& money) { return percent(chance, money); }
std::string odds_plain_days(const ext& days) { return render_places(days, 2, plain); }
std::string odds_plain_lot_days(const ext& lot_days) { return render_places(lot_days, 4, plain); }
std::string odds_plain_count(const ext& count) { return render_places(count, 1, plain); }

// Both ends of the range count as shown. The lower bound is needed because earnings and swaps can
// be negative, and an infinite figure fails one of the two tests.
bool odds_figure_shown(const ext& figure) {
    const ext most = 1e15L;
    return figure <= most && figure >= -most;
}

std::string odds_one_in(const ext& chance, const money_settings& money) {
    // Tested before the division, so a chance of 0 ends here. A chance of 0.004 goes on and gives
    // 1 in 250.
    if (!(chance > 0)) return "none";
    const ext one_in = 1 / chance;
    return odds_figure_shown(one_in) ? "1 in " + render_places(one_in, 1, money) : std::string("less than 1 in 10^15");
}

// Divides without the test that odds_one_in makes, so the chance must be above 0;
// odds_summary_lines calls it where stop.one_in is present. The text starts with a comma because
// it continues a sentence.
std::string odds_about_one_in(const ext& chance, const money_settings& money) {
    const ext one_in = 1 / chance;
    return odds_figure_shown(one_in) ? ", about 1 in " + render_places(one_in, 1, money)
                                     : std::string(", less than 1 in 10^15");
}
std::string odds_plain_baskets(const ext& count) { return render_places(count, 0, plain); }

std::string odds_csv(const price_path& path, const ladder_odds& odds) {
    std::string out = std::string(odds_csv_header) + "\n";
    for (const odds_order& o : odds.orders) {
        for (int c = 0; c < odds_columns; ++c) {
            if (c > 0) out += ',';
            out += odds_plain_cell(path, o, static_cast<odds_column>(c));
        }
        out += '\n';
    }
    const odds_stop_out& stop = odds.stop_out;
    // The stop-out row fills the same seven fields as an order's: the empty third is the
    // take-profit in pips and the empty last is the share closed there. The loss is held as a
    // positive amount and negated to stand in the profit column, and the probability stands under
    // reach.
    out += "stop-out," + path_plain_pips(stop.pips) + ",," + (stop.price ? path_plain_price(path, *stop.price) : "") +
           "," + path_plain_money(-stop.loss) + "," + odds_plain_chance(stop.probability) + ",\n";
    return out;
}

// The sentence may hold commas, so it is one quoted field, and a quote inside it is doubled or it
// would end the field early.
std::string odds_reason_csv(const price_path& path, const odds_answer& answer) {
    std::string out = "reason\n\"";
    for (const char c : odds_refusal_line(path, answer)) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"\n";
}

std::string odds_heading(const price_path& path, const odds_settings& s, const money_settings& money) {
    std::string line = "odds, if price walks at random";
    // A drift typed as 0 reads the same as none given. Otherwise the sign becomes words and the
    // size is printed without it: -5 gives "5 pips a day with the ladder".
    if (s.drift && *s.drift != 0) {
        line += " with a drift of " + render_general(*s.drift < 0 ? -*s.drift : *s.drift, money) + " pips a day " +
                (*s.drift < 0 ? "with the ladder" : "against the ladder");
    } else {
        line += " without drift";
    }
    line += " along the price path";
    if (path.settings.shape)
        line += " of " + shape_words(*path.settings.shape, path.pipstarter, money.decimal_separator);
    line += " (real prices trend and gap: a guide, not a promise): take-profit ";
    line += s.kind == take_profit_kind::pips
                ? render_general(s.take_profit, money) + " pips beyond the break-even of the orders open"
                : render_money(s.take_profit, money) + " earned by the orders open";
    if (s.volatility) line += "; volatility " + render_general(*s.volatility, money) + " pips a day";
    if (s.swap_long || s.swap_short) {
        line += "; swap per lot and day";
        if (s.swap_long) line += " long " + render_money(*s.swap_long, money);
        // The comma belongs between two swaps, so it needs both; either may be given alone.
        if (s.swap_long && s.swap_short) line += ",";
        if (s.swap_short) line += " short " + render_money(*s.swap_short, money);
        line += " (below 0 a charge)";
    }
    if (path.money.how == path_money::kind::base_account) {
        line += "; a pip worth what the price makes it";
        if (s.kind == take_profit_kind::pips) line += ", the take-profit's pips counted at the first order's open";
    }
    return line + "; " + account_type_words(path.standardlot);
}

std::vector<std::string> odds_text_table(const price_path& path, const ladder_odds& odds, const money_settings& money) {
    // Header and rows walk the same list, so a column left out is missing from both and the cells
    // stay under their titles.
    const std::vector<odds_column> columns = shown_odds_columns(path);
    std::vector<std::vector<std::string>> cells(odds.orders.size() + 1);
    for (const odds_column c : columns) cells[0].emplace_back(odds_column_title(c));
    for (std::size_t r = 0; r < odds.orders.size(); ++r) {
        for (const odds_column c : columns) cells[r + 1].push_back(odds_cell(path, odds.orders[r], c, money));
    }
    return right_aligned_lines(cells);
}

namespace {

// The swap a basket is charged or credited on average, in words.
std::string swap_words(const ext& swap, const money_settings& money) {
    // The sign runs opposite to the swap settings in the heading: here above 0 is a charge and
    // below 0 a credit, while a rate below 0 is the charge.
    return swap < 0 ? render_money(-swap, money) + " of swap credited" : render_money(swap, money) + " of swap charged";
}

// The expected result, and whether it is minus the costs and why. Without
// drift a walk is fair: where a pip is worth the same at every price, the
// ladder wins nothing on average and only the costs (and the swap) remain.
// A drift, or a pip that follows the price, makes it win or lose.
std::string result_line(const price_path& path, const ladder_odds& odds, const money_settings& money) {
    const bool drifts = odds.settings.drift && *odds.settings.drift != 0;
    const bool pip_follows_price = path.money.how == path_money::kind::base_account;
    std::string line = "expected result per basket: " + render_money(odds.expected_result, money);
    const std::string costs = render_money(odds.expected_costs, money) + " (spread and commission)";
    const std::string swap = odds.expected_swap ? " and " + swap_words(*odds.expected_swap, money) : "";
    // The claim that the result is minus the costs needs both conditions; with either a drift or a
    // pip that follows the price it would be untrue.
    if (!drifts && !pip_follows_price) {
        return line + ", that is minus its expected costs of " + costs + swap +
               ": a walk without drift pays a ladder nothing on average, only the costs" +
               (odds.expected_swap ? " and the swap" : "") + " remain";
    }
    // The line stops at "as" and waits for a reason. At least one of the two below applies, since
    // the case with neither has returned; the "and" joins them when both do.
    line += ", after expected costs of " + costs + swap + "; not minus the costs alone, as ";
    if (drifts) {
        const double drift = *odds.settings.drift;
        line += "a drift of " + render_general(drift < 0 ? -drift : drift, money) + " pips a day " +
                (drift < 0 ? "with" : "against") + " the ladder moves the walk";
        if (pip_follows_price) line += ", and ";
    }
    if (pip_follows_price) {
        line +=
            "a pip worth what the price makes it makes even a walk without drift win or lose in the account's "
            "money";
    }
    return line;
}

}  // namespace

// Gives the take-profit, the stop-out and the result in that order, whatever the odds, then the
// baskets before a stop-out. Lines on swap and duration follow where those figures exist.
std::vector<std::string> odds_summary_lines(const price_path& path, const ladder_odds& odds,
                                            const money_settings& money) {
    std::vector<std::string> lines;
    const odds_stop_out& stop = odds.stop_out;
    lines.push_back("closed at a take-profit: " + percent(odds.take_profit_probability, money) +
                    " of baskets; what they earn comes to " + render_money(odds.earned_at_take_profit, money) +
                    " a basket on average");
    std::string out = "stopped out: " + percent(stop.probability, money) + " of baskets";
    if (stop.one_in) out += odds_about_one_in(stop.probability, money);
    out += ", at " + pips(stop.pips, money);
    if (stop.price) out += " (at " + path_price_text(path, *stop.price, money) + ")";
    const auto all = static_cast<std::int32_t>(path.orders.size());
    // Compared with the orders of the path, so 9 of 12 reads "with 9 of 12 orders open" and 12
    // reads "with all 12 orders open".
    out += stop.orders_open == all ? ", with all " + orders(all) + " open"
                                   : ", with " + render_int(stop.orders_open) + " of " + orders(all) + " open";
    out += ", losing " + render_money(stop.loss, money);
    if (path.settings.commission_per == commission_charge::per_side && path.settings.commission > 0)
        out += " with the commission of closing";
    lines.push_back(std::move(out));

    lines.push_back(result_line(path, odds, money));
    // The count has three states: known but past the limit, known and shown, and absent. The first
    // leaves out the earnings and the half and tenth counts.
    if (odds.baskets_before_stop_out && !odds_figure_shown(*odds.baskets_before_stop_out)) {
        lines.push_back(std::string("before a stop-out: ") + odds_beyond_words +
                        " baskets on average, too many to count on, against the stop-out's loss of " +
                        render_money(stop.loss, money));
    } else if (odds.baskets_before_stop_out) {
        // Read without a test, as are the half and tenth counts below: whoever fills the odds must
        // set all three along with baskets_before_stop_out.
        const ext& earned = *odds.earned_before_stop_out;
        // The count can be within the limit while the sum is not: 2e14 baskets earning 10 each
        // make 2e15. The sign then picks between "more than" and a loss.
        const std::string together = odds_figure_shown(earned) ? render_money(earned, money)
                                     : earned > 0              ? "more than " + render_money(ext(1e15L), money)
                                                  : "a loss of more than " + render_money(ext(1e15L), money);
        const auto baskets = [&](const ext& count) {
            return odds_figure_shown(count) ? render_places(count, 0, money) : std::string(odds_beyond_words);
        };
        lines.push_back("before a stop-out: " + render_places(*odds.baskets_before_stop_out, 1, money) +
                        " baskets on average, earning " + together + " together" +
                        (odds.expected_swap ? ", their swap paid" : "") + ", against the stop-out's loss of " +
                        render_money(stop.loss, money));
        lines.push_back("an average, not a promise: half of such runs are stopped out within " +
                        baskets(*odds.baskets_half_stopped_out) + " baskets, one in ten within " +
                        baskets(*odds.baskets_tenth_stopped_out));
    } else {
        lines.push_back("before a stop-out: so many baskets that the count does not fit in a number");
    }
    // A swap of exactly 0 moves nothing, so it gets no warning; a missing one has no sign to speak
    // of.
    if (odds.expected_swap && *odds.expected_swap != 0) {
        lines.push_back("the swap is taken from the result, not from the equity along the path: " +
                        std::string(*odds.expected_swap > 0 ? "a charge brings a real stop-out sooner than shown"
                                                            : "a credit puts a real stop-out a little later"));
    }
    if (odds.expected_days && !odds_figure_shown(*odds.expected_days)) {
        // A volatility of a hair above 0 keeps a basket open for ages.
        lines.push_back(std::string("a basket stays open ") + odds_beyond_words + " days on average");
    } else if (odds.expected_days) {
        // expected_lot_days must be set whenever expected_days is, as it is read without a test.
        // It is checked against the limit by itself, because it can pass it when the days do not.
        const ext& lot_days = *odds.expected_lot_days;
        lines.push_back("a basket stays open " + render_places(*odds.expected_days, 2, money) + " days on average, " +
                        (odds_figure_shown(lot_days) ? render_places(lot_days, 4, money) : odds_beyond_words) +
                        " lot-days");
    }
    return lines;
}

// The first switch answers for the take-profit refusals. A missing stop-out breaks out of it, and
// the rest of the function explains why there is none.
std::string odds_refusal_line(const price_path& path, const odds_answer& answer) {
    std::string line = "odds: none: ";
    switch (answer.why_not) {
        case no_odds::take_profit_at_zero:
            return line + "the take-profit of order " + render_int(answer.order) + " would be at a price at or below 0";
        case no_odds::take_profit_at_least:
            return line + "the take-profit of order " + render_int(answer.order) +
                   " is out of reach: it would need a price at or below " + least_price(path) + ", the pair's smallest";
        case no_odds::take_profit_out_of_reach:
            return line + "the take-profit of order " + render_int(answer.order) +
                   " is out of reach: converted at the price, the orders open never earn it, so such a basket "
                   "ends only at the stop-out";
        case no_odds::no_stop_out:
            break;
        case no_odds::none:
            // Returns an empty text and drops the opening words, since odds that exist have
            // nothing to refuse.
            return {};
    }
    // Asked before without_stop_out, since without a level the answer is what the user has to
    // give, not what the price path did.
    if (!path.settings.stop_out_level) return line + "they need a stop-out level and a balance";
    switch (path.without_stop_out) {
        case no_stop_out::no_order:
            return line + "not even the first order opens";
        case no_stop_out::price_zero:
            return line + "no stop-out comes, as the pair would reach a price of 0 first";
        case no_stop_out::price_least:
            return line + "no stop-out within reach: it would need a price at or below " + least_price(path) +
                   ", the pair's smallest";
        default:
            return line + "no stop-out comes: the equity stays above the stop-out level however far price runs";
    }
}

std::string odds_field_words(const path_refusal& refusal) {
    // The form has one take-profit field, in pips or in money; its swaps
    // are "swap long" and "swap short".
    std::string field = refusal.option == "take-profit-money" ? "take-profit" : refusal.option;
    // Index 4 is the hyphen right after "swap", so "swap-long" becomes "swap long"; the prefix
    // test guarantees that the position exists.
    if (field.starts_with("swap-")) field[4] = ' ';
    switch (refusal.why) {
        case path_refusal::reason::unreadable:
            return field + ": " + quoted_text(refusal.text) + " is not " + refusal.wanted;
        case path_refusal::reason::needs_other:
            return field + " needs a " + refusal.needed + ": " + refusal.because;
        case path_refusal::reason::both_given:
            return field + ": in pips or in money, not both";
        case path_refusal::reason::none_given:
            return field + ": give the pips or the amount to close at";
    }
    // Reached by a reason outside the four cases, as each of them returns; the bare field name is
    // then the answer.
    return field;
}

}  // namespace dz
