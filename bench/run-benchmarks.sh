#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures, from a Release build: the core and the ladder window's repaint
# (Google Benchmark), the start-up of the real window against a plain-widget
# floor on Qt's offscreen platform and under Xvfb, and dadavuziri-cli as a
# whole process against a program that only prints as many lines (hyperfine,
# /usr/bin/time), the page in headless Chromium against a static floor
# page, and the replay over a long price file by dadavuziri-cli, the
# window's History page and the page, and writes the tables to
# docs/performance.md.
#   bench/run-benchmarks.sh [RUNS]
# With DZ_BASELINE_CORE_BENCH=PATH (core_bench built from an earlier commit),
# the software extended type is also compared, in turns, with that build.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/as-root.sh
runs=${1:-100}

need=()
for p in hyperfine time python3 xvfb; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ "${#need[@]}" -gt 0 ]; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

bin=build/release/bench
cli=build/release/src/cli/dadavuziri-cli
out=$(mktemp -d)
# What the windows keep between runs of the program stays out of the
# measurements: every window starts as on a first run.
export XDG_CONFIG_HOME="$out/config"
xvfb_pid=
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$out"' EXIT

echo "core benchmarks ..."
"$bin/core_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$out/core.json" >/dev/null
echo "the core over the x87 and over the software extended type, in turns ..."
python3 bench/extended_turns.py "$runs" "$bin/core_bench" "$bin/core_bench_soft" >"$out/extended.json"
if [ -n "${DZ_BASELINE_CORE_BENCH:-}" ]; then
    python3 bench/extended_turns.py "$runs" "$DZ_BASELINE_CORE_BENCH" "$bin/core_bench_soft" >"$out/baseline.json"
    echo "${DZ_BASELINE_NAME:-$DZ_BASELINE_CORE_BENCH}" >"$out/baseline.name"
    echo "the map, the path's CSV and the odds against that build, in turns ..."
    python3 bench/extended_turns.py "$runs" "$DZ_BASELINE_CORE_BENCH" "$bin/core_bench" \
        '^(survival_map_largest|path_largest_csv|odds_largest_drift)$' >"$out/against.json"
fi
echo "the software extended type against the x87, 10^8 operands per operation ..."
start=$(date +%s)
scripts/differential.sh 100000000 | tail -n 3 >"$out/differential.txt"
echo "$(($(date +%s) - start))" >"$out/differential.seconds"
echo "ladder window repaint ..."
QT_QPA_PLATFORM=offscreen "$bin/ladder_window_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json --benchmark_out="$out/ladder.json" >/dev/null

# Median peak resident set of a program over 15 starts, in KiB.
peak_kib() {
    for _ in $(seq 15); do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; done | sort -n | sed -n 8p
}

compare() {  # label program floor [arguments of the program...]
    local label=$1 program=$2 floor=$3
    shift 3
    local command="$program${*:+ $*}"
    hyperfine -N --warmup 10 --runs "$runs" --export-json "$out/$label.json" \
        "$command" "$floor" >/dev/null 2>&1
    peak_kib "$program" "$@" >"$out/$label.program.kib"
    peak_kib "$floor" >"$out/$label.floor.kib"
    python3 bench/interleaved.py "$runs" "$command" "$floor" >"$out/$label.turns.json"
}

echo "start-up on the offscreen platform ..."
QT_QPA_PLATFORM=offscreen compare offscreen "$bin/startup_form" "$bin/startup_floor"

echo "start-up under Xvfb ..."
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$out/display")" QT_QPA_PLATFORM=xcb compare xvfb "$bin/startup_form" "$bin/startup_floor"

echo "dadavuziri-cli as a whole process ..."
LC_ALL=en_US.UTF-8 compare cli "$cli" "$bin/print_lines_floor" --numpairs 20 --maxorders 20

# Instructions executed in user space, which do not depend on what else the
# machine is doing: the same pairs under callgrind, once each.
instructions() {  # label program [arguments...]
    local label=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        sed -n 's/.*Collected : //p' >"$out/$label.ir"
}
if command -v valgrind >/dev/null; then
    echo "instruction counts ..."
    QT_QPA_PLATFORM=offscreen instructions form "$bin/startup_form"
    QT_QPA_PLATFORM=offscreen instructions floor "$bin/startup_floor"
    LC_ALL=en_US.UTF-8 instructions cli "$cli" --numpairs 20 --maxorders 20
    LC_ALL=en_US.UTF-8 instructions lines "$bin/print_lines_floor"
fi

echo "dadavuziri-cli replaying 3.7 million one-minute bars on one core ..."
"$bin/history_file" 3700000 >"$out/bars.csv"
for _ in $(seq 5); do
    /usr/bin/time -f "%e %M" taskset -c 0 "$cli" --fileoutput No --balance 1000000000 --stop-out 50 \
        --take-profit 10 --history "$out/bars.csv" --format json 2>&1 >/dev/null | tail -n 1
done | sort -n | sed -n 3p >"$out/history.txt"
stat -c %s "$out/bars.csv" >"$out/history.bytes"
echo "the History page reading them: its progress, its event loop and Cancel ..."
"$bin/history_window_bench" "$out/bars.csv" 5 2>/dev/null | tail -n 3 >"$out/history_window.txt"
"$bin/history_file" 1000000 >"$out/bars-page.csv"
rm -f "$out/bars.csv"

echo "the page in Chromium, against a floor page, in turns ..."
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
(cd web && node bench/page-bench.mjs "$runs" ../build/web/DadavuZiri.html) >"$out/page.md"
(cd web && node bench/history-bench.mjs 15 ../build/web/DadavuZiri.html "$out/bars-page.csv") >"$out/history_page.md"
rm -f "$out/bars-page.csv"

python3 - "$out" "$runs" >docs/performance.md <<'PY'
import json, math, sys, datetime, subprocess
out, runs = sys.argv[1], sys.argv[2]
def medians(path):
    return {b["name"][:-len("_median")]: b for b in json.load(open(path))["benchmarks"] if b["name"].endswith("_median")}
core, ladder = medians(f"{out}/core.json"), medians(f"{out}/ladder.json")
cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "unknown")
print("# Performance\n")
print(f"Measured {datetime.date.today().isoformat()} on {cpu}, {subprocess.getoutput('nproc')} cores, "
      f"by `bench/run-benchmarks.sh {runs}` from a Release build (`cmake --preset release`, GCC 12, Qt 6.4).\n")
print("## Core and ladder window (Google Benchmark, median of 5 repetitions)\n")
print("| benchmark | time | goal |\n|---|---|---|")
rows = [(core, "run_defaults", "one run, window defaults, to the report lines", ""),
        (core, "run_defaults_with_instrument",
         "the same run trading EURJPY in a USD account (a cross: price and rate)",
         f"{core['run_defaults']['real_time'] * 1.10:.1f} {core['run_defaults']['time_unit']} (1.10 of the run without)"),
        (core, "run_largest_twenty_pairs", "one run, largest inputs, 20 pairs", ""),
        (core, "ladder_and_affordability_largest",
         "the whole ladder table and the three answers for a balance, largest inputs", "50 µs"),
        (core, "render_money_alone", "one \"%m\" rendering", ""),
        (core, "survival_map_every_cell_at_the_limit",
         "the survival map, 420 cells, each ladder 20 orders deep (20 pairs, largest balance)", "0.5 ms"),
        (core, "survival_map_largest", "the survival map for the largest inputs and balance, by the report's measure",
         "0.5 ms"),
        (core, "survival_map_broker", "the same map with the broker's stop-out on each cell's path, trading EURJPY in a USD account",
         f"{core['survival_map_largest']['real_time'] * 4:.0f} {core['survival_map_largest']['time_unit']} (4 times the map above)"),
        (core, "path_defaults", "the price path of the window's defaults, with a balance and a stop-out level", "20 µs"),
        (core, "path_defaults_csv", "the same and its table as CSV", "20 µs"),
        (core, "path_largest", "the price path, 20 orders of 20 pairs trading EURJPY in a USD account", "20 µs"),
        (core, "path_largest_csv", "the same and its table as CSV", "20 µs"),
        (core, "odds_defaults", "the odds of the window's defaults' path (9 orders), with a volatility and swap", "5 µs"),
        (core, "odds_defaults_drift", "the same with a drift", "5 µs"),
        (core, "odds_largest_drift", "the odds of 20 orders of 20 pairs, with a drift", "4 µs"),
        (core, "path_largest_shaped", "the same path of a shaped ladder: steps × 1.25, lots the sum of the two before, a cap", "20 µs"),
        (core, "path_largest_shaped_csv", "the same and its table as CSV", "20 µs"),
        (core, "odds_largest_shaped_drift", "the odds of that shaped ladder, 20 orders of 20 pairs, with a drift", "5 µs"),
        (core, "survival_map_by_odds", "the survival map by odds: a path and its odds for each of 420 cells", "20 ms"),
        (ladder, "run_to_repainted_ladder_window",
         "a completed run to the ladder window repainted with its new table and chart (offscreen)", "16 ms"),
        (ladder, "balance_to_repainted_survival_map",
         "a typed balance to the survival map computed and repainted (offscreen)", "16 ms"),
        (ladder, "balance_to_repainted_price_path",
         "a typed balance to the price path computed and its table and chart repainted (offscreen)", "16 ms")]
for table, name, what, goal in rows:
    b = table[name]
    print(f"| {what} (`{name}`) | {b['real_time']:.1f} {b['time_unit']} | {goal} |")
print("\nCommands: `build/release/bench/core_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true`, "
      "and `QT_QPA_PLATFORM=offscreen build/release/bench/ladder_window_bench` with the same options.\n")
print("## The software extended type\n")
print("The program computes with the x87's `long double` on amd64 and i386 and with its own `soft_ext` elsewhere. "
      "`core_bench_soft` is `core_bench` over a core built with `-DDZ_SOFT_EXTENDED`; "
      f"`bench/extended_turns.py {runs} build/release/bench/core_bench build/release/bench/core_bench_soft` runs the two "
      "in turns (x87, software, software, x87, ...) and takes, per benchmark, the median of the per-turn ratios.\n")
print("| benchmark | x87 | software | ratio, median (quartiles) | goal |\n|---|---|---|---|---|")
# A row of two core_bench builds taken in turns (bench/extended_turns.py).
def turns_row(what, e, unit, goal):
    low, high = e["ratio_quartiles"]
    return (f"| {what} | {e['x87_ns']:.0f}{unit} | {e['soft_ns']:.0f}{unit} | "
            f"{e['ratio_median']:.3f} ({low:.3f}–{high:.3f}) | {goal} |")
soft_rows = [("run_defaults", "one run, window defaults"),
             ("ladder_and_affordability_largest", "the ladder and its three answers, largest inputs")]
extended = json.load(open(f"{out}/extended.json"))
for name, what in soft_rows:
    print(turns_row(f"{what} (`{name}`)", extended[name], " ns", "1.5"))
import os
if os.path.exists(f"{out}/baseline.json"):
    base = json.load(open(f"{out}/baseline.json"))
    name = open(f"{out}/baseline.name").read().strip()
    print(f"\nThe same in turns against the x87 build of {name} (`DZ_BASELINE_CORE_BENCH`), whose "
          "`ladder_and_affordability_largest` still computed every row of the ladder table from level 1:\n")
    print("| benchmark | x87, earlier build | software | ratio, median (quartiles) | goal |\n|---|---|---|---|---|")
    for name_, what in soft_rows:
        print(turns_row(f"{what} (`{name_}`)", base[name_], " ns", "1.5"))
if os.path.exists(f"{out}/against.json"):
    against = json.load(open(f"{out}/against.json"))
    name = open(f"{out}/baseline.name").read().strip()
    print(f"\nThis build's x87 `core_bench` against {name}'s, in turns (`bench/extended_turns.py {runs} BASELINE "
          "build/release/bench/core_bench FILTER`; the ratio is this build's time over the baseline's):\n")
    print("| benchmark | baseline | this build | ratio, median (quartiles) | goal |\n|---|---|---|---|---|")
    for name_, goal in [("survival_map_largest", "0.40"), ("path_largest_csv", "0.80"), ("odds_largest_drift", "0.80")]:
        if name_ in against:
            print(turns_row(f"`{name_}`", against[name_], "", goal))
    print("\nThe times are Google Benchmark's, in each benchmark's own unit (µs for the map, ns for the rest).")
seconds = open(f"{out}/differential.seconds").read().strip()
result = " ".join(" ".join(l.split()) for l in open(f"{out}/differential.txt") if l.strip() and not l.startswith("Running main"))
print(f"\n`scripts/differential.sh 100000000` (10^8 random operands per operation against the x87, bit for bit: "
      f"+, −, ×, ÷, comparisons, truncation, negation, rounding to double, conversions from int32, uint64 and "
      f"double; 10^7 decimal integers and expansions): `{result}` in {seconds} s.\n")
print("## Whole processes (hyperfine, /usr/bin/time)\n")
print(f"Each pair ran side by side in one hyperfine run: {runs} runs each after 10 warm-up runs. The ratio's spread "
      "is the ratio times the root of the summed squares of the two relative σ. Peak memory is the median of 15 "
      "runs of `/usr/bin/time -f %M`.\n")
print("`startup_form` builds the real `TForm1`, shows it and exits after its first paint; `startup_floor` does the same "
      "for a plain QWidget holding the same 21 controls with the same texts and no logic. `print_lines_floor` is a C++ "
      "program that only prints 25 short lines, as many as `dadavuziri-cli --numpairs 20 --maxorders 20` prints.\n")
print("| where | program | wall time (mean ± σ) | ratio to floor | goal | peak memory | ratio to floor |")
print("|---|---|---|---|---|---|---|")
for label, where, goal in [("offscreen", "QT_QPA_PLATFORM=offscreen", "1.10"),
                           ("xvfb", "QT_QPA_PLATFORM=xcb under Xvfb", "1.10"),
                           ("cli", "LC_ALL=en_US.UTF-8", "1.10")]:
    res = json.load(open(f"{out}/{label}.json"))["results"]
    prog, floor = res[0], res[1]
    kib_p = int(open(f"{out}/{label}.program.kib").read()); kib_f = int(open(f"{out}/{label}.floor.kib").read())
    ratio = prog["mean"] / floor["mean"]
    spread = ratio * math.hypot(prog["stddev"] / prog["mean"], floor["stddev"] / floor["mean"])
    name = lambda r: "`" + r["command"].split("/")[-1] + "`"
    print(f"| {where} | {name(prog)} | {prog['mean']*1000:.1f} ms ± {prog['stddev']*1000:.1f} | "
          f"{ratio:.3f} ± {spread:.3f} | {goal} | {kib_p/1024:.1f} MiB | {kib_p/kib_f:.3f} |")
    print(f"| {where} | {name(floor)} | {floor['mean']*1000:.1f} ms ± {floor['stddev']*1000:.1f} | 1.000 | | "
          f"{kib_f/1024:.1f} MiB | 1.000 |")
print(f"\nCommands: `hyperfine -N --warmup 10 --runs {runs} PROGRAM FLOOR` with the environment shown, from "
      "`build/release/bench` and `build/release/src/cli`.")
print("\n### The same pairs in turns\n")
print(f"`bench/interleaved.py {runs} PROGRAM FLOOR` runs the two in turns (program, floor, floor, program, ...) after "
      "10 warm-up pairs, so both see the same drift of the machine's speed; the ratio is the median of the "
      "per-turn ratios, with its quartiles: the figure the goals above are held to.\n")
print("| where | program | median wall time | floor's median | ratio to floor (quartiles) |")
print("|---|---|---|---|---|")
for label, where in [("offscreen", "QT_QPA_PLATFORM=offscreen"), ("xvfb", "QT_QPA_PLATFORM=xcb under Xvfb"),
                     ("cli", "LC_ALL=en_US.UTF-8")]:
    t = json.load(open(f"{out}/{label}.turns.json"))
    program = json.load(open(f"{out}/{label}.json"))["results"][0]["command"].split("/")[-1]
    low, high = t["ratio_quartiles"]
    print(f"| {where} | `{program}` | {t['median_a']*1000:.1f} ms | {t['median_b']*1000:.1f} ms | "
          f"{t['ratio_median']:.3f} ({low:.3f}–{high:.3f}) |")
seconds, kib = open(f"{out}/history.txt").read().split()
size = int(open(f"{out}/history.bytes").read())
print("\n## The replay over a price file\n")
print(f"`dadavuziri-cli --history` over `bench/history_file 3700000` (3.7 million one-minute bars, {size/1e6:.0f} MB), "
      "pinned to one core, the median of 5 runs of `/usr/bin/time -f '%e %M'`: "
      f"{float(seconds):.2f} s ({size/1e6/float(seconds):.0f} MB/s; goal at most 2 s, 100 MB/s), "
      f"peak memory {int(kib)/1024:.1f} MiB (goal at most 64).")
window = open(f"{out}/history_window.txt").read().splitlines()
print("\nThe window's History page reading the same file (`bench/history_window_bench`, 5 readings, offscreen): "
      + "; ".join(window) + " (goals: at least 10 repaints a second, Cancel within 100 ms).\n")
print(open(f"{out}/history_page.md").read().strip() + " (goal at least 30 MB/s)")
if os.path.exists(f"{out}/form.ir"):
    ir = {k: int(open(f"{out}/{k}.ir").read().split()[0]) for k in ("form", "floor", "cli", "lines")}
    print("\n## Instructions (callgrind)\n")
    print("This machine's wall times drift by a third between minutes, and hyperfine runs one program's runs before the "
          "other's, so a ratio can move by more than its σ from one run to the next. The user-space instructions each "
          "start executes do not:\n")
    print("| program | instructions | ratio to floor |\n|---|---|---|")
    for prog, floor, what in [("form", "floor", "`startup_form` against `startup_floor`, offscreen"),
                              ("cli", "lines", "`dadavuziri-cli --numpairs 20 --maxorders 20` against `print_lines_floor`")]:
        print(f"| {what} | {ir[prog]:,} against {ir[floor]:,} | {ir[prog] / ir[floor]:.3f} |")
    print("\nCommand: `valgrind --tool=callgrind PROGRAM`, the same environment as above.")
print("\n## What the window does that the floor does not\n")
print("The window draws its controls at 8 points and shows the report area's vertical scroll bar always; the floor "
      "uses the desktop's font and shows no scroll bar. Two costs that came with them are gone: every line edit's "
      "first text layout, made in the application's font before the edit takes its window's, loaded a second face "
      "at the desktop's size (the controls are now made while the application's font is theirs, `src/gui/Unit1.cpp`), "
      "and Qt's raster engine split the scroll bar groove's gradient fill across two new threads of its global pool "
      "(the bar is now painted in bands below that size, `src/gui/banded_scroll_bar.h`). "
      "`perf stat -e context-switches` of a start offscreen counts one or two for each program.")
print("\n`dadavuziri-cli` writes through stdio and has no iostreams to set up; the rest of both starts is the dynamic "
      "loader relocating libstdc++, which they share.")
PY
{
    echo
    cat "$out/page.md"
} >>docs/performance.md
cat docs/performance.md
