// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// "Instrument and account": the dialog driven by keys, its words as the
// texts are typed, and the runs that follow what it took against
// dadavuziri-cli given the same instrument in the same locale.

import AxeBuilder from "@axe-core/playwright";
import { test, type Page } from "@playwright/test";
import { asCliPrints, asTyped, calculate, expect, fillNumber, openPage, runCli, type Texts } from "./support";

// The instrument's fields by the command-line option each one is.
interface Instrument {
  pair?: string;
  "account-currency"?: string;
  price?: string;
  rate?: string; // "CHFJPY=171.8": the pair is chosen beside the price
  "pip-value"?: string;
  "lot-margin"?: string;
}

function options(i: Instrument): string[] {
  return Object.entries(i).flatMap(([option, text]: [string, string]) => [`--${option}`, text]);
}

// The dialog's number fields, typed in the browser's language.
const numeric = new Set(["price", "rate", "pip-value", "lot-margin"]);

// Types the instrument into the dialog by keys alone, from the page's
// button to OK. The fields come in the dialog's order; Tab skips the ones
// left empty.
async function typeInstrument(page: Page, i: Instrument): Promise<void> {
  await page.focus("#instrument");
  await page.keyboard.press("Enter");
  await expect(page.locator("#instrument-dialog")).toBeVisible();
  await expect(page.locator("#pair")).toBeFocused();
  const typeField = async (id: string, text: string | undefined): Promise<void> => {
    await expect(page.locator(`#${id}`)).toBeFocused();
    await page.keyboard.press("Control+A");
    await page.keyboard.press("Delete");
    if (text !== undefined) await page.keyboard.type(numeric.has(id) ? await asTyped(page, text) : text);
    await page.keyboard.press("Tab");
  };
  await typeField("pair", i.pair);
  await typeField("account-currency", i["account-currency"]);
  await typeField("price", i.price);
  if (i.rate !== undefined) {
    const [ratePair, price] = i.rate.split("=");
    await expect(page.locator("#rate-pair")).toBeFocused();
    // The second order of the pair is one key down.
    const offered = await page.locator("#rate-pair option").allTextContents();
    if (offered.indexOf(ratePair) === 1) await page.keyboard.press("ArrowDown");
    await expect(page.locator("#rate-pair")).toHaveValue(ratePair);
    await page.keyboard.press("Tab");
    await typeField("rate", price);
  }
  await typeField("pip-value", i["pip-value"]);
  await expect(page.locator("#lot-margin")).toBeFocused();
  if (i["lot-margin"] !== undefined) await page.keyboard.type(await asTyped(page, i["lot-margin"]));
  await page.keyboard.press("Enter"); // OK
  await expect(page.locator("#instrument-dialog")).toBeHidden();
  await expect(page.locator("#instrument")).toBeFocused();
}

async function setInstrument(page: Page, i: Instrument): Promise<void> {
  await page.click("#instrument");
  for (const id of ["pair", "account-currency", "price", "pip-value", "lot-margin"] as const)
    await page.fill(`#${id}`, numeric.has(id) ? await asTyped(page, i[id] ?? "") : (i[id] ?? ""));
  if (i.rate !== undefined) {
    const [ratePair, price] = i.rate.split("=");
    await page.selectOption("#rate-pair", ratePair);
    await fillNumber(page, "#rate", price);
  }
  await expect(page.locator("#instrument-ok")).toBeEnabled();
  await page.click("#instrument-ok");
  await expect(page.locator("#instrument-dialog")).toBeHidden();
}

async function tableCells(page: Page, id: string): Promise<string[][]> {
  return page
    .locator(`#${id} tr`)
    .evaluateAll((rows) =>
      rows.map((row) => Array.from(row.querySelectorAll("th, td"), (cell) => cell.textContent ?? "")),
    );
}

// The cells of the table dadavuziri-cli --ladder prints after the report.
function cliTable(lines: string[]): string[][] {
  const start = lines.findIndex((l) => l.trimStart().startsWith("level  "));
  return lines
    .slice(start)
    .filter((l) => l.trim() !== "")
    .map((l) => l.trim().split(/ {2,}/));
}

test.describe("in de-DE, where the browser's currency is the euro", () => {
  test.use({ locale: "de-DE" });

  test("keys alone set a cross in a Swiss franc account, and the runs are dadavuziri-cli's", async ({ page }) => {
    await openPage(page);
    const gbpjpy: Instrument = { pair: "GBPJPY", "account-currency": "CHF", price: "191.37", rate: "JPYCHF=0.00582" };
    await typeInstrument(page, gbpjpy);
    const texts: Texts = { numpairs: "2", maxorders: "12" };
    const cli = runCli(texts, "de-DE", [...options(gbpjpy), "--ladder"]);
    expect(cli.status).toBe(0);
    // Beside the button in one line; the report has it in two.
    const named = cli.lines.findIndex((l) => l.startsWith("GBPJPY 191,37"));
    expect(named).toBeGreaterThanOrEqual(0);
    await expect(page.locator("#instrument-shown")).toHaveText(`${cli.lines[named]} ${cli.lines[named + 1]}`);

    const report = await calculate(page, texts);
    expect(asCliPrints(report)).toEqual(cli.lines.slice(0, report.length));
    expect(await tableCells(page, "ladder-table")).toEqual(cliTable(cli.lines));

    // What a balance carries, and the path with the pair's prices on the sell side.
    await page.fill("#balance", "25000");
    await page.click("#tab-path");
    await expect(page.locator("#side")).toBeVisible();
    await page.selectOption("#side", "sell");
    const balance = runCli(texts, "de-DE", [
      ...options(gbpjpy),
      "--balance",
      "25000",
      "--path",
      "--side",
      "sell",
      "--stop-out",
      "50",
    ]);
    expect(balance.status).toBe(0);
    const answers = (await page.locator("#answers").innerText()).split("\n");
    for (const line of answers) expect(balance.lines).toContain(line);
    const words = (await page.locator("#path-words").innerText()).split("\n");
    // Every line is dadavuziri-cli's, but the note on how the path counts its
    // pips against the report's, which the views add.
    const note = words.findIndex((line) => line.startsWith("the report's negative pips"));
    expect(note).toBeGreaterThan(0);
    for (const line of words.filter((_, i) => i !== note)) expect(balance.lines).toContain(line);
    expect(words[0]).toContain("price path");

    // It holds for later runs, until "No instrument".
    expect(asCliPrints(await calculate(page, {}))).toEqual(runCli({}, "de-DE", options(gbpjpy)).lines);
    await page.click("#instrument");
    await page.click("#no-instrument");
    expect(asCliPrints(await calculate(page, {}))).toEqual(runCli({}, "de-DE").lines);
    await expect(page.locator("#side")).toBeHidden();
  });

  test("the words beneath the fields follow the texts, and OK waits", async ({ page }) => {
    await openPage(page);
    await page.click("#instrument");
    const words = page.locator("#instrument-words");
    const ok = page.locator("#instrument-ok");
    await expect(words).toHaveText(
      "No instrument: a pip of 1.0 lot is worth 10 and 1.0 lot ties up 100,000 at leverage 1, in the currency of this page's money format.",
    );
    await expect(page.locator("#account-currency")).toHaveAttribute("placeholder", "EUR");
    const steps: [string, string, string, boolean][] = [
      ["pair", "EURJPY", "pair EURJPY needs a price", false],
      ["price", "0", "price: '0' is not a price above 0", false],
      [
        "price",
        "163.45",
        "pip value of 1.0 lot: 6,12 €\nmargin of 1.0 lot at leverage 1: 100.000,00 €\n" +
          "(standard, 1.0 lot is 100K account)",
        true,
      ],
      ["account-currency", "USD", "EURJPY in a USD account needs the price of USDJPY or of JPYUSD", false],
      [
        "rate",
        "151.2",
        "pip value of 1.0 lot: 6,61 USD\nmargin of 1.0 lot at leverage 1: 108.101,85 USD\n" +
          "(standard, 1.0 lot is 100K account)\nconversion rate: 1 USD = 151,2 JPY",
        true,
      ],
      ["pip-value", "7", "pip value needs lot margin too", false],
      ["account-currency", "XYZ", "account currency: 'XYZ' is not a known ISO 4217 code", false],
    ];
    for (const [field, text, expected, usable] of steps) {
      await page.fill(`#${field}`, text);
      await expect(words).toHaveText(expected);
      await expect(ok).toBeEnabled({ enabled: usable });
    }
    await expect(page.locator("#rate")).toBeHidden(); // the broker's figures need no rate
  });

  test("Escape leaves what the runs trade as it was", async ({ page }) => {
    await openPage(page);
    await setInstrument(page, { pair: "EURUSD", price: "1.08" });
    await page.click("#instrument");
    await expect(page.locator("#pair")).toHaveValue("EURUSD");
    await page.fill("#pair", "GBPUSD");
    await page.keyboard.press("Escape");
    await expect(page.locator("#instrument-dialog")).toBeHidden();
    const report = await calculate(page, {});
    expect(asCliPrints(report)).toEqual(runCli({}, "de-DE", ["--pair", "EURUSD", "--price", "1.08"]).lines);
    // Cancel starts the window afresh, without an instrument.
    await page.click("#cancel");
    expect(asCliPrints(await calculate(page, {}))).toEqual(runCli({}, "de-DE").lines);
  });

  test("axe-core finds no violation in the open dialog", async ({ page }) => {
    await openPage(page);
    await page.keyboard.press("Control+I");
    await page.fill("#pair", "EURJPY");
    await page.fill("#account-currency", "GBP");
    await expect(page.locator("#rate")).toBeVisible();
    expect((await new AxeBuilder({ page }).include("#instrument-dialog").analyze()).violations).toEqual([]);
  });
});

// Instruments of every kind in four locales, the whole report and the ladder
// against the command line's.
const instruments: [Instrument, Texts][] = [
  [{ pair: "EURUSD", "account-currency": "USD", price: "1.0875" }, {}],
  [
    { pair: "USDJPY", "account-currency": "usd", price: "151.237" },
    { standardlot: "No", numpairs: "3" },
  ],
  [{ pair: "EURGBP", "account-currency": "JPY", price: "0.8571", rate: "GBPJPY=191.37" }, { maxorders: "15" }],
  [{ pair: "AUDNZD", "account-currency": "EUR", price: "1.0912", rate: "NZDEUR=0.5521" }, { startlot: "0.37" }],
  [{ "pip-value": "8.5", "lot-margin": "2000", "account-currency": "KWD" }, { fileoutput: "Yes" }],
  [
    { "pip-value": "1000", "lot-margin": "15000000" },
    { numpairs: "20", booster: "2", maxorders: "20" },
  ],
];

for (const locale of ["en-US", "de-DE", "fr-FR", "ja-JP"]) {
  test.describe(`in ${locale}`, () => {
    test.use({ locale });

    test("reports with an instrument are dadavuziri-cli's", async ({ page }) => {
      await openPage(page);
      for (const [instrument, texts] of instruments) {
        await setInstrument(page, instrument);
        const report = await calculate(page, texts);
        const cli = runCli(texts, locale, [...options(instrument), "--ladder"]);
        expect(cli.status).toBe(0);
        expect(asCliPrints(report)).toEqual(cli.lines.slice(0, report.length));
        expect(await tableCells(page, "ladder-table")).toEqual(cliTable(cli.lines));
      }
    });
  });
}

// Instruments drawn at random, each in a run drawn at random: every kind,
// crosses in either order of their rate, accounts in the desktop's currency
// or another, standard and nano accounts.
function randomRuns(seed: number, count: number): [Instrument, Texts][] {
  let state = seed >>> 0;
  const next = (n: number): number => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % n;
  };
  const codes = ["USD", "EUR", "JPY", "GBP", "CHF", "AUD", "CAD", "KWD"];
  const price = (): string => (0.5 + next(2_000_000) / 10_000).toFixed(1 + next(5));
  const instrument = (): Instrument => {
    const account = codes[next(codes.length)];
    if (next(4) === 0)
      return { "pip-value": price(), "lot-margin": String(1000 + next(200_000)), "account-currency": account };
    const base = codes[next(codes.length)];
    const quote = codes.filter((c) => c !== base)[next(codes.length - 1)];
    const i: Instrument = { pair: base + quote, "account-currency": account, price: price() };
    if (base !== account && quote !== account)
      i.rate = `${next(2) === 0 ? account + quote : quote + account}=${price()}`;
    return i;
  };
  // Now and then a run the form refuses, which the report ends with.
  const texts = (): Texts =>
    next(8) === 0
      ? { maxorders: "21" }
      : {
          standardlot: next(2) === 0 ? "Yes" : "No",
          numpairs: String(1 + next(20)),
          startlot: (0.01 * (1 + next(500))).toFixed(2),
          booster: (1 + next(101) / 100).toFixed(2),
          pipstarter: String(10 + next(191)),
          maxorders: String(2 + next(19)),
          accountleverage: String(1 + next(1000)),
          safetynet: String(next(1001)),
        };
  return Array.from({ length: count }, () => [instrument(), texts()]);
}

for (const [locale, seed] of [
  ["en-US", 5],
  ["de-DE", 17],
] as const) {
  test.describe(`drawn at random in ${locale}`, () => {
    test.use({ locale });

    test("reports are dadavuziri-cli's", async ({ page }) => {
      await openPage(page);
      let completed = 0;
      for (const [instrument, texts] of randomRuns(seed, 12)) {
        await setInstrument(page, instrument);
        const report = await calculate(page, texts);
        const cli = runCli(texts, locale, [...options(instrument), "--ladder"]);
        expect(asCliPrints(report), JSON.stringify([instrument, texts])).toEqual(cli.lines.slice(0, report.length));
        if (cli.status !== 0) continue;
        completed += 1;
        expect(await tableCells(page, "ladder-table")).toEqual(cliTable(cli.lines));
      }
      // The draw holds refused runs too, but not only those.
      expect(completed).toBeGreaterThanOrEqual(4);
    });
  });
}
