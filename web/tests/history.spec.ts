// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The history, a view of the ladder: a price file read in the browser and
// replayed with the path's and the odds' fields. Its words, baskets and
// Export CSV against dadavuziri-cli --history over the same file, as the
// fields change (without the file read again), and a refused file in the
// command line's words.

import { test, type Page } from "@playwright/test";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { calculate, expect, fillNumber, openPage, runCli } from "./support";

const here = dirname(fileURLToPath(import.meta.url));
const usdchf = join(here, "..", "..", "tests", "history", "usdchf-30min-1996-04-08.csv");

async function historyTable(page: Page): Promise<string[][]> {
  return page
    .locator("#history-table tr")
    .evaluateAll((rows) =>
      rows.map((row) => Array.from(row.querySelectorAll("th, td"), (cell) => cell.textContent ?? "")),
    );
}

// The command line's history: the lines after its heading, split into the
// summary and the baskets' table (cells under right-aligned titles).
function cliHistory(lines: string[], titleTexts: string[]): { words: string[]; cells: string[][] } {
  const start = lines.findIndex((l) => l.startsWith("History of "));
  const titles = lines.findIndex((l, i) => i > start && /^\s*basket\s+opened/.test(l));
  const header = lines[titles];
  // Each title ends its column; a title may hold spaces.
  let from = 0;
  const rights = titleTexts.map((title) => {
    from = header.indexOf(title, from) + title.length;
    return from;
  });
  const cellsOf = (line: string) => rights.map((right, i) => line.slice(i === 0 ? 0 : rights[i - 1], right).trim());
  return { words: lines.slice(start, titles - 1), cells: lines.slice(titles).map(cellsOf) };
}

async function openFile(page: Page, file: string): Promise<void> {
  await page.setInputFiles("#history-file", file);
  await expect(page.locator("#history-reading")).toBeHidden();
}

for (const locale of ["en-US", "de-DE"]) {
  test.describe(`in ${locale}`, () => {
    test.use({ locale });

    test("the history's words, baskets and CSV are dadavuziri-cli's as the fields change", async ({ page }) => {
      await openPage(page);
      const texts = { maxorders: "8", pipstarter: "40" };
      await calculate(page, texts);
      await fillNumber(page, "#balance", "2755.20");
      await page.click("#tab-history");
      await expect(page.locator("#history-summary")).toContainText("Open a price file");
      await openFile(page, usdchf);
      const cases = [
        { takeProfit: "10", spread: "0", swapLong: "" },
        { takeProfit: "25", spread: "1.5", swapLong: "-3.5" },
      ];
      for (const c of cases) {
        await page.click("#tab-path");
        await fillNumber(page, "#spread", c.spread);
        await page.click("#tab-odds");
        await fillNumber(page, "#take-profit", c.takeProfit);
        await fillNumber(page, "#swap-long", c.swapLong);
        await page.click("#tab-history");
        const options = ["--balance", "2755.20", "--stop-out", "50", "--spread", c.spread];
        options.push("--take-profit", c.takeProfit, "--history", usdchf);
        if (c.swapLong !== "") options.push("--swap-long", c.swapLong);
        const cli = runCli(texts, locale, options);
        expect(cli.status).toBe(0);
        const shown = await historyTable(page);
        const expected = cliHistory(cli.lines, shown[0] ?? []);
        const words = (await page.locator("#history-summary").innerText()).split("\n");
        // The command line names the file as given; the page by its name.
        expect(words).toEqual(expected.words.map((l) => l.replace(usdchf, basename(usdchf))));
        expect(shown).toEqual(expected.cells);
        await expect(page.locator("#history-chart canvas")).toBeVisible();
        await expect(page.locator("#history-bars canvas")).toBeVisible();
        const [file] = await Promise.all([page.waitForEvent("download"), page.click("#export-csv")]);
        expect(file.suggestedFilename()).toBe("DadavuZiri-history.csv");
        const csv = runCli(texts, locale, [...options, "--format", "csv"]);
        expect(readFileSync(await file.path(), "utf8")).toBe(csv.lines.join("\n") + "\n");
      }
    });
  });
}

test("a refused file says its line and why, and the view says what it needs", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  await page.click("#tab-history");
  await expect(page.locator("#history-summary")).toContainText("Open a price file");
  await openFile(page, usdchf);
  await expect(page.locator("#history-summary")).toHaveText("Type a balance above: the replay starts from it.");
  await page.fill("#balance", "2755.20");
  await expect(page.locator("#history-summary")).toContainText("History of usdchf-30min-1996-04-08.csv");
  const dir = mkdtempSync(join(tmpdir(), "dz-history-"));
  const bad = join(dir, "bad.csv");
  writeFileSync(bad, "time,price\n2001-03-02 10:00,1.1\n2001-03-02 10:30,abc\n");
  await openFile(page, bad);
  const cli = runCli({}, "en-US", [
    "--balance",
    "2755.20",
    "--stop-out",
    "50",
    "--take-profit",
    "10",
    "--history",
    bad,
  ]);
  expect(cli.status).toBe(65);
  await expect(page.locator("#history-summary")).toHaveText("bad.csv: line 3: 'abc' is not a price");
  expect(await page.locator("#history-table tr").count()).toBe(0);
  await expect(page.locator("#history-chart")).toBeHidden();
  await openFile(page, usdchf);
  await page.click("#tab-odds");
  await page.fill("#take-profit", "");
  await page.click("#tab-history");
  await expect(page.locator("#history-summary")).toHaveText(
    "Give a take-profit on the Odds tab: each basket closes there.",
  );
});

// A file of more rows than the page keeps: replayed as it is read, and
// read again, once, when a field it follows changes.
test("a file too long to keep is read again for a changed take-profit", async ({ page }) => {
  const dir = mkdtempSync(join(tmpdir(), "dz-history-"));
  const long = join(dir, "long.csv");
  const lines = ["time,price"];
  const start = Date.UTC(2001, 0, 1);
  for (let i = 0; i < 700000; ++i) {
    const at = new Date(start + i * 60000).toISOString();
    // A 20-pip zigzag drifting up a pip every cycle: baskets close throughout.
    const pips = (i % 40 < 20 ? i % 40 : 40 - (i % 40)) + Math.floor(i / 40);
    lines.push(`${at.slice(0, 10)} ${at.slice(11, 16)},${(1.1 + pips * 0.0001).toFixed(4)}`);
  }
  writeFileSync(long, lines.join("\n") + "\n");
  await openPage(page);
  await calculate(page, {});
  await page.fill("#balance", "2755.20");
  await page.click("#tab-history");
  await openFile(page, long);
  const options = ["--balance", "2755.20", "--stop-out", "50", "--history", long];
  for (const takeProfit of ["10", "5"]) {
    if (takeProfit !== "10") {
      await page.click("#tab-odds");
      await page.fill("#take-profit", takeProfit);
      await page.click("#tab-history");
      await expect(page.locator("#history-reading")).toBeHidden();
    }
    const cli = runCli({}, "en-US", [...options, "--take-profit", takeProfit]);
    const heading = cli.lines.findIndex((l) => l.startsWith("History of "));
    await expect(page.locator("#history-summary")).toContainText(cli.lines[heading + 1]);
    await expect(page.locator("#history-table-words")).toContainText("Export CSV writes them all");
  }
});
