// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The ladder as a chart, as the window draws it: the total equity required
// by level as lines (per pair, and for all pairs when there are several),
// each level's lot as bars on a second axis, and the balance as a line
// across. The axes' ticks and labels are the core's, in the user's number
// format with the unit past thousands; uPlot draws them.

import uPlot from "uplot";
import type { Axis, LadderChartModel, LadderPoint } from "./core";

export interface ChartData {
  points: LadderPoint[];
  allPairs: boolean;
  names: LadderChartModel["names"];
  balance: number | null;
  balanceText: string; // as money, for the legend
  money: Axis;
  lots: Axis;
}

// The label the core gave a tick, found by its value.
function labelsOf(axis: Axis, splits: number[]): string[] {
  return splits.map((value) => axis.labels[axis.ticks.indexOf(value)] ?? "");
}

const topOf = (axis: Axis): number => axis.ticks[axis.ticks.length - 1];

export class LadderChart {
  private plot: uPlot | null = null;
  private shown: ChartData | null = null;
  private shape = ""; // the levels and lines the plot was made for

  constructor(private readonly host: HTMLElement) {
    new ResizeObserver(() => this.fit()).observe(host);
  }

  show(data: ChartData): void {
    this.shown = data;
    const levels = data.points.map((p) => p.level);
    // What making the plot fixes: the levels, the lines and the axes' titles.
    const shape = `${levels.length} ${data.allPairs} ${data.balance !== null} ${data.money.title} ${data.lots.title}`;
    const columns: uPlot.AlignedData[number][] = [
      levels,
      data.points.map((p) => p.lot),
      data.points.map((p) => p.equity),
    ];
    if (data.allPairs) columns.push(data.points.map((p) => p.equityAllPairs));
    if (data.balance !== null) columns.push(data.points.map(() => data.balance));
    // The same levels and lines: new figures and axes in the plot there is,
    // which is much quicker than making it again.
    if (this.plot && shape === this.shape) {
      this.plot.setData(columns as uPlot.AlignedData);
      return;
    }
    this.shape = shape;
    this.plot?.destroy();
    const ink = getComputedStyle(this.host).color;
    const axisStyle = { stroke: ink, grid: { stroke: "rgba(128, 128, 128, 0.25)" }, ticks: { stroke: ink } };
    const shown = (): ChartData => this.shown ?? data;
    // A series' value at the level pointed at, in the table's words; nothing between levels.
    const text =
      (of: (p: LadderPoint) => string) =>
      (_u: uPlot, _v: number | null, _s: number, idx: number | null): string => {
        const point = idx === null ? undefined : shown().points[idx];
        return point === undefined ? "" : of(point);
      };
    const options: uPlot.Options = {
      width: this.width(),
      height: 300,
      // Pointing at a level shows its figures in the legend, as the table writes them.
      legend: { show: true, live: true },
      cursor: { drag: { x: false, y: false } },
      scales: {
        x: { time: false, range: () => [0.5, shown().points.length + 0.5] },
        money: { range: () => [0, topOf(shown().money)] },
        lot: { range: () => [0, topOf(shown().lots)] },
      },
      axes: [
        // Every level where there is room, every second or third on a phone:
        // labels never run together.
        {
          ...axisStyle,
          label: data.names.levels,
          values: (_u, splits) => splits.map(String),
          splits: (u) => {
            const levels = shown().points.map((p) => p.level);
            const room = Math.max(1, u.bbox.width / devicePixelRatio);
            const step = Math.max(1, Math.ceil((levels.length * 28) / room));
            return levels.filter((_level, i) => i % step === 0);
          },
        },
        {
          ...axisStyle,
          scale: "money",
          label: data.money.title,
          splits: () => shown().money.ticks,
          values: (_u, splits) => labelsOf(shown().money, splits),
          size: 64,
        },
        {
          ...axisStyle,
          scale: "lot",
          side: 1,
          label: data.lots.title,
          splits: () => shown().lots.ticks,
          values: (_u, splits) => labelsOf(shown().lots, splits),
          grid: { show: false },
          size: 56,
        },
      ],
      series: [
        { label: data.names.levels },
        {
          label: data.names.lot,
          scale: "lot",
          stroke: "rgba(128, 128, 128, 0.8)",
          value: text((p) => p.lotText),
          fill: "rgba(128, 128, 128, 0.3)",
          paths: uPlot.paths.bars?.({ size: [0.6, 40] }),
          points: { show: false },
        },
        {
          label: data.names.perPair,
          scale: "money",
          stroke: "#1f6fd1",
          width: 2,
          value: text((p) => p.equityText),
          points: { show: true, size: 6 },
        },
      ],
    };
    // Only the lines there are: a series switched off would still stand, greyed, in the legend.
    if (data.allPairs) {
      options.series.push({
        label: data.names.allPairs,
        scale: "money",
        stroke: ink,
        width: 2,
        dash: [6, 4],
        value: text((p) => p.equityAllPairsText),
      });
    }
    if (data.balance !== null) {
      options.series.push({
        label: data.names.balance,
        scale: "money",
        stroke: "#d03030",
        width: 2,
        dash: [2, 3],
        points: { show: false },
        value: () => this.shown?.balanceText ?? "",
      });
    }
    this.plot = new uPlot(options, columns as uPlot.AlignedData, this.host);
    // Until pointed at, the readouts show the last point rather than empty labels.
    this.plot.setLegend({ idx: this.plot.data[0].length - 1 });
  }

  // No run to draw.
  clear(): void {
    this.plot?.destroy();
    this.plot = null;
    this.shown = null;
    this.shape = "";
  }

  private width(): number {
    return Math.max(240, Math.floor(this.host.clientWidth));
  }

  private fit(): void {
    if (this.plot && this.shown && Math.abs(this.plot.width - this.width()) > 1)
      this.plot.setSize({ width: this.width(), height: 300 });
  }
}
