// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The ladder view below the report: its table, its CSV and the balance's
// answers against dadavuziri-cli given the same texts and money format, the
// report saved as text, and the view at a phone's width.

import AxeBuilder from "@axe-core/playwright";
import { test, type Page } from "@playwright/test";
import { readFileSync } from "node:fs";
import { calculate, expect, fillNumber, notes, openPage, runCli, type Texts } from "./support";

// The cells of the table dadavuziri-cli --ladder prints after the report:
// columns right-aligned, two blanks or more between them.
function cliTable(lines: string[]): string[][] {
  const start = lines.findIndex((l) => l.trimStart().startsWith("level  "));
  return lines
    .slice(start)
    .filter((l) => l.trim() !== "")
    .map((l) => l.trim().split(/ {2,}/));
}

async function pageTable(page: Page): Promise<string[][]> {
  return page
    .locator("#ladder-table tr")
    .evaluateAll((rows) =>
      rows.map((row) => Array.from(row.querySelectorAll("th, td"), (cell) => cell.textContent ?? "")),
    );
}

async function downloaded(page: Page, button: string): Promise<{ name: string; text: string }> {
  const [file] = await Promise.all([page.waitForEvent("download"), page.click(button)]);
  const path = await file.path();
  return { name: file.suggestedFilename(), text: readFileSync(path, "utf8") };
}

const runs: Texts[] = [
  {},
  { numpairs: "3", booster: "1.5" },
  { maxorders: "20", startlot: "0.5", accountleverage: "100" },
  { standardlot: "No", safetynet: "0", pipstarter: "200", maxorders: "14" },
  { numpairs: "20", startlot: "100", booster: "2", maxorders: "20", accountleverage: "1", safetynet: "1000" },
];

for (const locale of ["en-US", "de-DE"]) {
  test.describe(`in ${locale}`, () => {
    test.use({ locale });

    test("the ladder's table and CSV are dadavuziri-cli's for the same run", async ({ page }) => {
      await openPage(page);
      await expect(page.locator("#ladder")).toBeHidden(); // nothing to show before a run
      for (const texts of runs) {
        await calculate(page, texts);
        const table = runCli(texts, locale, ["--ladder"]);
        expect(table.status).toBe(0);
        expect(await pageTable(page)).toEqual(cliTable(table.lines));
        const csv = await downloaded(page, "#export-csv");
        expect(csv.name).toBe("DadavuZiri-ladder.csv");
        expect(csv.text).toBe(runCli(texts, locale, ["--format", "csv"]).lines.join("\n") + "\n");
      }
    });

    test("the balance's answers are dadavuziri-cli's", async ({ page }) => {
      await openPage(page);
      await calculate(page, { numpairs: "3" });
      await expect(page.locator("#answers")).toHaveText("Type a balance to see whether it covers this ladder.");
      for (const balance of ["10000", "8265.60", "8265.59", "12.5", "1000000000000000"]) {
        await fillNumber(page, "#balance", balance);
        const cli = runCli({ numpairs: "3" }, locale, ["--balance", balance]);
        const expected = cli.lines.slice(-4).join("\n");
        expect(await page.locator("#answers").innerText()).toBe(expected);
      }
      // A comma is the decimal separator in German, and in English groups only by three.
      if (locale === "en-US") {
        await page.fill("#balance", "12,5");
        await expect(page.locator("#answers")).toHaveText("balance is not a valid number");
      }
      await page.fill("#balance", "0");
      await expect(page.locator("#answers")).toHaveText("balance is out of range");
    });
  });
}

test("a refused run keeps the last completed ladder and says so", async ({ page }) => {
  await openPage(page);
  await calculate(page, { maxorders: "12" });
  await calculate(page, { maxorders: "x" });
  await expect(page.locator("#ladder-notice")).toHaveText(
    "The last run did not complete (max orders is not a valid number); this is the last completed run.",
  );
  expect(await page.locator("#ladder-table tbody tr").count()).toBe(12);
  await calculate(page, {});
  await expect(page.locator("#ladder-notice")).toBeHidden();
});

test("Save report downloads the report area's lines", async ({ page }) => {
  await openPage(page);
  await calculate(page, { numpairs: "2" });
  const report = await downloaded(page, "#save-report");
  expect(report.name).toBe("DadavuZiri-report.txt");
  expect(report.text).toBe((await notes(page)).join("\n") + "\n");
});

test.describe("on a phone", () => {
  test.use({ viewport: { width: 360, height: 740 }, locale: "de-DE" });

  test("the table scrolls inside itself and nothing needs a sideways scroll", async ({ page }) => {
    await openPage(page);
    await calculate(page, { numpairs: "20", maxorders: "20", startlot: "100" });
    await page.fill("#balance", "5000000");
    const widths = await page.evaluate(() => ({
      page: document.documentElement.scrollWidth,
      view: document.documentElement.clientWidth,
      chart: document.querySelector("#ladder-chart canvas")?.getBoundingClientRect().right ?? 0,
      scroller: document.querySelector(".table-scroll")?.scrollWidth ?? 0,
    }));
    expect(widths.page).toBeLessThanOrEqual(widths.view);
    expect(widths.chart).toBeLessThanOrEqual(widths.view);
    expect(widths.scroller).toBeGreaterThan(widths.view); // the table is wider, and scrolls
  });
});

test("axe-core finds no violation in the ladder view", async ({ page }) => {
  await openPage(page);
  await calculate(page, { numpairs: "3" });
  await page.fill("#balance", "10000");
  expect((await new AxeBuilder({ page }).include("#ladder").analyze()).violations).toEqual([]);
});

// The chart's all-pairs line stands exactly where the report has its
// all-pairs figures: not for one pair whose rounded total differs from the
// unrounded sum (the defaults at leverage 3), and for two pairs.
test("the chart and the table show the all-pairs total only for several pairs", async ({ page }) => {
  await openPage(page);
  const legend = () =>
    page.locator("#ladder-chart .u-legend .u-series th").evaluateAll((cells) => cells.map((c) => c.textContent ?? ""));
  const allPairsColumn = page.locator("#ladder-table th").last();
  await calculate(page, { accountleverage: "3" });
  await expect.poll(legend).toContain("total equity required, per pair");
  expect(await legend()).not.toContain("total equity required, all pairs");
  // As in the window: for one pair the all-pairs total is the per-pair one.
  await expect(allPairsColumn).toBeHidden();
  await expect(page.locator("#ladder-table tbody tr").first().locator("td").last()).toBeHidden();
  await calculate(page, { accountleverage: "3", numpairs: "2" });
  await expect.poll(legend).toContain("total equity required, all pairs");
  await expect(allPairsColumn).toBeVisible();
});

test("the tables' headers say what their columns are, in the window's words", async ({ page }) => {
  await openPage(page);
  await calculate(page, { numpairs: "3" });
  await fillNumber(page, "#balance", "10000");
  await page.click("#tab-path");
  const tips = async (table: string): Promise<[string, string][]> =>
    page
      .locator(`${table} thead th`)
      .evaluateAll((cells) => cells.map((c): [string, string] => [c.textContent ?? "", (c as HTMLElement).title]));
  const ladder = await tips("#ladder-table");
  expect(ladder.length).toBe(9);
  // Each column its own words, in the table's order.
  expect(new Set(ladder.map(([, tip]) => tip)).size).toBe(ladder.length);
  expect(ladder[8]).toEqual(["total equity all pairs", "The total equity required for every pair together"]);
  const path = await tips("#path-table");
  expect(path.length).toBeGreaterThan(3);
  for (const [title, tip] of path) expect(tip, title).not.toBe("");
});

// Beside the ladder, the account type its figures are for; a Yes/No text
// that read as No without being "No" is said there too.
test("the ladder names the account type, and a standard lot read as No", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  await expect(page.locator("#ladder-account")).toHaveText("figures of a standard account, 1.0 lot is 100K");
  await calculate(page, { standardlot: "yes" });
  await expect(page.locator("#ladder-account")).toHaveText(
    "figures of a nano account, 1.0 lot is 10K: the standard lot field's \u201Cyes\u201D reads as No: only Yes, with a capital Y, counts",
  );
});
