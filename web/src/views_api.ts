// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page's script and the ladder's views, a script of their own that
// starts after the banner, know of each other.

import type { Calculator } from "./core";

export interface Views {
  // A run completed: the views follow it.
  showRun(): void;
  // A run was refused: the views keep the last completed run and say so.
  showUnfinishedRun(why: string): void;
  // The window opened afresh (Cancel): the views' empty state.
  clear(): void;
  // The tab shown, and a tab to show (a link's), by its view's id.
  shownView(): string;
  showView(view: string): void;
}

// "Use these settings": the booster's and pipstarter's texts to run with.
export type UseSettings = (booster: string, pipstarter: string, maxorders: string) => void;

declare global {
  interface Window {
    dzSetUpViews?: (core: Calculator, useSettings: UseSettings) => Views;
  }
}
