// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// What the page's benches share: Debian's Chromium started headless and
// quiet (no network of its own, no GPU), and a median with its quartiles.

import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";

export function launchChromium() {
  return chromium.launch({
    executablePath: execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim(),
    args: [
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--disable-quic",
      "--disable-gpu",
    ],
  });
}

// The first quartile, the median and the third, interpolated between values.
/** @param {number[]} values */
export function quartiles(values) {
  const sorted = [...values].sort((a, b) => a - b);
  /** @param {number} q */
  const at = (q) => {
    const i = (sorted.length - 1) * q;
    const low = Math.floor(i);
    const high = Math.ceil(i);
    return sorted[low] + (sorted[high] - sorted[low]) * (i - low);
  };
  return [at(0.25), at(0.5), at(0.75)];
}
