// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's report: the banner, the report lines and refusals, and the
// report file, each against dadavuziri-cli given the same money settings.

import { test } from "@playwright/test";
import {
  asCliPrints,
  banner,
  calculate,
  expect,
  fill,
  notes,
  openPage,
  randomTexts,
  runCli,
  type Texts,
} from "./support";

const perPair = [
  "Values per currency pair",
  "negative pips 378",
  "total lots is play 3.36",
  "margin required $672.00",
  "drawdown $705.60",
  "safety net $1,377.60",
  "total equity required $2,755.20",
];

test.describe("in en-US", () => {
  test.use({ locale: "en-US" });

  test("the banner alone when the page opens", async ({ page }) => {
    await openPage(page);
    expect(await notes(page)).toEqual(banner);
  });

  test("the window's defaults, and three pairs", async ({ page }) => {
    await openPage(page);
    expect(await calculate(page, {})).toEqual([...banner, ...perPair]);
    expect(await calculate(page, { numpairs: "3" })).toEqual([
      ...banner,
      ...perPair,
      "",
      "For all currency pairs",
      "negative pips 1134",
      "total lots in play 10.08",
      "margin required $2,016.00",
      "drawdown $2,116.80",
      "safety net $4,132.80",
      "total equity required $8,265.60",
    ]);
    // No safety net: neither safety line.
    const none = await calculate(page, { safetynet: "0" });
    expect(none.filter((l) => l.startsWith("safety net"))).toEqual([]);
    expect(none.at(-1)).toBe("total equity required $1,377.60");
  });

  test("a refused field ends the run with its line, which is announced", async ({ page }) => {
    await openPage(page);
    const cases: [Texts, string][] = [
      [{ maxorders: "x" }, "max orders is not a valid number"],
      [{ booster: "2.5" }, "booster is out of range"],
      [{ numpairs: "" }, "number of currency pairs is not a valid number"],
      [{ safetynet: "1001" }, "safety net percent is out of range"],
    ];
    for (const [texts, line] of cases) {
      expect(await calculate(page, texts)).toEqual([...banner, line]);
      await expect(page.locator("#announcer")).toHaveText(line);
    }
  });
});

for (const locale of ["en-US", "de-DE", "fr-FR", "ja-JP"]) {
  test.describe(`in ${locale}`, () => {
    test.use({ locale });

    test("runs typed into the form give dadavuziri-cli's lines, byte for byte", async ({ page }) => {
      await openPage(page);
      const table: Texts[] = [
        {},
        { numpairs: "3" },
        {
          numpairs: "20",
          startlot: "100",
          booster: "2",
          pipstarter: "200",
          maxorders: "20",
          accountleverage: "1",
          safetynet: "1000",
        },
        { standardlot: "No", numpairs: "2", booster: "1.50", safetynet: ".5" },
        { startlot: "1.5", booster: "1", maxorders: "2", safetynet: "0" },
        { booster: "3" },
        { pipstarter: "abc" },
        ...randomTexts(locale.length * 7919 + locale.charCodeAt(0), 12),
      ];
      for (const texts of table) {
        const pageLines = await calculate(page, texts);
        const cli = runCli(texts, locale);
        expect(asCliPrints(pageLines), JSON.stringify(texts)).toEqual(cli.lines);
      }
    });

    test("the downloaded report file holds the bytes dadavuziri-cli writes", async ({ page }) => {
      await openPage(page);
      for (const texts of [{ numpairs: "2" }, { booster: "1.5", standardlot: "No" }, { booster: "2.5" }] as Texts[]) {
        const withFile: Texts = { ...texts, fileoutput: "Yes" };
        await fill(page, withFile);
        const [download] = await Promise.all([page.waitForEvent("download"), page.click("#calculate")]);
        expect(download.suggestedFilename()).toBe("DadavuZiri.txt");
        const path = await download.path();
        const { readFileSync } = await import("node:fs");
        const bytes = readFileSync(path);
        const cli = runCli(withFile, locale);
        expect(cli.file, "dadavuziri-cli wrote its file").not.toBeNull();
        expect(bytes.equals(cli.file as Buffer), bytes.toString("utf8")).toBe(true);
        const lines = await notes(page);
        expect(asCliPrints(lines)).toEqual(cli.lines);
        if (texts.booster !== "2.5") {
          expect(lines.slice(-2)).toEqual([
            "results also output to file DadavuZiri.txt",
            "located in your browser's downloads",
          ]);
        }
      }
    });
  });
}

// A resize with the ladder views open raises the browser's harmless
// ResizeObserver notice as an error event without an error: the report
// stays. A fault of the page's own script is said beside the report, which
// keeps its lines.
test("the report survives the browser's notices and a page fault", async ({ page }) => {
  await openPage(page);
  await calculate(page, {});
  const report = await notes(page);
  await page.evaluate(() =>
    window.dispatchEvent(
      new ErrorEvent("error", { message: "ResizeObserver loop completed with undelivered notifications." }),
    ),
  );
  await page.setViewportSize({ width: 360, height: 700 });
  await page.setViewportSize({ width: 1280, height: 800 });
  expect(await notes(page)).toEqual(report);
  await expect(page.locator("#page-fault")).toBeHidden();
  await page.evaluate(() => {
    setTimeout(() => {
      throw new Error("a fault of the page");
    });
  });
  await expect(page.locator("#page-fault")).toContainText("Dadavu Ziri stopped:");
  await expect(page.locator("#page-fault")).toContainText("a fault of the page");
  expect(await notes(page)).toEqual(report);
});
