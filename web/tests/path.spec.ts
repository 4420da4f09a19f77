// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The price path, a view of the ladder: its table, its words and Export CSV
// while it is shown against dadavuziri-cli --path given the same texts,
// balance and costs.

import { test, type Page } from "@playwright/test";
import { readFileSync } from "node:fs";
import { calculate, expect, fillNumber, openPage, runCli, type CliPath, type Texts } from "./support";

// What dadavuziri-cli --path prints after the report: the line of what it
// assumes, the table's cells, and the lines after the table.
// The path in dadavuziri-cli's report: its heading, the table's cells (each
// column right-aligned under its title, so an empty cell is read as one) and
// the lines after it.
function cliPath(lines: string[]): { heading: string; cells: string[][]; after: string[] } {
  const start = lines.findIndex((l) => l.startsWith("price path, if price runs"));
  const header = lines[start + 1];
  let end = start + 2;
  while (end < lines.length && lines[end].startsWith(" ")) end++;
  const rights = Array.from(header.matchAll(/\S+(?: \S+)*/g), (m) => (m.index ?? 0) + m[0].length);
  const cellsOf = (line: string) => rights.map((right, i) => line.slice(i === 0 ? 0 : rights[i - 1], right).trim());
  return {
    heading: lines[start],
    cells: lines.slice(start + 1, end).map(cellsOf),
    after: lines.slice(end),
  };
}

async function pathTable(page: Page): Promise<string[][]> {
  return page
    .locator("#path-table tr")
    .evaluateAll((rows) =>
      rows.map((row) => Array.from(row.querySelectorAll("th, td"), (cell) => cell.textContent ?? "")),
    );
}

interface PathCase {
  texts: Texts;
  balance: string;
  fields: {
    "stop-out"?: string;
    spread?: string;
    commission?: string;
    "commission-per"?: string;
    "level-orders"?: string;
  };
}

const cases: PathCase[] = [
  { texts: {}, balance: "2755.20", fields: {} },
  {
    texts: { numpairs: "3", maxorders: "12" },
    balance: "",
    fields: { spread: "1.5", commission: "7", "level-orders": "1" },
  },
  {
    texts: { startlot: "0.1", booster: "2", pipstarter: "20", maxorders: "3", accountleverage: "100" },
    balance: "350",
    fields: { "stop-out": "100", "level-orders": "1" },
  },
  { texts: { booster: "1.3", maxorders: "20" }, balance: "100000", fields: { "stop-out": "30", spread: "0.005" } },
  // Free margin refuses order 9; the commission is charged per side.
  { texts: {}, balance: "1500", fields: { commission: "3", "commission-per": "side" } },
];

for (const locale of ["en-US", "de-DE"]) {
  test.describe(`in ${locale}`, () => {
    test.use({ locale });

    test("the path's table, words and CSV are dadavuziri-cli's", async ({ page }) => {
      await openPage(page);
      for (const c of cases) {
        await calculate(page, c.texts);
        await page.click("#tab-path");
        await fillNumber(page, "#balance", c.balance);
        await fillNumber(page, "#stop-out", c.fields["stop-out"] ?? "50");
        await fillNumber(page, "#spread", c.fields.spread ?? "0");
        await fillNumber(page, "#commission", c.fields.commission ?? "0");
        await page.selectOption("#level-orders", c.fields["level-orders"] ?? "2");
        await page.selectOption("#commission-per", c.fields["commission-per"] ?? "round-turn");
        const options = [
          "--path",
          "--level-orders",
          c.fields["level-orders"] ?? "2",
          "--spread",
          c.fields.spread ?? "0",
          "--commission",
          c.fields.commission ?? "0",
          "--commission-per",
          c.fields["commission-per"] ?? "round-turn",
        ];
        if (c.balance !== "") options.push("--balance", c.balance, "--stop-out", c.fields["stop-out"] ?? "50");
        const cli = runCli(c.texts, locale, options);
        expect(cli.status).toBe(0);
        const expected = cliPath(cli.lines);
        expect(await pathTable(page)).toEqual(expected.cells);
        // The pips' columns name their unit beneath the title, which stays the CLI's.
        const units = await page
          .locator("#path-table th")
          .evaluateAll((cells) =>
            cells.map((cell) =>
              getComputedStyle(cell, "::after").content === "none" ? "" : (cell as HTMLElement).dataset.unit,
            ),
          );
        const inPips = new Set(["opens at", "break-even", "retrace"]);
        expect(units).toEqual(expected.cells[0].map((title) => (inPips.has(title) ? "pips" : "")));
        // Each row carries its order's status, as the JSON gives it.
        const json = JSON.parse(runCli(c.texts, locale, [...options, "--format", "json"]).lines.join("\n")) as CliPath;
        const statuses = await page
          .locator("#path-table tbody tr")
          .evaluateAll((rows) => rows.map((row) => (row as HTMLElement).dataset.status));
        expect(statuses).toEqual(json.path.orders.map((o) => o.status));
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

// The ladder's shape: each kind of step and lot, set in the Ladder group,
// against the same shape given to dadavuziri-cli; a list's entries between
// semicolons where the decimal sign is a comma.
interface ShapeCase {
  step: [kind: string, value: string, option: string[]];
  lot: [kind: string, value: string, option: string[]];
  maxLot?: string;
}

const shapes: ShapeCase[] = [
  { step: ["multiplier", "1.25", ["--step-multiplier", "1.25"]], lot: ["sum", "", ["--lot-sum"]], maxLot: "1" },
  { step: ["add", "-1.5", ["--step-add", "-1.5"]], lot: ["every", "3", ["--booster-every", "3"]] },
  { step: ["list", "20;30.5;45", ["--steps", "20,30.5,45"]], lot: ["add", "0.02", ["--lot-add", "0.02"]] },
  { step: ["report", "", []], lot: ["list", "0.1;0.25", ["--lots", "0.1,0.25"]], maxLot: "0.2" },
];

for (const locale of ["en-US", "de-DE"]) {
  test.describe(`in ${locale}`, () => {
    test.use({ locale });
    test(`a shaped ladder's table, words and CSV are dadavuziri-cli's`, async ({ page }) => {
      const local = (text: string) => (locale === "de-DE" ? text.replaceAll(".", ",") : text);
      await openPage(page);
      await calculate(page, {});
      await page.click("#tab-path");
      await fillNumber(page, "#balance", "2755.20");
      for (const c of shapes) {
        await page.selectOption("#step-kind", c.step[0]);
        await page.fill("#step-value", local(c.step[1]));
        await page.selectOption("#lot-kind", c.lot[0]);
        await page.fill("#lot-value", local(c.lot[1]));
        await page.fill("#max-lot", local(c.maxLot ?? ""));
        const options = ["--path", "--balance", "2755.20", "--stop-out", "50", ...c.step[2], ...c.lot[2]];
        if (c.maxLot) options.push("--max-lot", c.maxLot);
        const cli = runCli({}, locale, options);
        expect(cli.status).toBe(0);
        const expected = cliPath(cli.lines);
        expect(await pathTable(page)).toEqual(expected.cells);
        const words = (await page.locator("#path-words").innerText()).split("\n");
        expect(words).toContain(expected.heading);
        const [file] = await Promise.all([page.waitForEvent("download"), page.click("#export-csv")]);
        const csv = runCli({}, locale, [...options, "--format", "csv"]);
        expect(readFileSync(await file.path(), "utf8")).toBe(csv.lines.join("\n") + "\n");
      }
      // A step that would shrink below 1 pip: the path says why and shows no table.
      await page.selectOption("#step-kind", "add");
      await page.fill("#step-value", "-3");
      await expect(page.locator("#path-words")).toContainText(
        "the step of order 9 would be 0 pips: a step is at least 1 pip",
      );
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

test("the Ladder group is kept across a reload and carried by a shared link", async ({ page, context }) => {
  await openPage(page);
  await calculate(page, {});
  await page.fill("#balance", "2755.20");
  await page.click("#tab-path");
  await page.selectOption("#step-kind", "list");
  await page.fill("#step-value", "20;30");
  await page.selectOption("#lot-kind", "sum");
  await page.fill("#max-lot", "0.5");
  const heading = "steps of 20, 30 pips, the last repeated, lots the sum of the two before, at most 0.50";
  await expect(page.locator("#path-words")).toContainText(heading);
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  await expect(page.locator("#step-kind")).toHaveValue("list");
  await expect(page.locator("#step-value")).toHaveValue("20;30");
  await expect(page.locator("#lot-kind")).toHaveValue("sum");
  await expect(page.locator("#max-lot")).toHaveValue("0.5");
  await page.click("#share");
  const link = page.url();
  const other = await context.browser()?.newContext({ locale: "en-US" });
  const fresh = await other?.newPage();
  if (!fresh) throw new Error("no second page");
  await fresh.goto(link);
  await fresh.waitForSelector("html[data-ready]");
  await fresh.click("#tab-path");
  await expect(fresh.locator("#path-words")).toContainText(heading);
  await other?.close();
});
