// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page carries deflated, as base64 inside a script element the
// browser does not run: the core's module and glue, the page's own script
// and the views'. The parser reads a third of the bytes it would as text
// before the page's first frame, and nothing of them runs until asked.

export async function unpackedBytes(id: string): Promise<Uint8Array> {
  const text = document.getElementById(id)?.textContent ?? "";
  const packed = Uint8Array.from(atob(text.trim()), (c) => c.charCodeAt(0));
  const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream("deflate"));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

export async function unpackedText(id: string): Promise<string> {
  return new TextDecoder().decode(await unpackedBytes(id));
}

// Runs a script the page carries, there and then.
export function run(script: string): void {
  const element = document.createElement("script");
  element.textContent = script;
  document.body.append(element);
}
