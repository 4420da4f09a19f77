// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// Times the page reading a long price file in headless Chromium: the
// default run with a balance, the History tab, the file chosen, until the
// replay is drawn. Prints the file's size and the throughput (MB/s, 10^6
// bytes a second) as a median with its quartiles over the runs, as a
// Markdown line for docs/performance.md.
//   node bench/history-bench.mjs RUNS PAGE_HTML PRICE_FILE

import { statSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { launchChromium, quartiles } from "./bench-support.mjs";

const runs = Number(process.argv[2] ?? 15);
const pagePath = resolve(process.argv[3] ?? "../build/web/DadavuZiri.html");
const pricePath = resolve(process.argv[4] ?? "bars.csv");
const bytes = statSync(pricePath).size;

const browser = await launchChromium();
try {
  const page = await browser.newPage({ locale: "en-US" });
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector("html[data-ready]");
  await page.click("#calculate");
  await page.waitForFunction(() => document.documentElement.dataset.busy === undefined);
  await page.fill("#balance", "2755.20");
  await page.click("#tab-history");
  /** @type {number[]} */
  const rates = [];
  for (let run = 0; run < runs; ++run) {
    // The page's own clock: from the file chosen to the replay drawn.
    await page.evaluate(() => {
      const picker = /** @type {HTMLInputElement} */ (document.getElementById("history-file"));
      picker.addEventListener(
        "change",
        () => (document.documentElement.dataset.historyStart = String(performance.now())),
        { once: true },
      );
    });
    await page.setInputFiles("#history-file", pricePath);
    await page.waitForFunction(
      () =>
        /** @type {HTMLElement} */ (document.getElementById("history-reading")).hidden &&
        (document.getElementById("history-summary")?.textContent ?? "").startsWith("History of"),
      undefined,
      { timeout: 600000 },
    );
    const ms = await page.evaluate(() => performance.now() - Number(document.documentElement.dataset.historyStart));
    rates.push(bytes / 1e6 / (ms / 1000));
    // The next run reads the file afresh.
    await page.evaluate(() => {
      /** @type {HTMLInputElement} */ (document.getElementById("history-file")).value = "";
    });
  }
  const [low, median, high] = quartiles(rates);
  console.log(
    `The page reading a price file of ${(bytes / 1e6).toFixed(0)} MB in Chromium, from the file chosen to the ` +
      `replay drawn: ${median.toFixed(1)} MB/s (quartiles ${low.toFixed(1)}–${high.toFixed(1)}) over ${runs} runs.`,
  );
} finally {
  await browser.close();
}
