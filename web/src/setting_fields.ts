// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The views' fields, built from the core's table of settings into each
// element marked data-settings="VIEW": a label and a field or list per
// setting, in the table's order, with its element id, tip and opening text.
// What they hold is handed to the core by id before a view reads its figures.

import type { Calculator, Setting } from "./core";

export type SettingField = HTMLInputElement | HTMLSelectElement;

export function buildSettingFields(core: Calculator): void {
  for (const host of document.querySelectorAll<HTMLElement>("[data-settings]")) {
    // Fields go before whatever the template put in the host after them.
    const before = host.querySelector("[data-settings-after]");
    for (const setting of core.settings().filter((s) => s.view === host.dataset.settings)) {
      const label = document.createElement("label");
      label.htmlFor = setting.element;
      label.textContent = setting.label;
      const field = fieldOf(setting);
      if (setting.needsPrices) {
        label.hidden = true;
        field.hidden = true;
      }
      const box = setting.group === "" ? host : groupIn(host, setting.group, before);
      box.insertBefore(label, box === host ? before : null);
      box.insertBefore(field, box === host ? before : null);
    }
  }
}

// The titled box of a group of settings, made where its first one stands.
function groupIn(host: HTMLElement, title: string, before: Element | null): HTMLElement {
  const found = [...host.querySelectorAll<HTMLFieldSetElement>("fieldset[data-group]")].find(
    (f) => f.dataset.group === title,
  );
  if (found) return found;
  const box = document.createElement("fieldset");
  box.dataset.group = title;
  box.className = "setting-group";
  const legend = document.createElement("legend");
  legend.textContent = title;
  box.append(legend);
  host.insertBefore(box, before);
  return box;
}

function fieldOf(setting: Setting): SettingField {
  let field: SettingField;
  if (setting.choices.length > 0) {
    const list = document.createElement("select");
    for (const choice of setting.choices) list.add(new Option(choice.label, choice.text));
    field = list;
  } else {
    const input = document.createElement("input");
    input.defaultValue = setting.initial;
    if (setting.placeholder !== "") input.placeholder = setting.placeholder;
    if (setting.decimalKeys) input.inputMode = "decimal";
    input.autocomplete = "off";
    input.spellcheck = false;
    field = input;
  }
  field.id = setting.element;
  if (setting.tip !== "") field.title = setting.tip;
  return field;
}

// The fields of a view, with their settings.
export function fieldsOf(core: Calculator, view: string): { setting: Setting; field: SettingField }[] {
  return core
    .settings()
    .filter((s) => s.view === view)
    .map((setting) => ({ setting, field: document.getElementById(setting.element) as SettingField }));
}

// Hands every field of a view to the core, as it reads them now; a setting
// asked for only where a run has prices is not given without them.
export function handFields(core: Calculator, view: string): void {
  const priced = core.pathHasPrices();
  for (const { setting, field } of fieldsOf(core, view)) {
    if (setting.needsPrices) {
      field.hidden = !priced;
      const label = document.querySelector<HTMLElement>(`label[for="${setting.element}"]`);
      if (label) label.hidden = !priced;
    }
    core.set(setting.id, setting.needsPrices && !priced ? "" : field.value);
  }
}
