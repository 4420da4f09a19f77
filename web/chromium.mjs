// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// The browser the page's tests and benches run: Debian's Chromium (or
// DZ_CHROMIUM), never one downloaded, and quiet: its own connections would
// go to a closed network, and headless it has no GPU to use.

import { execFileSync } from "node:child_process";

export function chromiumPath() {
  if (process.env.DZ_CHROMIUM) return process.env.DZ_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], { encoding: "utf8" }).trim();
}

export const chromiumArgs = [
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
  "--disable-quic",
  "--disable-gpu",
];
