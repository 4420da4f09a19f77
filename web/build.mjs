// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// Makes the one self-contained page DadavuZiri.html: the template with its
// styles, the region currencies, the core compiled to WebAssembly (the glue
// with the module inside it), the page's own script and the script of the
// ladder's views (kept as text until the page starts it), all inline.
//   node build.mjs CORE_JS REGION_CURRENCIES_JSON OUT_HTML [VERSION]

import { build, transform } from "esbuild";
import { readFile, writeFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";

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
const [script, views] = await Promise.all([bundle("src/main.ts"), bundle("src/views.ts")]);
// uPlot's own styles for its chart and legend, then the page's.
const uplotStyle = await readFile(here("node_modules/uplot/dist/uPlot.min.css"), "utf8");
const style = await transform(uplotStyle + "\n" + (await readFile(here("page.css"), "utf8")), {
  loader: "css",
  minify: true,
});
const core = await readFile(coreFile, "utf8");
const regions = JSON.parse(await readFile(regionsFile, "utf8"));
// The desktop's icon, inline: the page asks nothing of a server, not even a favicon.
const icon = await readFile(here("../data/org.dadavuziri.DadavuZiri.svg"));

/** @type {Record<string, string>} */
const parts = {
  STYLE: style.code.trim(),
  ICON: `data:image/svg+xml;base64,${icon.toString("base64")}`,
  LOCALES: locales.map((l) => `<option value="${l}"></option>`).join(""),
  REGION_CURRENCIES: JSON.stringify(regions),
  CORE: core.trim(),
  SCRIPT: script,
  VIEWS: views,
  VERSION: version.replace(/[^0-9A-Za-z.+-]/g, ""),
};
for (const [name, text] of Object.entries(parts)) {
  // Inline text must not end its element early.
  if (/<\/(script|style)/i.test(text)) throw new Error(`${name} holds a closing tag`);
}
const template = await readFile(here("page.html"), "utf8");
// A function as the replacement, so that "$&" and the like in the code stay as they are.
const page = template.replace(/@@([A-Z_]+)@@/g, (_, /** @type {string} */ name) => {
  if (!(name in parts)) throw new Error(`unknown part ${name}`);
  return parts[name];
});
await writeFile(outFile, page);
console.log(`${outFile}: ${page.length} bytes`);
