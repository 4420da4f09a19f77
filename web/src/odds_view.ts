// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The odds, a view of the ladder: how often a basket of the price path
// closes where it takes its profit and how often the stop-out closes it, if
// price walks at random. Its own fields (the core's table's for the odds),
// the steps as a table and a chart, and the odds in words, all from the
// core; the stop-out level, costs, orders a level and side are the price
// path's fields, read afresh each time.

import type { Calculator } from "./core";
import { showTable } from "./ladder_view";
import { OddsChartView } from "./odds_chart";
import type { PathView } from "./path_view";
import { fieldsOf, handFields } from "./setting_fields";

const table = document.getElementById("odds-table") as HTMLTableElement;
const words = document.getElementById("odds-words") as HTMLElement;

export class OddsView {
  private readonly chart = new OddsChartView(document.getElementById("odds-chart") as HTMLElement);

  constructor(
    private readonly core: Calculator,
    private readonly path: PathView,
  ) {
    for (const { field } of fieldsOf(core, "odds")) field.addEventListener("input", () => this.update());
  }

  update(): void {
    this.path.update();
    handFields(this.core, "odds");
    const shown = this.core.readOdds();
    const { cells, units, tips } = this.core.oddsTable();
    showTable(table, shown ? cells : [], units, tips);
    this.chart.show(shown ? this.core.oddsChart() : null);
    words.textContent = this.core.oddsWords().lines.join("\n");
  }
}
