// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The price path, a view of the ladder: its table, its words and Export CSV
// while it is shown against dadavuziri-cli --path given the same texts,
// balance and costs.

import { test, type Page } from "@playwright/test";
import { readFileSync } from "node:fs";
import { calculate, expect, openPage, runCli, type Texts } from "./support";

// What dadavuziri-cli --path prints after the report: the line of what it
// assumes, the table's cells, and the lines after the table.
function cliPath(lines: string[]): { heading: string; cells: string[][]; after: string[] } {
  const start = lines.findIndex((l) => l.startsWith("price path, if price runs"));
  const end = lines.findIndex((l, i) => i > start && l.startsWith("break-even"));
  return {
    heading: lines[start],
    cells: lines.slice(start + 1, end).map((l) => l.trim().split(/ {2,}/)),
    after: lines.slice(end),
  };
}

async function pathTable(page: Page): Promise<string[][]> {
  return page.locator("#path-table tr").evaluateAll((rows) =>
    rows.map((row) => Array.from(row.querySelectorAll("th, td"), (cell) => cell.textContent ?? "")),
  );
}

interface PathCase {
  texts: Texts;
  balance: string;
  fields: { "stop-out"?: string; spread?: string; commission?: string; "level-orders"?: string };
}

const cases: PathCase[] = [
  { texts: {}, balance: "2755.20", fields: {} },
  { texts: { numpairs: "3", maxorders: "12" }, balance: "", fields: { spread: "1.5", commission: "7", "level-orders": "1" } },
  { texts: { startlot: "0.1", booster: "2", pipstarter: "20", maxorders: "3", accountleverage: "100" }, balance: "350",
    fields: { "stop-out": "100", "level-orders": "1" } },
  { texts: { booster: "1.3", maxorders: "20" }, balance: "100000", fields: { "stop-out": "30", spread: "0.005" } },
];

for (const locale of ["en-US", "de-DE"]) {
  test.describe(`in ${locale}`, () => {
    test.use({ locale });

    test("the path's table, words and CSV are dadavuziri-cli's", async ({ page }) => {
      await openPage(page);
      for (const c of cases) {
        await calculate(page, c.texts);
        await page.click("#tab-path");
        await page.fill("#balance", c.balance);
        await page.fill("#stop-out", c.fields["stop-out"] ?? "50");
        await page.fill("#spread", c.fields.spread ?? "0");
        await page.fill("#commission", c.fields.commission ?? "0");
        await page.selectOption("#level-orders", c.fields["level-orders"] ?? "2");
        const options = ["--path", "--level-orders", c.fields["level-orders"] ?? "2",
          "--spread", c.fields.spread ?? "0", "--commission", c.fields.commission ?? "0"];
        if (c.balance !== "") options.push("--balance", c.balance, "--stop-out", c.fields["stop-out"] ?? "50");
        const cli = runCli(c.texts, locale, options);
        expect(cli.status).toBe(0);
        const expected = cliPath(cli.lines);
        expect(await pathTable(page)).toEqual(expected.cells);
        const words = (await page.locator("#path-words").innerText()).split("\n");
        expect(words.slice(0, 1 + expected.after.length)).toEqual([expected.heading, ...expected.after]);
        const [file] = await Promise.all([page.waitForEvent("download"), page.click("#export-csv")]);
        expect(file.suggestedFilename()).toBe("DadavuZiri-path.csv");
        const csv = runCli(c.texts, locale, [...options, "--format", "csv"]);
        expect(readFileSync(await file.path(), "utf8")).toBe(csv.lines.join("\n") + "\n");
      }
    });
  });
}

test("a refused field says why and leaves no table", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  await page.click("#tab-path");
  await page.fill("#spread", "abc");
  await expect(page.locator("#path-words")).toHaveText("spread: 'abc' is not a number of pips from 0 to 100");
  expect(await page.locator("#path-table tr").count()).toBe(0);
  // With no path, Export CSV gives the ladder, as in the window.
  const [file] = await Promise.all([page.waitForEvent("download"), page.click("#export-csv")]);
  expect(file.suggestedFilename()).toBe("DadavuZiri-ladder.csv");
  await page.fill("#spread", "0");
  expect(await page.locator("#path-table tbody tr").count()).toBe(9);
  await expect(page.locator("#path-words")).toContainText("Type a balance above");
});
