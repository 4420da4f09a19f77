// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Hands bytes to the browser as a file among its downloads.

export function download(bytes: Uint8Array, name: string): void {
  const copy = new Uint8Array(bytes); // a buffer of its own, not the core's memory
  const url = URL.createObjectURL(new Blob([copy], { type: "text/plain" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  // Some browsers read the address after the click returns.
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}
