// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Money in the user's format: the browser's Intl data for a locale and a
// currency, read off one formatted amount, in the settings the core renders
// money with.

export interface MoneySettings {
  symbol: string;
  // Where the symbol stands: 0 before, 1 after, 2 before and 3 after with a blank between.
  layout: number;
  thousands: string;
  decimal: string;
  decimals: number;
  // The currency's code, and where it stands in the international form
  // ("USD 1,234.57", "1.234,57 EUR"), which an account in another
  // currency shows its own code in.
  code: string;
  codeLayout: number;
}

const numberParts = new Set(["integer", "group", "decimal", "fraction"]);

// Where the currency stands in a formatted amount (see MoneySettings.layout).
function layoutOf(parts: Intl.NumberFormatPart[]): number {
  const symbolAt = parts.findIndex((p) => p.type === "currency");
  const firstDigit = parts.findIndex((p) => numberParts.has(p.type));
  let lastDigit = firstDigit;
  parts.forEach((p, i) => {
    if (numberParts.has(p.type)) lastDigit = i;
  });
  const before = symbolAt >= 0 && symbolAt < firstDigit;
  const between = before ? parts.slice(symbolAt + 1, firstDigit) : parts.slice(lastDigit + 1, Math.max(symbolAt, 0));
  const spaced = between.some((p) => p.type === "literal" && p.value.trim() === "" && p.value !== "");
  return before ? (spaced ? 2 : 0) : spaced ? 3 : 1;
}

export function moneySettings(locale: string, currency: string): MoneySettings {
  const format = new Intl.NumberFormat(locale, { style: "currency", currency });
  const parts = format.formatToParts(1234567.891);
  const symbolAt = parts.findIndex((p) => p.type === "currency");
  const international = new Intl.NumberFormat(locale, { style: "currency", currency, currencyDisplay: "code" });
  const decimals = format.resolvedOptions().maximumFractionDigits ?? 2;
  // A currency without decimals shows no decimal separator: take the locale's.
  const decimal =
    parts.find((p) => p.type === "decimal")?.value ??
    new Intl.NumberFormat(locale).formatToParts(1.5).find((p) => p.type === "decimal")?.value ??
    ".";
  return {
    symbol: symbolAt >= 0 ? parts[symbolAt].value : currency,
    layout: layoutOf(parts),
    thousands: parts.find((p) => p.type === "group")?.value ?? "",
    decimal,
    decimals,
    code: currency.toUpperCase(),
    codeLayout: layoutOf(international.formatToParts(1234567.891)),
  };
}
