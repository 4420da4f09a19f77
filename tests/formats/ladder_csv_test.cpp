// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The ladder table written out: CSV with plain numbers for a spreadsheet,
// and the aligned text table in the user's money.

#include "formats/ladder_csv.h"
#include "formats/ladder_text.h"

#include "analysis/ladder_table.h"
#include "support/completed_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dz {
namespace {

// Every input at its largest, 20 pairs.
const test::field_texts largest = {{"startlot", "100"}, {"booster", "2"},         {"pipstarter", "200"},
                                   {"maxorders", "20"}, {"accountleverage", "1"}, {"safetynet", "1000"},
                                   {"numpairs", "20"}};

// Each row gives the figures as if the ladder ended at that level. Row 3 has (0.01 + 0.02 + 0.03)
// * 2 = 0.12 lots over 21 * 2 * 3 = 126 pips, and its last column is 49.20 * 3 pairs. A net of 0
// still fills its column, so the number of columns stays fixed.
TEST(LadderCsv, HeaderAndRowsWithPlainNumbers) {
    calc_state in = test::completed_run({{"numpairs", "3"}, {"maxorders", "3"}, {"safetynet", "0"}});
    EXPECT_EQ(ladder_csv(ladder_rows(in)),
              "level,lot,pips_against,lots_in_play,margin_required,drawdown,safety_net,total_equity_required,"
              "total_equity_all_pairs\n"
              "1,0.01,42,0.02,4.00,4.20,0.00,8.20,24.60\n"
              "2,0.02,84,0.06,12.00,12.60,0.00,24.60,73.80\n"
              "3,0.03,126,0.12,24.00,25.20,0.00,49.20,147.60\n");

    in = test::completed_run(largest);
    const std::string csv = ladder_csv(ladder_rows(in));
    // The newline in front ties the match to the start of a row, so the level is exactly 20, and
    // the one at the end shows that the last row is terminated too.
    EXPECT_TRUE(
        csv.ends_with("\n20,52428800.00,8000,209715000.00,20971500000000.00,419430000000.00,"
                      "213909300000000.00,235300230000000.00,4706004600000000.00\n"))
        << csv;
}

// A column is as wide as its widest cell or heading, and cells are set to the right. Width counts
// characters, not bytes: the euro sign takes three bytes in UTF-8, and counting those would shift
// the columns. With one pair the last two columns are equal.
TEST(LadderText, AlignedTableInTheUsersMoney) {
    const calc_state in = test::completed_run({{"maxorders", "2"}});
    const money_settings de{"€", symbol_after_spaced, ".", ",", 2};
    EXPECT_EQ(ladder_text_table(ladder_rows(in), de),
              (std::vector<std::string>{
                  "level   lot  pips against  lots in play  margin required  drawdown  safety net  "
                  "total equity required  total equity all pairs",
                  "    1  0,01            42          0,02           4,00 €    4,20 €      8,20 €  "
                  "              16,40 €                 16,40 €",
                  "    2  0,02            84          0,06          12,00 €   12,60 €     24,60 €  "
                  "              49,20 €                 49,20 €",
              }));
}

}  // namespace
}  // namespace dz
