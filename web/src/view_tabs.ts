// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The ladder's views as tabs, as in the window: the chart, the survival map
// the price path, its odds and the history, one shown at a time. The keys are a tab list's: the
// arrows, Home and End choose a tab, and Tab goes on into its view.

export type View = "chart" | "survival" | "path" | "odds" | "history";

const tabs: Record<View, HTMLButtonElement> = {
  chart: document.getElementById("tab-chart") as HTMLButtonElement,
  survival: document.getElementById("tab-survival") as HTMLButtonElement,
  path: document.getElementById("tab-path") as HTMLButtonElement,
  odds: document.getElementById("tab-odds") as HTMLButtonElement,
  history: document.getElementById("tab-history") as HTMLButtonElement,
};
const order: View[] = ["chart", "survival", "path", "odds", "history"];

export class ViewTabs {
  private current: View = "chart";

  // `shown` is called with each view as it comes to be shown.
  constructor(private readonly shown: (view: View) => void) {
    for (const view of order) {
      tabs[view].addEventListener("click", () => this.show(view));
      tabs[view].addEventListener("keydown", (event) => {
        const at = order.indexOf(view);
        const next: Record<string, number> = {
          ArrowRight: (at + 1) % order.length,
          ArrowLeft: (at + order.length - 1) % order.length,
          Home: 0,
          End: order.length - 1,
        };
        if (!(event.key in next)) return;
        event.preventDefault();
        this.show(order[next[event.key]]);
        tabs[this.current].focus();
      });
    }
  }

  view(): View {
    return this.current;
  }

  show(view: View): void {
    if (view === this.current) return;
    this.current = view;
    for (const v of order) {
      const selected = v === view;
      tabs[v].setAttribute("aria-selected", String(selected));
      tabs[v].tabIndex = selected ? 0 : -1;
      (document.getElementById(tabs[v].getAttribute("aria-controls") ?? "") as HTMLElement).hidden = !selected;
    }
    this.shown(view);
  }
}
