#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds dadavuziri-cli's odds to an exact computation of them.

For random runs as the path's model draws them (with a balance and a
stop-out level always), with a take-profit in pips or in money, and at times
a volatility, a drift and swaps long and short, it runs `dadavuziri-cli --odds --format
json` and `--format csv` and computes every figure of "odds" here: in exact
fractions without a drift, and with one in decimals of 60 digits (the
exponentials of a drifting walk have no exact form). The texts must agree,
every figure rounded half up to its decimals.

  odds_model.py CLI [--runs N] [--seed S]
"""

import argparse
import csv
import decimal
import io
import json
import os
import random
import subprocess
import sys
from decimal import Decimal
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import path_model  # noqa: E402
from path_model import decimal_text, shown  # noqa: E402

decimal.getcontext().prec = 60
decimal.getcontext().Emax = 10**9
decimal.getcontext().Emin = -10**9
sys.set_int_max_str_digits(0)
LEAST = Fraction(1, 2**6000)  # the program counts a smaller chance as 0


def random_odds(rng, args):
    if "balance" not in args or rng.random() < 0.3:
        args["balance"] = decimal_text(rng, 100, rng.choice([1e3, 1e4, 1e5]), rng.choice([0, 2]))
    if "stop-out" not in args:
        args["stop-out"] = rng.choice(["50", "20", "100", decimal_text(rng, 1, 150, 1)])
    if rng.random() < 0.5:
        args["take-profit"] = decimal_text(rng, 0.1, rng.choice([5, 50, 1000]), rng.choice([0, 1, 2]))
        if float(args["take-profit"]) <= 0:
            args["take-profit"] = "10"
    else:
        args["take-profit-money"] = decimal_text(rng, 0.01, rng.choice([10, 1000, 1e6]), rng.choice([0, 2]))
        if float(args["take-profit-money"]) <= 0:
            args["take-profit-money"] = "5"
    if rng.random() < 0.7:
        args["volatility"] = decimal_text(rng, 1, rng.choice([50, 200, 2000]), rng.choice([0, 1]))
        if float(args["volatility"]) <= 0:
            args["volatility"] = "60"
        if rng.random() < 0.5:
            args["drift"] = decimal_text(rng, -rng.choice([1, 20, 500]), rng.choice([1, 20, 500]), rng.choice([1, 2]))
        for side in ("swap-long", "swap-short"):
            if rng.random() < 0.4:
                args[side] = decimal_text(rng, -20, 20, 2)
    return args


def baskets_until(p, share):
    """The fewest n with 1 - (1 - p)^n >= share."""
    if p >= 1:
        return 1
    d = Decimal(p.numerator) / Decimal(p.denominator)
    # -ln(1 - p), summed as a series where 1 - p would round to 1 in 60 digits.
    minus_log = d + d * d / 2 + d * d * d / 3 if d < Decimal("1e-18") else -(1 - d).ln()
    n = -(1 - Decimal(share)).ln() / minus_log
    whole = int(n)
    return max(1, whole + 1 if whole < n else whole)


def to_fraction(value):
    return value if isinstance(value, Fraction) else Fraction(value)


def walk(a, b, sigma, mu):
    """One step from its start: the take-profit a away with the walk, the
    next bound b against it. P(the bound first) and the expected days."""
    if b == 0:
        return Fraction(1), Fraction(0)
    if mu is None or mu == 0:
        return a / (a + b), (a * b / sigma**2 if sigma is not None else None)
    a, b, s, m = (Decimal(x.numerator) / Decimal(x.denominator) for x in (a, b, sigma, mu))
    theta = 2 * m / (s * s)
    q = (1 - (-theta * a).exp()) / (1 - (-theta * (a + b)).exp())
    return to_fraction(q), to_fraction(((a + b) * q - a) / m)


def expected_odds(args, doc):
    inner = {}
    path_model.expected(args, doc, inner)
    stop_x = inner["stop_x"]
    if stop_x is None:
        return None
    money, loss, break_even = inner["money"], inner["loss"], inner["break_even"]
    held, opens, spread = inner["held"], inner["opens"], inner["spread"]
    commission, closing = inner["commission"], inner["closing"]
    j = inner["open_count"]
    base = money.pair and money.kind == "base"
    sigma = Fraction(args["volatility"]) if "volatility" in args else None
    mu = Fraction(args["drift"]) if "drift" in args else None
    # The broker lists the swap of each side, a charge below 0: the side picks which.
    swap_key = "swap-long" if args.get("side", "buy") == "buy" else "swap-short"
    swap = -Fraction(args[swap_key]) if swap_key in args else None

    def net(k, x):  # what orders 1..k earn, closed at x
        return -loss(k, x) - closing * sum(held[:k])

    def earning(k, target):  # where they have earned target: a line, times the price where a pip divides by it
        def g(x):
            value = net(k, x) - target
            return value * (money.first + money.sign * x) if base else value
        return -g(Fraction(0)) / (g(Fraction(1)) - g(Fraction(0)))

    rows = []
    reach, earned, costs, days, lot_days = Fraction(1), Fraction(0), Fraction(0), Fraction(0), Fraction(0)
    for k in range(1, j + 1):
        d = Fraction(opens[k - 1])
        lots = sum(held[:k])
        if "take-profit" in args:
            # Pips of the lots open, a pip as at the first order's open; where
            # it is converted at the price, the level where the profit reaches that.
            profit = Fraction(args["take-profit"]) * money.pip_at(0) * lots
            u = earning(k, profit) if base else break_even(k) - Fraction(args["take-profit"])
        else:
            profit = Fraction(args["take-profit-money"])
            u = earning(k, profit)
        if u >= d:
            return None  # a take-profit no price reaches: no odds
        if money.pair and money.first + money.sign * u <= 0:
            return None  # a take-profit at a price at or below 0: no odds
        bound = Fraction(opens[k]) if k < j else stop_x
        q, t = walk(d - u, bound - d, sigma, mu)
        q = q if q >= LEAST else Fraction(0)
        here = reach * (1 - q) if reach * (1 - q) >= LEAST else Fraction(0)
        opens_text = shown(d, 1) if inner["tenths"] else int(d)
        rows.append({"order": k, "opens_at": opens_text, "take_profit_at": shown(u, 1),
                     "take_profit_price": shown(money.price(u), inner["decimals"]) if money.pair else None,
                     "profit_at_take_profit": shown(profit, 2), "reach": shown(reach, 9),
                     "take_profit_here": shown(here, 9)})
        earned += here * profit
        costs += reach * held[k - 1] * (spread * money.pip_at(d) + commission + closing)
        if t is not None:
            days += reach * t
            lot_days += reach * t * lots
        reach = reach * q if reach * q >= LEAST else Fraction(0)
    stop_loss = loss(j, stop_x) + closing * sum(held[:j])
    expected_swap = swap * lot_days if swap is not None else None
    result = earned - reach * stop_loss - (expected_swap or 0)
    given = {"pips": shown(Fraction(args["take-profit"]), 1)} if "take-profit" in args else \
        {"money": shown(Fraction(args["take-profit-money"]), 2)}
    shape = {"shape": path_model.expected_shape(args)} if path_model.is_shaped(args) else {}
    # A figure past 10^15 is null, with its words beside it.
    beyond = {}

    def counted(key, value, text):
        if value is None:
            return None
        if abs(value) <= 10**15:
            return text(value)
        beyond[key + "_reason"] = "more than 10^15"
        return None

    one_in = counted("one_in", 1 / reach if reach > 0 else None, lambda v: shown(v, 1))
    before = counted("baskets_before_stop_out", (1 - reach) / reach if reach > 0 else None, lambda v: shown(v, 1))
    earned_before = counted("earned_before_stop_out", (earned - (expected_swap or 0)) / reach if reach > 0 else None,
                            lambda v: shown(v, 2))
    half = counted("baskets_half_stopped_out", baskets_until(reach, "0.5") if reach > 0 else None, lambda v: v)
    tenth = counted("baskets_tenth_stopped_out", baskets_until(reach, "0.1") if reach > 0 else None, lambda v: v)
    return shape | {
        "take_profit": given,
        "volatility": shown(sigma, 1) if sigma is not None else None,
        "drift": shown(mu, 1) if mu is not None else None,
        "swap_long": shown(Fraction(args["swap-long"]), 2) if "swap-long" in args else None,
        "swap_short": shown(Fraction(args["swap-short"]), 2) if "swap-short" in args else None,
        "orders": rows,
        "stop_out": {"pips": shown(stop_x, 1),
                     "price": shown(money.price(stop_x), inner["decimals"]) if money.pair else None,
                     "orders_open": j, "loss": shown(stop_loss, 2), "probability": shown(reach, 9),
                     "one_in": one_in},
        "take_profit_probability": shown(1 - reach, 9),
        "expected_result": shown(result, 2),
        "expected_costs": shown(costs, 2),
        "expected_days": shown(days, 2) if sigma is not None else None,
        "expected_lot_days": shown(lot_days, 4) if sigma is not None else None,
        "expected_swap": shown(expected_swap, 2) if expected_swap is not None else None,
        "baskets_before_stop_out": before,
        "earned_before_stop_out": earned_before,
        "baskets_half_stopped_out": half,
        "baskets_tenth_stopped_out": tenth,
    } | beyond


def differences(want, have, where=""):
    if isinstance(want, dict) and isinstance(have, dict):
        out = []
        for key in want.keys() | have.keys():
            out += differences(want.get(key, "(missing)"), have.get(key, "(missing)"), f"{where}.{key}")
        return out
    if isinstance(want, list) and isinstance(have, list):
        if len(want) != len(have):
            return [f"{where}: {len(have)} items != {len(want)}"]
        return [d for i, (w, h) in enumerate(zip(want, have)) for d in differences(w, h, f"{where}[{i}]")]
    return [] if want == have or same_digits(want, have) else [f"{where}: {have} != {want}"]


def same_digits(want, have):
    """Figures of more digits than the program's arithmetic holds (some 18) agree in those."""
    if isinstance(want, int) and isinstance(have, int):  # a count of baskets
        return len(str(want)) > 16 and abs(want - have) <= abs(want) // 10**15
    if not isinstance(want, str) or not isinstance(have, str):
        return False
    try:
        w, h = Fraction(want), Fraction(have)
    except (TypeError, ValueError):
        return False
    return len(want.replace("-", "").replace(".", "").lstrip("0")) > 16 and abs(w - h) <= abs(w) / 10**15


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--seed", type=int, default=31)
    parser.add_argument("--shaped", action="store_true")
    o = parser.parse_args()
    rng = random.Random(o.seed)
    failures = checked = without = 0
    for run in range(o.runs):
        args = random_odds(rng, path_model.random_run(rng))
        if o.shaped:
            path_model.random_shape(rng, args)
        command = [o.cli, "--odds"] + [path_model.option(name, value) for name, value in args.items()]
        got = subprocess.run(command + ["--format", "json"], capture_output=True, text=True, env={"LC_ALL": "C"})
        if got.returncode == 64 and ("at a price at or below 0" in got.stderr or "a step is at least 1 pip" in got.stderr):
            continue  # a buy ladder that runs below 0, or a step that shrinks below 1 pip: refused
        if got.returncode != 0:
            print(f"run {run}: exit {got.returncode}: {got.stderr.strip()}\n  {' '.join(command)}")
            failures += 1
            continue
        doc = json.loads(got.stdout, parse_float=str, parse_int=int)
        want = expected_odds(args, doc)
        problems = differences(want, doc["odds"], "odds")
        if want is None:
            without += 1
        else:
            table = subprocess.run(command + ["--format", "csv"], capture_output=True, text=True,
                                   env={"LC_ALL": "C"})
            lines = list(csv.reader(io.StringIO(table.stdout)))
            rows = [[("" if v is None else str(v)) for v in row.values()] for row in want["orders"]]
            stop = want["stop_out"]
            rows.append(["stop-out", stop["pips"], "", stop["price"] or "", shown(-Fraction(stop["loss"]), 2),
                         stop["probability"], ""])
            header = "order,opens_at,take_profit_at,take_profit_price,profit_at_take_profit,reach,take_profit_here"
            for i, (line, row) in enumerate(zip(lines, [header.split(",")] + rows)):
                if line != row and not all(a == b or same_digits(b, a) for a, b in zip(line, row)):
                    problems.append(f"csv line {i + 1}: {line} != {row}")
            if len(lines) != len(rows) + 1:
                problems.append(f"csv: {len(lines)} lines != {len(rows) + 1}: {table.stderr.strip()}")
        checked += 1
        if problems:
            failures += 1
            print(f"run {run}: {' '.join(command)}")
            for p in problems[:6]:
                print("  " + p)
    print(f"{checked} runs checked ({without} without a stop-out), {failures} differ")
    return 1 if failures or checked < o.runs // 2 else 0


if __name__ == "__main__":
    sys.exit(main())
