// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// From a completed run to the ladder window repainted with its new table and
// chart, on Qt's offscreen platform: the window is handed the run, the
// chart's scene catches up, and the whole window paints once.

#include "fake_view.h"
#include "ladder_window.h"
#include "run.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <map>
#include <memory>
#include <string>

namespace {

std::unique_ptr<dz::calc_state> accepted(const std::map<std::string, std::string, std::less<>>& changes) {
    dz::test::fake_view view;
    for (const auto& [control, text] : changes) view.texts[control] = text;
    dz::calc_run run(view, dz::test::us_money(), "/nonexistent");
    run.calculateClick();
    auto inputs = std::make_unique<dz::calc_state>();
    dz::copy_inputs(run.state(), *inputs);
    return inputs;
}

// cppcheck-suppress constParameterCallback ; the benchmark loop needs a mutable State
void run_to_repainted_ladder_window(benchmark::State& state) {
    // Two runs in turn, so every repaint shows a new ladder: 20 levels each.
    const std::unique_ptr<dz::calc_state> runs[] = {
        accepted({{"numpairs", "20"}, {"maxorders", "20"}, {"booster", "1.3"}}),
        accepted({{"numpairs", "20"}, {"maxorders", "20"}, {"booster", "1.5"}, {"startlot", "0.5"}}),
    };
    ladder_window window(dz::test::us_money());
    window.show();
    window.show_run(*runs[1]);
    QApplication::processEvents();
    int turn = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        window.show_run(*runs[turn]);
        turn = 1 - turn;
        QApplication::processEvents();
        window.repaint();
    }
}
BENCHMARK(run_to_repainted_ladder_window)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
