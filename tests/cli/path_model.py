#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds dadavuziri-cli's price path to an exact computation of it.

For random runs (both account types, one to twenty pairs, no instrument, the
broker's figures or a pair with its price on either side, one or two orders
a level, spread, commission, balance and stop-out level) it runs
`dadavuziri-cli --format json --path` and `--format csv --path` and computes
every order and the stop-out here in exact fractions, from the lots the JSON
gives for the levels and the texts passed on the command line, then compares
the texts: every figure rounded half up (away from zero) to its decimals.

  path_model.py CLI [--runs N] [--seed S]
"""

import argparse
import csv
import io
import json
import random
import subprocess
import sys
from decimal import ROUND_HALF_UP, Decimal
from fractions import Fraction

PAIRS = [  # pair, account currency, the rate a cross needs (pair, price range)
    ("EURUSD", "USD", None),
    ("USDJPY", "USD", None),
    ("GBPUSD", "USD", None),
    ("EURJPY", "USD", ("USDJPY", 100, 160)),
    ("EURGBP", "USD", ("GBPUSD", 1.1, 1.4)),
    ("AUDCAD", "EUR", ("EURCAD", 1.3, 1.6)),
    ("USDCHF", "EUR", ("CHFEUR", 0.9, 1.1)),
]


def shown(value, decimals):
    """A fraction as the program shows it: half up, away from zero."""
    scaled = value * 10**decimals
    whole, rest = divmod(abs(scaled.numerator), scaled.denominator)
    if 2 * rest >= scaled.denominator:
        whole += 1
    sign = "-" if value < 0 and whole != 0 else ""
    digits = str(whole).rjust(decimals + 1, "0")
    return sign + (digits[:-decimals] + "." + digits[-decimals:] if decimals else digits)


def decimal_text(rng, lower, upper, decimals):
    return f"{rng.uniform(lower, upper):.{decimals}f}"


def random_run(rng):
    args = {
        "standardlot": rng.choice(["Yes", "No"]),
        "numpairs": str(rng.choice([1, 1, 1, 2, 3, rng.randint(1, 20)])),
        "startlot": decimal_text(rng, 0.01, rng.choice([0.5, 5, 100]), 2),
        "booster": decimal_text(rng, 1, 2, rng.choice([1, 2, 3])),
        "pipstarter": str(rng.randint(10, 200)),
        "maxorders": str(rng.randint(2, 20)),
        "accountleverage": str(rng.choice([1, 30, 100, 500, rng.randint(1, 1000)])),
        "level-orders": rng.choice(["1", "2"]),
    }
    if float(args["startlot"]) < 0.01:
        args["startlot"] = "0.01"
    if rng.random() < 0.5:
        args["spread"] = decimal_text(rng, 0, 5, rng.choice([0, 1, 2, 3]))
    if rng.random() < 0.5:
        args["commission"] = decimal_text(rng, 0, 10, rng.choice([0, 1, 2, 3]))
    kind = rng.choice(["none", "broker", "pair", "pair"])
    if kind == "broker":
        args["pip-value"] = decimal_text(rng, 0.01, 50, rng.choice([0, 1, 2, 3]))
        args["lot-margin"] = decimal_text(rng, 1, 200000, rng.choice([0, 2]))
        if float(args["pip-value"]) == 0:
            args["pip-value"] = "1"
        if float(args["lot-margin"]) == 0:
            args["lot-margin"] = "1000"
    elif kind == "pair":
        pair, account, rate = rng.choice(PAIRS)
        args["pair"] = pair
        args["account-currency"] = account
        jpy = pair.endswith("JPY")
        low = 80 if jpy else 0.5
        args["price"] = decimal_text(rng, low, low * 2, 3 if jpy else 5)
        if rate:
            args["rate"] = rate[0] + "=" + decimal_text(rng, rate[1], rate[2], 3 if rate[0].endswith("JPY") else 5)
        args["side"] = rng.choice(["buy", "sell"])
    if rng.random() < 0.8:
        args["balance"] = decimal_text(rng, 10, rng.choice([1e3, 1e5, 1e7]), rng.choice([0, 2]))
        if float(args["balance"]) <= 0:
            args["balance"] = "1000"
        if rng.random() < 0.8:
            args["stop-out"] = decimal_text(rng, 1, 150, rng.choice([0, 1, 2]))
            if float(args["stop-out"]) <= 0:
                args["stop-out"] = "50"
    return args


def pip_and_margin(args):
    contract = 100000 if args["standardlot"] == "Yes" else 10000
    if "pip-value" in args:
        return Fraction(args["pip-value"]), Fraction(args["lot-margin"])
    if "pair" not in args:
        return Fraction(contract // 10000), Fraction(contract)
    base, quote, account = args["pair"][:3], args["pair"][3:], args["account-currency"]
    price = Fraction(args["price"])
    per_unit = 100 if quote == "JPY" else 10000
    quote_worth = Fraction(1)
    if base == account:
        quote_worth = 1 / price
    elif quote != account:
        rate_pair, rate_price = args["rate"].split("=")
        rate_price = Fraction(rate_price)
        quote_worth = rate_price if rate_pair[:3] == quote else 1 / rate_price
    base_worth = Fraction(1)
    if quote == account:
        base_worth = price
    elif base != account:
        base_worth = price * quote_worth
    return Fraction(contract, per_unit) * quote_worth, contract * base_worth


def expected(args, doc):
    lots = [Fraction(level["lot"]) for level in doc["levels"]]
    pip, margin_of_lot = pip_and_margin(args)
    p = int(args["pipstarter"])
    per_level = int(args["level-orders"]) * int(args["numpairs"])
    leverage = int(args["accountleverage"])
    spread = Fraction(args.get("spread", "0"))
    commission = Fraction(args.get("commission", "0"))
    balance = Fraction(args["balance"]) if "balance" in args else None
    quote = None
    if "pair" in args:
        per_unit = 100 if args["pair"].endswith("JPY") else 10000
        sign = -1 if args.get("side", "buy") == "buy" else 1
        decimals = 3 if per_unit == 100 else 5
        first = Fraction(args["price"])

        def quote(pips):
            return shown(first + sign * Fraction(pips) / per_unit, decimals)

    rows = []
    opens = [(i) * p for i in range(len(lots))]
    for k in range(len(lots)):
        d = opens[k]
        open_lots = per_level * sum(lots[: k + 1])
        loss = sum(per_level * lots[i] * ((d - opens[i] + spread) * pip + commission) for i in range(k + 1))
        margin = open_lots * margin_of_lot / leverage
        weighted = sum(lots[i] * opens[i] for i in range(k + 1)) / sum(lots[: k + 1])
        break_even = weighted - spread - commission / pip
        rows.append({
            "order": k + 1,
            "opens_at": d,
            "price": quote(d) if quote else None,
            "open_lots": shown(open_lots, 2),
            "floating_loss": shown(loss, 2),
            "margin": shown(margin, 2),
            "margin_level": shown((balance - loss) / margin * 100, 2) if balance is not None else None,
            "break_even": shown(break_even, 1),
            "retrace": shown(d - break_even, 1),
        })
    stop = None
    if "stop-out" in args:
        kept = Fraction(args["stop-out"]) / 100
        for k in range(len(lots)):
            d = opens[k]
            held = per_level * sum(lots[: k + 1])
            loss = sum(per_level * lots[i] * ((d - opens[i] + spread) * pip + commission) for i in range(k + 1))
            room = balance - loss - kept * held * margin_of_lot / leverage
            per_pip = held * pip
            last = k == len(lots) - 1
            if room <= 0:
                x = Fraction(d)
            elif not last and room >= per_pip * p:
                continue
            else:
                x = d + room / per_pip
            # Past a price of 0 there is no price to give.
            above_zero = quote and first + sign * Fraction(x) / per_unit > 0
            stop = {"pips": shown(x, 1), "price": quote(x) if above_zero else None, "orders_open": k + 1,
                    "before_last_order": not last}
            break
    return rows, stop


def as_texts(value):
    """JSON numbers as the texts they were written as."""
    if isinstance(value, dict):
        return {k: as_texts(v) for k, v in value.items()}
    if isinstance(value, list):
        return [as_texts(v) for v in value]
    if isinstance(value, Decimal):
        return str(value)
    return value


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--runs", type=int, default=400)
    parser.add_argument("--seed", type=int, default=23)
    o = parser.parse_args()
    rng = random.Random(o.seed)
    failures = 0
    checked = 0
    for run in range(o.runs):
        args = random_run(rng)
        command = [o.cli, "--path"] + [f"--{name}={value}" for name, value in args.items()]
        got = subprocess.run(command + ["--format", "json"], capture_output=True, text=True, env={"LC_ALL": "C"})
        if got.returncode == 64 and "at a price at or below 0" in got.stderr:
            continue  # a buy ladder that runs below 0: refused, as it must be
        if got.returncode != 0:
            print(f"run {run}: exit {got.returncode}: {got.stderr.strip()}\n  {' '.join(command)}")
            failures += 1
            continue
        doc = json.loads(got.stdout, parse_float=Decimal, parse_int=int)
        doc = as_texts(doc)
        rows, stop = expected(args, doc)
        path = doc["path"]
        problems = []
        for want, have in zip(rows, path["orders"]):
            for key, value in want.items():
                if have[key] != value:
                    problems.append(f"order {want['order']} {key}: {have[key]} != {value}")
        if len(rows) != len(path["orders"]):
            problems.append("the number of orders")
        if stop != path["stop_out"]:
            problems.append(f"stop-out {path['stop_out']} != {stop}")
        table = subprocess.run(command + ["--format", "csv"], capture_output=True, text=True, env={"LC_ALL": "C"})
        lines = list(csv.reader(io.StringIO(table.stdout)))
        if lines[0] != "order,opens_at,price,open_lots,floating_loss,margin,margin_level,break_even,retrace".split(","):
            problems.append(f"csv header {lines[0]}")
        for want, line in zip(rows, lines[1:]):
            cells = ["" if v is None else str(v) for v in want.values()]
            if line != cells:
                problems.append(f"csv order {want['order']}: {line} != {cells}")
        checked += 1
        if problems:
            failures += 1
            print(f"run {run}: {' '.join(command)}")
            for p in problems[:6]:
                print("  " + p)
    print(f"{checked} runs checked, {failures} differ")
    return 1 if failures or checked < o.runs // 2 else 0


if __name__ == "__main__":
    sys.exit(main())
