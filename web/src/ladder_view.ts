// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The ladder below the report: the last completed run level by level as a
// table and a chart, the balance field with what it carries, and Export
// CSV, which downloads what the view shown holds. It follows every
// completed run.

import type { Calculator } from "./core";
import { download } from "./download";
import { LadderChart } from "./ladder_chart";

const section = document.getElementById("ladder") as HTMLElement;
const notice = document.getElementById("ladder-notice") as HTMLElement;
const account = document.getElementById("ladder-account") as HTMLElement;
const table = document.getElementById("ladder-table") as HTMLTableElement;
const balanceField = document.getElementById("balance") as HTMLInputElement;
const answers = document.getElementById("answers") as HTMLElement;
const exportButton = document.getElementById("export-csv") as HTMLButtonElement;

// A table of the core's cells: its first row the column titles, each with
// the core's words on what its column is when pointed at. A column's unit
// is drawn beneath its title by the style sheet, so that the title's text
// stays the core's own.
export function showTable(
  table: HTMLTableElement,
  rows: string[][],
  units: string[] = [],
  tips: string[] = [],
  shown: boolean[] = [],
): void {
  if (rows.length === 0) {
    table.replaceChildren();
    return;
  }
  const [titles, ...levels] = rows;
  const head = document.createElement("thead");
  const titleRow = head.insertRow();
  for (const [i, title] of titles.entries()) {
    const cell = document.createElement("th");
    cell.scope = "col";
    cell.textContent = title;
    if (units[i]) cell.dataset.unit = units[i];
    if (tips[i]) cell.title = tips[i];
    cell.hidden = shown[i] === false;
    titleRow.append(cell);
  }
  const body = document.createElement("tbody");
  for (const level of levels) {
    const row = body.insertRow();
    for (const [i, text] of level.entries()) {
      const cell = row.insertCell();
      cell.textContent = text;
      cell.hidden = shown[i] === false;
      // On a phone a view's table stands as one card a row, each figure beside its title.
      cell.dataset.title = units[i] ? `${titles[i]} (${units[i]})` : (titles[i] ?? "");
    }
  }
  table.replaceChildren(head, body);
}

export class LadderView {
  private readonly chart = new LadderChart(document.getElementById("ladder-chart") as HTMLElement);
  private hasRun = false;

  // `changed` is called whenever the run or the balance has changed;
  // `shownCsv` gives the CSV of the view shown and its file's name;
  // `handPathFields` hands the price path's fields to the core, whose
  // stop-out the answers name.
  constructor(
    private readonly core: Calculator,
    private readonly changed: () => void,
    private readonly shownCsv: () => { text: string; name: string },
    private readonly handPathFields: () => void,
  ) {
    balanceField.addEventListener("input", () => this.answer());
    exportButton.addEventListener("click", () => {
      const csv = this.shownCsv();
      download(new TextEncoder().encode(csv.text), csv.name);
    });
  }

  // A run completed: its ladder replaces what the view shows.
  showRun(): void {
    this.hasRun = true;
    section.hidden = false;
    notice.textContent = "";
    notice.hidden = true;
    showTable(table, this.core.ladderTable(), [], this.core.ladderTips(), this.core.ladderColumnsShown());
    account.textContent = this.core.ladderAccount();
    this.answer();
  }

  // The window opened afresh (Cancel): no run to show.
  clear(): void {
    this.hasRun = false;
    section.hidden = true;
    notice.textContent = "";
    notice.hidden = true;
    showTable(table, []);
    this.chart.clear();
    answers.textContent = "";
  }

  // A run was refused: the view keeps the last completed run and says so.
  showUnfinishedRun(why: string): void {
    if (!this.hasRun) return;
    notice.textContent = `The last run did not complete (${why}); this is the last completed run.`;
    notice.hidden = false;
  }

  // The answers again, after the price path's fields changed.
  refreshAnswers(): void {
    if (this.hasRun) answers.textContent = this.core.balanceAnswers().join("\n");
  }

  // The balance's answers, and the chart with its line.
  private answer(): void {
    const text = balanceField.value;
    this.handPathFields();
    this.core.setBalance(text);
    answers.textContent = this.core.balanceAnswers().join("\n");
    this.drawChart();
    this.changed();
  }

  private drawChart(): void {
    const points = this.core.ladderPoints();
    const model = this.core.ladderChart();
    if (points.length === 0 || model === null) return;
    this.chart.show({ ...model, points });
  }
}
