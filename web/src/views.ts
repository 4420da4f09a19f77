// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The ladder's views below the report: the table, the balance and Export
// CSV, and as tabs the chart, the survival map, the price path, its odds
// and the history over a price file. A script of their own, which the page starts once the banner shows:
// the chart's library costs the first paint tens of milliseconds as it loads.

import type { Calculator } from "./core";
import { HistoryView } from "./history_view";
import { LadderView } from "./ladder_view";
import { OddsView } from "./odds_view";
import { PathView } from "./path_view";
import { markRefusedSetting } from "./refused_setting";
import { SurvivalView } from "./survival_view";
import { ViewTabs, type View } from "./view_tabs";
import type { UseSettings, Views } from "./views_api";

window.dzSetUpViews = (core: Calculator, useSettings: UseSettings): Views => {
  // The balance's answers follow the path's fields: set once the ladder's view is there.
  let fieldsChanged = (): void => {};
  const pathView = new PathView(core, () => fieldsChanged());
  const oddsView = new OddsView(core, pathView);
  const historyView = new HistoryView(core, pathView);
  const survivalView = new SurvivalView(core, useSettings, () => oddsView.update());
  // Only the view shown follows a change at once; the others when they are shown.
  let stale = new Set<View>();
  const follow = (view: View): void => {
    // The odds read the path's fields, which may have changed since they were shown.
    if (view === "odds") {
      stale.delete(view);
      oddsView.update();
      return;
    }
    // So does the history, with the odds' fields too.
    if (view === "history") {
      stale.delete(view);
      historyView.update();
      return;
    }
    // So does the map by odds.
    if (view === "survival" && survivalView.byOdds()) stale.add(view);
    if (!stale.delete(view)) return;
    if (view === "survival") survivalView.update();
    if (view === "path") pathView.update();
  };
  const tabs = new ViewTabs(follow);
  // Export CSV: what the core exports of the view shown, as in the window.
  const shownCsv = (): { text: string; name: string } => {
    const { csv, name } = core.exportOf(tabs.view());
    return { text: csv, name };
  };
  const ladderView = new LadderView(
    core,
    () => {
      stale = new Set<View>(["survival", "path", "odds"]);
      follow(tabs.view());
    },
    shownCsv,
    () => pathView.handFields(),
  );
  fieldsChanged = () => ladderView.refreshAnswers();
  // On paper the price path shows beside the view shown: it is brought up to date first.
  const forPaper = (): void => {
    if (tabs.view() !== "path") pathView.update();
  };
  window.addEventListener("beforeprint", forPaper);
  window.matchMedia("print").addEventListener("change", (event) => {
    if (event.matches) forPaper();
  });
  // After the views' own listeners, which hand their fields to the core.
  for (const event of ["input", "change"]) document.addEventListener(event, () => markRefusedSetting(core));
  return {
    showRun: () => {
      ladderView.showRun();
      markRefusedSetting(core);
    },
    showUnfinishedRun: (why) => ladderView.showUnfinishedRun(why),
    clear: () => {
      ladderView.clear();
      pathView.update();
      oddsView.update();
      historyView.update();
      survivalView.update();
    },
    shownView: () => tabs.view(),
    showView: (view) => {
      if (view === "chart" || view === "survival" || view === "path" || view === "odds" || view === "history")
        tabs.show(view);
    },
  };
};
