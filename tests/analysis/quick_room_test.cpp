// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The walk's room checked in doubles: wherever it answers, the answer is
// the extended figures' own, also a hair from the tie; it answers away
// from the tie, and never at it. The extended figures are the path's
// floating loss and margin at the same pip, with all of its orders open.

#include "analysis/quick_room.h"
#include "analysis/price_path.h"
#include "core/instrument.h"
#include "support/completed_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dz {
namespace {

// A null rate leaves that text unset, for pairs that already have the account's USD on one side.
// The refusal is dropped, so the caller sees just the optional.
std::optional<instrument> pair_of(const char* pair, const char* price, const char* rate) {
    instrument_texts texts;
    texts.pair = pair;
    texts.price = price;
    texts.account_currency = "USD";
    if (rate != nullptr) texts.rate = rate;
    std::optional<instrument_refusal> refusal;
    return read_instrument(texts, "", refusal);
}

// As the walk decides a tie: within 2^-60 of the mark.
bool extended_reaches(const ext& value, const ext& mark) {
    // The slack scales with the mark, so it is negative when the mark is, as when the equity is
    // below 0. Its size is what gets subtracted: for a mark of -1024 the bar drops by 2^-50, where
    // the signed slack would lift it above the mark and fail an exact tie.
    const ext slack = mark * ext(0x1p-60);
    return value >= mark - (slack < 0 ? -slack : slack);
}

TEST(QuickRoom, AnswersAsTheExtendedFiguresOrNotAtAll) {
    const struct {
        const char* name;
        std::optional<instrument> traded;
        // False where USD is the pair's base: a pip's worth in USD then moves with the price, and
        // the room must give no answer at any pip or share.
        bool answers;
    } moneys[] = {
        {"no pair", std::nullopt, true},
        {"EURUSD", pair_of("EURUSD", "1.0850", nullptr), true},
        {"EURJPY", pair_of("EURJPY", "163.45", "USDJPY=151.20"), true},
        {"USDJPY", pair_of("USDJPY", "151.20", nullptr), false},
    };
    // 105 tenths is 10.5 pips, so such a path has to count in tenths of a pip rather than whole
    // pips.
    ladder_shape tenths;
    tenths.step = ladder_shape::step_kind::list;
    tenths.steps = {105, 215, 355, 500, 725};
    // Relative distances from the tie, on both sides. Each sum 1 + hair is exact in a double,
    // 2^-52 being the spacing of doubles just above 1.
    const std::vector<double> hairs = {-0x1p-10, -0x1p-24, -0x1p-36, -0x1p-44, -0x1p-52, 0,
                                       0x1p-52,  0x1p-44,  0x1p-36,  0x1p-24,  0x1p-10};
    const calc_state run = test::completed_run({{"maxorders", "6"}, {"booster", "1.5"}, {"numpairs", "3"}});
    int answered = 0;
    for (const auto& money : moneys) {
        for (const ladder_side side : {ladder_side::buy, ladder_side::sell}) {
            for (const bool shaped : {false, true}) {
                path_settings settings;
                settings.side = side;
                settings.balance = 1e9;
                settings.spread = 1.5;
                settings.commission = 7;
                if (shaped) settings.shape = tenths;
                const price_path path = path_of(run, settings, money.traded);
                const std::string where = std::string(money.name) + (side == ladder_side::buy ? " buy" : " sell") +
                                          (shaped ? " in tenths" : "");
                // The loops below take every order in the path as opened, which the large balance
                // is there to allow.
                ASSERT_EQ(path.orders_opened, static_cast<std::int32_t>(path.orders.size())) << where;
                ASSERT_EQ(path.units_per_pip, shaped ? 10 : 1) << where;
                const quick_room quick(path);
                const ext units = ext(path.units_per_pip);
                for (std::size_t count = 1; count <= path.orders.size(); ++count) {
                    // Multiplied before dividing, since units_per_pip / 10 would be 0 for whole
                    // pips: 200 tenths give 20 units at 1 a pip and 200 at 10.
                    const std::int64_t from = path.orders[count - 1].opens_tenths * path.units_per_pip / 10;
                    // The last order has no successor to end its span, so 40 units stand in.
                    const std::int64_t to = count < path.orders.size()
                                                ? path.orders[count].opens_tenths * path.units_per_pip / 10
                                                : from + 40;
                    // The next order opens at to, so to - 1 is the last unit with exactly count
                    // orders open.
                    for (const std::int64_t at : {from, from + 1, (from + to) / 2, to - 1}) {
                        const ext pips = ext(at) / units;
                        const ext equity = path.typed_balance - floating_loss_at(path, pips);
                        const ext margin = margin_at(path, pips);
                        // The share at which equity equals share times margin, rounded to a
                        // double, so even a hair of 0 may lie slightly off the exact tie.
                        const double tie = static_cast<double>(equity / margin);
                        for (const double hair : hairs) {
                            const double share = tie * (1 + hair);
                            const std::optional<bool> answer = quick.reaches(count, at, share);
                            const std::string what = where + " count " + std::to_string(count) + " at " +
                                                     std::to_string(at) + " hair " + std::to_string(hair);
                            if (!money.answers) {
                                // On an optional this checks whether there is an answer, not
                                // whether the answer is false.
                                EXPECT_FALSE(answer) << what;
                                continue;
                            }
                            if (answer) {
                                ++answered;
                                // Uses the rounded share that quick was given, not the tie, so
                                // both sides judge the same number.
                                EXPECT_EQ(*answer, extended_reaches(equity, ext(share) * margin)) << what;
                            }
                            if (hair == 0) {
                                EXPECT_FALSE(answer) << what;
                            } else if (std::fabs(hair) >= 0x1p-24) {
                                // A held false passes too. Between 2^-52 and 2^-36 either outcome
                                // is accepted, provided an answer given is right.
                                EXPECT_TRUE(answer) << what;
                            }
                        }
                    }
                }
            }
        }
    }
    // The comparison runs only where an answer came, so this shows it ran at all.
    EXPECT_GT(answered, 0);
}

}  // namespace
}  // namespace dz
