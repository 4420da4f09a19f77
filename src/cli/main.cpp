// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// dadavuziri-cli: one calculation run from a shell. Each option gives the
// text of the window control of the same name; the report lines the window
// would show go to standard output, or the ladder as CSV or JSON.

#include "analysis/affordability.h"
#include "analysis/odds.h"
#include "analysis/price_path.h"
#include "analysis/survival_odds.h"
#include "calculator/calculator.h"
#include "cli/arguments.h"
#include "cli/ladder_json.h"
#include "core/currency.h"
#include "core/fields.h"
#include "core/input_fields.h"
#include "core/instrument.h"
#include "core/run.h"
#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"
#include "formats/survival_text.h"
#include "platform/platform.h"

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
        "dadavuziri-cli: cannot write the report file " + file.path() + ": " + file.last_error_words() + "\n";
    if (!dz::directory_writable(directory)) {
        text += "dadavuziri-cli: " + directory +
                " cannot be written; --fileoutput No with a redirection (> report.txt) keeps the report\n";
    }
    return text;
}

// A buy ladder that would open an order at a price at or below 0, told
// before the run, so that nothing is written for a refused path. Fields the
// run will refuse are left to it.
std::optional<std::string> price_below_zero(const std::map<std::string, std::string, std::less<>>& texts,
                                            const std::optional<dz::instrument>& traded, dz::ladder_side side,
                                            const std::optional<dz::ladder_shape>& shape) {
    dz::calc_state ladder;
    for (const dz::numeric_field& field : dz::numeric_fields) {
        if (field.control != "pipstarter" && field.control != "maxorders") continue;
        const auto text = texts.find(field.control);
        if (text == texts.end() || dz::read_field(field, text->second, ladder) != dz::field_ok) return std::nullopt;
    }
    // Only a step added each order can fall below 1 pip.
    if (shape)
        if (const std::optional<std::string> step = dz::shape_refusal(ladder, *shape)) return "--step-add: " + *step;
    const std::optional<std::string> why = dz::price_refusal(ladder, traded, side, shape);
    return why ? std::optional<std::string>("--price: " + *why) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace dz::cli;
    options o;
    try {
        o = parse_arguments(std::vector<std::string_view>(argv + (argc > 0 ? 1 : 0), argv + std::max(argc, 1)));
    } catch (const usage_error& e) {
        write_err("dadavuziri-cli: " + e.reason + "\n" + usage_line() + "\n");
        return exit_usage;
    }
    if (o.help) {
        write_out(help_text());
        return finish(exit_completed);
    }
    if (o.version) {
        write_out("dadavuziri-cli " DZ_VERSION "\n");
        return finish(exit_completed);
    }
    const double balance = o.balance.value_or(0);

    const dz::money_settings desktop_money = dz::money_settings_from_environment();
    // The desktop's currency is read only for an instrument: a plain run
    // starts as it always has.
    std::optional<dz::instrument> traded;
    dz::money_settings money = desktop_money;
    if (instrument_given(o)) {
        const dz::desktop_currency desktop = dz::desktop_currency_from_environment();
        std::optional<dz::instrument_refusal> refusal;
        traded = dz::read_instrument(o.instrument, desktop.code, refusal);
        if (refusal) {
            write_err("dadavuziri-cli: " + dz::instrument_option_words(*refusal) + "\n");
            return exit_usage;
        }
        if (traded) money = dz::account_money(desktop_money, desktop, traded->account_currency);
    }
    std::optional<dz::path_settings> path_settings;
    std::optional<dz::odds_settings> odds_settings;
    if (o.odds) {
        std::optional<dz::path_refusal> refusal;
        odds_settings = dz::read_odds_settings(o.odds_texts, refusal);
        if (refusal) {
            write_err("dadavuziri-cli: " + dz::option_refusal_words(*refusal) + "\n");
            return exit_usage;
        }
    }
    // The balance's answers name the broker's stop-out on the path too.
    const bool path_shown = o.path || o.odds;
    if (path_shown || o.balance) {
        std::optional<dz::path_refusal> refusal;
        path_settings = dz::read_path_settings(o.path_texts, o.balance, refusal);
        if (refusal) {
            write_err("dadavuziri-cli: " + dz::option_refusal_words(*refusal) + "\n");
            return exit_usage;
        }
        // The side only moves the prices: without them it would change nothing.
        if (o.path_texts.side && !dz::quote_of(traded)) {
            write_err("dadavuziri-cli: --side needs --pair and --price: without a price the side changes nothing\n");
            return exit_usage;
        }
        // Without --path or --odds the balance's answers say so instead.
        const std::optional<std::string> why =
            price_below_zero(o.texts, traded, path_settings->side, path_settings->shape);
        if (why && path_shown) {
            write_err("dadavuziri-cli: " + *why + "\n");
            return exit_usage;
        }
    }
    dz::disk_report_file report_file(dz::program_directory());
    // The run and its views, as the window and the page have them.
    dz::calculator calc(dz::command_line_places, desktop_money, &report_file);
    calc.set_instrument(traded, money);
    calc.open();  // the notes hold the banner, as in a window just opened
    const bool report = o.format == output_format::report;
    dz::run_outcome outcome{};
    try {
        outcome = calc.calculate(o.texts);
    } catch (const dz::report_file_error&) {
        if (report) print_lines(calc.notes());
        const int status = finish(exit_report_file_failed);
        write_err(report_file_failure(report_file));
        return status;
    }
    if (outcome != dz::run_outcome::completed) {
        // A refused field: the report ends with the line naming it.
        if (report) {
            print_lines(calc.notes());
        } else {
            write_err(dz::refusal_line(*calc.refusal()) + "\n");
        }
        return finish(exit_field_refused);
    }

    if (o.balance) calc.set_balance(balance);
    if (path_settings) calc.set_path_settings(*path_settings);
    if (odds_settings) {
        calc.set_odds_settings(*odds_settings);
        calc.colour_by_odds(true);
    }
    const dz::calc_state s = calc.run().state();
    static const std::vector<dz::ladder_row> no_rows;
    const std::vector<dz::ladder_row>& rows = !report || o.ladder ? calc.rows() : no_rows;
    const std::optional<dz::affordability>& carried = calc.carried();
    const dz::survival_map* map = o.survival ? calc.survival() : nullptr;
    // Each asked for only where an option wants it: the calculator works
    // out nothing else.
    const auto pointer_to = [](const auto& optional) { return optional ? &*optional : nullptr; };
    const dz::price_path* path = path_shown && path_settings ? pointer_to(calc.path()) : nullptr;
    // Odds only of a path: --odds reads the path's options too.
    const dz::odds_answer* odds = odds_settings && path != nullptr ? pointer_to(calc.odds_outcome()) : nullptr;
    const dz::ladder_odds* odds_shown = odds && odds->odds ? &*odds->odds : nullptr;
    const dz::survival_odds* map_odds = map && odds_settings ? calc.coloured_by_odds() : nullptr;
    switch (o.format) {
        case output_format::report:
            print_lines(calc.notes());
            if (o.ladder) {
                write_out("\n");
                print_lines(dz::ladder_text_table(rows, money));
            }
            if (carried) {
                write_out("\n");
                print_lines(dz::affordability_lines(*carried, s, money));
            }
            if (map) {
                write_out("\n" + dz::survival_best_line(*map, money) + "\n");
                if (map_odds != nullptr) write_out(dz::survival_odds_line(*map, *map_odds, money) + "\n");
                write_out("\n");
                print_lines(dz::survival_text_table(*map));
            }
            if (path && o.path) {
                write_out("\n" + dz::path_heading(*path, money) + "\n");
                print_lines(dz::path_text_table(*path, money));
                print_lines(dz::path_summary_lines(*path, money));
            }
            if (odds) {
                write_out("\n" + dz::odds_heading(*path, *odds_settings, money) + "\n");
                if (odds_shown) {
                    print_lines(dz::odds_text_table(*path, *odds_shown, money));
                    print_lines(dz::odds_summary_lines(*path, *odds_shown, money));
                } else {
                    write_out(dz::odds_refusal_line(*path, *odds) + "\n");
                }
            }
            break;
        case output_format::csv:
            if (odds && !map && !odds_shown) {
                // A table of odds that are not there would pass for an empty one.
                write_err("dadavuziri-cli: " + dz::odds_refusal_line(*path, *odds) + "\n");
                return finish(exit_completed);
            }
            write_out(map                  ? dz::survival_csv(*map, map_odds)
                      : odds_shown && path ? dz::odds_csv(*path, *odds_shown)
                      : path               ? dz::path_csv(*path)
                                           : dz::ladder_csv(rows));
            break;
        case output_format::json:
            write_out(dz::run_json(
                s, rows, carried, map, calc.traded(), o.path ? path : nullptr,
                odds ? std::optional<dz::odds_part>(dz::odds_part{*path, odds_shown, map_odds}) : std::nullopt));
            break;
    }
    return finish(exit_completed);
}
