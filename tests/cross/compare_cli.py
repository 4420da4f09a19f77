#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs dadavuziri-cli built for another machine and the host's on the same
inputs and compares what each wrote, byte for byte: standard output, standard
error, exit status and the report file, as report, csv and json, in the C
locale and in de_DE and ja_JP. The inputs are a committed table of cases and
random ones drawn here from a fixed seed, valid and invalid alike.

  compare_cli.py HOST_CLI [--random N] [--seed S] [--cases FILE] [--target-env NAME=VALUE] -- TARGET_COMMAND...

TARGET_COMMAND is the target's program, after its emulator where it needs one
("qemu-s390x-static -L /usr/s390x-linux-gnu build/s390x/src/cli/dadavuziri-cli").
"""

import argparse
import concurrent.futures
import os
import random
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading

LOCALES = ["C", "de_DE.UTF-8", "ja_JP.UTF-8"]
FORMATS = ["report", "csv", "json"]
REPORT_FILE = "DadavuZiri.txt"


def random_number(rng, lower, upper, decimals):
    value = rng.uniform(lower, upper)
    return f"{value:.{decimals}f}"


def random_text(rng, lower, upper, integer):
    """A field text: mostly in range, sometimes at or past an edge, sometimes
    no number at all."""
    roll = rng.random()
    if roll < 0.70:
        return random_number(rng, lower, upper, 0 if integer else rng.choice([0, 1, 2, 2, 3, 5, 9, 17]))
    if roll < 0.80:
        return rng.choice([str(lower), str(upper), f"{upper}.0000000000000000001", f"0{lower}", f"-{lower}",
                           f" {upper} ", f"{upper + 1}", f"{lower / 10}"])
    if roll < 0.90:
        return random_number(rng, -upper, upper * 10, rng.choice([0, 2, 7]))
    return rng.choice(["", "abc", "1,5", "1e3", "+5", "--1", ".", "-", "1.2.3", "0x10", "١", "5" * 40,
                       "0." + "0" * 30 + "1", "9" * 25 + ".5", "1" + "0" * 400, "0." + "1" * 80])


FIELDS = [  # name, lower, upper, integer
    ("numpairs", 1, 20, True),
    ("startlot", 0.01, 100, False),
    ("booster", 1, 2, False),
    ("pipstarter", 10, 200, True),
    ("maxorders", 2, 20, True),
    ("accountleverage", 1, 1000, True),
    ("safetynet", 0, 1000, False),
]

PAIRS = [("EURUSD", "USD", 1.0842), ("USDJPY", "USD", 151.2), ("EURJPY", "USD", 163.45), ("GBPUSD", "EUR", 1.2671),
         ("EURGBP", "JPY", 0.8556), ("AUDNZD", "CHF", 1.0931), ("USDCHF", "USD", 0.8812)]


def random_case(rng):
    args = []
    for name, lower, upper, integer in FIELDS:
        if rng.random() < 0.6:
            args.append(f"--{name}={random_text(rng, lower, upper, integer)}")
    if rng.random() < 0.5:
        args.append("--standardlot=" + rng.choice(["Yes", "No", "yes", "maybe"]))
    if rng.random() < 0.3:
        args.append("--ladder")
    if rng.random() < 0.35:
        args += ["--balance", random_number(rng, 0, 2_000_000, rng.choice([0, 2, 4]))]
        if rng.random() < 0.3:
            args.append("--survival")
    if rng.random() < 0.2:
        pair, account, price = rng.choice(PAIRS)
        args += ["--pair", pair, "--account-currency", account, "--price", f"{price * rng.uniform(0.9, 1.1):.5f}"]
        if pair in ("EURJPY", "EURGBP", "AUDNZD") or account not in pair:
            quote = pair[3:]
            args += ["--rate", f"{quote}{account}={rng.uniform(0.005, 2):.4f}" if rng.random() < 0.8 else "XXX=1"]
    elif rng.random() < 0.05:
        args += ["--pip-value", random_number(rng, 0.01, 50, 3), "--lot-margin", random_number(rng, 100, 200000, 2)]
    if rng.random() < 0.25:
        args.append("--path")
        for option, lower, upper in (("spread", 0, 100), ("commission", 0, 1000), ("stop-out", 0, 1000)):
            if rng.random() < 0.4:
                args.append(f"--{option}={random_text(rng, lower, upper, False)}")
        if rng.random() < 0.3:
            args.append("--level-orders=" + rng.choice(["1", "2", "3"]))
        if rng.random() < 0.3:
            args.append("--side=" + rng.choice(["buy", "sell", "short"]))
    if "--balance" in args and rng.random() < 0.3:
        args.append("--odds")
        if not any(a.startswith("--stop-out=") for a in args):
            args.append("--stop-out=" + random_text(rng, 1, 150, False))
        kind = rng.choice(["--take-profit", "--take-profit-money"])
        args.append(f"{kind}={random_text(rng, 0, 1000, False)}")
        if rng.random() < 0.6:
            args.append("--volatility=" + random_text(rng, 0, 500, False))
            if rng.random() < 0.5:
                args.append("--drift=" + random_text(rng, -100, 100, False))
            for side in ("--swap-long=", "--swap-short="):
                if rng.random() < 0.4:
                    args.append(side + random_text(rng, -20, 20, False))
    return args


def run(command, args, locale, directory, extra_env):
    """Runs the program from `directory` (where its report file lands)."""
    report = os.path.join(directory, REPORT_FILE)
    if os.path.exists(report):
        os.remove(report)
    env = dict(os.environ, LC_ALL=locale, **extra_env)
    done = subprocess.run(command + args, env=env, capture_output=True, timeout=120)
    written = None
    if os.path.exists(report):
        with open(report, "rb") as f:
            written = f.read()
    return done.returncode, done.stdout, done.stderr, written


def with_program_copy(command, directory):
    """The command with its program copied into `directory`, so that two runs
    at once write their report files apart."""
    program = command[-1]
    copy = os.path.join(directory, os.path.basename(program))
    shutil.copy2(program, copy)
    return command[:-1] + [copy]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("host")
    parser.add_argument("--random", type=int, default=300)
    parser.add_argument("--seed", type=int, default=20261216)
    parser.add_argument("--cases", default=os.path.join(os.path.dirname(__file__), "cases.txt"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--target-env", action="append", default=[],
                        help="NAME=VALUE for the target's runs only (LOCPATH of its own locales)")
    argv = sys.argv[1:]
    if "--" not in argv or argv.index("--") == len(argv) - 1:
        parser.error("no target command after --")
    split = argv.index("--")
    options = parser.parse_args(argv[:split])
    target = argv[split + 1:]
    target_env = dict(item.split("=", 1) for item in options.target_env)

    runs = []  # (case, locale, format)
    with open(options.cases, encoding="utf-8") as f:
        table = [shlex.split(line) for line in f if line.strip() and not line.startswith("#")]
    for case in table:
        for locale in LOCALES:
            for fmt in FORMATS:
                runs.append((case + ["--fileoutput=Yes"], locale, fmt))
    rng = random.Random(options.seed)
    for i in range(options.random):
        case = random_case(rng)
        if rng.random() < 0.7:
            case.append("--fileoutput=Yes")
        locale = LOCALES[i % len(LOCALES)]
        for fmt in FORMATS:
            runs.append((case, locale, fmt))

    workers = max(1, options.jobs)
    with tempfile.TemporaryDirectory() as scratch:
        places = []
        for w in range(workers):
            host_dir = os.path.join(scratch, f"host{w}")
            target_dir = os.path.join(scratch, f"target{w}")
            os.makedirs(host_dir)
            os.makedirs(target_dir)
            places.append((with_program_copy([options.host], host_dir), host_dir,
                           with_program_copy(target, target_dir), target_dir))

        def compare(w, chunk):
            host_command, host_dir, target_command, target_dir = places[w]
            failures = []
            for case, locale, fmt in chunk:
                args = case + [f"--format={fmt}"]
                expected = run(host_command, args, locale, host_dir, {})
                got = run(target_command, args, locale, target_dir, target_env)
                with counted:  # the workers share the tally
                    statuses[expected[0]] = statuses.get(expected[0], 0) + 1
                if got != expected:
                    parts = ["exit status", "standard output", "standard error", "report file"]
                    differ = [p for p, a, b in zip(parts, expected, got) if a != b]
                    failures.append(f"LC_ALL={locale} {shlex.join(args)}: {', '.join(differ)} differ\n"
                                    f"  host:   {expected!r:.600}\n  target: {got!r:.600}")
            return failures

        statuses = {}
        counted = threading.Lock()
        chunks = [runs[w::workers] for w in range(workers)]
        with concurrent.futures.ThreadPoolExecutor(workers) as pool:
            failures = [f for part in pool.map(compare, range(workers), chunks) for f in part]

    print(f"{len(runs)} runs ({len(table)} cases from the table and {options.random} random, "
          f"{len(LOCALES)} locales, {len(FORMATS)} formats): {len(failures)} differ")
    print("exit statuses on the host: " + ", ".join(f"{k}: {v}" for k, v in sorted(statuses.items())))
    for f in failures[:20]:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
