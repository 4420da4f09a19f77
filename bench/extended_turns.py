#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the core benchmarks over the x87's long double and over the software
extended type in turns, A B B A A B ..., and prints, as JSON, for each
benchmark the median time of each and the median and quartiles of the
per-turn ratios software / x87.
    bench/extended_turns.py TURNS CORE_BENCH CORE_BENCH_SOFT [FILTER]
"""
import json
import statistics
import subprocess
import sys
import tempfile


def times(program, pattern):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([program, f"--benchmark_filter={pattern}", "--benchmark_min_time=0.05",
                        "--benchmark_format=json", f"--benchmark_out={out.name}"],
                       stdout=subprocess.DEVNULL, check=True)
        with open(out.name, encoding="utf-8") as f:
            return {b["name"]: b["real_time"] for b in json.load(f)["benchmarks"]}


def main():
    turns = int(sys.argv[1])
    x87, soft = sys.argv[2], sys.argv[3]
    pattern = sys.argv[4] if len(sys.argv) > 4 else "^(run_defaults|ladder_and_affordability_largest)$"
    runs = {"x87": [], "soft": []}
    for turn in range(turns):
        order = [("x87", x87), ("soft", soft)] if turn % 2 == 0 else [("soft", soft), ("x87", x87)]
        for name, program in order:
            runs[name].append(times(program, pattern))
    report = {"turns": turns}
    for bench in runs["x87"][0]:
        a = [t[bench] for t in runs["x87"]]
        b = [t[bench] for t in runs["soft"]]
        ratios = sorted(y / x for x, y in zip(a, b))
        quartile = len(ratios) // 4
        report[bench] = {
            "x87_ns": statistics.median(a),
            "soft_ns": statistics.median(b),
            "ratio_median": statistics.median(ratios),
            "ratio_quartiles": [ratios[quartile], ratios[-1 - quartile]],
        }
    print(json.dumps(report, indent=1))


if __name__ == "__main__":
    main()
