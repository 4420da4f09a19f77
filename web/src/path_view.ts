// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The price path below the ladder: what happens to the last completed run
// if price runs straight through its ladder. Its fields (stop-out level,
// spread, commission, orders a level), the orders as a table, and the
// break-even and stop-out in words, all from the core; its CSV among the
// downloads. It follows every run, the balance and its fields.

import type { Calculator } from "./core";
import { download } from "./download";
import { showTable } from "./ladder_view";

const table = document.getElementById("path-table") as HTMLTableElement;
const words = document.getElementById("path-words") as HTMLElement;
const exportButton = document.getElementById("export-path-csv") as HTMLButtonElement;
const fields = ["stop-out", "spread", "commission", "level-orders"].map(
  (id) => document.getElementById(id) as HTMLInputElement | HTMLSelectElement,
);

export class PathView {
  constructor(private readonly core: Calculator) {
    for (const field of fields) field.addEventListener("input", () => this.update());
    exportButton.addEventListener("click", () =>
      download(new TextEncoder().encode(this.core.pathCsv()), "DadavuZiri-path.csv"),
    );
  }

  update(): void {
    const [stopOut, spread, commission, levelOrders] = fields.map((f) => f.value);
    const read = this.core.setPath(stopOut, spread, commission, levelOrders);
    const rows = read ? this.core.pathTable() : [];
    showTable(table, rows);
    const lines = this.core.pathWords();
    // Without a balance the table has no margin level, and there is no stop-out.
    if (read && !rows[0]?.includes("margin level"))
      lines.push("Type a balance above: the margin level and the stop-out follow it.");
    words.textContent = lines.join("\n");
    exportButton.disabled = !read;
  }
}
