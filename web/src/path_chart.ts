// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The price path as a chart, as the window draws it: the equity and the
// margin level (on a log scale) against the pips price has run, each
// order's open on the equity, the balance, and the stop-out with its level.
// Every figure, tick and label is the core's; uPlot draws them.

import uPlot from "uplot";
import type { Axis, PathChart } from "./core";

const labelsOf = (axis: Axis, splits: number[]): string[] =>
  splits.map((value) => axis.labels[axis.ticks.indexOf(value)] ?? "");
const first = (axis: Axis): number => axis.ticks[0];
const last = (axis: Axis): number => axis.ticks[axis.ticks.length - 1];

// The curves' pips as one x array: uPlot draws every series against it,
// with null where a series has no point.
function columnsOf(chart: PathChart): uPlot.AlignedData {
  const xs = [...new Set([...chart.equity, ...chart.marginLevel].map(([x]) => x))].sort((a, b) => a - b);
  const at = (points: [number, number][]): (number | null)[] => {
    const byX = new Map(points.map(([x, y]) => [x, y]));
    return xs.map((x) => byX.get(x) ?? null);
  };
  // An open has two points at its pips, just before and just after it: the
  // one after is kept, as the curve's value there.
  const columns: (number | null)[][] = [
    at(chart.equity),
    at(chart.marginLevel),
    at(chart.opens),
    xs.map(() => chart.balance),
  ];
  if (chart.stopOutLevel !== null) columns.push(xs.map(() => chart.stopOutLevel));
  return [xs, ...columns] as uPlot.AlignedData;
}

// What pointing at a pips of the chart reads, as the core writes it; the
// point after an open where an open has two.
function textsByPips(chart: PathChart, xs: number[]): ([string, string, string] | undefined)[] {
  const byX = new Map(chart.equity.map(([x], i) => [x, chart.texts[i]]));
  return xs.map((x) => byX.get(x));
}

// The pips' labels where they fit: on a narrow chart every second (or
// fourth, ...) one is left out, so that no two run together.
export function thinned(labels: string[], width: number): string[] {
  const widest = Math.max(...labels.map((label) => label.length), 1) * 7 + 10;
  let step = 1;
  while (step < labels.length && (labels.length / step) * widest > width) step *= 2;
  return labels.map((label, i) => (i % step === 0 ? label : ""));
}

// The same series and axis titles: the stop-out level both times or
// neither, and each axis counted in the same unit.
function sameShape(a: PathChart, b: PathChart): boolean {
  return (
    (a.stopOutLevel === null) === (b.stopOutLevel === null) &&
    a.pips.title === b.pips.title &&
    a.money.title === b.money.title &&
    a.levels.title === b.levels.title
  );
}

export class PathChartView {
  private plot: uPlot | null = null;
  private shown: PathChart | null = null;
  private texts: ([string, string, string] | undefined)[] = [];
  private hostWidth = 0; // as the ResizeObserver last saw it: reading clientWidth would force a layout

  constructor(private readonly host: HTMLElement) {
    new ResizeObserver((entries) => {
      this.hostWidth = Math.floor(entries[entries.length - 1]?.contentRect.width ?? this.hostWidth);
      this.fit();
    }).observe(host);
  }

  // A chart of the same shape as the one drawn takes the new figures in
  // place: the axes, ranges and readouts read the chart shown, and uPlot
  // redraws its data rather than building itself anew.
  show(chart: PathChart | null): void {
    const before = this.shown;
    this.shown = chart;
    this.host.hidden = chart === null;
    if (chart === null) {
      this.plot?.destroy();
      this.plot = null;
      return;
    }
    const data = columnsOf(chart);
    this.texts = textsByPips(chart, data[0] as number[]);
    if (this.plot && before && sameShape(before, chart)) {
      this.plot.setData(data);
      this.plot.setLegend({ idx: data[0].length - 1 });
      return;
    }
    this.plot?.destroy();
    this.plot = new uPlot(this.options(chart), data, this.host);
    // Until pointed at, the readouts show the last point rather than empty labels.
    this.plot.setLegend({ idx: this.plot.data[0].length - 1 });
  }

  // The chart's options, reading the chart shown whenever uPlot asks.
  private options(initial: PathChart): uPlot.Options {
    const shown = (): PathChart => this.shown ?? initial;
    const ink = getComputedStyle(this.host).color;
    const axisStyle = { stroke: ink, grid: { stroke: "rgba(128, 128, 128, 0.25)" }, ticks: { stroke: ink } };
    const red = "#d03030";
    // A series' value at the point pointed at, in the table's words.
    const text =
      (column: 0 | 1 | 2) =>
      (_u: uPlot, _v: number | null, _s: number, idx: number | null): string =>
        (idx === null ? undefined : this.texts[idx]?.[column]) ?? "";
    const options: uPlot.Options = {
      width: this.width(),
      height: 320,
      // Pointing at the chart shows the pips, equity and margin level there.
      legend: { show: true, live: true },
      cursor: { drag: { x: false, y: false } },
      scales: {
        x: { time: false, range: () => [0, last(shown().pips)] },
        money: { range: () => [0, last(shown().money)] },
        level: { range: () => [first(shown().levels), last(shown().levels)] },
      },
      axes: [
        {
          ...axisStyle,
          label: initial.pips.title,
          splits: () => shown().pips.ticks,
          values: (u, splits) => thinned(labelsOf(shown().pips, splits), u.bbox.width / (window.devicePixelRatio || 1)),
        },
        {
          ...axisStyle,
          scale: "money",
          label: initial.money.title,
          splits: () => shown().money.ticks,
          values: (_u, splits) => labelsOf(shown().money, splits),
          size: 72,
        },
        {
          ...axisStyle,
          scale: "level",
          side: 1,
          label: initial.levels.title,
          splits: () => shown().levels.ticks,
          values: (_u, splits) => labelsOf(shown().levels, splits),
          grid: { show: false },
          size: 72,
        },
      ],
      series: [
        { label: initial.names.pips, value: text(0) },
        {
          label: initial.names.equity,
          scale: "money",
          stroke: "#1f6fd1",
          width: 2,
          points: { show: false },
          spanGaps: true,
          value: text(1),
        },
        {
          label: initial.names.marginLevel,
          scale: "level",
          stroke: ink,
          width: 2,
          dash: [6, 4],
          points: { show: false },
          spanGaps: true,
          value: text(2),
        },
        {
          label: initial.names.opens,
          scale: "money",
          stroke: "#e07b00",
          paths: () => null,
          points: { show: true, size: 8, fill: "#e07b00", stroke: "#e07b00" },
          value: () => "",
        },
        {
          label: initial.names.balance,
          scale: "money",
          stroke: "rgba(128, 128, 128, 0.9)",
          width: 1,
          dash: [2, 3],
          points: { show: false },
          value: () => shown().balanceText,
        },
      ],
      hooks: {
        // The stop-out as a line across the chart at its pips.
        draw: [
          (u) => {
            const stopOut = shown().stopOutPips;
            if (stopOut === null) return;
            const x = u.valToPos(stopOut, "x", true);
            const ctx = u.ctx;
            ctx.save();
            ctx.strokeStyle = red;
            ctx.lineWidth = 2 * devicePixelRatio;
            ctx.beginPath();
            ctx.moveTo(x, u.bbox.top);
            ctx.lineTo(x, u.bbox.top + u.bbox.height);
            ctx.stroke();
            ctx.restore();
          },
        ],
      },
    };
    if (initial.stopOutLevel !== null) {
      options.series.push({
        label: initial.names.stopOutLevelAndStopOut,
        scale: "level",
        stroke: red,
        width: 1.5,
        dash: [1, 3],
        points: { show: false },
        value: () => shown().stopOutLevelText,
      });
    }
    return options;
  }

  private width(): number {
    return Math.max(240, this.hostWidth || Math.floor(this.host.clientWidth));
  }

  private fit(): void {
    if (this.plot && this.shown && Math.abs(this.plot.width - this.width()) > 1)
      this.plot.setSize({ width: this.width(), height: 320 });
  }
}
