// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings a trader made, kept and shared: the form's nine fields, the
// settings the core's table keeps (the balance, the price path's and the
// odds' fields) and the instrument taken. They are kept in this browser's storage as they
// change, and put into a link's "#v=1&booster=1.7&..." part to be shared;
// opening such a link fills the fields from it as if they were typed.

import { controls, type InstrumentTexts } from "./core";

const storageKey = "dadavuziri.settings";
const version = "1";

// Every field kept, by its id, in the order a link lists them: the form's,
// then the settings the core's table keeps.
const keptFields: string[] = [...controls];

// Reset puts these back too, though they are not kept: a way of looking.
const unkeptFields: string[] = [];

export function keepAlso(ids: string[], unkept: string[] = []): void {
  keptFields.push(...ids.filter((id) => !keptFields.includes(id)));
  unkeptFields.push(...unkept.filter((id) => !unkeptFields.includes(id)));
}

// The instrument's texts by the ids of the dialog's fields.
const instrumentKeys: Record<keyof InstrumentTexts, string> = {
  pair: "pair",
  accountCurrency: "account-currency",
  price: "price",
  ratePair: "rate-pair",
  rate: "rate",
  pipValue: "pip-value",
  lotMargin: "lot-margin",
};

export interface Settings {
  fields: Partial<Record<string, string>>;
  instrument: InstrumentTexts | null;
  // A link's tab: the view it was copied from.
  view?: string;
  // A link's money format: its locale and currency.
  money?: { locale: string; currency: string };
}

type Field = HTMLInputElement | HTMLSelectElement;
const field = (id: string): Field => document.getElementById(id) as Field;

export function currentSettings(instrument: InstrumentTexts): Settings {
  const fields: Record<string, string> = {};
  for (const id of keptFields) fields[id] = field(id).value;
  const none = Object.values(instrument).every((text) => text === "");
  return { fields, instrument: none ? null : instrument };
}

// A text into a field as typing would leave it: cut at its length limit,
// and for a list only one of its choices (else the field keeps its own).
function put(id: string, text: string): void {
  const target = field(id);
  if (target instanceof HTMLSelectElement) {
    if ([...target.options].some((o) => o.value === text)) target.value = text;
    return;
  }
  target.value = target.maxLength > 0 ? [...text].slice(0, target.maxLength).join("") : text;
}

export function applySettings(settings: Settings): void {
  for (const id of keptFields) {
    const text = settings.fields[id];
    if (typeof text === "string") put(id, text);
  }
}

// Each field's default: the window's, as the page was written.
export function applyDefaults(): void {
  for (const id of [...keptFields, ...unkeptFields]) {
    const target = field(id);
    if (target instanceof HTMLSelectElement) {
      const chosen = [...target.options].find((o) => o.defaultSelected) ?? target.options[0];
      if (chosen) target.value = chosen.value;
    } else {
      target.value = target.defaultValue;
    }
  }
}

// The instrument's texts, each read by its name or its field's id; null
// where none is given.
function instrumentFrom(read: (name: keyof InstrumentTexts, key: string) => unknown): InstrumentTexts | null {
  const texts = {} as InstrumentTexts;
  let any = false;
  for (const [name, key] of Object.entries(instrumentKeys) as [keyof InstrumentTexts, string][]) {
    const text = read(name, key);
    texts[name] = typeof text === "string" ? text : "";
    any ||= texts[name] !== "";
  }
  return any ? texts : null;
}

export function keep(settings: Settings): void {
  try {
    window.localStorage.setItem(storageKey, JSON.stringify({ v: version, ...settings }));
  } catch {
    // Not kept; the fields still hold them until the page is closed.
  }
}

export function forget(): void {
  try {
    window.localStorage.removeItem(storageKey);
  } catch {
    // Nothing was kept.
  }
}

export function keptSettings(): Settings | null {
  try {
    const text = window.localStorage.getItem(storageKey);
    if (text === null) return null;
    const kept = JSON.parse(text) as { v?: unknown; fields?: unknown; instrument?: unknown };
    if (kept.v !== version || typeof kept.fields !== "object" || kept.fields === null) return null;
    const fields = Object.entries(kept.fields as Record<string, unknown>).filter(([, v]) => typeof v === "string");
    const instrument = kept.instrument as Record<string, unknown> | null | undefined;
    return {
      fields: Object.fromEntries(fields) as Record<string, string>,
      instrument: instrument ? instrumentFrom((name) => instrument[name]) : null,
    };
  } catch {
    return null; // storage closed to this page, or not ours
  }
}

// The link's part after "#": its version, then each setting.
export function linkPart(settings: Settings): string {
  const params = new URLSearchParams({ v: version });
  for (const id of keptFields) params.set(id, settings.fields[id] ?? "");
  if (settings.instrument)
    for (const [name, key] of Object.entries(instrumentKeys) as [keyof InstrumentTexts, string][])
      params.set(key, settings.instrument[name]);
  if (settings.view !== undefined) params.set("tab", settings.view);
  if (settings.money !== undefined) {
    params.set("locale", settings.money.locale);
    params.set("currency", settings.money.currency);
  }
  return params.toString();
}

// The settings of a link's "#v=1&..." part; null for an address without
// one, and an error for a version this page does not know.
export function linkedSettings(hash: string): Settings | null | Error {
  if (!hash.startsWith("#v=")) return null;
  const params = new URLSearchParams(hash.slice(1));
  if (params.get("v") !== version)
    return new Error(`This link's settings are of version ${params.get("v") ?? ""}, which this page does not know.`);
  const fields: Record<string, string> = {};
  for (const id of keptFields) {
    const text = params.get(id);
    if (text !== null) fields[id] = text;
  }
  const view = params.get("tab") ?? undefined;
  const locale = params.get("locale");
  const currency = params.get("currency");
  const money = locale !== null && currency !== null ? { locale, currency } : undefined;
  return { fields, instrument: instrumentFrom((_name, key) => params.get(key)), view, money };
}
