// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The replay as two charts, as the window draws them: the balance and the
// equity through the file's time with each stop-out marked in red, and the
// baskets closed at their take-profit by the deepest order they reached
// beside those stopped out. Every figure, tick and label is the core's;
// uPlot draws them.

import uPlot from "uplot";
import type { Axis, HistoryChart } from "./core";
import { thinned } from "./path_chart";

const labelsOf = (axis: Axis, splits: number[]): string[] =>
  splits.map((value) => axis.labels[axis.ticks.indexOf(value)] ?? "");
const last = (axis: Axis): number => axis.ticks[axis.ticks.length - 1];
const red = "#d03030";
const blue = "#1f6fd1";

// A chart that keeps to its host's width as the page reflows.
class FittedPlot {
  private plot: uPlot | null = null;

  constructor(
    private readonly host: HTMLElement,
    private readonly height: number,
  ) {
    new ResizeObserver(() => this.fit()).observe(host);
  }

  draw(make: ((width: number, height: number) => [uPlot.Options, uPlot.AlignedData]) | null): void {
    this.plot?.destroy();
    this.plot = null;
    this.host.hidden = make === null;
    if (make === null) return;
    const [options, data] = make(this.width(), this.height);
    this.plot = new uPlot(options, data, this.host);
    this.plot.setLegend({ idx: data[0].length - 1 });
  }

  private width(): number {
    return Math.max(240, Math.floor(this.host.clientWidth));
  }

  private fit(): void {
    if (this.plot && Math.abs(this.plot.width - this.width()) > 1)
      this.plot.setSize({ width: this.width(), height: this.height });
  }
}

export class HistoryChartView {
  private readonly curve: FittedPlot;
  private readonly bars: FittedPlot;

  constructor(curveHost: HTMLElement, barsHost: HTMLElement) {
    this.curve = new FittedPlot(curveHost, 300);
    this.bars = new FittedPlot(barsHost, 240);
  }

  show(chart: HistoryChart | null, ink: string): void {
    this.curve.draw(chart === null ? null : (width, height) => curveOf(chart, ink, width, height));
    this.bars.draw(chart === null ? null : (width, height) => barsOf(chart, ink, width, height));
  }
}

function axisStyle(ink: string): Partial<uPlot.Axis> {
  return { stroke: ink, grid: { stroke: "rgba(128, 128, 128, 0.25)" }, ticks: { stroke: ink } };
}

function curveOf(chart: HistoryChart, ink: string, width: number, height: number): [uPlot.Options, uPlot.AlignedData] {
  const xs = chart.balance.map(([x]) => x);
  const stopped = new Map(chart.stopOuts.map(([x, y]) => [x, y]));
  const text =
    (column: 0 | 1 | 2) =>
    (_u: uPlot, _v: number | null, _s: number, idx: number | null): string =>
      (idx === null ? undefined : chart.texts[idx]?.[column]) ?? "";
  const options: uPlot.Options = {
    width,
    height,
    legend: { show: true, live: true },
    cursor: { drag: { x: false, y: false } },
    scales: {
      x: { time: false, range: () => [0, chart.time.end] },
      y: { range: () => [0, last(chart.money)] },
    },
    axes: [
      {
        ...axisStyle(ink),
        label: chart.time.title,
        splits: () => chart.time.ticks,
        values: (u, splits) => thinned(labelsOf(chart.time, splits), u.bbox.width / (window.devicePixelRatio || 1)),
      },
      {
        ...axisStyle(ink),
        label: chart.money.title,
        splits: () => chart.money.ticks,
        values: (_u, splits) => labelsOf(chart.money, splits),
        size: 72,
      },
    ],
    series: [
      { label: chart.time.title, value: text(0) },
      {
        label: chart.names.balance,
        stroke: "rgba(128, 128, 128, 0.95)",
        width: 1.5,
        points: { show: false },
        value: text(1),
      },
      { label: chart.names.equity, stroke: blue, width: 1.5, points: { show: false }, value: text(2) },
      {
        label: chart.names.stopOuts,
        stroke: red,
        paths: () => null,
        points: { show: true, size: 9, fill: red, stroke: red },
        value: () => "",
      },
    ],
  };
  const data: uPlot.AlignedData = [
    xs,
    chart.balance.map(([, y]) => y),
    chart.equity.map(([, y]) => y),
    xs.map((x) => stopped.get(x) ?? null),
  ];
  return [options, data];
}

function barsOf(chart: HistoryChart, ink: string, width: number, height: number): [uPlot.Options, uPlot.AlignedData] {
  const b = chart.bars;
  const xs = b.categories.map((_c, i) => i);
  const paths = uPlot.paths.bars?.({ size: [0.7, 60], align: 0 });
  const count =
    (values: number[]) =>
    (_u: uPlot, _v: number | null, _s: number, idx: number | null): string =>
      idx !== null && values[idx] > 0 ? String(values[idx]) : "";
  const bar = (label: string, colour: string, values: number[]): uPlot.Series => ({
    label,
    fill: colour,
    stroke: colour,
    paths,
    points: { show: false },
    value: count(values),
  });
  const options: uPlot.Options = {
    width,
    height,
    legend: { show: true, live: true },
    cursor: { drag: { x: false, y: false } },
    scales: {
      x: { time: false, range: () => [-0.5, xs.length - 0.5] },
      y: { range: () => [0, last(b.counts)] },
    },
    axes: [
      {
        ...axisStyle(ink),
        label: b.title,
        splits: () => xs,
        values: (_u, splits) => splits.map((i) => b.categories[i] ?? ""),
        grid: { show: false },
      },
      {
        ...axisStyle(ink),
        label: b.counts.title,
        splits: () => b.counts.ticks,
        values: (_u, splits) => labelsOf(b.counts, splits),
        size: 64,
      },
    ],
    series: [
      { label: b.title, value: (_u, value) => (value === null ? "" : (b.categories[value] ?? "")) },
      bar(b.names[0], blue, b.takeProfits),
      bar(b.names[1], red, b.stopped),
    ],
  };
  return [options, [xs, b.takeProfits, b.stopped]];
}
