// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// Times the page in headless Chromium, opened from disk, and prints a
// Markdown section for docs/performance.md:
// - the banner visible, against a floor page: the same file with every
//   script taken out and the banner written into the report area, so the
//   same form as static HTML. Loads are taken in turns, A B B A ..., each in
//   a fresh page, and the ratio of each pair is kept;
// - Calculate pressed, and a balance or a take-profit typed, to the end of
//   the frame that paints what they change: the handler's own time (to the
//   report filled, for Calculate) plus, in the next frame, everything from
//   its timestamp to a task posted after its rendering. The wait for the
//   frame itself is left out: timed to the next frame, a figure locks onto
//   the display's rhythm whatever the work;
// - the file's size, gzipped.
//   node bench/page-bench.mjs TURNS PAGE_HTML

import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { execFileSync } from "node:child_process";
import { gzipSync } from "node:zlib";
import { launchChromium, quartiles } from "./bench-support.mjs";

const turns = Number(process.argv[2] ?? 60);
const pagePath = resolve(process.argv[3] ?? "../build/web/DadavuZiri.html");
const html = readFileSync(pagePath, "utf8");

const dir = mkdtempSync(join(tmpdir(), "dz-page-bench-"));
const browser = await launchChromium();
try {
  const page = await browser.newPage({ locale: "en-US" });
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector("html[data-ready]");
  const banner = await page.inputValue("#notes");
  await page.close();

  const escaped = banner.replace(/&/g, "&amp;").replace(/</g, "&lt;");
  const floor = html
    .replace(/<script[\s\S]*?<\/script>/g, "")
    // The report area, whatever its attributes and whatever the file
    // holds in it, holding the banner.
    .replace(/(<textarea id="notes"[^>]*>)[\s\S]*?<\/textarea>/, (_all, open) => `${open}\n${escaped}</textarea>`);
  writeFileSync(join(dir, "floor.html"), floor);
  writeFileSync(join(dir, "DadavuZiri.html"), html);

  // Milliseconds from the start of navigation to the banner painted: the
  // later of the first contentful paint and the page's mark of the banner
  // in the report area. Nothing of the bench's runs in the page until it
  // has loaded; then buffered observers read what the load recorded.
  /** @param {string} file */
  const bannerShown = async (file) => {
    const p = await browser.newPage({ locale: "en-US" });
    await p.goto(pathToFileURL(join(dir, file)).href, { waitUntil: "load" });
    const ms = await p.evaluate(
      (wantsMark) =>
        new Promise((done) => {
          /** @type {number | undefined} */ let paint;
          /** @type {number | undefined} */ let mark = wantsMark ? undefined : 0;
          const check = () => {
            if (paint !== undefined && mark !== undefined) done(Math.max(paint, mark));
          };
          new PerformanceObserver((list) => {
            const fcp = list.getEntriesByName("first-contentful-paint")[0];
            if (fcp) paint = fcp.startTime;
            check();
          }).observe({ type: "paint", buffered: true });
          if (wantsMark) {
            new PerformanceObserver((list) => {
              const banner = list.getEntriesByName("dz-banner")[0];
              if (banner) mark = banner.startTime;
              check();
            }).observe({ type: "mark", buffered: true });
          }
        }),
      file !== "floor.html",
    );
    await p.close();
    return /** @type {number} */ (ms);
  };

  for (let i = 0; i < 5; ++i) {
    await bannerShown("floor.html");
    await bannerShown("DadavuZiri.html");
  }
  /** @type {number[]} */ const pageTimes = [];
  /** @type {number[]} */ const floorTimes = [];
  /** @type {number[]} */ const ratios = [];
  for (let turn = 0; turn < turns; ++turn) {
    let a = 0;
    let b = 0;
    if (turn % 2 === 0) {
      a = await bannerShown("DadavuZiri.html");
      b = await bannerShown("floor.html");
    } else {
      b = await bannerShown("floor.html");
      a = await bannerShown("DadavuZiri.html");
    }
    pageTimes.push(a);
    floorTimes.push(b);
    ratios.push(a / b);
  }

  // Calculate to the frame that paints its report: the largest report.
  const run = await browser.newPage({ locale: "en-US" });
  await run.goto(pathToFileURL(join(dir, "DadavuZiri.html")).href);
  await run.waitForSelector("html[data-ready]");
  for (const [id, text] of [
    ["numpairs", "20"],
    ["startlot", "100"],
    ["booster", "2"],
    ["maxorders", "20"],
  ]) {
    await run.fill(`#${id}`, text);
  }
  /** @type {number[]} */ const frames = [];
  for (let i = 0; i < turns + 10; ++i) {
    const ms = await run.evaluate(
      () =>
        new Promise((done) => {
          const notes = /** @type {HTMLTextAreaElement} */ (document.getElementById("notes"));
          notes.value = "";
          const start = performance.now();
          /** @type {HTMLButtonElement} */ (document.getElementById("calculate")).click();
          const filled = () => {
            if (notes.value === "") return void setTimeout(filled, 0);
            const handled = performance.now() - start;
            requestAnimationFrame((frame) => {
              const channel = new MessageChannel();
              channel.port1.onmessage = () => done(handled + performance.now() - frame);
              channel.port2.postMessage(0);
            });
          };
          filled();
        }),
    );
    if (i >= 10) frames.push(/** @type {number} */ (ms));
  }
  // A balance typed to the frame that paints the ladder again: its answers,
  // the chart, and the view shown (the chart, the survival map of 420
  // cells, or the price path), for the same twenty pairs of twenty orders;
  // two balances in turn.
  await run.click("#calculate");
  /** @type {Record<string, number[]>} */ const balanceFrames = { chart: [], survival: [], path: [] };
  for (const view of Object.keys(balanceFrames)) {
    await run.click(`#tab-${view}`);
    for (let i = 0; i < turns + 10; ++i) {
      const ms = await run.evaluate(
        (amount) =>
          new Promise((done) => {
            const field = /** @type {HTMLInputElement} */ (document.getElementById("balance"));
            const start = performance.now();
            field.value = amount;
            field.dispatchEvent(new Event("input", { bubbles: true }));
            const handled = performance.now() - start;
            requestAnimationFrame((frame) => {
              const channel = new MessageChannel();
              channel.port1.onmessage = () => done(handled + performance.now() - frame);
              channel.port2.postMessage(0);
            });
          }),
        i % 2 === 0 ? "10000" : "250000",
      );
      if (i >= 10) balanceFrames[view].push(/** @type {number} */ (ms));
    }
  }
  // A take-profit typed to the frame that paints the odds again (their table
  // and words, with the price path read afresh), for a balance that the
  // ladder's twenty orders of twenty pairs reach; two take-profits in turn.
  await run.fill("#balance", "100000000");
  await run.click("#tab-odds");
  await run.fill("#volatility", "60");
  await run.fill("#drift", "2");
  /** @type {number[]} */ const oddsFrames = [];
  for (let i = 0; i < turns + 10; ++i) {
    const ms = await run.evaluate(
      (pips) =>
        new Promise((done) => {
          const field = /** @type {HTMLInputElement} */ (document.getElementById("take-profit"));
          const start = performance.now();
          field.value = pips;
          field.dispatchEvent(new Event("input", { bubbles: true }));
          const handled = performance.now() - start;
          requestAnimationFrame((frame) => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => done(handled + performance.now() - frame);
            channel.port2.postMessage(0);
          });
        }),
      i % 2 === 0 ? "10" : "25",
    );
    if (i >= 10) oddsFrames.push(/** @type {number} */ (ms));
  }
  const gzipped = gzipSync(readFileSync(pagePath), { level: 9 }).length;

  const [pq1, pm, pq3] = quartiles(pageTimes);
  const [fq1, fm, fq3] = quartiles(floorTimes);
  const [rq1, rm, rq3] = quartiles(ratios);
  const [cq1, cm, cq3] = quartiles(frames);
  const balanceRow = (/** @type {string} */ view, /** @type {string} */ what) => {
    const [q1, m, q3] = quartiles(balanceFrames[view]);
    return `| a balance typed to the end of the frame that paints its answers and ${what} (ms) | ${m.toFixed(1)} | ${q1.toFixed(1)}–${q3.toFixed(1)} | one frame, 16 |`;
  };
  const version = execFileSync("sh", ["-c", "chromium --version 2>/dev/null"], { encoding: "utf8" }).trim();
  console.log(`## The page in a browser

${version}, headless, the page opened from \`file://\` on this machine; \`node web/bench/page-bench.mjs ${turns} PAGE\`.

| what | median | quartiles | goal |
|---|---|---|---|
| banner painted, the page (ms from navigation) | ${pm.toFixed(1)} | ${pq1.toFixed(1)}–${pq3.toFixed(1)} | |
| banner painted, the floor page (ms) | ${fm.toFixed(1)} | ${fq1.toFixed(1)}–${fq3.toFixed(1)} | |
| page / floor, ${turns} pairs in turns | ${rm.toFixed(3)} | ${rq1.toFixed(3)}–${rq3.toFixed(3)} | at most 1.15 |
| Calculate (20 pairs, 20 orders) to the end of the frame that paints it (ms) | ${cm.toFixed(1)} | ${cq1.toFixed(1)}–${cq3.toFixed(1)} | one frame, 16 |
${balanceRow("chart", "the chart")}
${balanceRow("survival", "the survival map, shown")}
${balanceRow("path", "the price path, shown")}
| a take-profit typed to the end of the frame that paints the odds (20 pairs, 20 orders, with a drift) (ms) | ${quartiles(oddsFrames)[1].toFixed(1)} | ${quartiles(oddsFrames)[0].toFixed(1)}–${quartiles(oddsFrames)[2].toFixed(1)} | one frame, 16 |

The floor is the same file with every script removed and the banner written into the report area. The page's time is
the later of its first contentful paint and its mark that the report area holds the banner (which the page's HTML
carries, written into it when the page is built, so its first script marks it). A frame's
figure is the handler's time plus its frame's work, from the frame's timestamp to a task posted after its rendering,
without the wait for the frame.
\`DadavuZiri.html\` is ${html.length.toLocaleString("en-US")} bytes, ${gzipped.toLocaleString("en-US")} gzipped (goal: 250 KB).`);
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
