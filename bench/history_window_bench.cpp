// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The History page reading a long price file on Qt's offscreen platform:
// how often its progress bar repaints while the file is read, the longest
// the window's event loop waits meanwhile (a 5 ms timer's late ticks), and
// how long Cancel takes from the click to the reading stopped. Prints one
// line per measure: median and quartiles over the readings.
//   history_window_bench PRICE_FILE [READINGS]

#include "bench/paint_counter.h"
#include "calculator/calculator.h"
#include "core/completed_run.h"
#include "core/memory_report_file.h"
#include "core/run.h"
#include "ladder/history_view.h"
#include "ladder/ladder_window.h"
#include "support/fake_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct quartiles {
    double low, median, high;
};

quartiles quartiles_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) {
        const double i = q * static_cast<double>(v.size() - 1);
        const auto lo = static_cast<std::size_t>(i);
        const std::size_t hi = std::min(lo + 1, v.size() - 1);
        return v[lo] + (v[hi] - v[lo]) * (i - static_cast<double>(lo));
    };
    return {at(0.25), at(0.5), at(0.75)};
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: history_window_bench PRICE_FILE [READINGS]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int readings = argc > 2 ? std::atoi(argv[2]) : 15;

    dz::calculator calc(dz::window_places, dz::money_settings{});
    dz::test::fake_view view;
    dz::memory_report_file report_file;
    dz::calc_run run(view, dz::money_settings{}, report_file);
    run.calculateClick();
    calc.show_run(dz::completed_run_of(run));
    ladder_window window(calc);
    window.resize(1200, 800);
    window.show();
    window.balance->setText(QStringLiteral("2755.20"));
    history_view* page = window.history_page;
    window.views->setCurrentWidget(page);
    paint_counter counter;
    page->progress->installEventFilter(&counter);

    std::vector<double> repaints_a_second, longest_wait_ms, cancel_ms;
    for (int i = 0; i < readings; ++i) {
        // A whole reading: the progress bar's repaints and the event loop's waits.
        counter.paints = 0;
        QElapsedTimer clock;
        QTimer tick;
        tick.setInterval(5);
        qint64 last = 0;
        qint64 longest = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        QEventLoop loop;
        QObject::connect(page, &history_view::read, &loop, &QEventLoop::quit);
        clock.start();
        tick.start();
        page->open_file(file);
        loop.exec();
        const double seconds = static_cast<double>(clock.elapsed()) / 1000;
        tick.stop();
        repaints_a_second.push_back(counter.paints / seconds);
        longest_wait_ms.push_back(static_cast<double>(longest));

        // A reading cancelled 20 ms in, where it still goes on: a short
        // file may be read by then.
        page->open_file(file);
        QTimer::singleShot(20, [&] {
            if (!page->reading()) return;
            QElapsedTimer cancel_clock;
            cancel_clock.start();
            page->cancel();
            cancel_ms.push_back(static_cast<double>(cancel_clock.nsecsElapsed()) / 1e6);
        });
        QEventLoop cancelled;
        QObject::connect(page, &history_view::read, &cancelled, &QEventLoop::quit);
        cancelled.exec();
    }
    const auto print = [](const char* what, const std::vector<double>& values) {
        if (values.empty()) {
            std::printf("%s: none (every reading ended first)\n", what);
            return;
        }
        const quartiles q = quartiles_of(values);
        std::printf("%s: %.1f (quartiles %.1f-%.1f)\n", what, q.median, q.low, q.high);
    };
    std::printf("%d readings of %s\n", readings, argv[1]);
    print("progress repaints a second", repaints_a_second);
    print("longest event-loop wait, ms", longest_wait_ms);
    print("cancel, ms", cancel_ms);
    return 0;
}
