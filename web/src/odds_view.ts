// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The odds, a view of the ladder: how often a basket of the price path
// closes at its take-profit and how often the stop-out closes it, if price
// walks at random. Its own fields (the take-profit and its kind, the
// volatility, drift and the swaps long and short), the steps as a table and the odds in words,
// all from the core; the stop-out level, costs, orders a level and side are
// the price path's fields, read afresh each time.

import type { Calculator } from "./core";
import { showTable } from "./ladder_view";
import type { PathView } from "./path_view";

const table = document.getElementById("odds-table") as HTMLTableElement;
const words = document.getElementById("odds-words") as HTMLElement;
const fields = ["take-profit", "take-profit-kind", "volatility", "drift", "swap-long", "swap-short"].map(
  (id) => document.getElementById(id) as HTMLInputElement | HTMLSelectElement,
);

export class OddsView {
  private shown = false;

  constructor(
    private readonly core: Calculator,
    private readonly path: PathView,
  ) {
    for (const field of fields) field.addEventListener("input", () => this.update());
  }

  // Whether there are odds to export.
  hasOdds(): boolean {
    return this.shown;
  }

  update(): void {
    this.path.update();
    const [takeProfit, kind, volatility, drift, swapLong, swapShort] = fields.map((f) => f.value);
    this.shown = this.core.setOdds(takeProfit, kind, volatility, drift, swapLong, swapShort);
    const { cells, units, tips } = this.core.oddsTable();
    showTable(table, this.shown ? cells : [], units, tips);
    words.textContent = this.core.oddsWords().lines.join("\n");
  }
}
