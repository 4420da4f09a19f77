// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/local_number.h"

#include "analysis/affordability.h"
#include "core/fields.h"

#include <gtest/gtest.h>

#include <string>

namespace dz {
namespace {

const money_settings german{"\u20AC", symbol_after_spaced, ".", ",", 2};
const money_settings english{"$", symbol_before, ",", ".", 2};
const money_settings french{"\u20AC", symbol_after_spaced, "\u202F", ",", 2};

struct local_case {
    const money_settings* format;
    std::string typed;
    std::string read;
    std::string words;
};

TEST(ReadLocalNumber, DecimalsAndGroupingOfTheFormat) {
    const local_case cases[] = {
        // German: a comma for the decimals, points grouping by three ignored.
        {&german, "2.755,20", "2755.20", "balance \u201C2.755,20\u201D read as 2755,20"},
        {&german, "2755,20", "2755.20", ""},
        {&german, " 2755,19 ", "2755.19", ""},
        {&german, "10.000", "10000", "balance \u201C10.000\u201D read as 10000"},
        {&german, "1.000.000,5", "1000000.5", "balance \u201C1.000.000,5\u201D read as 1000000,5"},
        {&german, "-1.000", "-1000", "balance \u201C-1.000\u201D read as -1000"},
        // A point that groups nothing is the point every other field takes.
        {&german, "1.08", "1.08", ""},
        {&german, "163.4", "163.4", ""},
        {&german, "50", "50", ""},
        {&german, "", "", ""},
        // Separators that neither group by three nor mark the decimals: left
        // as typed, for the field's reader to refuse (below).
        {&german, "1.000.5", "1.000.5", ""},
        {&german, "10.00,5", "10.00,5", ""},
        {&german, "1,5.2", "1,5.2", ""},
        {&german, "1234.567,8", "1234.567,8", ""},
        // English: commas grouping, the point for the decimals.
        {&english, "2,755.20", "2755.20", "balance \u201C2,755.20\u201D read as 2755.20"},
        {&english, "10,000", "10000", "balance \u201C10,000\u201D read as 10000"},
        {&english, "2755.20", "2755.20", ""},
        {&english, "1,5", "1,5", ""},
        {&english, "1.000,5", "1.000,5", ""},
        // French: any space groups, as people type it; a comma or a point for the decimals.
        {&french, "2 755,20", "2755.20", "balance \u201C2 755,20\u201D read as 2755,20"},
        {&french, "2\u202F755,20", "2755.20", "balance \u201C2\u202F755,20\u201D read as 2755,20"},
        {&french, "50.5", "50.5", ""},
        {&french, "27 55", "27 55", ""},
        // What is not a separator is left for the field's reader to judge.
        {&german, "abc", "abc", ""},
        {&english, "1e3", "1e3", ""},
    };
    for (const local_case& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "'");
        const local_number got = read_local_number(c.typed, *c.format, "balance");
        EXPECT_EQ(got.text, c.read);
        EXPECT_EQ(got.words, c.words);
    }
    // What is left as typed never reads as a balance.
    for (const auto& [format, typed] : {std::pair{&german, "1.000.5"},
                                        {&german, "10.00,5"},
                                        {&german, "1,5.2"},
                                        {&german, "1234.567,8"},
                                        {&english, "1,5"},
                                        {&english, "1.000,5"},
                                        {&french, "27 55"}}) {
        double amount = 0;
        EXPECT_EQ(read_balance(read_local_number(typed, *format, "balance").text, amount), field_not_a_number) << typed;
    }
}

}  // namespace
}  // namespace dz

namespace dz {
namespace {

// An amount copied from a report reads without its currency symbol, before
// or after it, with the spaces (no-break ones too) that set it apart.
TEST(LocalNumber, ACopiedAmountLeavesItsCurrencySymbol) {
    const money_settings dollars{"$", symbol_before, ",", ".", 2};
    const money_settings euros{"\u20AC", symbol_after_spaced, ".", ",", 2};
    const money_settings code{"USD", symbol_after_spaced, ",", ".", 2};
    const struct {
        const money_settings* format;
        const char* typed;
        const char* left;
    } cases[] = {
        {&dollars, "$2,755.20", "2,755.20"},
        {&dollars, " $ 2755.20 ", "2755.20"},
        {&dollars, "2755.20", "2755.20"},
        {&dollars, "$", "$"},  // the symbol alone is no amount
        {&euros, "2.755,20\u00A0\u20AC", "2.755,20"},
        {&euros, "2.755,20 \u20AC", "2.755,20"},
        {&code, "2,755.20 USD", "2,755.20"},
        {&euros, "$2,755.20", "$2,755.20"},  // another currency's symbol: the reader's to refuse
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(without_currency(c.typed, *c.format), c.left);
    }
}

}  // namespace
}  // namespace dz
