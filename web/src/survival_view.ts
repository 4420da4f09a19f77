// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The survival map, a view of the ladder, as the window draws it: for the
// balance, every booster (across) and pipstarter (down) coloured by the pips
// the broker's stop-out is from the first order's open on the cell's path
// (the run's max orders), on a scale that colour-blind readers tell apart
// (viridis); "+" where it never comes, hatching where not even 1 order
// opens, the best cell outlined and this run's settings ringed where they
// fall. Arrows move the selection, Home goes to the best cell,
// Enter (or Use these settings, or a double click) runs with the chosen cell.

import type { Calculator, SurvivalCell, SurvivalMap, SurvivalOdds } from "./core";
import { handFields } from "./setting_fields";

const section = document.getElementById("survival") as HTMLElement;
const body = document.getElementById("survival-body") as HTMLElement;
const none = document.getElementById("survival-none") as HTMLElement;
const canvas = document.getElementById("survival-map") as HTMLCanvasElement;
const words = document.getElementById("survival-words") as HTMLElement;
const useButton = document.getElementById("use-settings") as HTMLButtonElement;
const legendScale = document.getElementById("survival-scale") as HTMLElement;
const legendPips = document.getElementById("survival-scale-pips") as HTMLElement;
const legendOdds = document.getElementById("survival-scale-odds") as HTMLElement;
const colourBy = document.getElementById("survival-colour") as HTMLSelectElement;
const colourWhy = document.getElementById("survival-colour-why") as HTMLElement;
const ringLegend = document.getElementById("survival-ring-legend") as HTMLElement;

const scaleSwatch = legendScale.querySelector<HTMLElement>(".swatch.scale") as HTMLElement;
const limitSwatch = document.querySelector<HTMLElement>("#survival .swatch.limit");

export class SurvivalView {
  private map: SurvivalMap | null = null;
  private odds: SurvivalOdds | null = null; // the colouring by odds, when it could be had
  private selected: [number, number] = [0, 0];

  // `readOdds` sets the price path's and the odds' fields in the core, for
  // the map by odds.
  constructor(
    private readonly core: Calculator,
    private readonly useSettings: (booster: string, pipstarter: string, maxorders: string) => void,
    private readonly readOdds: () => void,
  ) {
    colourBy.addEventListener("input", () => {
      this.update();
      const best = this.bestCell();
      if (best) this.selected = best;
      this.draw();
      this.describe();
    });
    canvas.addEventListener("keydown", (event) => this.key(event));
    canvas.addEventListener("click", (event) => this.pick(event));
    canvas.addEventListener("dblclick", (event) => {
      this.pick(event);
      this.use();
    });
    canvas.addEventListener("mousemove", (event) => {
      const cell = this.cellAt(event);
      canvas.title = cell ? (this.core.survivalCell(cell.column, cell.row)?.tip ?? "") : "";
    });
    useButton.addEventListener("click", () => this.use());
    new ResizeObserver(() => this.draw()).observe(section);
  }

  // Whether the map is coloured by odds, which follow the price path's and the odds' fields.
  byOdds(): boolean {
    return colourBy.value === "odds";
  }

  // The map for the balance now read, or none without one.
  update(): void {
    const keep = this.map !== null;
    if (this.byOdds()) this.readOdds();
    handFields(this.core, "survival");
    this.map = this.core.survival();
    body.hidden = this.map === null;
    none.hidden = this.map !== null;
    if (this.map === null) {
      none.textContent = this.core.survivalWhy();
      return;
    }
    const odds = this.map.byOdds;
    this.odds = odds?.available ? odds : null;
    colourWhy.textContent = odds ? this.core.survivalWhy() : "";
    scaleSwatch.style.background = `linear-gradient(to right, ${this.map.palette.join(", ")})`;
    if (limitSwatch) {
      limitSwatch.style.background = this.map.limit.fill;
      limitSwatch.style.color = this.map.limit.ink;
    }
    if (!keep) this.selected = this.bestCell() ?? [0, 0];
    this.draw();
    this.describe();
    // The legend in the core's words, its scale only where a cell has something to scale.
    const legend = this.map.legend;
    legendPips.hidden = this.odds !== null;
    legendOdds.hidden = this.odds === null;
    (this.odds ? legendOdds : legendPips).textContent = legend.scaleWords;
    legendScale.hidden = !legend.hasScale;
    for (const mark of document.querySelectorAll<HTMLElement>("#survival [data-legend]")) {
      const key = mark.dataset.legend as "limit" | "none" | "best" | "run";
      mark.textContent = legend[key];
    }
  }

  // The best cell of the colouring shown.
  private bestCell(): [number, number] | null {
    return this.odds ? this.odds.best : (this.map?.best ?? null);
  }

  private cell(column: number, row: number): SurvivalCell | undefined {
    return this.map ? this.map.cells[column * this.map.rows + row] : undefined;
  }

  private describe(): void {
    if (!this.map) return;
    const [column, row] = this.selected;
    const selected = this.core.survivalCell(column, row);
    words.textContent = selected?.words.join("\n") ?? "";
    useButton.disabled = !selected?.use;
  }

  private key(event: KeyboardEvent): void {
    if (!this.map) return;
    let [column, row] = this.selected;
    switch (event.key) {
      case "ArrowLeft":
        column -= 1;
        break;
      case "ArrowRight":
        column += 1;
        break;
      case "ArrowUp":
        row -= 1;
        break;
      case "ArrowDown":
        row += 1;
        break;
      case "Home":
        [column, row] = this.bestCell() ?? [column, row];
        break;
      case "Enter":
        this.use();
        event.preventDefault();
        return;
      default:
        return;
    }
    event.preventDefault();
    this.selected = [
      Math.min(Math.max(column, 0), this.map.columns - 1),
      Math.min(Math.max(row, 0), this.map.rows - 1),
    ];
    this.draw();
    this.describe();
  }

  // The cell's settings as the core gives them; none for a cell that opens no order.
  private use(): void {
    if (!this.map) return;
    const [column, row] = this.selected;
    const settings = this.core.survivalCell(column, row)?.use;
    if (settings) this.useSettings(settings.booster, settings.pipstarter, settings.maxorders);
  }

  // The grid's place on the canvas, in CSS pixels.
  private layout(): { left: number; top: number; width: number; height: number } {
    // Room for the axes' titles and labels above and to the left.
    const left = 56;
    const top = 38;
    const width = canvas.clientWidth - left - 4;
    return { left, top, width, height: Math.min(width * 0.8, (this.map?.rows ?? 0) * 24) };
  }

  private cellAt(event: MouseEvent): SurvivalCell | undefined {
    if (!this.map) return undefined;
    const { columns, rows } = this.map;
    const g = this.layout();
    const column = Math.floor(((event.offsetX - g.left) / g.width) * columns);
    const row = Math.floor(((event.offsetY - g.top) / g.height) * rows);
    if (column < 0 || column >= columns || row < 0 || row >= rows) return undefined;
    return this.cell(column, row);
  }

  private pick(event: MouseEvent): void {
    const cell = this.cellAt(event);
    if (!cell) return;
    this.selected = [cell.column, cell.row];
    this.draw();
    this.describe();
  }

  private draw(): void {
    if (!this.map) return;
    const g = this.layout();
    // A hidden tab's canvas has no size: there is nothing to draw until it
    // is shown again, when the resize observer calls back.
    if (g.width <= 0 || g.height <= 0) return;
    const ratio = window.devicePixelRatio || 1;
    const cssHeight = g.top + g.height + 4;
    canvas.style.height = `${cssHeight}px`;
    canvas.width = Math.round(canvas.clientWidth * ratio);
    canvas.height = Math.round(cssHeight * ratio);
    const context = canvas.getContext("2d");
    if (!context) return;
    context.scale(ratio, ratio);
    const style = getComputedStyle(canvas);
    const text = style.color;
    context.font = `11px ${style.fontFamily}`;
    const { columns, rows } = this.map;
    const w = g.width / columns;
    const h = g.height / rows;
    context.textAlign = "center";
    context.textBaseline = "middle";
    for (const c of this.map.cells) {
      const x = g.left + c.column * w;
      const y = g.top + c.row * h;
      if (c.fill === null) {
        context.strokeStyle = "rgba(128, 128, 128, 0.8)";
        context.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
        context.beginPath();
        context.moveTo(x + 2, y + h - 2);
        context.lineTo(x + w - 2, y + 2);
        context.stroke();
        continue;
      }
      context.fillStyle = c.fill;
      context.fillRect(x, y, w, h);
      if (c.neverStoppedOut) {
        context.fillStyle = c.ink ?? text;
        context.fillText("+", x + w / 2, y + h / 2);
      }
    }
    context.fillStyle = text;
    // The axes' titles: booster across, pipstarter down.
    context.save();
    context.font = `600 12px ${style.fontFamily}`;
    context.textAlign = "left";
    context.fillText("booster \u2192", g.left, 10);
    context.translate(10, g.top);
    context.rotate(Math.PI / 2);
    context.fillText("pipstarter \u2192", 0, 0);
    context.restore();
    // Every other booster where they fit; fewer on a narrow map, so that
    // no two labels touch (and the last stays inside the canvas).
    const labelWidth = context.measureText("2.00").width + 6;
    let step = 2;
    while (step < columns && step * w < labelWidth) step *= 2;
    for (let column = 0; column < columns; column += step)
      context.fillText(this.map.boosters[column], g.left + (column + 0.5) * w, g.top - 10);
    context.textAlign = "right";
    for (let row = 1; row < rows; row += 2)
      context.fillText(this.map.pipstarters[row], g.left - 4, g.top + (row + 0.5) * h);
    // The run's own settings, ringed where they fall, between the grid's lines too.
    const ring = this.map.runCell;
    ringLegend.hidden = false;
    context.strokeStyle = this.cell(Math.round(ring[0]), Math.round(ring[1]))?.ink ?? text;
    context.lineWidth = 1.5;
    context.beginPath();
    context.arc(g.left + (ring[0] + 0.5) * w, g.top + (ring[1] + 0.5) * h, Math.min(w, h) * 0.3, 0, 2 * Math.PI);
    context.stroke();
    const best = this.bestCell();
    if (best) {
      context.lineWidth = 3;
      context.strokeStyle = text;
      context.strokeRect(g.left + best[0] * w, g.top + best[1] * h, w, h);
    }
    context.setLineDash([3, 2]);
    context.lineWidth = 2;
    context.strokeStyle = "#1f6fd1";
    context.strokeRect(g.left + this.selected[0] * w - 1, g.top + this.selected[1] * h - 1, w + 2, h + 2);
  }
}
