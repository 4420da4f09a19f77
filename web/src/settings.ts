// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Which locale and currency the report's money follows: the browser's
// languages and their region's currency, unless the user chose otherwise.
// A choice is remembered in this browser's local storage.

const storageKey = "dadavuziri.money";

export interface MoneyChoice {
  locale: string;
  currency: string;
}

// The region's currency of every region, from CLDR (through ICU) when the
// page was built; the page carries it as JSON.
export function regionCurrencies(): Record<string, string> {
  const element = document.getElementById("region-currencies");
  try {
    return JSON.parse(element?.textContent ?? "{}") as Record<string, string>;
  } catch {
    return {};
  }
}

export function isLocale(tag: string): boolean {
  try {
    return Intl.NumberFormat.supportedLocalesOf([tag]).length > 0;
  } catch {
    return false; // not a language tag at all
  }
}

export function isCurrency(code: string): boolean {
  if (!/^[A-Za-z]{3}$/.test(code)) return false;
  try {
    new Intl.NumberFormat("en", { style: "currency", currency: code });
    return true;
  } catch {
    return false;
  }
}

export function browserLocale(): string {
  const supported = Intl.NumberFormat.supportedLocalesOf([...navigator.languages]);
  return supported[0] ?? new Intl.NumberFormat().resolvedOptions().locale;
}

// The currency of the locale's region; US dollars where it names none.
export function currencyOf(locale: string): string {
  let region: string | undefined;
  try {
    region = new Intl.Locale(locale).maximize().region;
  } catch {
    region = undefined;
  }
  const code = region !== undefined ? regionCurrencies()[region] : undefined;
  return code !== undefined && code !== "XXX" ? code : "USD";
}

function stored(): Partial<MoneyChoice> {
  try {
    const text = window.localStorage.getItem(storageKey);
    return text === null ? {} : (JSON.parse(text) as Partial<MoneyChoice>);
  } catch {
    return {}; // storage closed to this page, or not ours
  }
}

// The choice in force: what the user chose, else the browser's own.
export function currentChoice(): MoneyChoice {
  const saved = stored();
  const locale = typeof saved.locale === "string" && isLocale(saved.locale) ? saved.locale : browserLocale();
  const currency =
    typeof saved.currency === "string" && isCurrency(saved.currency)
      ? saved.currency.toUpperCase()
      : currencyOf(locale);
  return { locale, currency };
}

// Remembers a choice; an empty field means "the browser's own".
export function remember(choice: Partial<MoneyChoice>): void {
  try {
    if (choice.locale === undefined && choice.currency === undefined) {
      window.localStorage.removeItem(storageKey);
    } else {
      window.localStorage.setItem(storageKey, JSON.stringify(choice));
    }
  } catch {
    // Not remembered; the choice still holds until the page is closed.
  }
}
