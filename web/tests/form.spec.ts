// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's form as the window's: focus, tab order, length limits, Yes/No
// completion, the keys that press a button, Cancel, a phone's width, the
// money format control, no network at all, and no accessibility violation.

import AxeBuilder from "@axe-core/playwright";
import { test } from "@playwright/test";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { banner, calculate, controls, defaults, expect, limits, notes, openPage, pagePath, pageUrl } from "./support";

test.use({ locale: "en-US" });

test("focus starts on fileoutput and Tab follows the window's order", async ({ page }) => {
  await openPage(page);
  const focused = (): Promise<string> => page.evaluate(() => document.activeElement?.id ?? "");
  expect(await focused()).toBe("fileoutput");
  const order: string[] = [];
  for (let i = 0; i < 11; ++i) {
    await page.keyboard.press("Tab");
    order.push(await focused());
  }
  expect(order).toEqual([
    "cancel",
    "standardlot",
    "numpairs",
    "startlot",
    "booster",
    "pipstarter",
    "maxorders",
    "accountleverage",
    "safetynet",
    "calculate",
    "notes",
  ]);
  await page.keyboard.press("Shift+Tab");
  expect(await focused()).toBe("calculate");
});

test("typing stops at each field's limit; the Yes/No choices take any length", async ({ page }) => {
  await openPage(page);
  for (const [id, limit] of Object.entries({ ...limits, fileoutput: 40, standardlot: 40 })) {
    await page.fill(`#${id}`, "");
    await page.focus(`#${id}`);
    await page.keyboard.type("9".repeat(40));
    expect((await page.inputValue(`#${id}`)).length, id).toBe(limit);
  }
});

test("a lower-case y completes to 'yes', which writes no file", async ({ page }) => {
  await openPage(page);
  const downloads: string[] = [];
  page.on("download", (d) => downloads.push(d.suggestedFilename()));
  // The text is selected when the page opens, as in the window.
  await page.keyboard.type("y");
  expect(await page.inputValue("#fileoutput")).toBe("yes");
  expect(
    await page.evaluate(() => {
      const input = document.getElementById("fileoutput") as HTMLInputElement;
      return input.value.slice(input.selectionStart ?? 0, input.selectionEnd ?? 0);
    }),
  ).toBe("es");
  // Typing on over the selection: "ye" then "yes" as typed; an N gives "No".
  await page.keyboard.type("es");
  expect(await page.inputValue("#fileoutput")).toBe("yes");
  await page.fill("#standardlot", "");
  await page.focus("#standardlot");
  await page.keyboard.type("n");
  expect(await page.inputValue("#standardlot")).toBe("no");
  await page.click("#calculate");
  const lines = await notes(page);
  expect(lines).toContain("margin required $67.20"); // "no" is not "Yes": a 10K account
  expect(lines.filter((l) => l.includes("DadavuZiri.txt"))).toEqual([]);
  await page.waitForTimeout(300);
  expect(downloads).toEqual([]);
});

test("Enter presses the focused button, and in a field runs Calculate as a web form does", async ({ page }) => {
  await openPage(page);
  await page.fill("#maxorders", "3");
  await page.focus("#maxorders");
  await page.keyboard.press("Enter");
  expect((await notes(page)).at(-1)).toBe("total equity required $98.40");
  await page.fill("#maxorders", "9");
  await page.focus("#calculate");
  await page.keyboard.press("Enter");
  expect((await notes(page)).at(-1)).toBe("total equity required $2,755.20");
  await page.fill("#numpairs", "x");
  await page.focus("#calculate");
  await page.keyboard.press("Space");
  expect((await notes(page)).at(-1)).toBe("number of currency pairs is not a valid number");
});

test("Cancel starts the form afresh: defaults and the banner", async ({ page }) => {
  await openPage(page);
  await calculate(page, { numpairs: "3", booster: "1.2", fileoutput: "yes" });
  await page.click("#cancel");
  for (const id of controls) expect(await page.inputValue(`#${id}`), id).toBe(defaults[id]);
  expect(await notes(page)).toEqual(banner);
  expect(await page.evaluate(() => document.activeElement?.id)).toBe("fileoutput");
});

test("at 360 pixels wide the form needs no horizontal scrolling", async ({ page }) => {
  await page.setViewportSize({ width: 360, height: 740 });
  await openPage(page);
  await calculate(page, {
    numpairs: "20",
    startlot: "100",
    booster: "2",
    maxorders: "20",
    accountleverage: "1",
    safetynet: "1000",
  });
  expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(360);
  for (const id of [...controls, "calculate", "cancel", "notes"]) {
    const box = await page.locator(`#${id}`).boundingBox();
    expect(box, id).not.toBeNull();
    expect((box?.x ?? 0) + (box?.width ?? 0), id).toBeLessThanOrEqual(360);
  }
});

test("the money format follows a chosen currency and locale, and is remembered", async ({ page }) => {
  await openPage(page);
  await expect(page.locator("#money-shown")).toHaveText("en-US, USD: $1,234.56");
  await page.click("#money summary");
  await page.selectOption("#currency", "EUR");
  await expect(page.locator("#money-shown")).toHaveText("en-US, EUR: €1,234.56");
  expect((await calculate(page, {})).at(-1)).toBe("total equity required €2,755.20");
  await page.fill("#locale", "de-DE");
  await page.press("#locale", "Enter");
  await expect(page.locator("#money-shown")).toHaveText("de-DE, EUR: 1.234,56 €");
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  await expect(page.locator("#money-shown")).toHaveText("de-DE, EUR: 1.234,56 €");
  expect((await calculate(page, {})).at(-1)).toBe("total equity required 2.755,20 €");
  await page.click("#money summary");
  await page.click("#money-reset");
  await expect(page.locator("#money-shown")).toHaveText("en-US, USD: $1,234.56");
});

test("no request leaves the page while it loads and runs", async ({ page }) => {
  const requests: string[] = [];
  page.on("request", (r) => requests.push(r.url()));
  await openPage(page);
  await calculate(page, { numpairs: "3" });
  // The ladder's views, each shown, and an instrument taken.
  await page.fill("#balance", "10000");
  for (const tab of ["#tab-survival", "#tab-path", "#tab-chart"]) await page.click(tab);
  await page.click("#instrument");
  await page.fill("#pair", "EURUSD");
  await page.fill("#price", "1.08");
  await page.click("#instrument-ok");
  await page.fill("#fileoutput", "Yes");
  await Promise.all([page.waitForEvent("download"), page.click("#calculate")]);
  // The page itself, the download's blob and the inline icon are no network.
  const elsewhere = requests.filter((url) => url !== pageUrl && !url.startsWith("blob:") && !url.startsWith("data:"));
  expect(elsewhere).toEqual([]);
  const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', "content");
  expect(policy).toContain("default-src 'none'");
});

// The form and the banner paint with the page's first frame, before any
// of its scripts has run: the HTML holds them as the core opens them.
test("the form and the banner are in the page before any script runs", async ({ browser }) => {
  const still = await browser.newContext({ javaScriptEnabled: false });
  const page = await still.newPage();
  await page.goto(pageUrl);
  expect(await notes(page)).toEqual(banner);
  for (const control of controls) await expect(page.locator(`#${control}`)).toHaveValue(defaults[control]);
  for (const [control, limit] of Object.entries(limits))
    await expect(page.locator(`#${control}`)).toHaveAttribute("maxlength", String(limit));
  await expect(page.locator('label[for="numpairs"]')).toHaveText("number of currency pairsn(1-20)");
  await still.close();
});

test("served by a plain static server it works the same", async ({ page }) => {
  const html = readFileSync(pagePath);
  const served: string[] = [];
  const server = createServer((request, response) => {
    served.push(request.url ?? "");
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" }).end(html);
  });
  await new Promise<void>((listening) => server.listen(0, "127.0.0.1", listening));
  try {
    const { port } = server.address() as AddressInfo;
    await page.goto(`http://127.0.0.1:${port}/DadavuZiri.html`);
    await expect(page.locator("#notes")).toHaveValue(banner.join("\n"));
    expect((await calculate(page, { numpairs: "3" })).at(-1)).toBe("total equity required $8,265.60");
    expect(served).toEqual(["/DadavuZiri.html"]); // not even a favicon
  } finally {
    server.close();
  }
});

test("axe-core finds no violation before and after a run", async ({ page }) => {
  await openPage(page);
  expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
  await calculate(page, { maxorders: "x" });
  await calculate(page, { numpairs: "3" });
  await page.click("#money summary");
  expect((await new AxeBuilder({ page }).analyze()).violations).toEqual([]);
});

// Cancel starts the form afresh, and its Undo (or Ctrl+Z) brings back the
// nine fields and the instrument as they were, until a field changes.
test("Cancel can be undone until a field changes", async ({ page }) => {
  await openPage(page);
  await page.fill("#booster", "1.3");
  await page.fill("#numpairs", "4");
  await page.click("#instrument");
  await page.fill("#pip-value", "1");
  await page.fill("#lot-margin", "1000");
  await page.click("#instrument-ok");
  await page.click("#cancel");
  await expect(page.locator("#booster")).toHaveValue("1.7");
  await expect(page.locator("#cancel-undo")).toBeVisible();
  await page.click("#undo-cancel");
  await expect(page.locator("#booster")).toHaveValue("1.3");
  await expect(page.locator("#numpairs")).toHaveValue("4");
  await expect(page.locator("#instrument-shown")).toContainText("pip value $1.00");
  await expect(page.locator("#cancel-undo")).toBeHidden();

  await page.click("#cancel");
  await page.keyboard.press("Control+z");
  await expect(page.locator("#booster")).toHaveValue("1.3");
  await page.click("#cancel");
  await page.fill("#pipstarter", "30"); // a change: the undo is withdrawn
  await expect(page.locator("#cancel-undo")).toBeHidden();
  await page.keyboard.press("Control+z");
  await expect(page.locator("#booster")).toHaveValue("1.7");
});
