// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// Makes the one self-contained page DadavuZiri.html: the template with its
// styles, the form and the banner as the core opens them, the notices of
// the libraries it carries, the region currencies, the core compiled to
// WebAssembly (its glue and its module) and the ladder's views' script,
// packed, the page's own script as text, and the few lines that start that
// script after the page's first frame, all inline.
//   node build.mjs CORE_JS REGION_CURRENCIES_JSON OUT_HTML [VERSION]

import { build, transform } from "esbuild";
import { readFile, writeFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";
import { runInThisContext } from "node:vm";
import { deflateSync } from "node:zlib";

const [coreFile, regionsFile, outFile, version = "unversioned"] = process.argv.slice(2);
if (outFile === undefined) {
  console.error("usage: node build.mjs CORE_JS REGION_CURRENCIES_JSON OUT_HTML [VERSION]");
  process.exit(64);
}
/** @param {string} name */
const here = (name) => fileURLToPath(new URL(name, import.meta.url));

// Languages offered in the money format's list; any other tag may be typed.
const locales = [
  "en-US",
  "en-GB",
  "en-AU",
  "en-CA",
  "en-IN",
  "de-DE",
  "de-AT",
  "de-CH",
  "fr-FR",
  "fr-CH",
  "fr-CA",
  "it-IT",
  "es-ES",
  "es-MX",
  "pt-BR",
  "pt-PT",
  "nl-NL",
  "pl-PL",
  "sv-SE",
  "tr-TR",
  "ru-RU",
  "ja-JP",
  "zh-CN",
  "ko-KR",
];

// The page's script, and the ladder's views, which it starts after the banner.
/** @param {string} entry */
const bundle = async (entry) =>
  (
    await build({
      entryPoints: [here(entry)],
      bundle: true,
      format: "iife",
      target: "es2020",
      minify: true,
      write: false,
      legalComments: "none",
    })
  ).outputFiles[0].text.trim();
const [start, script, views] = await Promise.all([
  bundle("src/start.ts"),
  bundle("src/main.ts"),
  bundle("src/views.ts"),
]);
// uPlot's own styles for its chart and legend, then the page's.
const uplotStyle = await readFile(here("node_modules/uplot/dist/uPlot.min.css"), "utf8");
const style = await transform(uplotStyle + "\n" + (await readFile(here("page.css"), "utf8")), {
  loader: "css",
  minify: true,
});
const core = await readFile(coreFile, "utf8");
// The module beside its glue, compressed: the page's parser reads less than
// half as many bytes before its first frame.
const coreModule = await readFile(coreFile.replace(/\.js$/, ".wasm"));
const regions = JSON.parse(await readFile(regionsFile, "utf8"));
// The desktop's icon, inline: the page asks nothing of a server, not even a favicon.
const icon = await readFile(here("../data/org.dadavuziri.DadavuZiri.svg"));

// Deflated, as base64: the page unpacks each when it starts it (src/packed.ts).
/** @param {string | Buffer} content */
const packed = (content) => deflateSync(content, { level: 9 }).toString("base64");

// The libraries the page carries, each with its licence's own words.
const libraries = [
  ["uPlot", "node_modules/uplot/LICENSE"],
  ["fflate", "node_modules/fflate/LICENSE"],
];
const notices = (
  await Promise.all(
    libraries.map(
      async ([name, file]) => `The page includes ${name}:\n\n${(await readFile(here(file), "utf8")).trim()}`,
    ),
  )
).join("\n\n");
if (notices.includes("--")) throw new Error("a licence's words would end the page's comment");

/** @type {Record<string, string>} */
const parts = {
  NOTICES: notices,
  STYLE: style.code.trim(),
  ICON: `data:image/svg+xml;base64,${icon.toString("base64")}`,
  LOCALES: locales.map((l) => `<option value="${l}"></option>`).join(""),
  REGION_CURRENCIES: JSON.stringify(regions),
  CORE: packed(core.trim()),
  CORE_MODULE: packed(coreModule),
  START: start,
  SCRIPT: script,
  VIEWS: packed(views),
  VERSION: version.replace(/[^0-9A-Za-z.+-]/g, ""),
};
for (const [name, text] of Object.entries(parts)) {
  // Inline text must not end its element early.
  if (/<\/(script|style)/i.test(text)) throw new Error(`${name} holds a closing tag`);
}
// What the window shows as it opens, asked of the core itself: the form's
// labels and texts and the banner in the report area go into the page as
// HTML, so that they paint with its first frame, before any script has run.
/** @param {string} text */
const escapeText = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
/** @param {string} text */
const escapeAttribute = (text) => escapeText(text).replace(/"/g, "&quot;");
/** @typedef {{ UTF8ToString(pointer: number): string, _dz_create(): number }} CoreModule */
/** @typedef {(options: { wasmBinary: Uint8Array }) => Promise<CoreModule>} CoreFactory */
/** @typedef {{ control: string, label: string, text: string, maxLength: number }} FormField */
const opened = await (async () => {
  // The glue this build has just made, whose last statement names its factory.
  const createCore = /** @type {CoreFactory} */ (runInThisContext(`${core}\ncreateDadavuZiri`));
  const module = await createCore({ wasmBinary: coreModule });
  return /** @type {{ form: FormField[], notes: string[] }} */ (JSON.parse(module.UTF8ToString(module._dz_create())));
})();
/** @param {string} html */
const prerendered = (html) => {
  /** @type {(pattern: RegExp, replace: (...groups: string[]) => string) => void} */
  const once = (pattern, replace) => {
    if (!pattern.test(html)) throw new Error(`page.html has no ${pattern}`);
    html = html.replace(pattern, replace);
  };
  for (const field of opened.form) {
    once(
      new RegExp(`<label for="${field.control}"></label>`),
      () => `<label for="${field.control}">${escapeText(field.label)}</label>`,
    );
    const limit = field.maxLength > 0 ? ` maxlength="${field.maxLength}"` : "";
    once(
      new RegExp(`<input id="${field.control}" `),
      () => `<input id="${field.control}" value="${escapeAttribute(field.text)}"${limit} `,
    );
  }
  // As the page's show() sizes it: every line, and at least five.
  const lines = opened.notes;
  once(
    /<textarea id="notes"([^>]*) rows="\d+"([^>]*)><\/textarea>/,
    (_all, before, after) =>
      // The parser drops one line break right after the tag: this one.
      `<textarea id="notes"${before} rows="${Math.max(lines.length, 5)}"${after}>\n${escapeText(lines.join("\n"))}</textarea>`,
  );
  return html;
};
const template = prerendered(await readFile(here("page.html"), "utf8"));
// A function as the replacement, so that "$&" and the like in the code stay as they are.
const page = template.replace(/@@([A-Z_]+)@@/g, (_, /** @type {string} */ name) => {
  if (!(name in parts)) throw new Error(`unknown part ${name}`);
  return parts[name];
});
await writeFile(outFile, page);
console.log(`${outFile}: ${page.length} bytes`);
