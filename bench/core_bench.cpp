// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The core on its own: whole runs from the nine texts to the report lines,
// against an in-memory report area, and the money rendering alone.

#include "analysis/affordability.h"
#include "analysis/ladder_table.h"
#include "analysis/odds.h"
#include "analysis/price_path.h"
#include "analysis/survival_map.h"
#include "analysis/survival_odds.h"
#include "core/instrument.h"
#include "core/memory_report_file.h"
#include "core/run.h"
#include "formats/path_text.h"
#include "support/fake_view.h"

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

namespace {

const dz::money_settings us = dz::test::us_money();

void run_with(benchmark::State& state, std::map<std::string, std::string, std::less<>> texts, std::size_t lines,
              const std::optional<dz::instrument>& traded = std::nullopt) {
    dz::test::fake_view view;
    view.texts = std::move(texts);
    dz::memory_report_file report_file;  // never opened: no file output
    dz::calc_run run(view, us, report_file);
    run.set_instrument(traded, us);
    // The loop variable only counts iterations; the analyser sees it as a dead store.
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        run.calculateClick();
        benchmark::DoNotOptimize(view.notes.size());
    }
    if (view.notes.size() != lines) state.SkipWithError("unexpected report");
}

void run_defaults(benchmark::State& state) {
    run_with(state,
             {{"fileoutput", "No"},
              {"standardlot", "Yes"},
              {"numpairs", "1"},
              {"startlot", "0.01"},
              {"booster", "1.7"},
              {"pipstarter", "21"},
              {"maxorders", "9"},
              {"accountleverage", "500"},
              {"safetynet", "100"}},
             12);
}
BENCHMARK(run_defaults);

// EURJPY in a USD account: a cross, priced and converted at a rate.
std::optional<dz::instrument> eurjpy_in_usd() {
    dz::instrument_texts texts;
    texts.pair = "EURJPY";
    texts.price = "163.45";
    texts.account_currency = "USD";
    texts.rate = "USDJPY=151.20";
    std::optional<dz::instrument_refusal> refusal;
    return dz::read_instrument(texts, "", refusal);
}

// The same run trading EURJPY in a USD account: two lines more (the
// instrument and its figures), in the account's currency.
void run_defaults_with_instrument(benchmark::State& state) {
    run_with(state, dz::test::fake_view().texts, 14, eurjpy_in_usd());
}
BENCHMARK(run_defaults_with_instrument);

void run_largest_twenty_pairs(benchmark::State& state) {
    run_with(state,
             {{"fileoutput", "No"},
              {"standardlot", "Yes"},
              {"numpairs", "20"},
              {"startlot", "100"},
              {"booster", "2"},
              {"pipstarter", "200"},
              {"maxorders", "20"},
              {"accountleverage", "1"},
              {"safetynet", "1000"}},
             20);
}
BENCHMARK(run_largest_twenty_pairs);

// The whole ladder table and the three answers for a balance, largest inputs.
void ladder_and_affordability_largest(benchmark::State& state) {
    dz::test::fake_view view;
    view.texts = {{"fileoutput", "No"}, {"standardlot", "Yes"},   {"numpairs", "20"},
                  {"startlot", "100"},  {"booster", "2"},         {"pipstarter", "200"},
                  {"maxorders", "20"},  {"accountleverage", "1"}, {"safetynet", "1000"}};
    dz::memory_report_file report_file;  // never opened: no file output
    dz::calc_run run(view, us, report_file);
    if (run.calculateClick() != dz::run_outcome::completed) state.SkipWithError("refused");
    const dz::calc_state& inputs = run.state();
    // The largest balance: the depth scan goes deepest before it stops.
    const double balance = dz::largest_balance;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        benchmark::DoNotOptimize(dz::ladder_rows(inputs));
        benchmark::DoNotOptimize(dz::afford(inputs, balance));
    }
}
BENCHMARK(ladder_and_affordability_largest);

// The survival map, 420 cells. Its cost grows with the depth the ladders
// reach: the largest balance carries the default ladder to 20 orders in
// every cell; for the largest inputs it stops earlier in most. By the
// report's measure alone, or with the broker's stop-out on each cell's path.
void survival_map_with(benchmark::State& state, const std::map<std::string, std::string, std::less<>>& changes,
                       bool with_broker = false, const std::optional<dz::instrument>& traded = std::nullopt) {
    dz::test::fake_view view;
    for (const auto& [control, text] : changes) view.texts[control] = text;
    dz::memory_report_file report_file;  // never opened: no file output
    dz::calc_run run(view, us, report_file);
    run.set_instrument(traded, us);
    if (run.calculateClick() != dz::run_outcome::completed) state.SkipWithError("refused");
    const dz::calc_state& inputs = run.state();
    for (auto _ : state)  // NOLINT(clang-analyzer-deadcode.DeadStores)
        benchmark::DoNotOptimize(with_broker ? dz::survival(inputs, dz::largest_balance, dz::path_settings{}, traded)
                                             : dz::survival_depths(inputs, dz::largest_balance));
}

void survival_map_every_cell_at_the_limit(benchmark::State& state) { survival_map_with(state, {{"numpairs", "20"}}); }
BENCHMARK(survival_map_every_cell_at_the_limit)->Unit(benchmark::kMicrosecond);

const std::map<std::string, std::string, std::less<>> largest_inputs{
    {"numpairs", "20"}, {"startlot", "100"}, {"maxorders", "20"}, {"accountleverage", "1"}, {"safetynet", "1000"}};

void survival_map_largest(benchmark::State& state) { survival_map_with(state, largest_inputs); }
BENCHMARK(survival_map_largest)->Unit(benchmark::kMicrosecond);

// The whole map a trader sees: the same, and the broker's stop-out in each
// of its cells, trading EURJPY in a USD account.
void survival_map_broker(benchmark::State& state) { survival_map_with(state, largest_inputs, true, eurjpy_in_usd()); }
BENCHMARK(survival_map_broker)->Unit(benchmark::kMicrosecond);

// What the price path adds to a completed run: the path itself, with a
// balance and a stop-out level, and its table as CSV. The window's defaults,
// then the deepest ladder of twenty pairs trading EURJPY in a USD account.
// The shape traders run most, with every part worked out: steps grown by a
// factor (tenths of a pip), lots the sum of the two before, and a cap.
std::optional<dz::ladder_shape> widening_shape() {
    dz::shape_texts texts;
    texts.step_multiplier = "1.25";
    texts.lot_sum = "";
    texts.max_lot = "90";
    std::optional<dz::path_refusal> refusal;
    return dz::read_ladder_shape(texts, refusal);
}

void path_with(benchmark::State& state, const std::map<std::string, std::string, std::less<>>& changes,
               const std::optional<dz::instrument>& traded, bool with_csv,
               const std::optional<dz::ladder_shape>& shape = std::nullopt) {
    dz::test::fake_view view;
    for (const auto& [control, text] : changes) view.texts[control] = text;
    dz::memory_report_file report_file;
    dz::calc_run run(view, us, report_file);
    run.set_instrument(traded, us);
    if (run.calculateClick() != dz::run_outcome::completed) state.SkipWithError("refused");
    dz::path_settings settings;
    settings.balance = 1e9;
    settings.stop_out_level = 50;
    settings.spread = 1.5;
    settings.commission = 7;
    settings.shape = shape;
    const dz::calc_state& inputs = run.state();
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        const dz::price_path path = dz::path_of(inputs, settings, traded);
        benchmark::DoNotOptimize(with_csv ? dz::path_csv(path).size() : path.orders.size());
    }
}

void path_defaults(benchmark::State& state) { path_with(state, {}, std::nullopt, false); }
BENCHMARK(path_defaults);
void path_defaults_csv(benchmark::State& state) { path_with(state, {}, std::nullopt, true); }
BENCHMARK(path_defaults_csv);

void path_largest_with_instrument(benchmark::State& state, bool with_csv,
                                  const std::optional<dz::ladder_shape>& shape = std::nullopt) {
    path_with(state, {{"numpairs", "20"}, {"startlot", "100"}, {"maxorders", "20"}, {"accountleverage", "1"}},
              eurjpy_in_usd(), with_csv, shape);
}
void path_largest(benchmark::State& state) { path_largest_with_instrument(state, false); }
BENCHMARK(path_largest);
void path_largest_csv(benchmark::State& state) { path_largest_with_instrument(state, true); }
BENCHMARK(path_largest_csv);
void path_largest_shaped(benchmark::State& state) { path_largest_with_instrument(state, false, widening_shape()); }
BENCHMARK(path_largest_shaped);
void path_largest_shaped_csv(benchmark::State& state) { path_largest_with_instrument(state, true, widening_shape()); }
BENCHMARK(path_largest_shaped_csv);

// The odds of a completed path: the window's defaults with a balance near
// their equity (9 orders), then twenty pairs of the deepest ladder (20
// orders); with a drift, the exponentials of each step too.
void odds_with(benchmark::State& state, const std::map<std::string, std::string, std::less<>>& changes,
               const std::optional<dz::instrument>& traded, double balance, std::optional<double> drift,
               const std::optional<dz::ladder_shape>& shape = std::nullopt) {
    dz::test::fake_view view;
    for (const auto& [control, text] : changes) view.texts[control] = text;
    dz::memory_report_file report_file;
    dz::calc_run run(view, us, report_file);
    run.set_instrument(traded, us);
    if (run.calculateClick() != dz::run_outcome::completed) state.SkipWithError("refused");
    dz::path_settings settings;
    settings.balance = balance;
    settings.stop_out_level = 50;
    settings.spread = 1.5;
    settings.commission = 7;
    settings.shape = shape;
    const dz::price_path path = dz::path_of(run.state(), settings, traded);
    dz::odds_settings odds;
    odds.take_profit = 10;
    odds.volatility = 60;
    odds.drift = drift;
    odds.swap_long = 1.5;
    if (!dz::odds_of(path, odds).odds) state.SkipWithError("no odds");
    for (auto _ : state)  // NOLINT(clang-analyzer-deadcode.DeadStores)
        benchmark::DoNotOptimize(dz::odds_of(path, odds).odds->expected_result);
}

void odds_defaults(benchmark::State& state) { odds_with(state, {}, std::nullopt, 2755.20, std::nullopt); }
BENCHMARK(odds_defaults);
void odds_defaults_drift(benchmark::State& state) { odds_with(state, {}, std::nullopt, 2755.20, 5.0); }
BENCHMARK(odds_defaults_drift);

void odds_largest_drift(benchmark::State& state) {
    odds_with(state, {{"numpairs", "20"}, {"startlot", "100"}, {"maxorders", "20"}, {"accountleverage", "1"}},
              std::nullopt, 1e15, 5.0);
}
BENCHMARK(odds_largest_drift);

void odds_largest_shaped_drift(benchmark::State& state) {
    odds_with(state, {{"numpairs", "20"}, {"startlot", "100"}, {"maxorders", "20"}, {"accountleverage", "1"}},
              std::nullopt, 1e15, 5.0, widening_shape());
}
BENCHMARK(odds_largest_shaped_drift);

// The survival map by odds: a path and its odds for each of the 420 cells,
// the default ladder of 9 orders in every cell of a large balance.
void survival_map_by_odds(benchmark::State& state) {
    dz::test::fake_view view;
    dz::memory_report_file report_file;
    dz::calc_run run(view, us, report_file);
    if (run.calculateClick() != dz::run_outcome::completed) state.SkipWithError("refused");
    const double balance = 1e6;
    dz::path_settings settings;
    settings.balance = balance;
    settings.stop_out_level = 50;
    const dz::survival_map map = dz::survival(run.state(), balance, settings, std::nullopt);
    dz::odds_settings odds;
    odds.take_profit = 10;
    odds.volatility = 60;
    odds.drift = 2.0;
    for (auto _ : state)  // NOLINT(clang-analyzer-deadcode.DeadStores)
        benchmark::DoNotOptimize(dz::survival_by_odds(map, run.state(), settings, std::nullopt, odds).best);
}
BENCHMARK(survival_map_by_odds)->Unit(benchmark::kMillisecond);

// cppcheck-suppress constParameterCallback ; the benchmark loop needs a mutable State
void render_money_alone(benchmark::State& state) {
    const dz::ext amount = dz::ext(4706004600000000.0);
    for (auto _ : state)  // NOLINT(clang-analyzer-deadcode.DeadStores)
        benchmark::DoNotOptimize(dz::render_money(amount, us));
}
BENCHMARK(render_money_alone);

}  // namespace

BENCHMARK_MAIN();
