// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The committed currency table against the ICU this test is built with:
// when ICU's data moves, scripts/currency-table.sh writes the table anew.

#include "core/currency.h"

#include <gtest/gtest.h>

#include <unicode/ucurr.h>
#include <unicode/uenum.h>

#include <string>

namespace dz {
namespace {

TEST(CurrencyTable, IsIcusListOfCurrenciesInUse) {
    UErrorCode status = U_ZERO_ERROR;
    UEnumeration* codes = ucurr_openISOCurrencies(UCURR_COMMON | UCURR_NON_DEPRECATED, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    int count = 0;
    for (const char* code = uenum_next(codes, nullptr, &status); code != nullptr;
         code = uenum_next(codes, nullptr, &status)) {
        const std::string c = code;
        const UChar wide[4] = {static_cast<UChar>(c[0]), static_cast<UChar>(c[1]), static_cast<UChar>(c[2]), 0};
        UErrorCode digits_status = U_ZERO_ERROR;
        EXPECT_EQ(currency_decimals(c), ucurr_getDefaultFractionDigits(wide, &digits_status)) << c;
        ++count;
    }
    uenum_close(codes);
    EXPECT_EQ(currency_code("ZZZ"), std::nullopt);
    EXPECT_EQ(currency_code("usd"), "USD");
    EXPECT_GT(count, 100);
}

}  // namespace
}  // namespace dz
