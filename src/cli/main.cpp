// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// dadavuziri-cli: one calculation run from a shell. Each option gives the
// text of the window control of the same name; the report lines the window
// would show go to standard output, or the ladder as CSV or JSON.

#include "analysis/affordability.h"
#include "analysis/price_path.h"
#include "cli/ladder_json.h"
#include "core/currency.h"
#include "core/fields.h"
#include "core/input_fields.h"
#include "core/instrument.h"
#include "core/run.h"
#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"
#include "formats/path_text.h"
#include "formats/survival_text.h"
#include "platform/posix/disk_report_file.h"
#include "platform/posix/locale_money.h"
#include "platform/posix/program_dir.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum exit_status : int {
    exit_completed = 0,
    exit_field_refused = 1,
    exit_report_file_failed = 2,
    exit_usage = 64,
    exit_output_failed = 74,
};

// Output goes through stdio: nothing here needs iostreams, and leaving them
// out spares every start the setting up of the standard streams.
void write_out(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }
void write_err(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

// Output that never reached its reader, on a full disk for one, must not
// pass for a completed run; a refused field or a failed report file keeps
// its own status.
int finish(int status) {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return status;
    const int error = errno;
    write_err("dadavuziri-cli: cannot write the output: " + std::string(std::strerror(error)) + "\n");
    return status == exit_completed ? exit_output_failed : status;
}

// The controls in window order, with the text each shows when the window opens.
const std::vector<std::pair<std::string, std::string>> control_defaults = {
    {"fileoutput", "No"}, {"standardlot", "Yes"}, {"numpairs", "1"},          {"startlot", "0.01"}, {"booster", "1.7"},
    {"pipstarter", "21"}, {"maxorders", "9"},     {"accountleverage", "500"}, {"safetynet", "100"},
};

enum class output_format { report, csv, json };

// The instrument's options, each with the word its usage names.
struct instrument_option {
    std::string_view name;
    std::optional<std::string> dz::instrument_texts::*text;
    const char* word;
};
constexpr instrument_option instrument_options[] = {
    {"pair", &dz::instrument_texts::pair, "CODE"},
    {"account-currency", &dz::instrument_texts::account_currency, "CODE"},
    {"price", &dz::instrument_texts::price, "PRICE"},
    {"rate", &dz::instrument_texts::rate, "CODE=PRICE"},
    {"pip-value", &dz::instrument_texts::pip_value, "AMOUNT"},
    {"lot-margin", &dz::instrument_texts::lot_margin, "AMOUNT"},
};

const instrument_option* instrument_option_named(std::string_view name) {
    const auto* found = std::find_if(std::begin(instrument_options), std::end(instrument_options),
                                     [&](const instrument_option& option) { return option.name == name; });
    return found == std::end(instrument_options) ? nullptr : found;
}

// The price path's options, each with the word its usage names.
struct path_option {
    std::string_view name;
    std::optional<std::string> dz::path_texts::*text;
    const char* word;
};
constexpr path_option path_options[] = {
    {"stop-out", &dz::path_texts::stop_out, "PERCENT"},     {"spread", &dz::path_texts::spread, "PIPS"},
    {"commission", &dz::path_texts::commission, "AMOUNT"},  {"side", &dz::path_texts::side, "buy|sell"},
    {"level-orders", &dz::path_texts::level_orders, "1|2"},
};

const path_option* path_option_named(std::string_view name) {
    const auto* found = std::find_if(std::begin(path_options), std::end(path_options),
                                     [&](const path_option& option) { return option.name == name; });
    return found == std::end(path_options) ? nullptr : found;
}

struct options {
    std::map<std::string, std::string, std::less<>> texts{control_defaults.begin(), control_defaults.end()};
    output_format format = output_format::report;
    bool ladder = false;
    bool survival = false;
    std::optional<std::string> balance;
    dz::instrument_texts instrument;
    bool path = false;
    dz::path_texts path_texts;
    bool help = false;
    bool version = false;
};

std::string usage_line() {
    std::string line = "usage: dadavuziri-cli";
    for (const auto& [name, text] : control_defaults) line += " [--" + name + " TEXT]";
    line += " [--format report|csv|json] [--ladder] [--balance AMOUNT] [--survival]";
    for (const instrument_option& option : instrument_options)
        line.append(" [--").append(option.name).append(" ").append(option.word).append("]");
    line += " [--path]";
    for (const path_option& option : path_options)
        line.append(" [--").append(option.name).append(" ").append(option.word).append("]");
    return line;
}

void print_help() {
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
        "                   1.0 lot at leverage 1, in the account's currency, instead of a pair\n"
        "  --path           after the report, the price path: each order's open, floating loss,\n"
        "                   margin, margin level (with --balance) and break-even, if price runs\n"
        "                   straight through the ladder (csv: this table alone; json: \"path\")\n"
        "  --stop-out PERCENT  with --path and --balance: where the broker's stop-out level (above 0,\n"
        "                   at most 1000) closes the basket\n"
        "  --spread PIPS --commission AMOUNT  with --path: each order opens PIPS (0 to 100) worse\n"
        "                   and pays AMOUNT (0 to 1000) per 1.0 lot\n"
        "  --side buy|sell  with --path and --price: the ladder's side, for the prices (default buy)\n"
        "  --level-orders 1|2  with --path: the orders of a level; 2 as the report counts them (default)\n"
        "  --version        the program's version\n"
        "Exit status: 0 report written, 1 a field was refused, 2 the report file failed, 64 usage error,\n"
        "74 the output could not be written.\n";
    write_out(help);
}

class command_line_view final : public dz::run_view {
public:
    explicit command_line_view(std::map<std::string, std::string, std::less<>> texts) : texts_(std::move(texts)) {}

    std::string control_text(std::string_view control) const override {
        const auto it = texts_.find(control);
        return it == texts_.end() ? std::string() : it->second;
    }
    void clear_notes() override { notes_.clear(); }
    void append_note(std::string_view line) override { notes_.emplace_back(line); }

    const std::vector<std::string>& notes() const { return notes_; }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::vector<std::string> notes_;
};

void print_lines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        write_out(line);
        write_out("\n");
    }
}

// What a shell user can act on: the program, the file and the system's
// reason, and where the directory itself is closed to this user, the way to
// keep the report all the same.
std::string report_file_failure(const dz::disk_report_file& file) {
    const std::string& directory = file.directory();
    std::string text =
        "dadavuziri-cli: cannot write the report file " + file.path() + ": " + std::strerror(file.last_error()) + "\n";
    if (::access(directory.c_str(), W_OK) != 0) {
        text += "dadavuziri-cli: " + directory +
                " cannot be written; --fileoutput No with a redirection (> report.txt) keeps the report\n";
    }
    return text;
}

struct usage_error {
    std::string reason;
};

output_format format_named(std::string_view name) {
    if (name == "report") return output_format::report;
    if (name == "csv") return output_format::csv;
    if (name == "json") return output_format::json;
    throw usage_error{"unknown format '" + std::string(name) + "'"};
}

// Throws usage_error.
options parse_arguments(int argc, char** argv) {
    options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "--version") {
            (arg == "--help" ? o.help : o.version) = true;
            return o;
        }
        if (arg == "--ladder" || arg == "--survival" || arg == "--path") {
            (arg == "--ladder" ? o.ladder : arg == "--path" ? o.path : o.survival) = true;
            continue;
        }
        if (!arg.starts_with("--")) throw usage_error{"unexpected argument '" + std::string(arg) + "'"};
        const std::string_view option = arg.substr(2);
        const std::size_t equals = option.find('=');
        const std::string_view name = option.substr(0, equals);
        const auto control = o.texts.find(name);
        const instrument_option* of_instrument = instrument_option_named(name);
        const path_option* of_path = path_option_named(name);
        if (control == o.texts.end() && of_instrument == nullptr && of_path == nullptr && name != "format" &&
            name != "balance")
            throw usage_error{"unknown option '--" + std::string(name) + "'"};
        std::string value;
        if (equals != std::string_view::npos) {
            value = std::string(option.substr(equals + 1));
        } else if (i + 1 < argc) {
            value = argv[++i];  // taken as it is, even when it starts with '-'
        } else {
            throw usage_error{"option '--" + std::string(name) + "' needs a " +
                              (of_instrument != nullptr ? of_instrument->word
                               : of_path != nullptr     ? of_path->word
                               : name == "balance"      ? "AMOUNT"
                               : name == "format"       ? "FORMAT"
                                                        : "TEXT")};
        }
        if (name == "format") {
            o.format = format_named(value);
        } else if (name == "balance") {
            o.balance = std::move(value);
        } else if (of_instrument != nullptr) {
            o.instrument.*(of_instrument->text) = std::move(value);
        } else if (of_path != nullptr) {
            o.path_texts.*(of_path->text) = std::move(value);
        } else {
            control->second = std::move(value);
        }
    }
    if (o.help || o.version) return o;
    if (o.survival && !o.balance) throw usage_error{"option '--survival' needs --balance"};
    const auto* without_path =
        std::find_if(std::begin(path_options), std::end(path_options),
                     [&](const path_option& option) { return (o.path_texts.*(option.text)).has_value(); });
    if (!o.path && without_path != std::end(path_options))
        throw usage_error{"option '--" + std::string(without_path->name) + "' needs --path"};
    if (o.path && o.survival && o.format == output_format::csv)
        throw usage_error{"--format csv writes one table: --survival and --path cannot both be given"};
    return o;
}

// A buy ladder that would open an order at a price at or below 0, told
// before the run, so that nothing is written for a refused path. Fields the
// run will refuse are left to it.
std::optional<std::string> price_below_zero(const std::map<std::string, std::string, std::less<>>& texts,
                                            const std::optional<dz::instrument>& traded, dz::ladder_side side) {
    dz::calc_state ladder;
    for (const dz::numeric_field& field : dz::numeric_fields) {
        if (field.control != "pipstarter" && field.control != "maxorders") continue;
        const auto text = texts.find(field.control);
        if (text == texts.end() || dz::read_field(field, text->second, ladder) != dz::field_ok) return std::nullopt;
    }
    const std::optional<std::string> why = dz::price_refusal(ladder, traded, side);
    return why ? std::optional<std::string>("--price: " + *why) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    options o;
    try {
        o = parse_arguments(argc, argv);
    } catch (const usage_error& e) {
        write_err("dadavuziri-cli: " + e.reason + "\n" + usage_line() + "\n");
        return exit_usage;
    }
    if (o.help) {
        print_help();
        return finish(exit_completed);
    }
    if (o.version) {
        write_out("dadavuziri-cli " DZ_VERSION "\n");
        return finish(exit_completed);
    }
    double balance = 0;
    if (o.balance) {
        const int code = dz::read_balance(*o.balance, balance);
        if (code != dz::field_ok) {
            write_err(dz::field_message(code, "balance") + "\n");
            return exit_usage;
        }
    }

    const dz::money_settings desktop_money = dz::money_settings_from_environment();
    // The desktop's currency is read only for an instrument: a plain run
    // starts as it always has.
    const bool instrument_given =
        std::any_of(std::begin(instrument_options), std::end(instrument_options),
                    [&](const instrument_option& i) { return (o.instrument.*(i.text)).has_value(); });
    std::optional<dz::instrument> traded;
    dz::money_settings money = desktop_money;
    if (instrument_given) {
        const dz::desktop_currency desktop = dz::desktop_currency_from_environment();
        std::optional<dz::instrument_refusal> refusal;
        traded = dz::read_instrument(o.instrument, desktop.code, refusal);
        if (refusal) {
            write_err("dadavuziri-cli: " + refusal->message + "\n");
            return exit_usage;
        }
        if (traded) money = dz::account_money(desktop_money, desktop, traded->account_currency);
    }
    std::optional<dz::path_settings> path_settings;
    if (o.path) {
        std::optional<dz::path_refusal> refusal;
        path_settings =
            dz::read_path_settings(o.path_texts, o.balance ? std::optional<double>(balance) : std::nullopt, refusal);
        if (refusal) {
            write_err("dadavuziri-cli: " + refusal->message + "\n");
            return exit_usage;
        }
        if (const std::optional<std::string> why = price_below_zero(o.texts, traded, path_settings->side)) {
            write_err("dadavuziri-cli: " + *why + "\n");
            return exit_usage;
        }
    }
    command_line_view view(std::move(o.texts));
    dz::disk_report_file report_file(dz::program_directory());
    dz::calc_run run(view, desktop_money, report_file);
    run.set_instrument(traded, money);
    run.on_create();  // the notes hold the banner, as in a window just opened
    const bool report = o.format == output_format::report;
    dz::run_outcome outcome{};
    try {
        outcome = run.calculateClick();
    } catch (const dz::report_file_error&) {
        if (report) print_lines(view.notes());
        const int status = finish(exit_report_file_failed);
        write_err(report_file_failure(report_file));
        return status;
    }
    if (outcome != dz::run_outcome::completed) {
        // A refused field: the report ends with the line naming it.
        if (report) {
            print_lines(view.notes());
        } else {
            write_err(view.notes().back() + "\n");
        }
        return finish(exit_field_refused);
    }

    const dz::calc_state& s = run.state();
    const bool needs_rows = !report || o.ladder;
    const std::vector<dz::ladder_row> rows = needs_rows ? dz::ladder_rows(s) : std::vector<dz::ladder_row>();
    std::optional<dz::affordability> carried;
    if (o.balance) carried = dz::afford(s, balance);
    std::optional<dz::survival_map> map;
    if (o.survival) map = dz::survival(s, balance);
    std::optional<dz::price_path> path;
    if (path_settings) path = dz::path_of(s, *path_settings, run.traded());
    switch (o.format) {
        case output_format::report:
            print_lines(view.notes());
            if (o.ladder) {
                write_out("\n");
                print_lines(dz::ladder_text_table(rows, money));
            }
            if (carried) {
                write_out("\n");
                print_lines(dz::affordability_lines(*carried, s, money));
            }
            if (map) {
                write_out("\n" + dz::survival_best_line(*map, money) + "\n\n");
                print_lines(dz::survival_text_table(*map));
            }
            if (path) {
                write_out("\n" + dz::path_heading(*path, money) + "\n");
                print_lines(dz::path_text_table(*path, money));
                print_lines(dz::path_summary_lines(*path, money));
            }
            break;
        case output_format::csv:
            write_out(path ? dz::path_csv(*path) : map ? dz::survival_csv(*map) : dz::ladder_csv(rows));
            break;
        case output_format::json:
            write_out(dz::run_json(s, rows, carried, map, run.traded(), path));
            break;
    }
    return finish(exit_completed);
}
