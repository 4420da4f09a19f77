// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The help's terms, as the core words them for every front end, ahead of
// the page's own notes.

import type { Calculator } from "./core";

export function showHelp(core: Calculator): void {
  const terms = document.getElementById("help-terms");
  if (terms === null) return;
  const entries = core.help().flatMap(([term, meaning]) => {
    const dt = document.createElement("dt");
    dt.textContent = term;
    const dd = document.createElement("dd");
    dd.textContent = meaning;
    return [dt, dd];
  });
  terms.prepend(...entries);
}
