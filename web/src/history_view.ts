// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The history, a view of the ladder: the shown run's ladder replayed over
// the trader's own price file, basket after basket. The file is read here,
// a chunk at a time between frames, with its progress and a Cancel; it is
// handed to the core and never leaves the browser. The words, the baskets'
// table and the charts are the core's; the path's and the odds' fields are
// read afresh each time.

import type { Calculator } from "./core";
import { HistoryChartView } from "./history_chart";
import { showTable } from "./ladder_view";
import type { PathView } from "./path_view";
import { fieldsOf, handFields } from "./setting_fields";

const chunkBytes = 4 << 20;

const element = <T extends HTMLElement>(id: string): T => document.getElementById(id) as T;

export class HistoryView {
  private readonly picker = element<HTMLInputElement>("history-file");
  private readonly reading = element<HTMLElement>("history-reading");
  private readonly progress = element<HTMLProgressElement>("history-progress");
  private readonly readWords = element<HTMLElement>("history-read");
  private readonly summary = element<HTMLElement>("history-summary");
  private readonly table = element<HTMLTableElement>("history-table");
  private readonly tableWords = element<HTMLElement>("history-table-words");
  private readonly charts = new HistoryChartView(element("history-chart"), element("history-bars"));
  private file: File | null = null; // the file shown, for a reading again
  private readingId = 0; // moves on with each reading begun or cancelled

  constructor(
    private readonly core: Calculator,
    private readonly path: PathView,
  ) {
    this.picker.addEventListener("change", () => {
      const chosen = this.picker.files?.[0];
      if (chosen) void this.read(chosen);
    });
    element<HTMLButtonElement>("history-cancel").addEventListener("click", () => this.cancel());
    for (const { field } of fieldsOf(core, "history")) field.addEventListener("input", () => this.update());
  }

  // Hands the fields this view follows to the core.
  private handFields(): void {
    this.path.handFields();
    handFields(this.core, "odds");
    handFields(this.core, "history");
  }

  update(): void {
    if (this.isReading()) return; // drawn when the reading ends
    this.handFields();
    const shown = this.core.history();
    if (shown.needsReading && this.file !== null) {
      void this.read(this.file);
      return;
    }
    this.summary.textContent = shown.words.lines.join("\n");
    const table = shown.table;
    showTable(this.table, table ? [table.titles, ...table.rows] : [], table?.units ?? [], table?.tips ?? []);
    this.tableWords.textContent = shown.tableWords;
    this.charts.show(shown.chart, getComputedStyle(this.summary).color);
  }

  private isReading(): boolean {
    return !this.reading.hidden;
  }

  // Reads `file` into the core, a chunk at a time, then shows it.
  private async read(file: File): Promise<void> {
    if (this.isReading()) this.core.historyClose(false);
    const id = ++this.readingId;
    this.handFields();
    this.core.historyOpen(file.name);
    this.progress.max = Math.max(file.size, 1);
    this.progress.value = 0;
    this.readWords.textContent = `reading ${file.name}`;
    this.reading.hidden = false;
    let refused: string | null = null;
    for (let at = 0; at < file.size && refused === null; at += chunkBytes) {
      const bytes = new Uint8Array(await file.slice(at, at + chunkBytes).arrayBuffer());
      if (id !== this.readingId) return; // cancelled, or another file chosen
      refused = this.core.historyFeed(bytes);
      this.progress.value = at + bytes.length;
    }
    if (id !== this.readingId) return;
    this.core.historyClose(true);
    this.file = file;
    this.reading.hidden = true;
    this.update();
  }

  private cancel(): void {
    if (!this.isReading()) return;
    ++this.readingId;
    this.core.historyClose(false);
    this.reading.hidden = true;
    // A file not read leaves the one before; a file chosen again reads it afresh.
    this.picker.value = "";
    this.update();
  }
}
