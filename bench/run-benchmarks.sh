#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the core (Google Benchmark) and the start-up of the real window
# against a plain-widget floor (hyperfine, /usr/bin/time), on Qt's offscreen
# platform and under Xvfb, and writes the table to docs/performance.md.
#   bench/run-benchmarks.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/as-root.sh
runs=${1:-60}

need=()
for p in hyperfine time python3 xvfb; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ "${#need[@]}" -gt 0 ]; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null

bin=build/default/bench
out=$(mktemp -d)
xvfb_pid=
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$out"' EXIT

echo "core benchmarks ..."
"$bin/core_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$out/core.json" >/dev/null

# Median peak resident set of a program over 15 starts, in KiB.
peak_kib() {
    for _ in $(seq 15); do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; done | sort -n | sed -n 8p
}

startup() {  # platform label
    hyperfine -N --warmup 5 --runs "$runs" --export-json "$out/$1.json" \
        "$bin/startup_form" "$bin/startup_floor" >/dev/null 2>&1
    peak_kib "$bin/startup_form" >"$out/$1.form.kib"
    peak_kib "$bin/startup_floor" >"$out/$1.floor.kib"
}

echo "start-up on the offscreen platform ..."
QT_QPA_PLATFORM=offscreen startup offscreen

echo "start-up under Xvfb ..."
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$out/display")" QT_QPA_PLATFORM=xcb startup xvfb

python3 - "$out" "$runs" >docs/performance.md <<'PY'
import json, sys, datetime, platform, subprocess
out, runs = sys.argv[1], sys.argv[2]
core = json.load(open(f"{out}/core.json"))
def median(name):
    for b in core["benchmarks"]:
        if b["name"] == f"{name}_median":
            return b["cpu_time"], b["time_unit"]
cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "unknown")
print("# Performance\n")
print(f"Measured {datetime.date.today().isoformat()} on {cpu}, {subprocess.getoutput('nproc')} cores, "
      f"by `bench/run-benchmarks.sh {runs}` (Release with debug info, GCC 12, Qt 6.4).\n")
print("## Core (Google Benchmark, median of 5 repetitions)\n")
print("| benchmark | CPU time |\n|---|---|")
for name, what in [("run_defaults", "one run, window defaults, to the report lines"),
                   ("run_largest_twenty_pairs", "one run, largest inputs, 20 pairs"),
                   ("render_money_alone", "one \"%m\" rendering")]:
    t, unit = median(name)
    print(f"| {what} (`{name}`) | {t:.0f} {unit} |")
print(f"\nCommand: `build/default/bench/core_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true`\n")
print("## Start-up to first paint (hyperfine, /usr/bin/time)\n")
print("`startup_form` builds the real `TForm1`, shows it and exits after its first paint; `startup_floor` does the same "
      "for a plain QWidget holding the same 21 controls with the same texts and no logic.\n")
print("| platform | program | wall time (mean ± σ) | ratio to floor | peak memory | ratio to floor |\n|---|---|---|---|---|---|")
for label, env in [("offscreen", "QT_QPA_PLATFORM=offscreen"), ("xvfb", "QT_QPA_PLATFORM=xcb under Xvfb")]:
    res = json.load(open(f"{out}/{label}.json"))["results"]
    form, floor = res[0], res[1]
    kib_form = int(open(f"{out}/{label}.form.kib").read()); kib_floor = int(open(f"{out}/{label}.floor.kib").read())
    for name, r, kib in [("startup_form", form, kib_form), ("startup_floor", floor, kib_floor)]:
        print(f"| {env} | `{name}` | {r['mean']*1000:.1f} ms ± {r['stddev']*1000:.1f} | {r['mean']/floor['mean']:.3f} | "
              f"{kib/1024:.1f} MiB | {kib/kib_floor:.3f} |")
print(f"\nCommands: `hyperfine -N --warmup 5 --runs {runs} build/default/bench/startup_form build/default/bench/startup_floor` "
      "with the platform set as shown, and the median of 15 runs of `/usr/bin/time -f %M` for each program.")
PY
cat docs/performance.md
