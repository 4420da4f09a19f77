// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The odds as a chart, as the window draws it: a bar per order for the
// share of baskets it closes, and a red bar "S" for the share the stop-out
// closes. Every figure, tick and label is the core's; uPlot draws them.

import uPlot from "uplot";
import type { OddsChart } from "./core";

const height = 280;

export class OddsChartView {
  private plot: uPlot | null = null;

  constructor(private readonly host: HTMLElement) {
    new ResizeObserver(() => this.fit()).observe(host);
  }

  show(chart: OddsChart | null): void {
    this.plot?.destroy();
    this.plot = null;
    this.host.hidden = chart === null;
    if (chart === null) return;
    const ink = getComputedStyle(this.host).color;
    const axisStyle = { stroke: ink, grid: { stroke: "rgba(128, 128, 128, 0.25)" }, ticks: { stroke: ink } };
    const xs = chart.categories.map((_c, i) => i);
    const shares = chart.shares;
    const bars = uPlot.paths.bars?.({ size: [0.7, 60], align: 0 });
    // A bar pointed at reads its share as the table writes it; the other series nothing.
    const share =
      (series: number[]) =>
      (_u: uPlot, _v: number | null, _s: number, idx: number | null): string =>
        idx !== null && series[idx] > 0 ? (chart.texts[idx] ?? "") : "";
    // A series of bars in one colour, each reading its share when pointed at.
    const bar = (label: string, colour: string, values: number[]): uPlot.Series => ({
      label,
      fill: colour,
      stroke: colour,
      paths: bars,
      points: { show: false },
      value: share(values),
    });
    const options: uPlot.Options = {
      width: this.width(),
      height,
      legend: { show: true, live: true },
      cursor: { drag: { x: false, y: false } },
      scales: {
        x: { time: false, range: () => [-0.5, xs.length - 0.5] },
        y: { range: () => [0, shares.ticks[shares.ticks.length - 1] ?? 100] },
      },
      axes: [
        {
          ...axisStyle,
          label: chart.title,
          splits: () => xs,
          values: (_u, splits) => splits.map((i) => chart.categories[i] ?? ""),
          grid: { show: false },
        },
        {
          ...axisStyle,
          label: shares.title,
          splits: () => shares.ticks,
          values: (_u, splits) => splits.map((value) => shares.labels[shares.ticks.indexOf(value)] ?? ""),
          size: 64,
        },
      ],
      series: [
        { label: chart.title, value: (_u, value) => (value === null ? "" : (chart.categories[value] ?? "")) },
        bar(chart.names[0], "#1f6fd1", chart.closes),
        bar(chart.names[1], "#d03030", chart.stopped),
      ],
    };
    this.plot = new uPlot(options, [xs, chart.closes, chart.stopped], this.host);
  }

  private width(): number {
    return Math.max(240, Math.floor(this.host.clientWidth));
  }

  private fit(): void {
    if (this.plot && Math.abs(this.plot.width - this.width()) > 1) this.plot.setSize({ width: this.width(), height });
  }
}
