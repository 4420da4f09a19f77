#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times two commands in turns, A B B A A B ..., and prints, as JSON, each
one's median wall time and the median of the per-turn ratios A/B.

hyperfine runs all of one command's runs before the other's, so on a machine
whose speed drifts between minutes the two means can be taken at different
speeds. Runs taken in turns see the same drift, and the median of their
ratios does not move with it. This is a check on the hyperfine figures, not
a replacement for them.
    bench/interleaved.py TURNS 'COMMAND A' 'COMMAND B'
"""
import json
import os
import shlex
import shutil
import statistics
import sys
import time


NULL = os.open(os.devnull, os.O_WRONLY)
# The program found once, and started with posix_spawn: less of the
# harness's own time in each figure than subprocess.run's.
SILENT = [(os.POSIX_SPAWN_DUP2, NULL, 1), (os.POSIX_SPAWN_DUP2, NULL, 2)]


def wall(command):
    start = time.perf_counter()
    pid = os.posix_spawn(command[0], command, os.environ, file_actions=SILENT)
    os.waitpid(pid, 0)
    return time.perf_counter() - start


def resolved(command):
    program = command[0] if "/" in command[0] else shutil.which(command[0])
    if program is None:
        sys.exit(f"interleaved.py: {command[0]}: not found")
    return [program, *command[1:]]


def main():
    turns = int(sys.argv[1])
    a, b = resolved(shlex.split(sys.argv[2])), resolved(shlex.split(sys.argv[3]))
    for _ in range(10):
        wall(a)
        wall(b)
    times_a, times_b = [], []
    for turn in range(turns):
        if turn % 2 == 0:
            times_a.append(wall(a))
            times_b.append(wall(b))
        else:
            times_b.append(wall(b))
            times_a.append(wall(a))
    ratios = sorted(x / y for x, y in zip(times_a, times_b))
    quartile = len(ratios) // 4
    print(json.dumps({
        "turns": turns,
        "median_a": statistics.median(times_a),
        "median_b": statistics.median(times_b),
        "ratio_median": statistics.median(ratios),
        "ratio_quartiles": [ratios[quartile], ratios[-1 - quartile]],
    }))


if __name__ == "__main__":
    main()
