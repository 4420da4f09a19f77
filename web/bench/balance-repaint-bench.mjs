// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// Two builds of the page side by side in headless Chromium: the price path
// tab shown with a balance, then a balance typed, in turns A B A B ... Two
// times for each: the input's handlers alone (with any layout they force
// themselves), and with the layout they leave forced at once after them.
// Prints each page's medians and the medians of the pair-by-pair ratios B/A
// with their quartiles.
//   node bench/balance-repaint-bench.mjs PAIRS PAGE_A PAGE_B

import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { launchChromium, quartiles } from "./bench-support.mjs";

const pairs = Number(process.argv[2] ?? 60);
const pages = [resolve(process.argv[3] ?? ""), resolve(process.argv[4] ?? "")];

const browser = await launchChromium();
try {
  const opened = [];
  for (const path of pages) {
    const page = await browser.newPage({ locale: "en-US", viewport: { width: 1280, height: 900 } });
    await page.goto(pathToFileURL(path).href);
    await page.waitForSelector("html[data-ready]");
    await page.click("#calculate");
    await page.waitForFunction(() => document.documentElement.dataset.busy === undefined);
    await page.click("#tab-path");
    await page.fill("#balance", "3000");
    await page.waitForSelector("#path-chart canvas");
    opened.push(page);
  }
  /** @param {import("playwright-core").Page} page @param {string} balance */
  const typed = (page, balance) =>
    page.evaluate((text) => {
      const field = /** @type {HTMLInputElement} */ (document.getElementById("balance"));
      const start = performance.now();
      field.value = text;
      field.dispatchEvent(new Event("input", { bubbles: true }));
      const handled = performance.now();
      void document.body.offsetHeight;
      return [handled - start, performance.now() - start];
    }, balance);
  /** @type {number[][][]} */
  const times = [
    [[], []],
    [[], []],
  ]; // [measure][page]
  /** @type {number[][]} */
  const ratios = [[], []];
  for (let i = 0; i < pairs + 10; ++i) {
    const balance = String(3000 + (i % 2) * 100);
    const a = await typed(opened[0], balance);
    const b = await typed(opened[1], balance);
    if (i < 10) continue; // warm-up pairs
    for (const m of [0, 1]) {
      times[m][0].push(a[m]);
      times[m][1].push(b[m]);
      ratios[m].push(b[m] / a[m]);
    }
  }
  const ms = (/** @type {number[]} */ values) => quartiles(values)[1].toFixed(2);
  for (const [m, what] of [
    [0, "the handlers"],
    [1, "the handlers and the layout after them"],
  ]) {
    const [low, median, high] = quartiles(ratios[Number(m)]);
    console.log(
      `A balance typed on the price path tab, ${what}, ${pairs} pairs in turns: A ${ms(times[Number(m)][0])} ms, ` +
        `B ${ms(times[Number(m)][1])} ms, B/A ${median.toFixed(3)} (quartiles ${low.toFixed(3)}–${high.toFixed(3)}).`,
    );
  }
} finally {
  await browser.close();
}
