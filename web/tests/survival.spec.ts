// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The survival map, a view of the ladder: its best settings and CSV against
// dadavuziri-cli --survival for the same balance, a cell chosen by keys and
// the run "Use these settings" makes of it, and its legend.

import AxeBuilder from "@axe-core/playwright";
import { test } from "@playwright/test";
import { readFileSync } from "node:fs";
import { asCliPrints, calculate, expect, notes, openPage, runCli, settled } from "./support";

// The best settings dadavuziri-cli --survival names: the line after the
// balance's four answers and a blank one.
function cliBest(lines: string[]): string {
  const answers = lines.findIndex((l) => l.startsWith("largest starting lot it covers"));
  return lines[answers + 3];
}

for (const locale of ["en-US", "de-DE"]) {
  test.describe(`in ${locale}`, () => {
    test.use({ locale });

    test("the best settings and the map's CSV are dadavuziri-cli's", async ({ page }) => {
      await openPage(page);
      await calculate(page, { numpairs: "2" });
      await expect(page.locator("#survival")).toBeHidden(); // the chart is shown first
      await page.click("#tab-survival");
      await expect(page.locator("#survival-map")).toBeHidden(); // no balance, no map
      await expect(page.locator("#survival-none")).toBeVisible();
      for (const balance of ["10000", "2500.5", "123456789"]) {
        await page.fill("#balance", balance);
        const cli = runCli({ numpairs: "2" }, locale, ["--balance", balance, "--survival"]);
        await expect(page.locator("#survival-words")).toContainText(`Best: ${cliBest(cli.lines)}\nThis run, `);
        const [file] = await Promise.all([page.waitForEvent("download"), page.click("#export-csv")]);
        expect(file.suggestedFilename()).toBe("DadavuZiri-survival.csv");
        const csv = runCli({ numpairs: "2" }, locale, ["--balance", balance, "--survival", "--format", "csv"]);
        expect(readFileSync(await file.path(), "utf8")).toBe(csv.lines.join("\n") + "\n");
      }
    });
  });
}

test("a cell chosen by keys runs with its booster and pipstarter", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  await page.fill("#balance", "10000");
  // To the map's tab and on into the map, by keys.
  await page.focus("#tab-chart");
  await page.keyboard.press("ArrowRight");
  await expect(page.locator("#tab-survival")).toBeFocused();
  await expect(page.locator("#survival")).toBeVisible();
  await page.keyboard.press("Tab");
  await expect(page.locator("#survival-map")).toBeFocused();
  // From the best cell (booster 1.70, the run's lots, at pipstarter 200): eleven boosters left, ten pipstarters up.
  await expect(page.locator("#survival-words")).toContainText("Best: booster 1.70 and pipstarter 200: ");
  for (let i = 0; i < 11; ++i) await page.keyboard.press("ArrowLeft");
  for (let i = 0; i < 10; ++i) await page.keyboard.press("ArrowUp");
  await expect(page.locator("#survival-words")).toContainText(
    "\nSelected: booster 1.15 and pipstarter 100: the broker's 50% stop-out comes at ",
  );
  // Pointed at, a cell's tip gives its figures a line each, as the window's does.
  const box = await page.locator("#survival-map").boundingBox();
  if (box === null) throw new Error("no map");
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await expect
    .poll(() => page.locator("#survival-map").getAttribute("title"))
    .toMatch(
      /^booster \d\.\d\d, pipstarter \d+\n(the broker's 50% stop-out (comes at [\d.]+ pips, with \d+( of \d+)? orders? open|never comes: .+)|not even the first order opens)\ntotal lots in play: [\d.]+ \(this run: 3\.36\)\nby the report's measure it covers .+$/s,
    );
  await page.keyboard.press("Home");
  // The best, then the run's own settings.
  expect((await page.locator("#survival-words").innerText()).split("\n")).toHaveLength(2);
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Enter");
  await settled(page);
  expect(await page.inputValue("#booster")).toBe("1.75");
  expect(await page.inputValue("#pipstarter")).toBe("200");
  // Max orders stay the run's: every cell's path on the map has them.
  expect(await page.inputValue("#maxorders")).toBe("9");
  const cli = runCli({ booster: "1.75", pipstarter: "200" }, "en-US");
  expect(asCliPrints(await notes(page))).toEqual(cli.lines);
  // The map's stop-out for that cell is the price path's of the run it made.
  const map = runCli({}, "en-US", ["--balance", "10000", "--survival", "--format", "csv"]);
  const pips = (map.lines.find((l) => l.startsWith("1.75,200,")) ?? "").split(",")[6];
  const path = runCli({ booster: "1.75", pipstarter: "200" }, "en-US", [
    "--path",
    "--balance",
    "10000",
    "--stop-out",
    "50",
    "--format",
    "json",
  ]);
  const pathJson = JSON.parse(path.lines.join("\n")) as { path: { stop_out: { pips: number } } };
  expect(pathJson.path.stop_out.pips).toBe(Number(pips));
  // The button does the same with the cell now selected.
  await page.focus("#survival-map");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowLeft");
  await page.click("#use-settings");
  await settled(page);
  expect(await page.inputValue("#booster")).toBe("1.70");
  expect(await page.inputValue("#pipstarter")).toBe("200"); // the last row: down stays there
});

test("a cell whose path opens no order offers no run", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  await page.click("#tab-survival");
  await page.fill("#balance", "3");
  const map = runCli({}, "en-US", ["--balance", "3", "--survival", "--format", "csv"]);
  const thin = map.lines.slice(1).findIndex((l) => l.split(",")[6] === "");
  expect(thin).toBeGreaterThanOrEqual(0);
  // Cells run booster by booster, 20 pipstarters each; the keys reach it from the top left.
  await page.focus("#survival-map");
  for (let i = 0; i < 25; ++i) await page.keyboard.press("ArrowLeft");
  for (let i = 0; i < 25; ++i) await page.keyboard.press("ArrowUp");
  for (let i = 0; i < Math.floor(thin / 20); ++i) await page.keyboard.press("ArrowRight");
  for (let i = 0; i < thin % 20; ++i) await page.keyboard.press("ArrowDown");
  await expect(page.locator("#use-settings")).toBeDisabled();
  const before = await page.inputValue("#booster");
  await page.keyboard.press("Enter");
  expect(await page.inputValue("#booster")).toBe(before);
});

test("the legend has no scale when no cell carries an order", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  await page.click("#tab-survival");
  await page.fill("#balance", "1");
  await expect(page.locator("#survival-scale")).toBeHidden();
  await expect(page.locator("#survival-words")).toHaveText(/^Best: /);
  await page.fill("#balance", "10000");
  await expect(page.locator("#survival-scale")).toBeVisible();
  // The furthest stop-out: booster 1.00 at pipstarter 200, 6,345.6 pips.
  await expect(page.locator("#survival-scale")).toHaveText("pips to the broker's stop-out: 0 to 6,346");
  expect((await new AxeBuilder({ page }).include("#survival").analyze()).violations).toEqual([]);
});

// Leaving the map for another tab once it has run a cell hides its canvas:
// every view must come back whole, in any order, with no page error.
test("every tab survives the map's run and the switches after it", async ({ page }) => {
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await openPage(page);
  await calculate(page, { pipstarter: "20" });
  await page.fill("#balance", "3000");
  await page.click("#tab-survival");
  await page.click("#use-settings");
  await settled(page);
  for (const tab of ["path", "survival", "odds", "chart", "survival", "chart", "path", "odds", "survival"]) {
    await page.click(`#tab-${tab}`);
    await expect(page.locator(`#${tab === "chart" ? "chart-panel" : tab}`)).toBeVisible();
  }
  await page.focus("#survival-map");
  await page.keyboard.press("Enter");
  await settled(page);
  await page.click("#tab-path");
  await expect(page.locator("#page-fault")).toBeHidden();
  expect(errors).toEqual([]);
});
