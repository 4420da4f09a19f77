// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/currency.h"

#include <algorithm>

namespace dz {
namespace {

// Looks up currency codes in a constant table and shapes money settings from what it finds. Both
// currency_code and account_money go through currency_decimals, so the table alone decides which
// codes are known.
struct currency {
    const char* code;
    int decimals;  // cppcheck-suppress unusedStructMember ; read through the table's lookup
};

// The entries must stand in ascending byte order of their codes: the lookup is a binary search,
// and a misplaced entry could hide known codes.
constexpr currency currencies[] = {
#include "core/currency_table.inc"
};

}  // namespace

std::optional<int> currency_decimals(std::string_view code) {
    const auto* found =
        std::lower_bound(std::begin(currencies), std::end(currencies), code,
                         [](const currency& c, std::string_view key) { return std::string_view(c.code) < key; });
    // lower_bound gives the first code not less than the key, so an absent code lands on its next
    // neighbour or the end; only equality proves a match.
    if (found == std::end(currencies) || std::string_view(found->code) != code) return std::nullopt;
    return found->decimals;
}

money_settings account_money(const money_settings& desktop, const desktop_currency& international,
                             const std::string& account_currency) {
    if (account_currency.empty() || account_currency == international.code) return desktop;
    money_settings money = desktop;
    money.currency_symbol = account_currency;
    money.layout = international.layout;
    // A code the table does not hold still gets an amount format, with 2 decimals.
    money.currency_decimals = currency_decimals(account_currency).value_or(2);
    return money;
}

std::optional<std::string> currency_code(std::string_view text) {
    if (text.size() != 3) return std::nullopt;
    std::string code;
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') {
            code += static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            code += c;
        } else {
            return std::nullopt;
        }
    }
    // Three letters are not enough: "usd" becomes "USD" first, then must be in the table, whose
    // lookup compares capitals exactly.
    if (!currency_decimals(code)) return std::nullopt;
    return code;
}

}  // namespace dz
