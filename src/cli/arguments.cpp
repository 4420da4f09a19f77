// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/arguments.h"

#include "analysis/affordability.h"
#include "calculator/settings.h"
#include "core/fields.h"
#include "core/form_fields.h"
#include "core/shown_text.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace dz::cli {

// Filled while the program starts, before main, in the order of form_fields. Each options object
// copies it into its texts, so a control that is not given keeps its default, and the usage and
// help list the controls in this same order.
const std::vector<std::pair<std::string, std::string>> control_defaults = [] {
    std::vector<std::pair<std::string, std::string>> defaults;
    defaults.reserve(form_fields.size());
    for (const form_field& f : form_fields) defaults.emplace_back(f.control, f.default_text);
    return defaults;
}();

namespace {

// An option that fills one text of `Texts`, with the word its usage names.
template <typename Texts>
struct text_option {
    // The name is stored without its leading "--", as parse_arguments looks it up after cutting
    // that off.
    std::string_view name;
    // A pointer to a member, not a value: applied to a Texts object with .*, it picks the one text
    // this option fills, so parsing needs no branch for each option.
    std::optional<std::string> Texts::*text;
    // Must not be empty, because with_article reads its first letter when the value is missing.
    const char* word;
};
using instrument_option = text_option<instrument_texts>;

// Parsing, the usage line and instrument_given all walk this table, so a row added here reaches
// all three. The prose in help_text is written by hand and has to be extended separately.
constexpr instrument_option instrument_options[] = {
    {"pair", &instrument_texts::pair, "CODE"},
    {"account-currency", &instrument_texts::account_currency, "CODE"},
    {"price", &instrument_texts::price, "PRICE"},
    {"rate", &instrument_texts::rate, "CODE=PRICE"},
    {"pip-value", &instrument_texts::pip_value, "AMOUNT"},
    {"lot-margin", &instrument_texts::lot_margin, "AMOUNT"},
};

// The option of that name in `options`, or none.
template <typename Texts, std::size_t n>
const text_option<Texts>* option_named(const text_option<Texts> (&options)[n], std::string_view name) {
    // The array is taken by reference so that its length n is deduced. The pointer returned leads
    // into that array, which has to outlive it.
    const auto* found = std::find_if(std::begin(options), std::end(options),
                                     [&](const text_option<Texts>& option) { return option.name == name; });
    return found == std::end(options) ? nullptr : found;
}

// The options that take no value.
constexpr std::string_view flags[] = {"ladder", "survival", "path", "odds", "help", "version"};

// The views' options, each after its flag.
void append_options_of(std::string_view view, std::string& line) {
    // "shape" groups options that have no flag of their own, so no "[--shape]" may appear in the
    // usage.
    if (view != "shape") line.append(" [--").append(view).append("]");
    for (const setting_option& option : setting_options()) {
        if (option.view != view) continue;
        line.append(" [--").append(option.name);
        // An option with a word gives " [--take-profit-money AMOUNT]"; one without takes no value
        // and gives " [--lot-sum]".
        if (!option.word.empty()) line.append(" ").append(option.word);
        line.append("]");
    }
}

// A name added to flags also needs its own branch in parse_arguments: there, a flag that is not
// help, version, ladder, path or odds sets survival.
bool is_flag(std::string_view name) { return std::find(std::begin(flags), std::end(flags), name) != std::end(flags); }

// The match is exact: "CSV" or an empty text is refused with the list of formats.
output_format format_named(std::string_view name) {
    if (name == "report") return output_format::report;
    if (name == "csv") return output_format::csv;
    if (name == "json") return output_format::json;
    throw usage_error{"--format: " + quoted_text(name) + " is not a format: report, csv or json"};
}

// "a TEXT", "an AMOUNT".
std::string with_article(std::string_view word) {
    // Goes by the first letter, in capitals, as the words are written: "AMOUNT" gets "an", "FILE"
    // gets "a". The word must not be empty, since front() has no meaning then.
    return (std::string_view("AEIOU").find(word.front()) == std::string_view::npos ? "a " : "an ") + std::string(word);
}

// "--NAME: WHY", the name as a message may show it.
usage_error refused(std::string_view name, std::string_view why) {
    // Returns the error instead of throwing it, so that the throw stays visible at the call. The
    // name may be whatever the user typed, hence shown_text.
    std::string reason = "--" + shown_text(name) + ": ";
    reason.append(why);
    return usage_error{std::move(reason)};
}

// A value that is itself an option: "--take-profit --odds" has lost its
// value rather than chosen "--odds" as one.
bool looks_like_option(std::string_view value) {
    // The length is tested first, so value[2] exists when it is read. Asking for a letter there
    // keeps "-5", "--5" and "-", which stands for standard input, usable as values.
    return value.size() > 2 && value.starts_with("--") &&
           std::string_view("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ").find(value[2]) !=
               std::string_view::npos;
}

// A balance refused names the option, the text and the range it must lie in.
double balance_of(const std::string& text) {
    double value = 0;
    const int code = read_balance(text, value);
    if (code == field_ok) return value;
    throw usage_error{"--balance: " + quoted_text(text) + " " +
                      (code == field_out_of_range ? "is out of range" : "is not a valid number") +
                      ": an amount above 0 and at most 10^15"};
}

}  // namespace

// Built from the same tables the parser reads, so the options they hold cannot differ between the
// two. The options spelled out here, such as --format and --history, must be kept in step with
// parse_arguments by hand.
std::string usage_line() {
    std::string line = "usage: dadavuziri-cli";
    for (const auto& [name, text] : control_defaults) line += " [--" + name + " TEXT]";
    line += " [--format report|csv|json] [--ladder] [--balance AMOUNT] [--survival]";
    for (const instrument_option& option : instrument_options)
        line.append(" [--").append(option.name).append(" ").append(option.word).append("]");
    append_options_of("path", line);
    append_options_of("odds", line);
    append_options_of("shape", line);
    line += " [--history FILE [--pip-size SIZE]]";
    return line;
}

std::string help_text() {
    std::string help = usage_line() + "\n" +
                       "Runs one lot ladder calculation and prints the report the window would show.\n"
                       "Each TEXT is taken as typed into the window field of that name (also --name=TEXT);\n"
                       "a field not given keeps the window's default:";
    for (const auto& [name, text] : control_defaults) help.append(" ").append(name).append("=").append(text);
    help +=
        "\n"
        "  --format report  the report (default); csv: the ladder level by level; json: inputs,\n"
        "                   figures, ladder and, with --balance, what the balance carries\n"
        "  --ladder         after the report, the ladder level by level as a table\n"
        "  --balance AMOUNT after the report, whether AMOUNT covers this ladder, the deepest\n"
        "                   ladder it covers and the largest starting lot it covers\n"
        "  --survival       with --balance: for every booster and pipstarter, how far the market\n"
        "                   can run against the ladder that balance covers (csv: this map alone)\n"
        "  --pair CODE      the currency pair traded (EURJPY, EUR/JPY), with --price PRICE (quote\n"
        "                   currency for 1 base) and, for a pair of neither the account's currency,\n"
        "                   --rate CODE=PRICE of the quote and the account's currency (USDJPY=151.20)\n"
        "  --account-currency CODE  the account's currency (default: the desktop's)\n"
        "  --pip-value AMOUNT --lot-margin AMOUNT  the broker's pip value of 1.0 lot and margin of\n"
        "                   1.0 lot at leverage 1, in the account's currency, instead of a pair\n";
    // Each of these texts ends with its own line end, so they are joined without a separator.
    help.append(command_line_help("path")).append(command_line_help("odds")).append(command_line_help("shape"));
    help +=
        "  --history FILE   with --balance, --stop-out and a take-profit: the ladder replayed over the\n"
        "                   price file FILE (- reads standard input), basket after basket (csv: the\n"
        "                   baskets); the --path and --odds options apply, and the swap needs no volatility\n"
        "  --pip-size SIZE  the pip of the file's prices without a pair (default 0.0001)\n"
        "  --version        the program's version\n"
        "Exit status: 0 report written, 1 a field was refused, 2 the report file failed, 64 usage error,\n"
        "65 the price file cannot be read, 66 it cannot be opened, 74 the output could not be written.\n";
    return help;
}

// Tests whether a text was given, not whether it holds something: "--pair=" counts as given and
// leaves the empty text for the instrument's reader to judge.
bool instrument_given(const options& o) {
    return std::any_of(std::begin(instrument_options), std::end(instrument_options),
                       [&](const instrument_option& i) { return (o.instrument.*(i.text)).has_value(); });
}

// Arguments are read left to right, and the checks between options wait until the loop is over, so
// options may come in any order. The first fault found is the one thrown, and options are returned
// only when there is none.
options parse_arguments(const std::vector<std::string_view>& args) {
    options o;
    // The names seen so far, whichever table they belong to. The texts cannot tell this
    // themselves, as o.texts already holds a default for each control.
    std::set<std::string, std::less<>> given;
    // The option before, for an argument that is none: what it took.
    std::string last_option;
    bool last_took_value = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--")) {
            // Empty only while no option has been read. After one, the message names it, as a
            // stray argument often belongs to it: in "--balance 100 200" the 200 is reported as
            // following --balance, which takes one value.
            if (last_option.empty())
                throw usage_error{quoted_text(arg) + ": not an option: each option starts with --"};
            throw refused(last_option, std::string(last_took_value ? "takes one value" : "takes no value") + ", and " +
                                           quoted_text(arg) + " follows it");
        }
        const std::string_view option = arg.substr(2);
        const std::size_t equals = option.find('=');
        // Splits at the first '=' only, so "--rate=USDJPY=151.20" gives the name "rate" and the
        // value "USDJPY=151.20". Without an '=', equals is npos and substr takes the whole text.
        const std::string name(option.substr(0, equals));
        if (is_flag(name)) {
            if (equals != std::string_view::npos) throw refused(name, "takes no value: give it alone, as --" + name);
            if (name == "help" || name == "version") {
                (name == "help" ? o.help : o.version) = true;
                // Leaves at once, past the remaining arguments and the checks after the loop:
                // "--help --bogus" shows the help, while "--bogus --help" is refused at its first
                // argument.
                return o;
            }
            if (!given.insert(name).second) throw refused(name, "given twice");
            (name == "ladder" ? o.ladder : name == "path" ? o.path : name == "odds" ? o.odds : o.survival) = true;
            last_option = name;
            last_took_value = false;
            continue;
        }
        // A name is looked up in each table; the iterator is kept so that the value can be stored
        // through it below.
        const auto control = o.texts.find(name);
        const instrument_option* of_instrument = option_named(instrument_options, name);
        const setting_option* of_view = setting_option_named(name);
        // A setting's option without a value is a flag of its own (--lot-sum).
        if (of_view != nullptr && of_view->word.empty()) {
            if (equals != std::string_view::npos) throw refused(name, "takes no value: give it alone, as --" + name);
            if (!given.insert(name).second) throw refused(name, "given twice");
            // The empty text only marks the option as given; there is no value to pass on.
            take_option_text(*of_view, std::string(), o.path_texts, o.odds_texts);
            last_option = name;
            last_took_value = false;
            continue;
        }
        // Options found in no table. A name added here needs its own branch in the chain that
        // stores the value: without one it would reach the last branch, where control is the map's
        // end.
        const bool own = name == "format" || name == "balance" || name == "history" || name == "pip-size";
        if (control == o.texts.end() && of_instrument == nullptr && of_view == nullptr && !own)
            throw refused(name, "unknown option");
        std::string value;
        // The "=" form takes any text, even an empty one or one that looks like an option, which
        // makes it the way to pass a value such as "--odds".
        if (equals != std::string_view::npos) {
            value = std::string(option.substr(equals + 1));
        } else if (i + 1 < args.size() && !looks_like_option(args[i + 1])) {
            // The increment consumes the value, so the loop does not meet it again as an argument.
            // "--balance -5" therefore gets as far as the balance's reader instead of failing
            // here.
            value = std::string(args[++i]);  // taken as it is, even when it starts with '-'
        } else if (i + 1 < args.size()) {
            throw refused(name, "needs a value, and " + quoted_text(args[i + 1]) + " is an option of its own (--" +
                                    name + "=TEXT takes any text)");
        } else {
            // Reached when the line ends after the option. A view's option has a word here, since
            // those without one were dealt with above; a control falls through to "TEXT".
            throw refused(name, "needs " + with_article(of_instrument != nullptr ? std::string_view(of_instrument->word)
                                                        : of_view != nullptr     ? of_view->word
                                                        : name == "balance"      ? "AMOUNT"
                                                        : name == "format"       ? "FORMAT"
                                                        : name == "history"      ? "FILE"
                                                        : name == "pip-size"     ? "SIZE"
                                                                                 : "TEXT"));
        }
        // A second value would silently replace the first.
        if (!given.insert(name).second) throw refused(name, "given twice");
        last_option = name;
        last_took_value = true;
        if (name == "format") {
            o.format = format_named(value);
        } else if (name == "balance") {
            // Only stored for now and read after the loop, so a fault in a later argument is
            // reported before an unreadable balance.
            o.balance_text = std::move(value);
        } else if (name == "history") {
            // Reached by "--history=" or by an empty argument; "-" passes as a name like any
            // other.
            if (value.empty()) throw refused(name, "needs a FILE, or - for standard input");
            o.history = std::move(value);
        } else if (name == "pip-size") {
            o.pip_size = std::move(value);
        } else if (of_instrument != nullptr) {
            o.instrument.*(of_instrument->text) = std::move(value);
        } else if (of_view != nullptr) {
            take_option_text(*of_view, std::move(value), o.path_texts, o.odds_texts);
        } else {
            // Only a control's name can get here, so the iterator points at an entry, and no entry
            // has been added or removed since the lookup. The value replaces the default.
            control->second = std::move(value);
        }
    }
    // Has to come before the checks below: they test o.balance, which is set from here on exactly
    // when --balance was given.
    if (o.balance_text) o.balance = balance_of(*o.balance_text);
    if (o.survival && !o.balance) throw refused("survival", "needs --balance");
    // Where several were given, the one named is the first in the settings' table, not the first
    // on the line. A balance is enough without --path, because its answers use the path's settings
    // too.
    const setting_option* without_path = first_given_option("path", o.path_texts, o.odds_texts);
    if (!o.path && !o.odds && !o.balance_text && without_path != nullptr)
        throw refused(without_path->name, "needs --path or --balance");
    // The report keeps the fields' ladder: a shape changes only the path and the odds.
    const setting_option* shape = first_given_option("shape", o.path_texts, o.odds_texts);
    // --history is enough as well, since the replay is handed the path settings, and the shape is
    // part of them.
    if (!o.path && !o.odds && !o.history && shape != nullptr)
        throw refused(shape->name,
                      "needs --path or --odds: the report, --ladder and --survival keep the fields' ladder");
    const setting_option* without_odds = first_given_option("odds", o.path_texts, o.odds_texts);
    // The replay takes its take-profit and swap from the odds' texts, so --history admits these
    // options without --odds.
    if (!o.odds && !o.history && without_odds != nullptr) throw refused(without_odds->name, "needs --odds");
    if (o.pip_size && !o.history) throw refused("pip-size", "needs --history");
    // Beyond the message, this keeps a promise to run_command_line: it reads the path settings
    // only for --path, --odds or a balance, yet dereferences them for every replay.
    if (o.history && !o.balance) throw refused("history", "needs --balance and --stop-out");
    if (o.history && !o.path_texts.stop_out)
        throw refused("history", "needs --stop-out: a basket closes at its take-profit or the stop-out");
    if (o.odds && !o.balance) throw refused("odds", "needs --balance and --stop-out");
    // Asks only whether the text was given; whether it is a usable level is decided when the path
    // settings are read.
    if (o.odds && !o.path_texts.stop_out)
        throw refused("odds", "needs --stop-out: the odds are those of the broker's stop-out");
    // For CSV, run_command_line prefers the map to the path, so the path would be dropped without
    // a word. --survival with --odds passes, as the map's CSV takes the odds along.
    if (o.path && o.survival && o.format == output_format::csv)
        throw refused("format", "csv writes one table: --survival and --path cannot both be given");
    return o;
}

}  // namespace dz::cli
