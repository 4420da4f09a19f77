#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds dadavuziri-cli's price path to an exact computation of it.

For random runs (both account types, one to twenty pairs, no instrument, the
broker's figures or a pair with its price on either side, one or two orders
a level, spread, commission round-turn or per side, balances that refuse
orders and ones that carry them all, and a stop-out level) it runs
`dadavuziri-cli --format json --path` and `--format csv --path` and computes
every order and the stop-out here in exact fractions, from the lots the JSON
gives for the levels and the texts passed on the command line, then compares
the texts: every figure rounded half up (away from zero) to its decimals.

With --shaped, each run also gives the ladder a shape (a step grown by a
factor, a few pips more or fewer each order, or listed; lots by the booster
every N orders, a fixed increase, the sum of the two before, or listed; a
cap), and the model works out its opens and lots itself.

  path_model.py CLI [--runs N] [--seed S] [--shaped]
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


def random_shape(rng, args):
    """A shape's options: a step option, a lot option and a cap, each or none."""
    step = rng.choice(["none", "multiplier", "add", "list"])
    if step == "multiplier":
        args["step-multiplier"] = rng.choice(["1.25", "1.5", "2", "3", decimal_text(rng, 1.01, 2.2, rng.choice([1, 2, 3]))])
        if Fraction(args["step-multiplier"]) <= 1:
            args["step-multiplier"] = "1.05"
    elif step == "add":
        args["step-add"] = decimal_text(rng, rng.choice([-12, 0]), rng.choice([5, 40]), rng.choice([0, 1, 2]))
    elif step == "list":
        args["steps"] = ",".join(decimal_text(rng, 1, rng.choice([30, 300]), rng.choice([0, 1, 2]))
                                 for _ in range(rng.randint(1, 6)))
    lot = rng.choice(["none", "every", "add", "sum", "list"])
    if lot == "every":
        args["booster-every"] = str(rng.randint(1, 6))
    elif lot == "add":
        args["lot-add"] = decimal_text(rng, 0.01, rng.choice([0.1, 2]), rng.choice([2, 3]))
        if Fraction(args["lot-add"]) < Fraction("0.01"):
            args["lot-add"] = "0.01"
    elif lot == "sum":
        args["lot-sum"] = None
    elif lot == "list":
        args["lots"] = ",".join(max("0.01", decimal_text(rng, 0.01, rng.choice([0.5, 5]), rng.choice([2, 3])),
                                    key=Fraction) for _ in range(rng.randint(1, 6)))
    if rng.random() < 0.35:
        args["max-lot"] = max("0.01", decimal_text(rng, 0.01, rng.choice([0.2, 3]), 2), key=Fraction)
    if step == "none" and lot == "none" and "max-lot" not in args:
        args["lot-sum"] = None
    return args


def rounded(text, decimals):
    """A typed figure rounded to its decimals, halves away from 0."""
    return Fraction(shown(Fraction(text), decimals))


def shaped_ladder(args, lots, p):
    """The opens (pips against the first order's open) and the lots of the
    orders, from the report's level lots and the shape's options."""
    n = len(lots)
    steps = []
    for k in range(2, n + 1):
        if "step-multiplier" in args:
            steps.append(rounded(p * Fraction(args["step-multiplier"]) ** (k - 2), 1))
        elif "step-add" in args:
            steps.append(p + (k - 2) * rounded(args["step-add"], 1))
        elif "steps" in args:
            listed = [rounded(t, 1) for t in args["steps"].split(",")]
            steps.append(listed[min(k - 2, len(listed) - 1)])
        else:
            steps.append(Fraction(p))
    opens = [Fraction(0)]
    for step in steps:
        opens.append(opens[-1] + step)
    own = []
    for k in range(1, n + 1):
        if "booster-every" in args:
            own.append(lots[(k - 1) // int(args["booster-every"])])
        elif "lot-add" in args:
            own.append(lots[0] + (k - 1) * rounded(args["lot-add"], 2))
        elif "lot-sum" in args:
            own.append(lots[0] if k <= 2 else own[-1] + own[-2])
        elif "lots" in args:
            listed = [rounded(t, 2) for t in args["lots"].split(",")]
            own.append(listed[min(k - 1, len(listed) - 1)])
        else:
            own.append(lots[k - 1])
    if "max-lot" in args:
        own = [min(lot, rounded(args["max-lot"], 2)) for lot in own]
    return opens, own, steps


def expected_shape(args):
    """The shape as the JSON gives it, its figures as the texts they are
    written as: a whole number as a number, a decimal as its text."""
    def figure(x):
        if x.denominator == 1:
            return int(x)
        text = shown(x, 10).rstrip("0")
        return text

    def tenths(text):
        return figure(rounded(text, 1))

    step = {"kind": "report", "value": None}
    if "step-multiplier" in args:
        step = {"kind": "multiplier", "value": figure(Fraction(args["step-multiplier"]))}
    elif "step-add" in args:
        step = {"kind": "add", "value": tenths(args["step-add"])}
    elif "steps" in args:
        step = {"kind": "list", "value": [tenths(t) for t in args["steps"].split(",")]}
    lot = {"kind": "report", "value": None}
    if "booster-every" in args:
        lot = {"kind": "every", "value": int(args["booster-every"])}
    elif "lot-add" in args:
        lot = {"kind": "add", "value": shown(rounded(args["lot-add"], 2), 2)}
    elif "lot-sum" in args:
        lot = {"kind": "sum", "value": None}
    elif "lots" in args:
        lot = {"kind": "list", "value": [shown(rounded(t, 2), 2) for t in args["lots"].split(",")]}
    most = shown(rounded(args["max-lot"], 2), 2) if "max-lot" in args else None
    return {"step": step, "lot": lot, "max_lot": most}


def is_shaped(args):
    return any(k in args for k in ("step-multiplier", "step-add", "steps", "booster-every", "lot-add", "lot-sum",
                                   "lots", "max-lot"))


def option(name, value):
    return f"--{name}" if value is None else f"--{name}={value}"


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
        if rng.random() < 0.5:
            args["commission-per"] = rng.choice(["round-turn", "side"])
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
        # From balances that refuse the first orders to ones that carry every order.
        args["balance"] = decimal_text(rng, 10, rng.choice([1e2, 1e3, 1e5, 1e7]), rng.choice([0, 2]))
        if float(args["balance"]) <= 0:
            args["balance"] = "1000"
        if rng.random() < 0.8:
            args["stop-out"] = decimal_text(rng, 1, 150, rng.choice([0, 1, 2]))
            if float(args["stop-out"]) <= 0:
                args["stop-out"] = "50"
    return args


class Money:
    """What one lot's pip and margin are worth in the account's currency at
    a point of the path: fixed without a pair (or with the broker's
    figures); with a pair, at the current price (x pips against the first
    order's open), a cross's rate held."""

    def __init__(self, args):
        contract = 100000 if args["standardlot"] == "Yes" else 10000
        self.pair = "pair" in args and "pip-value" not in args
        if "pip-value" in args:
            self.pip, self.margin = Fraction(args["pip-value"]), Fraction(args["lot-margin"])
        elif not self.pair:
            self.pip, self.margin = Fraction(contract // 10000), Fraction(contract)
        if not self.pair:
            return
        base, quote, account = args["pair"][:3], args["pair"][3:], args["account-currency"]
        self.contract = contract
        self.per_unit = 100 if quote == "JPY" else 10000
        self.first = Fraction(args["price"]) * self.per_unit  # in pips
        self.sign = -1 if args.get("side", "buy") == "buy" else 1
        self.kind = "quote" if quote == account else "base" if base == account else "cross"
        self.rate = Fraction(1)
        if self.kind == "cross":
            rate_pair, rate_price = args["rate"].split("=")
            rate_price = Fraction(rate_price)
            self.rate = rate_price if rate_pair[:3] == quote else 1 / rate_price

    def price(self, x):
        return (self.first + self.sign * x) / self.per_unit

    def pip_at(self, x):
        if not self.pair:
            return self.pip
        if self.kind == "base":
            return Fraction(self.contract) / (self.first + self.sign * x)
        return Fraction(self.contract, self.per_unit) * self.rate

    def margin_at(self, x):
        if not self.pair:
            return self.margin
        if self.kind == "base":
            return Fraction(self.contract)
        return self.contract * self.price(x) * self.rate


def expected(args, doc, inner=None):
    """The rows and the stop-out the program must give, from the lots; with
    `inner`, a dict, also what they were computed from."""
    lots = [Fraction(level["lot"]) for level in doc["levels"]]
    money = Money(args)
    p = int(args["pipstarter"])
    shaped = is_shaped(args)
    opens, lots, _ = shaped_ladder(args, lots, p)
    # Every open with one decimal where a step has a tenth of a pip.
    tenths = any(x.denominator != 1 for x in opens)
    per_level = int(args["level-orders"]) * int(args["numpairs"])
    leverage = int(args["accountleverage"])
    spread = Fraction(args.get("spread", "0"))
    commission = Fraction(args.get("commission", "0"))
    closing = commission if args.get("commission-per") == "side" else 0
    balance = Fraction(args["balance"]) if "balance" in args else None
    kept = Fraction(args["stop-out"]) / 100 if "stop-out" in args else None
    n = len(lots)
    held = [per_level * lot for lot in lots]
    decimals = 3 if money.pair and money.per_unit == 100 else 5

    def price_text(x):
        return shown(money.price(x), decimals) if money.pair else None

    def loss(k, x):  # orders 1..k open
        return sum(held[i] * ((x - opens[i] + spread) * money.pip_at(x) + commission) for i in range(k))

    def margin(k, x):
        return sum(held[:k]) * money.margin_at(x) / leverage

    def break_even(k):
        lots_open = sum(held[:k])
        weighted = sum(held[i] * (opens[i] - spread) for i in range(k))
        costs = commission + closing
        if money.pair and money.kind == "base":
            c = money.contract
            return (c * weighted - lots_open * costs * money.first) / (lots_open * (c + money.sign * costs))
        return weighted / lots_open - costs / money.pip_at(0)

    def h(k, x):  # the equity above the stop-out level, times the price where a pip divides by it
        g = balance - loss(k, x) - kept * margin(k, x)
        return g * (money.first + money.sign * x) if money.pair and money.kind == "base" else g

    def stop_from(k, start):
        """The stop-out with orders 1..k open, from `start` on: h is a line there."""
        at = h(k, start)
        if at <= 0:
            return start
        slope = h(k, start + 1) - at
        if slope >= 0:
            return None  # the equity keeps above the level however far price runs
        x = start - at / slope
        if money.pair and money.first + money.sign * x <= 0:
            return None  # the pair reaches a price of 0 first
        return x

    # Order by order: free margin must cover each as it opens; room that
    # lasts to the next open opens that order first.
    refused_from, open_count, stop_x = None, 0, None
    for k in range(1, n + 1):
        d = Fraction(opens[k - 1])
        if balance is not None and balance - loss(k, d) - margin(k, d) < 0:
            refused_from = k
            if kept is not None and open_count > 0:
                stop_x = stop_from(open_count, d)
            break
        open_count = k
        if kept is None:
            continue
        if k < n and h(k, Fraction(opens[k])) >= 0:
            continue
        stop_x = stop_from(k, d)
        break
    stop = None
    if stop_x is not None:
        k = open_count
        stop = {"pips": shown(stop_x, 1), "price": price_text(stop_x), "orders_open": k,
                "before_last_order": k < n, "beyond_last_order": None if k < n else shown(stop_x - opens[-1], 1),
                "refused_from": refused_from}

    rows = []
    for k in range(1, n + 1):
        d = opens[k - 1]
        row = {"order": k, "opens_at": shown(d, 1) if tenths else int(d), "price": price_text(d)}
        if shaped:
            row["lot"] = None if stop_x is not None and d > stop_x else shown(lots[k - 1], 2)
        blank = {"open_lots": None, "floating_loss": None, "margin": None, "margin_level": None,
                 "break_even": None, "retrace": None}
        if k <= open_count:
            status, count = "open", k
        elif stop_x is not None and d > stop_x:
            status, count = "after stop-out", None
        else:
            status, count = "refused", open_count
        if count is None or count == 0:
            row.update(blank)
        else:
            lots_open = sum(held[:count])
            f = loss(count, d)
            m = margin(count, d)
            b = break_even(count)
            row.update({
                "open_lots": shown(lots_open, 2),
                "floating_loss": shown(f, 2),
                "margin": shown(m, 2),
                "margin_level": shown((balance - f) / m * 100, 2) if balance is not None else None,
                "break_even": shown(b, 1),
                "retrace": shown(d - b, 1),
            })
        row["status"] = status
        rows.append(row)
    if inner is not None:
        inner.update(money=money, loss=loss, break_even=break_even, held=held, opens=opens, stop_x=stop_x,
                     open_count=open_count, spread=spread, commission=commission, closing=closing,
                     decimals=decimals, tenths=tenths)
    return rows, stop, refused_from


def as_texts(value):
    """JSON numbers as the texts they were written as."""
    if isinstance(value, dict):
        return {k: as_texts(v) for k, v in value.items()}
    if isinstance(value, list):
        return [as_texts(v) for v in value]
    if isinstance(value, Decimal):
        return str(value)
    return value


def refused_step_differs(args, stderr):
    """A shrinking step is refused at the first order whose step is below 1
    pip; empty where the program names that order."""
    lots = [Fraction(1)] * int(args["maxorders"])
    _, _, steps = shaped_ladder(args, lots, int(args["pipstarter"]))
    small = [k for k, step in enumerate(steps, start=2) if step < 1]
    if not small:
        return "refused, but no step is below 1 pip"
    if f"the step of order {small[0]} would be" not in stderr:
        return f"refused at another order than {small[0]}: {stderr.strip()}"
    return ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--runs", type=int, default=400)
    parser.add_argument("--seed", type=int, default=23)
    parser.add_argument("--shaped", action="store_true")
    o = parser.parse_args()
    rng = random.Random(o.seed)
    failures = 0
    checked = 0
    for run in range(o.runs):
        args = random_run(rng)
        if o.shaped:
            random_shape(rng, args)
        command = [o.cli, "--path"] + [option(name, value) for name, value in args.items()]
        got = subprocess.run(command + ["--format", "json"], capture_output=True, text=True, env={"LC_ALL": "C"})
        if got.returncode == 64 and "at a price at or below 0" in got.stderr:
            continue  # a buy ladder that runs below 0: refused, as it must be
        if got.returncode == 64 and "a step is at least 1 pip" in got.stderr:
            problems = refused_step_differs(args, got.stderr)
            if problems:
                failures += 1
                print(f"run {run}: {' '.join(command)}\n  {problems}")
            continue
        if got.returncode != 0:
            print(f"run {run}: exit {got.returncode}: {got.stderr.strip()}\n  {' '.join(command)}")
            failures += 1
            continue
        doc = json.loads(got.stdout, parse_float=Decimal, parse_int=int)
        doc = as_texts(doc)
        rows, stop, refused_from = expected(args, doc)
        path = doc["path"]
        problems = []
        for want, have in zip(rows, path["orders"]):
            for key, value in want.items():
                if have[key] != value:
                    problems.append(f"order {want['order']} {key}: {have[key]} != {value}")
        if len(rows) != len(path["orders"]):
            problems.append("the number of orders")
        want_shape = expected_shape(args) if is_shaped(args) else "(none)"
        if path.get("shape", "(none)") != want_shape:
            problems.append(f"shape {path.get('shape', '(none)')} != {want_shape}")
        if stop != path["stop_out"]:
            problems.append(f"stop-out {path['stop_out']} != {stop}")
        if refused_from != path["refused_from"]:
            problems.append(f"refused from {path['refused_from']} != {refused_from}")
        table = subprocess.run(command + ["--format", "csv"], capture_output=True, text=True, env={"LC_ALL": "C"})
        lines = list(csv.reader(io.StringIO(table.stdout)))
        header = "order,opens_at,price,open_lots,floating_loss,margin,margin_level,break_even,retrace,status"
        if is_shaped(args):
            header = header.replace("price,", "price,lot,")
        if lines[0] != header.split(","):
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
