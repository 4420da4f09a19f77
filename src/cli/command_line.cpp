// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// One run of dadavuziri-cli over the streams and the report file its host
// gives: each option gives the text of the window control of the same name;
// the report lines the window would show go to the output, or the ladder as
// CSV or JSON.

#include "cli/command_line.h"

#include "analysis/affordability.h"
#include "analysis/history_replay.h"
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
#include "core/shown_text.h"
#include "formats/history_text.h"
#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"
#include "formats/odds_text.h"
#include "formats/path_text.h"
#include "formats/survival_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dz::cli {
namespace {

// Output goes through stdio: nothing here needs iostreams, and leaving them
// out spares every start the setting up of the standard streams.
struct streams {
    std::FILE* out;
    std::FILE* err;
    void write_out(std::string_view text) const { std::fwrite(text.data(), 1, text.size(), out); }
    void write_err(std::string_view text) const { std::fwrite(text.data(), 1, text.size(), err); }
    void print_lines(const std::vector<std::string>& lines) const {
        for (const std::string& line : lines) {
            write_out(line);
            write_out("\n");
        }
    }
    // Output that never reached its reader, on a full disk for one, must
    // not pass for a completed run; a refused field or a failed report file
    // keeps its own status.
    int finish(int status) const {
        if (std::fflush(out) == 0 && std::ferror(out) == 0) return status;
        const int error = errno;
        write_err("dadavuziri-cli: cannot write the output: " + std::string(std::strerror(error)) + "\n");
        return status == exit_completed ? exit_output_failed : status;
    }
};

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

// The pip of a file's prices, where no pair gives it.
std::optional<double> pip_size_of(const dz::cli::options& o, const std::optional<dz::instrument>& traded,
                                  std::string& refusal) {
    if (!o.pip_size) return std::nullopt;
    if (dz::quote_of(traded)) {
        refusal = "--pip-size: the pair sets the pip (0.01 of a yen quote, 0.0001 of any other)";
        return std::nullopt;
    }
    double size = 0;
    if (dz::read_path_figure(*o.pip_size, size, 0, 1000) != dz::field_ok || !(size > 0)) {
        refusal = "--pip-size: " + dz::quoted_text(*o.pip_size) + " is not a pip above 0 and at most 1000";
        return std::nullopt;
    }
    return size;
}

// The file replayed, read in chunks as it comes; none with the words and
// status of a file that cannot be opened or read.
std::optional<dz::history_answer> replay_file(const std::string& name, std::FILE* in,
                                              const dz::history_settings& settings, std::string& failure, int& status) {
    std::FILE* file = name == "-" ? in : std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        const int error = errno;
        failure = "dadavuziri-cli: " + dz::shown_text(name) + ": " + std::strerror(error) + "\n";
        status = exit_history_unopened;
        return std::nullopt;
    }
    dz::history_replay replay(settings);
    dz::history_reader reader(replay);
    std::vector<char> chunk(1 << 16);
    bool reading = true;
    while (reading) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        if (got > 0 && (!reader.feed(std::string_view(chunk.data(), got)) || replay.refusal())) break;
        if (got < chunk.size()) reading = false;
    }
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    if (file != in) std::fclose(file);
    if (failed) {
        failure = "dadavuziri-cli: " + dz::shown_text(name) + ": " + std::strerror(error) + "\n";
        status = exit_history_unopened;
        return std::nullopt;
    }
    if (!reader.refusal() && !replay.refusal()) reader.finish();
    const std::optional<dz::history_refusal>& refused = replay.refusal() ? replay.refusal() : reader.refusal();
    if (refused) {
        failure = "dadavuziri-cli: " + dz::shown_text(name) + ": " + refused->words() + "\n";
        status = exit_history_unreadable;
        return std::nullopt;
    }
    return replay.answer(reader, name);
}

}  // namespace

int run_command_line(const std::vector<std::string_view>& args, const command_line_host& host) {
    const streams io{host.out, host.err};
    options o;
    try {
        o = parse_arguments(args);
    } catch (const usage_error& e) {
        io.write_err("dadavuziri-cli: " + e.reason + "\n" + usage_line() + "\n");
        return exit_usage;
    }
    if (o.help) {
        io.write_out(help_text());
        return io.finish(exit_completed);
    }
    if (o.version) {
        io.write_out("dadavuziri-cli " DZ_VERSION "\n");
        return io.finish(exit_completed);
    }
    const double balance = o.balance.value_or(0);

    const dz::money_settings desktop_money = host.desktop_money;
    // The desktop's currency is read only for an instrument: a plain run
    // starts as it always has.
    std::optional<dz::instrument> traded;
    dz::money_settings money = desktop_money;
    if (instrument_given(o)) {
        const dz::desktop_currency desktop = host.desktop();
        std::optional<dz::instrument_refusal> refusal;
        traded = dz::read_instrument(o.instrument, desktop.code, refusal);
        if (refusal) {
            io.write_err("dadavuziri-cli: " + dz::instrument_option_words(*refusal) + "\n");
            return exit_usage;
        }
        if (traded) money = dz::account_money(desktop_money, desktop, traded->account_currency);
    }
    std::optional<dz::path_settings> path_settings;
    std::optional<dz::odds_settings> odds_settings;
    if (o.odds || o.history) {
        std::optional<dz::path_refusal> refusal;
        odds_settings = dz::read_odds_settings(o.odds_texts, refusal, o.history.has_value());
        if (refusal && !o.odds && refusal->why == dz::path_refusal::reason::none_given) {
            io.write_err("dadavuziri-cli: --history: needs --take-profit PIPS or --take-profit-money AMOUNT\n");
            return exit_usage;
        }
        if (refusal) {
            io.write_err("dadavuziri-cli: " + dz::option_refusal_words(*refusal) + "\n");
            return exit_usage;
        }
    }
    // The balance's answers name the broker's stop-out on the path too.
    const bool path_shown = o.path || o.odds;
    if (path_shown || o.balance) {
        std::optional<dz::path_refusal> refusal;
        path_settings = dz::read_path_settings(o.path_texts, o.balance, refusal);
        if (refusal) {
            io.write_err("dadavuziri-cli: " + dz::option_refusal_words(*refusal) + "\n");
            return exit_usage;
        }
        // The side only moves the prices: without them it would change nothing.
        if (o.path_texts.side && !dz::quote_of(traded) && !o.history) {
            io.write_err(
                "dadavuziri-cli: --side: needs --pair and --price: without a price the side changes nothing\n");
            return exit_usage;
        }
        // Without --path or --odds the balance's answers say so instead.
        const std::optional<std::string> why =
            price_below_zero(o.texts, traded, path_settings->side, path_settings->shape);
        if (why && path_shown) {
            io.write_err("dadavuziri-cli: " + *why + "\n");
            return exit_usage;
        }
    }
    std::string pip_refusal;
    const std::optional<double> pip_size = pip_size_of(o, traded, pip_refusal);
    if (!pip_refusal.empty()) {
        io.write_err("dadavuziri-cli: " + pip_refusal + "\n");
        return exit_usage;
    }
    // The run and its views, as the window and the page have them.
    dz::calculator calc(dz::command_line_places, desktop_money, &host.report_file);
    calc.set_instrument(traded, money);
    calc.open();  // the notes hold the banner, as in a window just opened
    const bool report = o.format == output_format::report;
    dz::run_outcome outcome{};
    try {
        outcome = calc.calculate(o.texts);
    } catch (const dz::report_file_error&) {
        if (report) io.print_lines(calc.notes());
        const int status = io.finish(exit_report_file_failed);
        io.write_err(host.report_failure());
        return status;
    }
    if (outcome != dz::run_outcome::completed) {
        // A refused field: the report ends with the line naming it, as the
        // window's does; standard error names the option that gave it.
        if (report) io.print_lines(calc.notes());
        const dz::field_refusal& refused = *calc.refusal();
        io.write_err("dadavuziri-cli: --" + std::string(refused.control) + ": " + dz::refusal_line(refused) + "\n");
        return io.finish(exit_field_refused);
    }

    if (o.balance) calc.set_balance(balance);
    if (path_settings) calc.set_path_settings(*path_settings);
    // The file is read before anything is written: a refused one leaves
    // standard output empty.
    std::optional<dz::history_answer> history;
    if (o.history) {
        dz::history_settings settings{calc.run().inputs, *path_settings, *odds_settings, calc.traded(), pip_size};
        settings.most_baskets = host.most_history_baskets;
        std::string failure;
        int status = exit_completed;
        history = replay_file(*o.history, host.in, settings, failure, status);
        if (!history) {
            io.write_err(failure);
            return status;
        }
    }
    if (odds_settings && o.odds) {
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
    const dz::odds_answer* odds = o.odds && path != nullptr ? pointer_to(calc.odds_outcome()) : nullptr;
    const dz::ladder_odds* odds_shown = odds && odds->odds ? &*odds->odds : nullptr;
    const dz::survival_odds* map_odds = map && o.odds ? calc.coloured_by_odds() : nullptr;
    switch (o.format) {
        case output_format::report:
            io.print_lines(calc.notes());
            if (o.ladder) {
                io.write_out("\n");
                io.print_lines(dz::ladder_text_table(rows, money));
            }
            if (carried) {
                io.write_out("\n");
                io.print_lines(dz::affordability_lines(*carried, s, money));
            }
            if (map) {
                io.write_out("\n" + dz::survival_best_line(*map, money) + "\n");
                if (map_odds != nullptr) io.write_out(dz::survival_odds_line(*map, *map_odds, money) + "\n");
                io.write_out("\n");
                io.print_lines(dz::survival_text_table(*map));
            }
            if (path && o.path) {
                io.write_out("\n" + dz::path_heading(*path, money) + "\n");
                io.print_lines(dz::path_text_table(*path, money));
                io.print_lines(dz::path_summary_lines(*path, money));
            }
            if (odds) {
                io.write_out("\n" + dz::odds_heading(*path, *odds_settings, money) + "\n");
                if (odds_shown) {
                    io.print_lines(dz::odds_text_table(*path, *odds_shown, money));
                    io.print_lines(dz::odds_summary_lines(*path, *odds_shown, money));
                } else {
                    io.write_out(dz::odds_refusal_line(*path, *odds) + "\n");
                }
            }
            if (history) {
                io.write_out("\n" + dz::history_heading(*history, money) + "\n");
                io.print_lines(dz::history_summary_lines(*history, money));
                io.write_out("\n");
                io.print_lines(dz::history_text_table(*history, money));
            }
            break;
        case output_format::csv:
            if (history) {
                io.write_out(dz::history_csv(*history));
                break;
            }
            if (odds && !map && !odds_shown) {
                // A table of odds that are not there would pass for an empty
                // one: the CSV is the reason alone, under its own header.
                io.write_out(dz::odds_reason_csv(*path, *odds));
                break;
            }
            io.write_out(map                  ? dz::survival_csv(*map, map_odds)
                         : odds_shown && path ? dz::odds_csv(*path, *odds_shown)
                         : path               ? dz::path_csv(*path)
                                              : dz::ladder_csv(rows));
            break;
        case output_format::json:
            io.write_out(dz::run_json(
                s, rows, carried, map, calc.traded(), o.path ? path : nullptr,
                odds ? std::optional<dz::odds_part>(dz::odds_part{*path, odds_shown, map_odds, odds}) : std::nullopt,
                history ? &*history : nullptr));
            break;
    }
    return io.finish(exit_completed);
}

}  // namespace dz::cli
