// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Settings kept in the browser and shared by a link, the page's layout on
// a wide screen and a phone, its help and its print rules, and the price
// path's chart and stop-out mark.

import { test, type Page } from "@playwright/test";
import { calculate, expect, notes, openPage, pageUrl, runCli, type CliPath } from "./support";

test.use({ locale: "en-US" });

async function noSidewaysScroll(page: Page): Promise<number> {
  return page.evaluate(() => document.documentElement.scrollWidth);
}

test("settings are kept across a reload, and Reset puts the defaults back and keeps nothing", async ({ page }) => {
  await openPage(page);
  await calculate(page, { booster: "1.3" });
  await page.fill("#balance", "10000");
  await page.click("#tab-path");
  await page.fill("#spread", "1.5");
  await page.selectOption("#level-orders", "1");
  await page.click("#instrument");
  await page.fill("#pip-value", "1");
  await page.fill("#lot-margin", "1000");
  await page.click("#instrument-ok");
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  await expect(page.locator("#booster")).toHaveValue("1.3");
  await expect(page.locator("#balance")).toHaveValue("10000");
  await expect(page.locator("#spread")).toHaveValue("1.5");
  await expect(page.locator("#level-orders")).toHaveValue("1");
  await expect(page.locator("#instrument-shown")).toHaveText(
    "broker's figures, USD account: pip value $1.00, lot margin $1,000.00",
  );
  // Opened with kept settings, the page still waits for Calculate.
  expect(await notes(page)).toHaveLength(5);

  await page.click("#reset");
  for (const [id, value] of [
    ["booster", "1.7"],
    ["balance", ""],
    ["spread", "0"],
    ["level-orders", "2"],
  ])
    await expect(page.locator(`#${id}`), id).toHaveValue(value);
  await expect(page.locator("#instrument-shown")).toHaveText(
    "no instrument: the account type's own pip value and margin",
  );
  expect(await page.evaluate(() => window.localStorage.getItem("dadavuziri.settings"))).toBeNull();
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  await expect(page.locator("#booster")).toHaveValue("1.7");
});

test("a shared link carries every setting, and opening it fills the fields and runs", async ({ page, context }) => {
  await openPage(page);
  await calculate(page, { numpairs: "3", booster: "1.4" });
  await page.fill("#balance", "25000");
  await page.click("#tab-path");
  await page.fill("#stop-out", "80");
  await page.click("#share");
  const link = page.url();
  expect(link).toContain("#v=1&");
  expect(link).toContain("booster=1.4");
  await expect(page.locator("#settings-status")).toContainText("link to these settings");

  // In a browser that has kept nothing: the fields from the link, and the run done.
  const other = await context.browser()?.newContext({ locale: "en-US" });
  const fresh = await other?.newPage();
  if (!fresh) throw new Error("no second page");
  await fresh.goto(link);
  await fresh.waitForSelector("html[data-ready]");
  await expect(fresh.locator("#booster")).toHaveValue("1.4");
  await expect(fresh.locator("#stop-out")).toHaveValue("80");
  const cli = runCli({ numpairs: "3", booster: "1.4" }, "en-US", ["--balance", "25000", "--stop-out", "80"]);
  await expect(fresh.locator("#notes")).toHaveValue(cli.lines.slice(0, -5).join("\n")); // the report, then a blank line and the answers
  await expect(fresh.locator("#answers")).toHaveText(cli.lines.slice(-4).join("\n"));
  await other?.close();
});

test("a link opens on its tab and leaves the address: a reload keeps what was typed since, a new link applies", async ({
  page,
}) => {
  await openPage(page);
  await calculate(page, { booster: "1.4" });
  await page.fill("#balance", "25000");
  await page.click("#tab-odds");
  await page.click("#share");
  const link = page.url();
  expect(link).toContain("tab=odds");
  expect(link).toContain("locale=en-US");
  expect(link).toContain("currency=USD");
  await page.fill("#booster", "1.5"); // an edit after the copy
  await expect(page.locator("#settings-status")).toHaveText("");
  expect(page.url()).not.toContain("#");
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  await expect(page.locator("#booster")).toHaveValue("1.5");

  await page.goto("about:blank");
  await page.goto(link);
  await page.waitForSelector("html[data-ready]");
  await expect(page.locator("#booster")).toHaveValue("1.4");
  await expect(page.locator("#tab-odds")).toHaveAttribute("aria-selected", "true");
  await expect.poll(() => page.url()).not.toContain("#");
  await page.fill("#booster", "1.6");
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  await expect(page.locator("#booster")).toHaveValue("1.6");

  // Another link typed into the address of the open page.
  await page.evaluate(() => (window.location.hash = "#v=1&booster=1.2&tab=path"));
  await expect(page.locator("#booster")).toHaveValue("1.2");
  await expect(page.locator("#tab-path")).toHaveAttribute("aria-selected", "true");
  expect((await notes(page)).some((line) => line.startsWith("total equity required"))).toBe(true);
});

test("a link's text is taken as typed: cut at the field's limit, and refused in the field's own words", async ({
  page,
}) => {
  await page.goto(`${pageUrl}#v=1&booster=1.75555&maxorders=25&level-orders=7`);
  await page.waitForSelector("html[data-ready]");
  await expect(page.locator("#booster")).toHaveValue("1.755"); // 5 characters, as typing stops
  await expect(page.locator("#level-orders")).toHaveValue("2"); // not one of its choices
  expect((await notes(page)).at(-1)).toBe("max orders is out of range");
  await expect(page.locator("#maxorders")).toHaveAttribute("aria-invalid", "true");
  await page.goto("about:blank");
  await page.goto(`${pageUrl}#v=9&booster=1.2`);
  await page.waitForSelector("html[data-ready]");
  await expect(page.locator("#settings-status")).toHaveText(
    "This link's settings are of version 9, which this page does not know.",
  );
  await expect(page.locator("#booster")).toHaveValue("1.7");
});

test("at 1280 pixels the form and the report sit side by side, and the table and report show whole", async ({
  page,
}) => {
  await page.setViewportSize({ width: 1280, height: 900 });
  await openPage(page);
  await calculate(page, { numpairs: "3", maxorders: "20", accountleverage: "100" });
  const form = await page.locator(".inputs").boundingBox();
  const report = await page.locator("#notes").boundingBox();
  expect(report?.x ?? 0).toBeGreaterThan((form?.x ?? 0) + (form?.width ?? 0) - 1);
  const sizes = await page.evaluate(() => {
    const notes = document.getElementById("notes") as HTMLTextAreaElement;
    const scroll = document.querySelector("#ladder .table-scroll") as HTMLElement;
    return {
      notes: [notes.scrollHeight, notes.clientHeight, notes.scrollWidth, notes.clientWidth],
      table: [scroll.scrollWidth, scroll.clientWidth],
    };
  });
  expect(sizes.notes[0]).toBeLessThanOrEqual(sizes.notes[1] + 1);
  expect(sizes.notes[2]).toBeLessThanOrEqual(sizes.notes[3] + 1);
  expect(sizes.table[0]).toBeLessThanOrEqual(sizes.table[1] + 1);
  await expect(page.locator("#notes")).toHaveAttribute("readonly", "");
});

test("at 360 pixels no view needs a sideways scroll", async ({ page }) => {
  await page.setViewportSize({ width: 360, height: 740 });
  await openPage(page);
  await calculate(page, { numpairs: "20", maxorders: "20" });
  await page.fill("#balance", "100000000");
  for (const tab of ["#tab-chart", "#tab-survival", "#tab-path", "#tab-odds"]) {
    await page.click(tab);
    expect(await noSidewaysScroll(page), tab).toBeLessThanOrEqual(360);
  }
  await page.locator("#help summary").click();
  expect(await noSidewaysScroll(page)).toBeLessThanOrEqual(360);
});

test("the help says what the settings mean, and the page never speaks of a desktop", async ({ page }) => {
  await openPage(page);
  await page.locator("#help summary").click();
  const help = await page.locator("#help").innerText();
  for (const word of [
    "booster",
    "pipstarter",
    "max orders",
    "500 means 1:500",
    "safety net",
    "negative pips",
    "price path",
    "leaves your browser",
    "GNU General Public License",
  ])
    expect(help, word).toContain(word);
  await calculate(page, {});
  await page.click("#instrument");
  expect((await page.locator("body").innerText()).toLowerCase()).not.toContain("desktop");
});

test("print shows the inputs, the report, the ladder and the path, and no button", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  await page.fill("#balance", "3000");
  await page.emulateMedia({ media: "print" });
  for (const id of ["#notes", "#ladder-table", "#path-table", "#booster"])
    await expect(page.locator(id), id).toBeVisible();
  for (const id of ["#calculate", "#share", "#tab-path", "#export-csv"])
    await expect(page.locator(id), id).toBeHidden();
});

test("the price path's chart and the stop-out's mark follow the core", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  await page.click("#tab-path");
  await expect(page.locator("#path-chart")).toBeHidden(); // no balance, no chart
  await page.fill("#balance", "3000");
  await page.fill("#stop-out", "100");
  await expect(page.locator("#path-chart canvas")).toHaveCount(1);
  const legend = await page.locator("#path-chart .u-legend").innerText();
  for (const series of ["equity", "margin level", "an order opens", "balance", "stop-out level"])
    expect(legend, series).toContain(series);
  // Pointing at order 3's open reads its pips, equity and margin level as the table writes them.
  const over = page.locator("#path-chart .u-over");
  await over.scrollIntoViewIfNeeded();
  const box = await over.boundingBox();
  const values = page.locator("#path-chart .u-legend .u-value");
  let read: string[] = [];
  for (let x = 1; box && x < box.width && read[0] !== "42.0"; x += 1) {
    await page.mouse.move(box.x + x, box.y + box.height / 2);
    read = await values.allInnerTexts();
  }
  const third = await page.locator("#path-table tbody tr").nth(2).locator("td").allInnerTexts();
  expect(read.slice(0, 3)).toEqual(["42.0", "$2,983.20", third[5]]);
  expect(read[4]).toBe("$3,000.00"); // the balance
  const cli = JSON.parse(
    runCli({}, "en-US", ["--balance", "3000", "--path", "--stop-out", "100", "--format", "json"]).lines.join("\n"),
  ) as CliPath;
  const open = cli.path.orders.filter((o) => o.status === "open").length;
  await expect(page.locator("#path-table tbody tr[data-stop-out-after]")).toHaveCount(1);
  expect(
    await page
      .locator("#path-table tbody tr")
      .nth(open - 1)
      .getAttribute("data-stop-out-after"),
  ).toBe("true");
  await expect(page.locator("#path-table caption")).toHaveText(
    `stop-out at ${cli.path.stop_out.pips.toFixed(1)} pips, margin level 100%, with ${open} orders open`,
  );
});

// A typed balance redraws the chart in place, its readouts the new path's;
// an axis counted in another unit builds it anew.
test("the price path's chart takes a new balance in place", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  await page.click("#tab-path");
  await page.fill("#balance", "3000");
  const canvas = await page.locator("#path-chart canvas").elementHandle();
  const values = page.locator("#path-chart .u-legend .u-value");
  await expect(values.nth(4)).toHaveText("$3,000.00");
  await page.fill("#balance", "3500");
  await expect(values.nth(4)).toHaveText("$3,500.00");
  expect(await canvas?.evaluate((c) => c.isConnected)).toBe(true);
  // Counted in millions, the money axis is titled anew.
  await page.fill("#balance", "3500000");
  await expect(values.nth(4)).toHaveText("$3,500,000.00");
  expect(await canvas?.evaluate((c) => c.isConnected)).toBe(false);
});

// On a phone the views' tables are cards that need no sideways scroll, and
// the path's stop-out rule stands where the stop-out falls among the orders:
// USDJPY sold from 150 with 700 stops out at 180.6 pips, after the orders
// refused at 147 and 168.
test("at 360 pixels the path's and the odds' tables fit, the stop-out rule where it falls", async ({ page }) => {
  await page.setViewportSize({ width: 360, height: 740 });
  await openPage(page);
  await page.click("#instrument");
  await page.fill("#pair", "USDJPY");
  await page.fill("#account-currency", "USD");
  await page.fill("#price", "150");
  await page.click("#instrument-ok");
  await calculate(page, {});
  await page.fill("#balance", "700");
  await page.click("#tab-path");
  await page.fill("#stop-out", "30");
  await page.selectOption("#side", "sell");
  const rows = page.locator("#path-table tbody tr");
  await expect(rows).toHaveCount(9);
  await expect(rows.nth(6)).not.toHaveAttribute("data-stop-out-after");
  await expect(rows.nth(8)).toHaveAttribute("data-stop-out-after", "true");
  await page.fill("#balance", "100");
  await expect(rows.nth(4)).toHaveAttribute("data-stop-out-after", "true");
  for (const [tab, table] of [
    ["#tab-path", "#path-table"],
    ["#tab-odds", "#odds-table"],
  ]) {
    await page.click(tab);
    const widths = await page
      .locator(table)
      .evaluate((t) => ({ scroll: t.parentElement?.scrollWidth ?? 0, shown: t.parentElement?.clientWidth ?? 0 }));
    expect(widths.scroll, table).toBeLessThanOrEqual(widths.shown);
    // Each figure stands beside its column's title.
    await expect(page.locator(`${table} tbody td`).first()).toHaveAttribute("data-title", "order");
  }
  // The dialog's price field shows its whole placeholder.
  await page.click("#instrument");
  const [text, room] = await page.locator("#price").evaluate((e) => {
    const input = e as HTMLInputElement;
    const style = getComputedStyle(input);
    const context = document.createElement("canvas").getContext("2d");
    if (context === null) return [0, 0];
    context.font = `${style.fontSize} ${style.fontFamily}`;
    const padding = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    return [context.measureText(input.placeholder).width, input.clientWidth - padding];
  });
  expect(text).toBeLessThanOrEqual(room);
});

// The page's own fields are marked when refused, as the form's are, with
// the core's reason in their label; the mark goes once the text reads.
test("a refused field of the views is marked with its reason, and a pasted balance reads", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  await page.fill("#balance", "abc");
  await expect(page.locator("#balance")).toHaveAttribute("aria-invalid", "true");
  await expect(page.locator('label[for="balance"] .refusal')).toHaveText("balance is not a valid number");
  // Copied from the report, with its currency symbol.
  await page.fill("#balance", "$2,755.20");
  await expect(page.locator("#balance")).not.toHaveAttribute("aria-invalid");
  await expect(page.locator("#answers")).toContainText("balance $2,755.20 covers this ladder");
  await page.click("#tab-path");
  await page.fill("#spread", "x");
  await expect(page.locator("#spread")).toHaveAttribute("aria-invalid", "true");
  await expect(page.locator('label[for="spread"] .refusal')).not.toHaveText("");
  await page.fill("#spread", "1");
  await expect(page.locator("#spread")).not.toHaveAttribute("aria-invalid");
  await expect(page.locator('label[for="spread"] .refusal')).toHaveCount(0);
  await page.click("#tab-odds");
  await page.fill("#volatility", "fast");
  await expect(page.locator("#volatility")).toHaveAttribute("aria-invalid", "true");
});

// The Yes/No hint follows the text as it is typed, completion included;
// after Reset the instrument dialog holds no instrument to take again.
test("the Yes/No hint follows typing, and Reset empties the instrument dialog", async ({ page }) => {
  await openPage(page);
  const hint = page.locator("#fileoutput-hint");
  await page.locator("#fileoutput").fill("");
  await page.locator("#fileoutput").pressSequentially("y");
  await expect(page.locator("#fileoutput")).toHaveValue("yes");
  await expect(hint).toBeVisible();
  await expect(hint).not.toHaveText("");
  await page.locator("#fileoutput").fill("");
  await page.locator("#fileoutput").pressSequentially("Y");
  await expect(page.locator("#fileoutput")).toHaveValue("Yes");
  await expect(hint).toBeHidden();

  await page.click("#instrument");
  await page.fill("#pair", "EURUSD");
  await page.fill("#account-currency", "USD");
  await page.fill("#price", "1.1");
  await page.click("#instrument-ok");
  await page.click("#reset");
  await page.click("#instrument");
  for (const id of ["#pair", "#account-currency", "#price"]) await expect(page.locator(id), id).toHaveValue("");
  await page.keyboard.press("Escape");
  await expect(page.locator("#instrument-shown")).toHaveText(
    "no instrument: the account type's own pip value and margin",
  );
});

// On paper each view printed is headed by its tab's title, and the ladder
// runs on from the first page rather than leaving it two-thirds blank.
test("on paper each view has its title and the ladder starts on the first page", async ({ page }) => {
  await openPage(page);
  await calculate(page, { numpairs: "3" });
  await page.fill("#balance", "2755.20");
  await page.click("#tab-odds");
  await page.emulateMedia({ media: "print" });
  const heading = (id: string) =>
    page.locator(id).evaluate((e) => getComputedStyle(e, "::before").content.replace(/^"|"$/g, ""));
  expect(await heading("#path")).toBe("Price path");
  expect(await heading("#odds")).toBe("Odds");
  const breaks = await page
    .locator("#ladder")
    .evaluate((e) => [getComputedStyle(e).breakInside, getComputedStyle(e).breakBefore]);
  expect(breaks).toEqual(["auto", "auto"]);
});

// A link carries the money format it was copied in.
test("a link opens in the money format it was copied in", async ({ page }) => {
  await openPage(page);
  await page.goto(`${pageUrl}#v=1&booster=1.4&locale=de-DE&currency=EUR`);
  await page.waitForSelector("html[data-ready]");
  await expect(page.locator("#money-shown")).toContainText("de-DE, EUR");
  expect((await notes(page)).some((line) => /^total equity required .*€$/.test(line))).toBe(true);
});
