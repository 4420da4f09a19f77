// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The odds, a view of the ladder: its table, its words and Export CSV while
// it is shown against dadavuziri-cli --odds given the same texts, balance,
// path fields and odds fields; its refusals in its fields' words.

import { test, type Page } from "@playwright/test";
import { readFileSync } from "node:fs";
import { calculate, expect, fillNumber, openPage, runCli, type Texts } from "./support";

// The odds in dadavuziri-cli's report: the heading, the table's cells
// (each column right-aligned under its title) and the lines after it.
function cliOdds(lines: string[]): { heading: string; cells: string[][]; after: string[] } {
  const start = lines.findIndex((l) => l.startsWith("odds, if price walks"));
  const header = lines[start + 1];
  let end = start + 2;
  while (end < lines.length && lines[end].startsWith(" ")) end++;
  const rights = Array.from(header.matchAll(/\S+(?: \S+)*/g), (m) => (m.index ?? 0) + m[0].length);
  const cellsOf = (line: string) => rights.map((right, i) => line.slice(i === 0 ? 0 : rights[i - 1], right).trim());
  return { heading: lines[start], cells: lines.slice(start + 1, end).map(cellsOf), after: lines.slice(end) };
}

async function oddsTable(page: Page): Promise<string[][]> {
  return page
    .locator("#odds-table tr")
    .evaluateAll((rows) =>
      rows.map((row) => Array.from(row.querySelectorAll("th, td"), (cell) => cell.textContent ?? "")),
    );
}

interface OddsCase {
  texts: Texts;
  balance: string;
  path: { "stop-out"?: string; spread?: string; commission?: string };
  odds: {
    "take-profit": string;
    kind: "pips" | "money";
    volatility?: string;
    drift?: string;
    "swap-long"?: string;
    "swap-short"?: string;
  };
}

const cases: OddsCase[] = [
  { texts: {}, balance: "2755.20", path: {}, odds: { "take-profit": "10", kind: "pips", volatility: "60" } },
  {
    texts: { numpairs: "2", maxorders: "12", booster: "1.4" },
    balance: "20000",
    path: { spread: "1.2", commission: "7" },
    odds: {
      "take-profit": "25",
      kind: "money",
      volatility: "80",
      drift: "-4.5",
      "swap-long": "-1.25",
      "swap-short": "0.4",
    },
  },
  {
    texts: { startlot: "0.1", booster: "2", pipstarter: "20", maxorders: "4", accountleverage: "100" },
    balance: "900",
    path: { "stop-out": "80" },
    odds: { "take-profit": "5.5", kind: "pips", volatility: "45", drift: "12" },
  },
];

for (const locale of ["en-US", "de-DE"]) {
  test.describe(`in ${locale}`, () => {
    test.use({ locale });

    test("the odds' table, words and CSV are dadavuziri-cli's", async ({ page }) => {
      await openPage(page);
      for (const c of cases) {
        await calculate(page, c.texts);
        await fillNumber(page, "#balance", c.balance);
        await page.click("#tab-path");
        await fillNumber(page, "#stop-out", c.path["stop-out"] ?? "50");
        await fillNumber(page, "#spread", c.path.spread ?? "0");
        await fillNumber(page, "#commission", c.path.commission ?? "0");
        await page.click("#tab-odds");
        await page.selectOption("#take-profit-kind", c.odds.kind);
        await fillNumber(page, "#take-profit", c.odds["take-profit"]);
        await fillNumber(page, "#volatility", c.odds.volatility ?? "");
        await fillNumber(page, "#drift", c.odds.drift ?? "");
        await fillNumber(page, "#swap-long", c.odds["swap-long"] ?? "");
        await fillNumber(page, "#swap-short", c.odds["swap-short"] ?? "");
        const options = [
          "--odds",
          "--balance",
          c.balance,
          "--stop-out",
          c.path["stop-out"] ?? "50",
          "--spread",
          c.path.spread ?? "0",
          "--commission",
          c.path.commission ?? "0",
          c.odds.kind === "pips" ? "--take-profit" : "--take-profit-money",
          c.odds["take-profit"],
        ];
        for (const name of ["volatility", "drift", "swap-long", "swap-short"] as const) {
          const value = c.odds[name];
          if (value !== undefined) options.push(`--${name}`, value);
        }
        const cli = runCli(c.texts, locale, options);
        expect(cli.status).toBe(0);
        const expected = cliOdds(cli.lines);
        expect(await oddsTable(page)).toEqual(expected.cells);
        const words = (await page.locator("#odds-words").innerText()).split("\n");
        expect(words).toEqual([
          expected.heading,
          ...expected.after,
          "The stop-out level, spread, commission, orders a level and side are the Price path tab's.",
        ]);
        const [file] = await Promise.all([page.waitForEvent("download"), page.click("#export-csv")]);
        expect(file.suggestedFilename()).toBe("DadavuZiri-odds.csv");
        const csv = runCli(c.texts, locale, [...options, "--format", "csv"]);
        expect(readFileSync(await file.path(), "utf8")).toBe(csv.lines.join("\n") + "\n");
      }
    });
  });
}

test("the odds say what they need, and refused fields in their own words", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  await page.click("#tab-odds");
  await expect(page.locator("#odds-words")).toHaveText("Type a balance above: the odds are those of its stop-out.");
  await page.fill("#balance", "2755.20");
  await expect(page.locator("#odds-words")).toContainText("stopped out: 0.3310% of baskets, about 1 in 302.1");
  await page.fill("#take-profit", "0");
  await expect(page.locator("#odds-words")).toHaveText(
    "take-profit: '0' is not a number of pips above 0 and at most 1000",
  );
  expect(await page.locator("#odds-table tr").count()).toBe(0);
  await expect(page.locator("#odds-chart")).toBeHidden();
  await page.fill("#take-profit", "10");
  await page.fill("#swap-short", "1");
  await expect(page.locator("#odds-words")).toHaveText(
    "swap short needs a volatility: the swap is paid by the day, and the days need it",
  );
  await page.fill("#swap-short", "");
  await page.click("#tab-path");
  await page.fill("#stop-out", "");
  await page.click("#tab-odds");
  await expect(page.locator("#odds-words")).toHaveText(
    "Give a stop-out level on the Price path tab: the odds are those of its stop-out.",
  );
});

// The chart's legend names its bars as the window does, the stop-out with
// the share the words give it; its bars follow the table.
test("the odds' chart draws the steps and the stop-out beside the table", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  await page.fill("#balance", "2755.20");
  await page.click("#tab-odds");
  await expect(page.locator("#odds-chart canvas")).toBeVisible();
  const labels = await page.locator("#odds-chart .u-legend .u-label").allInnerTexts();
  expect(labels).toEqual(["order", "take-profit", "stop-out 0.3310%"]);
  await expect(page.locator("#odds-words")).toContainText("stopped out: 0.3310% of baskets");
  // Pointing at the first bar reads its share as the table writes it.
  await page.locator("#odds-chart").scrollIntoViewIfNeeded();
  const box = await page.locator("#odds-chart .u-over").boundingBox();
  expect(box).not.toBeNull();
  const rows = (await page.locator("#odds-table tr").count()) - 1;
  expect(rows).toBeGreaterThan(1);
  if (box) await page.mouse.move(box.x + box.width / (2 * (rows + 1)), box.y + box.height / 2);
  const first = await page.locator("#odds-table tr").nth(1).innerText();
  const value = await page.locator("#odds-chart .u-legend .u-series").nth(1).locator(".u-value").innerText();
  expect(value).not.toBe("");
  expect(first).toContain(value);
});

test("the survival map by odds is dadavuziri-cli's", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  await page.fill("#balance", "2755.20");
  await page.click("#tab-odds");
  await page.fill("#volatility", "60");
  await page.click("#tab-survival");
  await page.selectOption("#survival-colour", "odds");
  const options = [
    "--balance",
    "2755.20",
    "--survival",
    "--odds",
    "--stop-out",
    "50",
    "--spread",
    "0",
    "--commission",
    "0",
    "--take-profit",
    "10",
    "--volatility",
    "60",
  ];
  const cli = runCli({}, "en-US", options);
  const best = cli.lines.find((l) => l.startsWith("by the odds, the fewest stop-outs of those ")) ?? "";
  expect(best).not.toBe("");
  await expect(page.locator("#survival-words")).toContainText(`Best ${best}`);
  await expect(page.locator("#survival-scale-odds")).toContainText("stop-outs per basket: 1 in ");
  const [file] = await Promise.all([page.waitForEvent("download"), page.click("#export-csv")]);
  const csv = runCli({}, "en-US", [...options, "--format", "csv"]);
  expect(readFileSync(await file.path(), "utf8")).toBe(csv.lines.join("\n") + "\n");
  // The map says what the colouring assumes.
  await expect(page.locator("#survival-words")).toContainText(
    "coloured by the odds of a 10-pip take-profit (beyond the break-even) against the broker's 50% stop-out",
  );
  // With a refused odds' field the map says why and is coloured by the pips.
  await page.click("#tab-odds");
  await page.fill("#volatility", "x");
  await page.click("#tab-survival");
  await expect(page.locator("#survival-colour-why")).toContainText("The Odds tab's fields first: volatility");
  await expect(page.locator("#survival-scale-pips")).toBeVisible();
});
