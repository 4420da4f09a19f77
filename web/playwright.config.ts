// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's browser tests: Debian's Chromium (or DZ_CHROMIUM), headless,
// against the built page opened from disk. Nothing is downloaded: the
// browser is the system's.

import { defineConfig } from "@playwright/test";
import { chromiumArgs, chromiumPath } from "./chromium.mjs";

export default defineConfig({
  testDir: "tests",
  workers: 2,
  timeout: 60_000,
  reporter: [["list"]],
  forbidOnly: true,
  outputDir: process.env.DZ_TEST_OUTPUT ?? "../build/page-tests",
  use: {
    browserName: "chromium",
    headless: true,
    acceptDownloads: true,
    launchOptions: {
      executablePath: chromiumPath(),
      args: chromiumArgs,
    },
  },
});
