// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page's tests share: the page and dadavuziri-cli under test, the
// form filled in by control name, and the command line run with the same
// texts in the glibc locale whose money format the browser's locale has.

import { expect, type Page } from "@playwright/test";
import { spawnSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const here = import.meta.dirname;
export const pagePath = resolve(process.env.DZ_PAGE ?? join(here, "../../build/default/web/DadavuZiri.html"));
export const pageUrl = pathToFileURL(pagePath).href;
export const cliPath = resolve(process.env.DZ_CLI ?? join(here, "../../build/default/src/cli/dadavuziri-cli"));

export const controls = [
  "fileoutput",
  "standardlot",
  "numpairs",
  "startlot",
  "booster",
  "pipstarter",
  "maxorders",
  "accountleverage",
  "safetynet",
] as const;
export type Control = (typeof controls)[number];
export type Texts = Partial<Record<Control, string>>;

export const defaults: Record<Control, string> = {
  fileoutput: "No",
  standardlot: "Yes",
  numpairs: "1",
  startlot: "0.01",
  booster: "1.7",
  pipstarter: "21",
  maxorders: "9",
  accountleverage: "500",
  safetynet: "100",
};

export const banner = [
  "Dadavu Ziri, by the Dadavu Ziri authors",
  "What a ladder of growing lots can cost you",
  "Every order runs pipstarter pips, counted twice",
  "Check lots and margin with your broker first",
  "",
];

// The glibc locale whose money format each browser locale's Intl gives.
export const glibcLocale: Record<string, string> = {
  "en-US": "en_US.UTF-8",
  "de-DE": "de_DE.UTF-8",
  "fr-FR": "fr_FR.UTF-8",
  "ja-JP": "ja_JP.UTF-8",
};

export async function openPage(page: Page): Promise<void> {
  await page.goto(pageUrl);
  await page.waitForSelector("html[data-ready]");
}

export async function notes(page: Page): Promise<string[]> {
  return (await page.inputValue("#notes")).split("\n");
}

// How many characters each edit field takes, as in the window.
export const limits: Partial<Record<Control, number>> = {
  numpairs: 2,
  startlot: 5,
  booster: 5,
  pipstarter: 3,
  maxorders: 2,
  accountleverage: 4,
  safetynet: 4,
};

// The window's texts with the changes, typed as a user would paste them;
// a text longer than its field takes is a mistake of the test's.
export async function fill(page: Page, texts: Texts): Promise<void> {
  for (const control of controls) {
    const text = texts[control] ?? defaults[control];
    await page.fill(`#${control}`, text);
    expect(await page.inputValue(`#${control}`), `${control} holds what was typed`).toBe(text);
  }
}

export async function calculate(page: Page, texts: Texts): Promise<string[]> {
  await fill(page, texts);
  await page.click("#calculate");
  await settled(page);
  return notes(page);
}

// The page has shown all of a run: the ladder view follows the report a frame later.
export async function settled(page: Page): Promise<void> {
  await page.waitForFunction(() => document.documentElement.dataset.busy === undefined);
}

// The part of dadavuziri-cli's JSON that the price path's tests read.
export interface CliPath {
  path: { orders: { status: string }[]; stop_out: { pips: number } };
}

export interface CliRun {
  status: number | null;
  lines: string[];
  file: Buffer | null; // DadavuZiri.txt, when the run wrote one
}

// dadavuziri-cli with the same texts (and `extra` options after them), from
// a copy in a directory of its own, where it writes its report file.
export function runCli(texts: Texts, locale: string, extra: string[] = []): CliRun {
  const dir = mkdtempSync(join(tmpdir(), "dz-page-"));
  try {
    const cli = join(dir, "dadavuziri-cli");
    copyFileSync(cliPath, cli);
    const args = [...controls.flatMap((c) => [`--${c}`, texts[c] ?? defaults[c]]), ...extra];
    const run = spawnSync(cli, args, { env: { ...process.env, LC_ALL: glibcLocale[locale] }, encoding: "utf8" });
    let file: Buffer | null = null;
    try {
      file = readFileSync(join(dir, "DadavuZiri.txt"));
    } catch {
      file = null;
    }
    const lines = run.stdout.endsWith("\n") ? run.stdout.slice(0, -1).split("\n") : run.stdout.split("\n");
    return { status: run.status, lines, file };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The report area's lines as the command line prints them: the page says
// where the browser put the file instead of beside the program.
export function asCliPrints(pageLines: string[]): string[] {
  return pageLines.map((l) =>
    l === "located in your browser's downloads" ? "located in the same directory as this program" : l,
  );
}

// A small generator with a seed, so that every run types the same texts.
export function randomTexts(seed: number, count: number): Texts[] {
  let state = seed >>> 0;
  const next = (n: number): number => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % n;
  };
  const pick = <T>(items: readonly T[]): T => items[next(items.length)];
  const number = (low: number, high: number, places: number): string =>
    (low + (next(1_000_000) / 1_000_000) * (high - low)).toFixed(places);
  const out: Texts[] = [];
  for (let i = 0; i < count; ++i) {
    const texts: Texts = {
      standardlot: pick(["Yes", "No", "yes"]),
      numpairs: pick([String(1 + next(20)), String(1 + next(20)), "0", "21", "x"]),
      startlot: pick([number(0.01, 100, 2), number(0.01, 10, 3), "0.01", "100", "0", ".5", "1e1", "abc"]),
      booster: pick([number(1, 2, 2), number(1, 2, 3), "1", "2", "2.01", "1,5"]),
      pipstarter: pick([String(10 + next(191)), "10", "200", "9", "201"]),
      maxorders: pick([String(2 + next(19)), "2", "20", "1", "x"]),
      accountleverage: pick([String(1 + next(1000)), "1", "1000", "0", "-5"]),
      safetynet: pick([String(next(1001)), "0", number(0, 100, 1), "1001", " 5"]),
    };
    // No more than each field takes, as typing into the window gives.
    for (const [control, limit] of Object.entries(limits) as [Control, number][]) {
      texts[control] = texts[control]?.slice(0, limit);
    }
    out.push(texts);
  }
  return out;
}

export { expect };

// A number written with a point, as a user of the browser's language types
// it in the page's own number fields: with that language's decimal
// separator ("1,5" in German, where "1.500" is fifteen hundred).
export async function asTyped(page: Page, text: string): Promise<string> {
  const decimal = await page.evaluate(
    () => new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === "decimal")?.value ?? ".",
  );
  return text.replaceAll(".", decimal);
}

export async function fillNumber(page: Page, selector: string, text: string): Promise<void> {
  await page.fill(selector, await asTyped(page, text));
}
