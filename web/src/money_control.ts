// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The small settings control of the money format: a locale and a currency,
// shown in the page, applied from the next run and remembered.

import { moneySettings, type MoneySettings } from "./money";
import {
  browserLocale,
  currencyOf,
  currentChoice,
  isCurrency,
  isLocale,
  regionCurrencies,
  remember,
  type MoneyChoice,
} from "./settings";

// Every currency the browser knows; a browser too old to list them offers
// the regions' currencies.
function currencyCodes(): string[] {
  if (typeof Intl.supportedValuesOf === "function") return Intl.supportedValuesOf("currency");
  return [...new Set(Object.values(regionCurrencies()))].filter((c) => c !== "XXX").sort();
}

function element<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

// The choice remembered changed from outside the control (a link): shown
// and applied to the runs from now on.
let takeRemembered: (() => void) | null = null;
export function moneyChoiceChanged(): void {
  takeRemembered?.();
}

// `onChange` takes the settings of the next runs and gives back how an
// amount looks in them.
export function setUpMoneyControl(onChange: (money: MoneySettings) => string): void {
  const localeInput = element<HTMLInputElement>("locale");
  const currencySelect = element<HTMLSelectElement>("currency");
  const shown = element<HTMLElement>("money-shown");
  const reset = element<HTMLButtonElement>("money-reset");
  const problem = element<HTMLElement>("money-problem");

  for (const code of currencyCodes()) currencySelect.add(new Option(code, code));

  let choice: MoneyChoice = currentChoice();
  const apply = (): void => {
    localeInput.value = choice.locale;
    if (![...currencySelect.options].some((o) => o.value === choice.currency)) {
      currencySelect.add(new Option(choice.currency, choice.currency));
    }
    currencySelect.value = choice.currency;
    const sample = onChange(moneySettings(choice.locale, choice.currency));
    shown.textContent = `${choice.locale}, ${choice.currency}: ${sample}`;
  };

  localeInput.addEventListener("change", () => {
    const tag = localeInput.value.trim();
    if (tag === "") {
      choice = { locale: browserLocale(), currency: choice.currency };
    } else if (!isLocale(tag)) {
      problem.textContent = `"${tag}" is not a language this browser knows (for example en-US, de-DE, ja-JP)`;
      return;
    } else {
      // A new region brings its own currency.
      choice = { locale: tag, currency: currencyOf(tag) };
    }
    problem.textContent = "";
    remember(choice);
    apply();
  });
  currencySelect.addEventListener("change", () => {
    if (!isCurrency(currencySelect.value)) return;
    choice = { locale: choice.locale, currency: currencySelect.value };
    remember(choice);
    apply();
  });
  reset.addEventListener("click", () => {
    remember({});
    problem.textContent = "";
    choice = currentChoice();
    apply();
  });

  takeRemembered = () => {
    choice = currentChoice();
    apply();
  };
  apply();
}
