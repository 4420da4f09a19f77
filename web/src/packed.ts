// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page carries deflated, as base64 inside a script element the
// browser does not run: the core's module and glue, and the views' script. The parser reads far fewer bytes before the page's first
// frame, and nothing of them runs until asked. fflate inflates them, the
// same in every browser that runs the rest of the page.

import { unzlibSync } from "fflate";

export function unpackedBytes(id: string): Uint8Array {
  const text = document.getElementById(id)?.textContent ?? "";
  return unzlibSync(Uint8Array.from(atob(text.trim()), (c) => c.charCodeAt(0)));
}

export function unpackedText(id: string): string {
  return new TextDecoder().decode(unpackedBytes(id));
}

// Runs a script the page carries, there and then.
export function run(script: string): void {
  const element = document.createElement("script");
  element.textContent = script;
  document.body.append(element);
}
