// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What keeps the page from misleading: the note beneath a Yes/No text that
// reads as No, the refused field marked, Cancel clearing the views, a
// change of instrument or money said to wait for the next Calculate,
// numbers in the browser's language, and a decimal keyboard on a phone.

import { test } from "@playwright/test";
import { calculate, expect, openPage, runCli } from "./support";

test.use({ locale: "en-US" });

const readsAsNo = "reads as No: only Yes, with a capital Y, counts";

test("a Yes/No text other than Yes or No says it reads as No", async ({ page }) => {
  await openPage(page);
  const cases: [string, string, string][] = [
    ["fileoutput", "yes", readsAsNo],
    ["fileoutput", "No", ""],
    ["standardlot", "YES", readsAsNo],
    ["standardlot", "", readsAsNo],
    ["standardlot", "Yes", ""],
  ];
  for (const [id, text, note] of cases) {
    await page.fill(`#${id}`, text);
    const hint = page.locator(`#${id}-hint`);
    if (note === "") await expect(hint).toBeHidden();
    else await expect(hint).toHaveText(note);
  }
  // Both notes shown, the buttons still below the last field.
  await page.fill("#fileoutput", "y");
  await page.fill("#standardlot", "no");
  const safetynet = await page.locator("#safetynet").boundingBox();
  const calculate = await page.locator("#calculate").boundingBox();
  expect(calculate?.y ?? 0).toBeGreaterThan((safetynet?.y ?? 0) + (safetynet?.height ?? 0) - 1);
});

test("a refused run marks its field and gives it the focus; the next run clears the mark", async ({ page }) => {
  await openPage(page);
  await calculate(page, { booster: "2.5" });
  const booster = page.locator("#booster");
  await expect(booster).toBeFocused();
  await expect(booster).toHaveAttribute("aria-invalid", "true");
  await expect(page.locator("[aria-invalid]")).toHaveCount(1);
  await page.fill("#booster", "1.7");
  await page.keyboard.press("Enter"); // in a field: Calculate
  await expect(page.locator("#notes")).toHaveValue(/total equity required \$2,755\.20$/);
  await expect(page.locator("[aria-invalid]")).toHaveCount(0);
});

test("Cancel clears the views with the report", async ({ page }) => {
  await openPage(page);
  await calculate(page, { numpairs: "3" });
  await page.fill("#balance", "10000");
  await expect(page.locator("#ladder")).toBeVisible();
  await page.click("#cancel");
  await expect(page.locator("#ladder")).toBeHidden();
  await expect(page.locator("#ladder-table tr")).toHaveCount(0);
  await expect(page.locator("#ladder-chart canvas")).toHaveCount(0);
  // The next run shows only its own ladder.
  await calculate(page, {});
  await expect(page.locator("#ladder-table tbody tr")).toHaveCount(9);
});

test("a changed instrument or money format is said to apply from the next Calculate", async ({ page }) => {
  await openPage(page);
  const notices = page.locator(".change-notice");
  await page.click("#instrument");
  await page.fill("#pip-value", "1");
  await page.fill("#lot-margin", "1000");
  await page.click("#instrument-ok");
  await expect(notices.first()).toBeHidden(); // no run yet: nothing to say
  const report = await calculate(page, {});
  await page.click("#instrument");
  await page.click("#no-instrument");
  await expect(notices).toHaveCount(2);
  for (const notice of await notices.all()) await expect(notice).toBeVisible();
  // The report keeps its lines until then.
  expect(await page.inputValue("#notes")).toBe(report.join("\n"));
  await calculate(page, {});
  for (const notice of await notices.all()) await expect(notice).toBeHidden();
  await page.locator("#money summary").click();
  await page.selectOption("#currency", "EUR");
  await expect(notices.first()).toBeVisible();
});

test("decimal fields of the page's own ask a phone for a decimal keyboard", async ({ page }) => {
  await openPage(page);
  for (const id of [
    "balance",
    "stop-out",
    "spread",
    "commission",
    "take-profit",
    "volatility",
    "price",
    "rate",
    "pip-value",
    "lot-margin",
  ])
    await expect(page.locator(`#${id}`), id).toHaveAttribute("inputmode", "decimal");
});

test.describe("in de-DE", () => {
  test.use({ locale: "de-DE" });

  test("the balance takes German decimals and grouping, and says how it read them", async ({ page }) => {
    await openPage(page);
    await calculate(page, {});
    const answers = page.locator("#answers");
    const cases: [string, string, string, boolean][] = [
      ["2.755,20", "2755.20", "balance \u201C2.755,20\u201D read as 2755,20\n", true],
      ["2755,20", "2755.20", "", true],
      ["2755,19", "2755.19", "", false],
      ["10.000", "10000", "balance \u201C10.000\u201D read as 10000\n", true],
    ];
    for (const [typed, plain, words, covers] of cases) {
      await page.fill("#balance", typed);
      const cli = runCli({}, "de-DE", ["--balance", plain]);
      expect(cli.status).toBe(0);
      await expect(answers).toHaveText(words + cli.lines.slice(-4).join("\n"));
      expect(cli.lines.at(-4)?.includes("does not cover"), typed).toBe(!covers);
    }
    // Points that neither group by three nor are one decimal point: the balance's own refusal.
    await page.fill("#balance", "1.000.5");
    await expect(answers).toHaveText("balance is not a valid number");
  });
});
