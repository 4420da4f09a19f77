// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The ladder as a chart, as the window draws it: the total equity required
// by level as lines (per pair, and for all pairs when there are several),
// each level's lot as bars on a second axis, and the balance as a line
// across. The axes' ticks and labels are the core's, in the user's number
// format with the unit past thousands; uPlot draws them.

import uPlot from "uplot";
import type { Axis, LadderPoint } from "./core";

export interface ChartData {
  points: LadderPoint[];
  allPairs: boolean;
  balance: number | null;
  money: Axis;
  lots: Axis;
}

// The label the core gave a tick, found by its value.
function labelled(axis: Axis): (u: uPlot, splits: number[]) => string[] {
  return (_u, splits) => splits.map((value) => axis.labels[axis.ticks.indexOf(value)] ?? "");
}

export class LadderChart {
  private plot: uPlot | null = null;
  private shown: ChartData | null = null;

  constructor(private readonly host: HTMLElement) {
    new ResizeObserver(() => this.fit()).observe(host);
  }

  show(data: ChartData): void {
    this.shown = data;
    this.plot?.destroy();
    const text = getComputedStyle(this.host).color;
    const levels = data.points.map((p) => p.level);
    const axisStyle = { stroke: text, grid: { stroke: "rgba(128, 128, 128, 0.25)" }, ticks: { stroke: text } };
    const options: uPlot.Options = {
      width: this.width(),
      height: 300,
      legend: { show: true, live: false },
      cursor: { drag: { x: false, y: false } },
      scales: {
        x: { time: false, range: [0.5, levels.length + 0.5] },
        money: { range: [0, data.money.ticks[data.money.ticks.length - 1]] },
        lot: { range: [0, data.lots.ticks[data.lots.ticks.length - 1]] },
      },
      axes: [
        { ...axisStyle, label: "level", splits: () => levels, values: (_u, splits) => splits.map(String) },
        { ...axisStyle, scale: "money", label: data.money.title, splits: () => data.money.ticks,
          values: labelled(data.money), size: 64 },
        { ...axisStyle, scale: "lot", side: 1, label: data.lots.title, splits: () => data.lots.ticks,
          values: labelled(data.lots), grid: { show: false }, size: 56 },
      ],
      series: [
        { label: "level" },
        { label: "lot of the level", scale: "lot", stroke: "rgba(128, 128, 128, 0.8)",
          fill: "rgba(128, 128, 128, 0.3)", paths: uPlot.paths.bars?.({ size: [0.6, 40] }), points: { show: false } },
        { label: "total equity required, per pair", scale: "money", stroke: "#1f6fd1", width: 2,
          points: { show: true, size: 6 } },
      ],
    };
    const columns: uPlot.AlignedData[number][] = [levels, data.points.map((p) => p.lot), data.points.map((p) => p.equity)];
    // Only the lines there are: a series switched off would still stand, greyed, in the legend.
    if (data.allPairs) {
      options.series.push({ label: "total equity required, all pairs", scale: "money", stroke: text, width: 2,
        dash: [6, 4] });
      columns.push(data.points.map((p) => p.equityAllPairs));
    }
    if (data.balance !== null) {
      options.series.push({ label: "balance", scale: "money", stroke: "#d03030", width: 2, dash: [2, 3],
        points: { show: false } });
      columns.push(data.points.map(() => data.balance));
    }
    this.plot = new uPlot(options, columns as uPlot.AlignedData, this.host);
  }

  private width(): number {
    return Math.max(240, Math.floor(this.host.clientWidth));
  }

  private fit(): void {
    if (this.plot && this.shown && Math.abs(this.plot.width - this.width()) > 1)
      this.plot.setSize({ width: this.width(), height: 300 });
  }
}
