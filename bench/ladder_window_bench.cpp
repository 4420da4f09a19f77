// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// From a completed run to the ladder window repainted with its new table and
// chart, and from a typed balance to the survival map or the price path
// repainted, on Qt's offscreen platform: the event loop runs until the
// widgets have painted.

#include "core/completed_run.h"
#include "core/memory_report_file.h"
#include "core/run.h"
#include "ladder/ladder_chart.h"
#include "ladder/ladder_table_view.h"
#include "ladder/ladder_window.h"
#include "ladder/path_chart.h"
#include "ladder/path_view.h"
#include "ladder/survival_map_view.h"
#include "support/fake_view.h"
#include "support/own_ladder.h"

#include "bench/paint_counter.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTabWidget>

#include <map>
#include <memory>
#include <string>

namespace {

std::unique_ptr<dz::completed_run> accepted(const std::map<std::string, std::string, std::less<>>& changes) {
    dz::test::fake_view view;
    for (const auto& [control, text] : changes) view.texts[control] = text;
    dz::memory_report_file report_file;  // never opened: no file output
    dz::calc_run run(view, dz::test::us_money(), report_file);
    run.calculateClick();
    return std::make_unique<dz::completed_run>(dz::completed_run_of(run));
}

// cppcheck-suppress constParameterCallback ; the benchmark loop needs a mutable State
void run_to_repainted_ladder_window(benchmark::State& state) {
    // Two runs in turn, so every repaint shows a new ladder: 20 levels each.
    const std::unique_ptr<dz::completed_run> runs[] = {
        accepted({{"numpairs", "20"}, {"maxorders", "20"}, {"booster", "1.3"}}),
        accepted({{"numpairs", "20"}, {"maxorders", "20"}, {"booster", "1.5"}, {"startlot", "0.5"}}),
    };
    const dz::test::own_ladder owned(dz::test::us_money());
    ladder_window& window = *owned;
    window.show();
    owned.show_run(*runs[1]);
    QApplication::processEvents();
    paint_counter table_paints, chart_paints;
    window.table->viewport()->installEventFilter(&table_paints);
    window.chart->viewport()->installEventFilter(&chart_paints);
    int turn = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        owned.show_run(*runs[turn]);
        turn = 1 - turn;
        // Until both have painted the new run: the table at once, the chart
        // once its scene has told the view what changed.
        const int table_before = table_paints.paints;
        const int chart_before = chart_paints.paints;
        int passes = 0;
        // cppcheck-suppress knownConditionTrueFalse ; the event filters count while processEvents() runs
        while ((table_paints.paints == table_before || chart_paints.paints == chart_before) && passes++ < 1000)
            QApplication::processEvents();
        if (passes > 1000) {
            state.SkipWithError("the window did not repaint");
            break;
        }
    }
}
BENCHMARK(run_to_repainted_ladder_window)->Unit(benchmark::kMillisecond);

// cppcheck-suppress constParameterCallback ; the benchmark loop needs a mutable State
void balance_to_repainted_survival_map(benchmark::State& state) {
    // Twenty pairs of twenty orders; two balances in turn, so every repaint
    // shows a new map of 420 cells.
    const std::unique_ptr<dz::completed_run> run = accepted({{"numpairs", "20"}, {"maxorders", "20"}});
    const dz::test::own_ladder owned(dz::test::us_money());
    ladder_window& window = *owned;
    window.show();
    window.views->setCurrentWidget(window.survival_page);
    owned.show_run(*run);
    window.balance->setText(QStringLiteral("50000"));
    QApplication::processEvents();
    paint_counter map_paints;
    window.survival_view->installEventFilter(&map_paints);
    const QString balances[] = {QStringLiteral("10000"), QStringLiteral("250000")};
    int turn = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        window.balance->setText(balances[turn]);
        turn = 1 - turn;
        const int before = map_paints.paints;
        int passes = 0;
        // cppcheck-suppress knownConditionTrueFalse ; the event filter counts while processEvents() runs
        while (map_paints.paints == before && passes++ < 1000) QApplication::processEvents();
        if (passes > 1000) {
            state.SkipWithError("the map did not repaint");
            break;
        }
    }
}
BENCHMARK(balance_to_repainted_survival_map)->Unit(benchmark::kMillisecond);

// The same balances with the price path shown: the path is worked out again
// and its table and chart repainted (the map follows the balance too).
// cppcheck-suppress constParameterCallback ; the benchmark loop needs a mutable State
void balance_to_repainted_price_path(benchmark::State& state) {
    const std::unique_ptr<dz::completed_run> run = accepted({{"numpairs", "20"}, {"maxorders", "20"}});
    const dz::test::own_ladder owned(dz::test::us_money());
    ladder_window& window = *owned;
    window.show();
    window.views->setCurrentWidget(window.path_page);
    owned.show_run(*run);
    window.balance->setText(QStringLiteral("50000"));
    QApplication::processEvents();
    paint_counter chart_paints;
    window.path_page->chart->viewport()->installEventFilter(&chart_paints);
    const QString balances[] = {QStringLiteral("10000"), QStringLiteral("250000")};
    int turn = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        window.balance->setText(balances[turn]);
        turn = 1 - turn;
        const int before = chart_paints.paints;
        int passes = 0;
        // cppcheck-suppress knownConditionTrueFalse ; the event filter counts while processEvents() runs
        while (chart_paints.paints == before && passes++ < 1000) QApplication::processEvents();
        if (passes > 1000) {
            state.SkipWithError("the price path did not repaint");
            break;
        }
    }
}
BENCHMARK(balance_to_repainted_price_path)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
