// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The price path, a view of the ladder: what happens to the last completed run
// if price runs straight through its ladder. Its fields (the core's table's
// for the path), the orders as a table, and the break-even and stop-out in
// words, all from the core. It follows every run, the balance and its fields.

import type { Calculator } from "./core";
import { showTable } from "./ladder_view";
import { PathChartView } from "./path_chart";
import { fieldsOf, handFields } from "./setting_fields";

const table = document.getElementById("path-table") as HTMLTableElement;
const words = document.getElementById("path-words") as HTMLElement;

export class PathView {
  private readonly chart = new PathChartView(document.getElementById("path-chart") as HTMLElement);

  // `fieldsChanged` is called after a field's edit: the balance's answers
  // follow the path's stop-out.
  constructor(
    private readonly core: Calculator,
    private readonly fieldsChanged: () => void,
  ) {
    for (const { field } of fieldsOf(core, "path"))
      field.addEventListener("input", () => {
        this.update();
        this.fieldsChanged();
      });
  }

  // Hands the fields to the core, without drawing: what else follows them
  // (the balance's answers, the map) reads them there. True when they are read.
  handFields(): boolean {
    handFields(this.core, "path");
    return this.core.readPath();
  }

  update(): void {
    const read = this.handFields();
    const { cells: rows, units, tips } = this.core.pathTable();
    showTable(table, read ? rows : [], units, tips);
    // An order that does not open is marked with its status, greyed, and
    // says why when pointed at.
    const marks = read ? this.core.pathMarks() : [];
    table.tBodies[0]?.querySelectorAll("tr").forEach((row, i) => {
      const mark = marks[i];
      if (!mark) return;
      row.dataset.status = mark.status;
      if (mark.note) row.title = mark.note;
    });
    this.showStopOut(read);
    this.chart.show(read ? this.core.pathChart() : null);
    words.textContent = this.core.pathWords().lines.join("\n");
  }

  // The stop-out in the table: a red line where it falls among the orders
  // (beneath the last one opening at or before its pips), and its words
  // beneath the table, as its caption.
  private showStopOut(read: boolean): void {
    const stopOut = read ? this.core.pathStopOut() : null;
    if (stopOut === null || table.tBodies.length === 0) return;
    table.tBodies[0].rows[stopOut.rowsBefore - 1]?.setAttribute("data-stop-out-after", "true");
    table.createCaption().textContent = stopOut.words;
  }
}
