// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page: the window's form, its Calculate and Cancel, and the report
// area. It hands the control texts to the core, shows the lines the core
// writes, and downloads the report file the core wrote.

import { Calculator, controls, type InstrumentTexts } from "./core";
import { download } from "./download";
import { run, unpackedText } from "./packed";
import { showHelp } from "./help";
import { InstrumentDialog } from "./instrument_dialog";
import { buildSettingFields } from "./setting_fields";
import type { Views } from "./views_api";
import { moneyChoiceChanged, setUpMoneyControl } from "./money_control";
import { currentChoice, isCurrency, isLocale, remember } from "./settings";
import { completeAsTyped } from "./yes_no";
import {
  type Settings,
  applyDefaults,
  applySettings,
  keepAlso,
  currentSettings,
  forget,
  keep,
  keptSettings,
  linkedSettings,
  linkPart,
} from "./kept_settings";

const notes = document.getElementById("notes") as HTMLTextAreaElement;
const announcer = document.getElementById("announcer") as HTMLElement;
const calculateButton = document.getElementById("calculate") as HTMLButtonElement;
const cancelButton = document.getElementById("cancel") as HTMLButtonElement;

function input(id: string): HTMLInputElement {
  return document.getElementById(id) as HTMLInputElement;
}

function show(lines: string[]): void {
  notes.value = lines.join("\n");
  // The whole report shows, without scrolling inside the area.
  notes.rows = Math.max(lines.length, 5);
  // The caret after the last line, and the view following it.
  notes.setSelectionRange(notes.value.length, notes.value.length);
  notes.scrollTop = notes.scrollHeight;
}

// Screen readers hear what a run ended with: the refused field, or the total.
function announce(text: string): void {
  announcer.textContent = "";
  requestAnimationFrame(() => {
    announcer.textContent = text;
  });
}

completeAsTyped(input("fileoutput"));
completeAsTyped(input("standardlot"));

// Beneath a Yes/No field whose text is neither Yes nor No, the core's note
// that it reads as No. The form's buttons keep their row below the fields.
const form = document.querySelector(".form") as HTMLElement;
function showYesNoNotes(core: Calculator): void {
  let shown = 0;
  for (const id of ["fileoutput", "standardlot"]) {
    const hint = document.getElementById(`${id}-hint`) as HTMLElement;
    hint.textContent = core.yesNoNote(input(id).value);
    hint.hidden = hint.textContent === "";
    if (!hint.hidden) shown += 1;
  }
  form.dataset.hints = String(shown);
}

// After a refused run the refused field is marked and has the focus; the
// next run clears the mark.
function markRefused(control: string): void {
  for (const id of controls) input(id).removeAttribute("aria-invalid");
  if (control === "") return;
  const field = input(control);
  field.setAttribute("aria-invalid", "true");
  field.focus();
  field.select();
}

// A change of the instrument or the money format applies from the next
// Calculate: the report and the views keep the run as it was made.
const changeNotices = [...document.querySelectorAll<HTMLElement>(".change-notice")];
let runShown = false;
function showChangePending(pending: boolean): void {
  for (const notice of changeNotices) notice.hidden = !pending;
}

// The money format of the runs (Intl's data and the currency list), set up
// once: in the task after the banner, or by the first press of a button if
// that comes sooner.
let moneySetUp = false;
function setUpMoney(core: Calculator): void {
  if (moneySetUp) return;
  moneySetUp = true;
  // Sets the money of later runs now, and whenever the user changes it.
  setUpMoneyControl((settings) => {
    core.setMoney(settings);
    instrumentDialog?.desktopCurrencyChanged(settings.code);
    if (runShown) showChangePending(true);
    return core.moneySample();
  });
}

let instrumentDialog: InstrumentDialog | null = null;

// The ladder's views, a script the page carries packed and starts after
// the banner, or at the first run if that comes sooner.
let views: Views | null = null;
function viewsOf(core: Calculator): Views {
  if (views === null) {
    if (window.dzSetUpViews === undefined) run(unpackedText("views-script"));
    if (window.dzSetUpViews === undefined) throw new Error("the ladder's views did not load");
    // "Use these settings": typed into the booster, pipstarter and max orders
    // (the orders the cell carries, so that the run is the ladder it describes), then Calculate.
    views = window.dzSetUpViews(core, (booster, pipstarter, maxorders) => {
      input("booster").value = booster;
      input("pipstarter").value = pipstarter;
      input("maxorders").value = maxorders;
      calculateClick(core);
    });
  }
  return views;
}

// The banner first, so that it shows with the page.
// The form as the core has it: each field's label, opening text and limit.
function buildForm(core: Calculator): void {
  for (const field of core.form()) {
    const label = document.querySelector(`label[for="${field.control}"]`);
    if (label) label.textContent = field.label;
    const box = input(field.control);
    box.defaultValue = field.text;
    box.value = field.text;
    if (field.maxLength > 0) box.maxLength = field.maxLength;
  }
}

// The views' tabs and what the page says above each, as the core lists them.
function buildViews(core: Calculator): void {
  for (const view of core.views()) {
    const tab = document.getElementById(`tab-${view.id}`);
    if (tab) tab.textContent = view.title;
    // On paper there are no tabs: each view printed has its title as a heading.
    const panel = document.getElementById(tab?.getAttribute("aria-controls") ?? "");
    if (panel) panel.dataset.title = view.title;
    const intro = document.querySelector(`[data-intro="${view.id}"]`);
    if (intro) intro.textContent = view.intro;
  }
  const words: Record<string, string> = { ...core.words() };
  for (const element of document.querySelectorAll<HTMLElement>("[data-words]"))
    element.textContent = words[element.dataset.words ?? ""] ?? "";
}

const calculator = Calculator.load().then((core) => {
  core.create();
  buildForm(core);
  buildViews(core);
  buildSettingFields(core);
  enterRuns(core);
  keepAlso(
    core
      .settings()
      .filter((s) => s.kept)
      .map((s) => s.element),
    core
      .settings()
      .filter((s) => !s.kept)
      .map((s) => s.element),
  );
  show(core.notes());
  // As in the window, the first choice's text is selected, ready to be typed over.
  const first = input("fileoutput");
  if (document.activeElement === first) first.select();
  instrumentDialog = new InstrumentDialog(core, () => {
    if (runShown) showChangePending(true);
    keepSettings();
  });
  const link = restoreSettings(core, instrumentDialog);
  for (const id of ["fileoutput", "standardlot"]) input(id).addEventListener("input", () => showYesNoNotes(core));
  showYesNoNotes(core);
  setTimeout(() => {
    setUpMoney(core);
    setTimeout(() => {
      showHelp(core);
      viewsOf(core);
      // A link's settings run at once, as if Calculate were pressed.
      if (link !== null) runLink(core, link);
      document.documentElement.dataset.ready = "true";
    }, 0);
  }, 0);
  return core;
});

// The address without a link's part, in place: a reload then brings back
// the settings kept, not the link's.
function dropLinkFromAddress(): void {
  const url = new URL(window.location.href);
  url.hash = "";
  window.history.replaceState(null, "", url.href.replace(/#$/, ""));
}

// A link opened: its settings run, on the tab it was copied from, without
// a download of its own. Then it leaves the address, so that a reload
// brings back what was typed since, not the link again.
function runLink(core: Calculator, link: Settings): void {
  calculateClick(core, false);
  if (link.view !== undefined) viewsOf(core).showView(link.view);
  dropLinkFromAddress();
}

// Another link typed into the address of the open page applies as one opened.
window.addEventListener("hashchange", () => {
  void calculator.then((core) => {
    if (instrumentDialog === null) return;
    const link = restoreSettings(core, instrumentDialog);
    if (link !== null) runLink(core, link);
    keepSettings();
  });
});

function calculateClick(core: Calculator, mayDownload = true): void {
  setUpMoney(core);
  for (const id of controls) core.setText(id, input(id).value);
  const outcome = core.calculate();
  const lines = core.notes();
  show(lines);
  const file = core.reportFile();
  if (file !== null && mayDownload) download(file, core.reportFileName());
  announce(core.announcement());
  markRefused(outcome === "refused" ? core.refusedControl() : "");
  showYesNoNotes(core);
  if (outcome === "completed") {
    runShown = true;
    showChangePending(false);
  }
  // The ladder view after the frame that paints the report, so that the
  // report shows at once; the page is marked busy until then.
  document.documentElement.dataset.busy = "true";
  requestAnimationFrame(() =>
    setTimeout(() => {
      if (outcome === "completed") {
        viewsOf(core).showRun();
      } else {
        viewsOf(core).showUnfinishedRun(core.refusal()?.words ?? "");
      }
      delete document.documentElement.dataset.busy;
    }, 0),
  );
}

// A page cannot close itself: Cancel starts the window afresh instead, with
// its defaults in every field and only the banner in the report area.
// Cancel's undo: the nine fields as they were, offered until a field changes.
const cancelUndo = document.getElementById("cancel-undo") as HTMLElement;
let beforeCancel: { texts: string[]; instrument: InstrumentTexts } | null = null;
function offerUndo(before: { texts: string[]; instrument: InstrumentTexts } | null): void {
  beforeCancel = before;
  cancelUndo.hidden = before === null;
}
function undoCancel(): void {
  if (beforeCancel === null) return;
  for (const [i, id] of controls.entries()) input(id).value = beforeCancel.texts[i];
  instrumentDialog?.restore(beforeCancel.instrument);
  offerUndo(null);
  void calculator.then((core) => showYesNoNotes(core));
  keepSettings();
  input("fileoutput").focus();
}
document.getElementById("undo-cancel")?.addEventListener("click", undoCancel);
document.addEventListener("keydown", (event) => {
  if (beforeCancel === null || !(event.ctrlKey || event.metaKey) || event.key.toLowerCase() !== "z") return;
  event.preventDefault();
  undoCancel();
});
document.addEventListener("input", () => offerUndo(null));

function cancelClick(core: Calculator, undoable = true): void {
  setUpMoney(core);
  const texts = controls.map((id) => input(id).value);
  const instrument = instrumentDialog?.takenTexts() ?? null;
  const changed =
    controls.some((id) => input(id).value !== input(id).defaultValue) ||
    (instrument !== null && Object.values(instrument).some((text) => text !== ""));
  for (const id of controls) input(id).value = input(id).defaultValue;
  offerUndo(undoable && changed && instrument !== null ? { texts, instrument } : null);
  instrumentDialog?.reset();
  core.create();
  show(core.notes());
  announce("");
  markRefused("");
  showYesNoNotes(core);
  runShown = false;
  showChangePending(false);
  views?.clear();
  keepSettings();
  input("fileoutput").focus();
}

// The settings as they change, kept in this browser; a link's settings
// (opened with "#v=1&...") in place of them, each as if typed.
const settingsStatus = document.getElementById("settings-status") as HTMLElement;
const linkCopied = "The link to these settings";
function keepSettings(): void {
  if (instrumentDialog !== null) keep(currentSettings(instrumentDialog.takenTexts()));
  // The link copied holds the settings as they were: once one changes, it
  // is not this page's, and leaves its address, so that a reload keeps the change.
  if (settingsStatus.textContent?.startsWith(linkCopied)) settingsStatus.textContent = "";
}
function settingChanged(): void {
  keepSettings();
  if (!window.location.hash.startsWith("#v=")) return;
  dropLinkFromAddress();
}
for (const event of ["input", "change"]) document.addEventListener(event, settingChanged);
window.addEventListener("pagehide", keepSettings);

// The link's settings when the page opened with one, which then run.
function restoreSettings(core: Calculator, dialog: InstrumentDialog): Settings | null {
  const linked = linkedSettings(window.location.hash);
  if (linked instanceof Error) {
    settingsStatus.textContent = linked.message;
    return null;
  }
  const settings = linked ?? keptSettings();
  if (settings === null) return null;
  // A link's money format, where this browser knows it, for the runs from now on.
  const money = linked?.money;
  if (money !== undefined && isLocale(money.locale) && isCurrency(money.currency)) {
    remember(money);
    moneyChoiceChanged(); // where the control is already set up
  }
  applySettings(settings);
  if (settings.instrument !== null) {
    const why = dialog.restore(settings.instrument);
    if (why !== "") settingsStatus.textContent = `The instrument is not taken: ${why}`;
  }
  showYesNoNotes(core);
  return linked;
}

// Share: the settings into the page's address, and the address copied.
function shareClick(): void {
  if (instrumentDialog === null) return;
  const url = new URL(window.location.href);
  const settings = currentSettings(instrumentDialog.takenTexts());
  if (views !== null) settings.view = views.shownView();
  settings.money = currentChoice();
  url.hash = linkPart(settings);
  window.history.replaceState(null, "", url.href);
  const copied = navigator.clipboard?.writeText(url.href) ?? Promise.reject(new Error("no clipboard"));
  copied.then(
    () => (settingsStatus.textContent = `${linkCopied} is copied: paste it to share them.`),
    () => (settingsStatus.textContent = `${linkCopied} is in the address bar: copy it from there.`),
  );
}

// Reset: the window's defaults everywhere, no instrument, nothing kept.
function resetClick(core: Calculator): void {
  applyDefaults();
  dropLinkFromAddress();
  cancelClick(core, false);
  // Last: nothing above keeps a setting, but nothing kept may outlive it.
  forget();
  settingsStatus.textContent = "Every setting is back to its default, and none is kept.";
}
document.getElementById("share")?.addEventListener("click", shareClick);
document.getElementById("reset")?.addEventListener("click", () => void calculator.then(resetClick));

calculateButton.addEventListener("click", () => void calculator.then(calculateClick));
// The report area's lines as a text file among the downloads.
document.getElementById("save-report")?.addEventListener("click", () => {
  download(new TextEncoder().encode(notes.value + "\n"), "DadavuZiri-report.txt");
});
cancelButton.addEventListener("click", () => void calculator.then((core) => cancelClick(core)));

// Enter in a field of the form or the views runs Calculate, as a web form
// does (the dialog's fields take their own Enter; the money format's field
// applies it).
function enterRunsIn(id: string): void {
  input(id).addEventListener("keydown", (event) => {
    if (event.key !== "Enter" || event.isComposing || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    void calculator.then(calculateClick);
  });
}
for (const id of controls) enterRunsIn(id);
// The settings' fields are there once the core has given its table.
function enterRuns(core: Calculator): void {
  for (const setting of core.settings()) if (setting.choices.length === 0) enterRunsIn(setting.element);
}

// Nothing should fail here; if something does, it is said beside the
// report, which keeps its lines. Only a fault of the page's own script
// counts: the browser's notices, such as "ResizeObserver loop completed
// with undelivered notifications" on a resize, come as error events that
// carry no error, and change nothing.
const fault = document.getElementById("page-fault") as HTMLElement;
const stopped = (why: unknown): void => {
  fault.textContent = `Dadavu Ziri stopped: ${String(why)}. Reload the page to go on; the report above is the last one shown.`;
  fault.hidden = false;
};
window.addEventListener("error", (event) => {
  if (event.error !== null && event.error !== undefined) stopped(event.message);
});
window.addEventListener("unhandledrejection", (event) => stopped(event.reason));
