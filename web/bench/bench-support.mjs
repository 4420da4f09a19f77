// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// What the page's benches share: the tests' Chromium started headless, and
// a median with its quartiles.

import { chromium } from "playwright-core";
import { chromiumArgs, chromiumPath } from "../chromium.mjs";

export function launchChromium() {
  return chromium.launch({ executablePath: chromiumPath(), args: chromiumArgs });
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
