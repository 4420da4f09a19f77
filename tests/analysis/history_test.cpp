// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The price file's reader and the replay: a table of layouts and of lines
// refused, a file fed a byte at a time read as a whole, small files whose
// baskets are worked out by hand (a take-profit, a refused order, a
// stop-out and ruin, a gap through a level and through the stop-out, swap,
// a sell ladder mirroring a buy), a straight fall stopped out where the
// price path says for every kind of money, and random walks stopped out
// as often as the odds expect.

#include "analysis/history_chart_model.h"
#include "analysis/history_file.h"
#include "analysis/history_reader.h"
#include "analysis/history_replay.h"
#include "core/instrument.h"
#include "formats/history_text.h"
#include "formats/path_text.h"
#include "support/completed_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace dz {
namespace {

struct kept_rows : history_sink {
    std::vector<history_row> rows;
    void row(const history_row& r) override { rows.push_back(r); }
};

// Reads `text` whole; the refusal's words, or "" with the rows in `sink`.
std::string read_all(std::string_view text, kept_rows& sink, std::string* layout = nullptr) {
    history_reader reader(sink);
    reader.feed(text);
    reader.finish();
    if (layout != nullptr) *layout = reader.layout_name();
    return reader.refusal() ? reader.refusal()->words() : std::string();
}

struct layout_case {
    const char* text;
    const char* layout;
    std::size_t rows;
    const char* first;
    double close;  // the first row's price
};

TEST(HistoryReader, ReadsEveryLayout) {
    const layout_case cases[] = {
        {"<DATE>\t<TIME>\t<OPEN>\t<HIGH>\t<LOW>\t<CLOSE>\t<TICKVOL>\t<VOL>\t<SPREAD>\n"
         "2001.03.02\t10:00:00\t1.0700\t1.0712\t1.0690\t1.0705\t12\t0\t15\n",
         "bars", 1, "2001-03-02 10:00:00", 1.0705},
        {"<DATE>\t<TIME>\t<BID>\t<ASK>\t<LAST>\t<VOLUME>\t<FLAGS>\n2001.03.02\t10:00:00.250\t1.0700\t1.0702\t\t0\t2\n",
         "quotes", 1, "2001-03-02 10:00:00", 1.0701},
        {"Gmt time,Open,High,Low,Close,Volume\n02.03.2001 10:00:00.000,1.07,1.08,1.06,1.075,100\n", "bars", 1,
         "2001-03-02 10:00:00", 1.075},
        {"\"time\",\"price\"\n\"1996-04-01 00:30:00\",1.1941\n", "prices", 1, "1996-04-01 00:30:00", 1.1941},
        {"XDATE,DELAY,CONTRIBUTOR,BID,ASK,FLAG\n199706011928,1,ANZM,24.8,25,0\n", "quotes", 1, "1997-06-01 19:28:00",
         24.9},
        {"Date;Close\n2001-03-02T10:00;1.07\n", "prices", 1, "2001-03-02 10:00:00", 1.07},
        {"timestamp,last\n2001-03-02\n", "prices", 0, "", 0},  // refused below: no price
        {"2001.03.02,10:00,1.0700,1.0712,1.0690,1.0705,55\n2001.03.02,10:01,1.0705,1.0705,1.0705,1.0705,3\n",
         "bars, no header", 2, "2001-03-02 10:00:00", 1.0705},
        {"20010302 100000;1.0700;1.0712;1.0690;1.0705;55\n", "bars, no header", 1, "2001-03-02 10:00:00", 1.0705},
        {"\xEF\xBB\xBF"
         "date,time,close\r\n\r\n2001-03-02,100000,1.07\r\n",
         "prices", 1, "2001-03-02 10:00:00", 1.07},
    };
    for (const layout_case& c : cases) {
        SCOPED_TRACE(c.text);
        kept_rows sink;
        std::string layout;
        const std::string refused = read_all(c.text, sink, &layout);
        if (c.rows == 0) {
            EXPECT_NE(refused, "");
            continue;
        }
        EXPECT_EQ(refused, "");
        EXPECT_EQ(layout, c.layout);
        ASSERT_EQ(sink.rows.size(), c.rows);
        EXPECT_EQ(history_time_text(sink.rows[0].time), c.first);
        EXPECT_NEAR(static_cast<double>(sink.rows[0].close), c.close, 1e-12);
    }
}

TEST(HistoryReader, RefusesTheFirstLineItCannotRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"time,price\n2001-03-02 10:30,1.07\n2001-03-02 10:00,1.07\n",
         "line 3: the time goes back (2001-03-02 10:00 after 2001-03-02 10:30)"},
        {"time,price\n2001-03-02 10:30,1.07\n\n2001-03-02 10:31,abc\n", "line 4: 'abc' is not a price"},
        {"date,time,open,high,low,close\n2001.03.02,10:00,1.0715,1.0712,1.0720,1.0715\n",
         "line 2: high 1.0712 is below low 1.0720"},
        {"date,time,open,high,low,close\n2001.03.02,10:00,1.0730,1.0740,1.0720,1.0750\n",
         "line 2: close 1.0750 is above high 1.0740"},
        {"time,price\n2001-03-02 10:30,0\n", "line 2: price 0 is at or below 0"},
        {"time,price\n2001-03-02 10:30,-1.2\n", "line 2: price -1.2 is at or below 0"},
        {"time;price\n2001-03-02 10:30;1,0712\n",
         "line 2: '1,0712' has a decimal comma: prices are read with a decimal point"},
        {"time,bid,ask\n2001-03-02 10:30,1.07\n", "line 2: the ask is missing"},
        {"time,bid,ask\n2001-03-02 10:30,1.0702,1.0700\n", "line 2: ask 1.0700 is below bid 1.0702"},
        {"time,price\n2001-02-29 10:30,1.07\n", "line 2: '2001-02-29 10:30' is not a date and time"},
        {"time,price\n2001-03-02 24:00,1.07\n", "line 2: '2001-03-02 24:00' is not a date and time"},
        {"name,price\nx,1.07\n", "line 1: the header names no time column (time, date and time, datetime, timestamp)"},
        {"time,volume\n2001-03-02 10:30,7\n",
         "line 1: the header names no prices (open, high, low and close; price, close or last; or bid and ask)"},
        {"time,price\n", "no prices"},
        {"", "no prices"},
        {"time,price\n2001-03-02 10:30,\x1b[31m\n", "line 2: '\\x1b[31m' is not a price"},
    };
    for (const auto& [text, words] : cases) {
        SCOPED_TRACE(text);
        kept_rows sink;
        EXPECT_EQ(read_all(text, sink), words);
    }
    kept_rows sink;
    EXPECT_EQ(read_all("time,price\n" + std::string(longest_history_line + 1, '1'), sink),
              "line 2: longer than 65536 characters");
}

TEST(HistoryReader, AFileFedAByteAtATimeReadsAsAWhole) {
    const std::string text =
        "\"time\",\"bid\",\"ask\"\r\n\"2001-03-02 10:00:00\",1.0700,1.0702\r\n2001-03-02 10:00:01,,1.0704\r\n"
        "2001-03-02 10:00:01,1.0701,\r\n2001-03-02 10:00:02,1.0703,1.0705";
    kept_rows whole;
    ASSERT_EQ(read_all(text, whole), "");
    kept_rows bytes;
    history_reader reader(bytes);
    for (const char c : text) ASSERT_TRUE(reader.feed(std::string_view(&c, 1)));
    ASSERT_TRUE(reader.finish());
    ASSERT_EQ(bytes.rows.size(), 4U);
    ASSERT_EQ(whole.rows.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bytes.rows[i].time, whole.rows[i].time);
        EXPECT_EQ(bytes.rows[i].close, whole.rows[i].close);
        EXPECT_EQ(bytes.rows[i].spread_value, whole.rows[i].spread_value);
    }
    // An empty bid or ask keeps the one before.
    EXPECT_NEAR(static_cast<double>(whole.rows[1].close), 1.0702, 1e-12);
    EXPECT_NEAR(static_cast<double>(whole.rows[2].close), 1.07025, 1e-12);
}

// A ladder of 0.1, 0.2 and 0.4 lots (level orders 2: 0.2, 0.4, 0.8) 10 pips
// apart, at 10 a pip of 1.0 lot and, at leverage 100, 1,000 of margin.
history_settings ladder(double balance, double stop_out = 50, double take_profit = 10) {
    history_settings s;
    s.run = test::completed_run(
        {{"startlot", "0.1"}, {"booster", "2"}, {"pipstarter", "10"}, {"maxorders", "3"}, {"accountleverage", "100"}});
    s.path.balance = balance;
    s.path.stop_out_level = stop_out;
    s.odds.kind = take_profit_kind::pips;
    s.odds.take_profit = take_profit;
    return s;
}

history_answer replayed(const std::string& file, const history_settings& settings) {
    history_replay replay(settings);
    history_reader reader(replay);
    reader.feed(file);
    EXPECT_TRUE(reader.finish()) << (reader.refusal() ? reader.refusal()->words() : "");
    return replay.answer(reader, "test.csv");
}

// Each basket as "outcome orders result balance closed".
std::vector<std::string> baskets_of(const history_answer& h) {
    std::vector<std::string> out(h.baskets.size());
    std::transform(h.baskets.begin(), h.baskets.end(), out.begin(), [](const history_basket& b) {
        return std::string(basket_outcome_text(b.outcome)) + " " + std::to_string(b.orders) + " " +
               path_plain_money(b.result) + " " + path_plain_money(b.balance) + " " +
               (b.closed ? history_time_text(*b.closed) : std::string("-"));
    });
    return out;
}

TEST(HistoryReplay, BasketsWorkedByHand) {
    struct replay_case {
        const char* what;
        history_settings settings;
        std::string file;
        std::vector<std::string> baskets;
        const char* ruined;
    };
    const replay_case cases[] = {
        // 0.2 lots at 1.1000, 0.4 at 1.0990 and 0.8 at 1.0980: 1.4 lots
        // break even 14.29 pips down and take 10 pips of them (140.00) at
        // 1.09957; the next basket takes 20.00 at 1.10057 and the third is
        // open at 1.1010, 4.29 pips up.
        {"take-profits",
         ladder(10000),
         "time,price\n2020-01-01 00:00,1.1000\n2020-01-01 00:01,1.0990\n2020-01-01 00:02,1.0975\n"
         "2020-01-01 00:03,1.0990\n2020-01-01 00:04,1.1010\n",
         {"take-profit 3 140.00 10140.00 2020-01-01 00:04:00", "take-profit 1 20.00 10160.00 2020-01-01 00:04:00",
          "open 1 8.57 10160.00 -"},
         ""},
        // 500 covers order 1's margin of 200 but not order 2's 600 (the
        // equity is 480 there): refused. Equity 500 - 2 a pip reaches 50% of
        // 200 at 200 pips down, 1.0800: -400.00, and 100 no longer opens order 1.
        {"refused, stop-out and ruin",
         ladder(500),
         "time,price\n2020-01-01 00:00,1.1000\n2020-01-01 00:01,1.0790\n2020-01-01 00:02,1.0800\n",
         {"stop-out 1 -400.00 100.00 2020-01-01 00:01:00"},
         "2020-01-01 00:01:00"},
        // Friday 21:00 to Monday 00:00 is a gap: orders 2 and 3 fill at
        // 1.0950 (the equity 1,900 covers 1,400 of margin). Equity 2000 - 10
        // (0.2 (11000 - P) + 1.2 (10950 - P)) is 700 at P = 10864.29: -1,300.00.
        // The next basket opens there on 700: order 2 at 10854.29, order 3
        // refused (620 against 1,400), open at 1.0800 with 345.71 lost.
        {"a gap through the levels",
         ladder(2000),
         "time,price\n2020-01-03 21:00,1.1000\n2020-01-06 00:00,1.0950\n2020-01-06 00:01,1.0800\n",
         {"stop-out 3 -1300.00 700.00 2020-01-06 00:01:00", "open 2 -345.71 700.00 -"},
         ""},
        // 900 and 2 a pip reach the stop-out (100) at 1.0600, inside the gap
        // to 1.0500: filled after it, -1,000.00; order 2 is refused there.
        {"a gap through the stop-out",
         ladder(900),
         "time,price\n2020-01-03 21:00,1.1000\n2020-01-06 00:00,1.0500\n",
         {"stop-out 1 -1000.00 -100.00 2020-01-06 00:00:00"},
         "2020-01-06 00:00:00"},
    };
    for (const replay_case& c : cases) {
        SCOPED_TRACE(c.what);
        const history_answer h = replayed(c.file, c.settings);
        EXPECT_EQ(baskets_of(h), c.baskets);
        EXPECT_EQ(h.ruined_at ? history_time_text(*h.ruined_at) : std::string(), c.ruined);
    }
}

TEST(HistoryReplay, AFarPriceStopsTheReplayAtItsLineRatherThanFillingMemory) {
    history_settings s = ladder(10000);
    s.most_baskets = 3;
    history_replay replay(s);
    history_reader reader(replay);
    // Ten pips a basket: 1.1000 to 1.1100 makes ten.
    reader.feed("time,price\n2020-01-01 00:00,1.1000\n2020-01-01 00:01,1.1005\n2020-01-01 00:02,1.1100\n");
    ASSERT_TRUE(replay.refusal());
    EXPECT_EQ(replay.refusal()->words(),
              "line 4: more than 3 baskets: a price this far from the last, or a take-profit this close, makes more "
              "than a replay can show");
}

TEST(HistoryReplay, APriceTooLargeForTheTakeProfitStopsTheReplayAtItsLine) {
    // At 4.4 * 10^17, 17 pips are below the price's last place: the
    // take-profit would be the open, and every basket would earn 0.
    history_settings s = ladder(25700, 33, 17);
    s.run = test::completed_run({{"maxorders", "9"}, {"pipstarter", "22"}});
    s.most_baskets = 2000;
    history_replay replay(s);
    history_reader reader(replay);
    reader.feed("time,price\n2020-01-03 21:00,1.1000\n2020-01-06 00:00,442144815179337273");
    reader.finish();
    ASSERT_TRUE(replay.refusal());
    EXPECT_EQ(replay.refusal()->words(),
              "line 3: a take-profit that earns nothing: a price this large leaves no digits for the take-profit's "
              "pips; is its decimal point misplaced?");
}

TEST(HistoryReplay, SwapAccruesWithTheTimeHeldAndASellMirrorsABuy) {
    // 0.2 lots held 25 hours at a swap of -10 a lot and day: 2.08 charged
    // from the take-profit's 20.00.
    history_settings buy = ladder(10000);
    buy.odds.swap_long = -10;
    buy.odds.swap_short = 5;
    std::string up = "time,price\n";
    std::string down = "time,price\n";
    for (int hour = 0; hour <= 24; ++hour) {
        const std::string at = "2020-01-0" + std::to_string(1 + hour / 24) + " " + (hour % 24 < 10 ? "0" : "") +
                               std::to_string(hour % 24) + ":00,";
        up += at + "1.1000\n";
        down += at + "1.1000\n";
    }
    up += "2020-01-02 01:00,1.1010\n";
    down += "2020-01-02 01:00,1.0990\n";
    const history_answer bought = replayed(up, buy);
    ASSERT_GE(bought.baskets.size(), 1U);
    EXPECT_EQ(baskets_of(bought)[0], "take-profit 1 17.92 10017.92 2020-01-02 01:00:00");
    EXPECT_EQ(render_places(bought.baskets[0].days(), 2, money_settings{}), "1.04");

    // The sell ladder over the mirrored file: the short swap, +5, is credited.
    history_settings sell = buy;
    sell.path.side = ladder_side::sell;
    const history_answer sold = replayed(down, sell);
    ASSERT_GE(sold.baskets.size(), 1U);
    EXPECT_EQ(baskets_of(sold)[0], "take-profit 1 21.04 10021.04 2020-01-02 01:00:00");
}

std::optional<instrument> traded(const char* pair, const char* price, const char* rate = nullptr) {
    instrument_texts texts;
    texts.pair = pair;
    texts.account_currency = "USD";
    texts.price = price;
    if (rate != nullptr) texts.rate = rate;
    std::optional<instrument_refusal> refusal;
    std::optional<instrument> i = read_instrument(texts, "USD", refusal);
    EXPECT_FALSE(refusal);
    return i;
}

TEST(HistoryReplay, AStraightRunIsStoppedOutWhereThePathSays) {
    struct money_case {
        const char* what;
        std::optional<instrument> traded;
        const char* first;
        const char* far_down;
        const char* far_up;
    };
    const money_case cases[] = {
        {"the broker's figures", std::nullopt, "1.1000", "0.5000", "2.0000"},
        {"EURUSD in USD", traded("EURUSD", "1.1"), "1.1000", "0.5000", "2.0000"},
        {"USDJPY in USD", traded("USDJPY", "150"), "150.000", "60.000", "300.000"},
        {"EURJPY in USD", traded("EURJPY", "160", "USDJPY=150"), "160.000", "60.000", "300.000"},
    };
    for (const money_case& c : cases) {
        for (const ladder_side side : {ladder_side::buy, ladder_side::sell}) {
            SCOPED_TRACE(std::string(c.what) + (side == ladder_side::buy ? " buy" : " sell"));
            history_settings s;
            s.run = test::completed_run({}, c.traded);
            s.traded = c.traded;
            s.path.balance = 2755.20;
            s.path.stop_out_level = 50;
            s.path.spread = 1.5;
            s.path.commission = 7;
            s.path.commission_per = commission_charge::per_side;
            s.path.side = side;
            s.odds.take_profit = 10;
            const price_path path = path_of(s.run, s.path, s.traded);
            ASSERT_TRUE(path.stop_out);
            const std::string file = std::string("time,price\n2020-01-01 00:00,") + c.first + "\n2020-01-01 00:01," +
                                     (side == ladder_side::buy ? c.far_down : c.far_up) + "\n";
            const history_answer h = replayed(file, s);
            ASSERT_GE(h.baskets.size(), 1U);
            const history_basket& b = h.baskets[0];
            EXPECT_EQ(b.outcome, basket_outcome::stop_out);
            EXPECT_EQ(b.orders, path.stop_out->orders_open);
            const auto open = static_cast<std::size_t>(path.stop_out->orders_open);
            EXPECT_EQ(path_plain_money(b.result), path_plain_money(-(floating_loss_at(path, path.stop_out->pips) +
                                                                     closing_commission(path, open))));
        }
    }
}

// Feeds a walk of whole pips a minute to `replay` from 1.0000 until it is
// ruined or has taken `steps`.
// cppcheck-suppress constParameter ; drawing from the engine advances it
void walk(history_replay& replay, std::mt19937_64& random, std::int64_t steps) {
    std::int64_t pips = 10000;
    for (std::int64_t i = 0; i < steps; ++i) {
        history_row row;
        row.line = i + 2;
        row.time = i * 60000;
        row.open = row.high = row.low = row.close = ext(pips) / 10000;
        replay.row(row);
        pips += (random() & 1U) != 0 ? 1 : -1;
    }
}

TEST(HistoryReplay, ARandomWalkIsStoppedOutAsOftenAsTheOddsSay) {
    // Each basket's chance of a stop-out is the odds' at the balance it
    // opens on: their sum is the stop-outs expected, their variance that of
    // the count.
    const history_settings s = ladder(1500);
    std::mt19937_64 random(47);
    double expected = 0;
    double variance = 0;
    std::int64_t stop_outs = 0;
    for (int run = 0; run < 16; ++run) {
        history_replay replay(s);
        walk(replay, random, 300000);
        kept_rows none;
        const history_reader reader(none);
        const history_answer h = replay.answer(reader, "walk");
        ext balance = h.start_balance;
        for (const history_basket& b : h.baskets) {
            if (b.outcome == basket_outcome::open) break;
            history_settings at = s;
            at.path.balance = static_cast<double>(balance);
            const odds_answer odds = odds_of(path_of(at.run, at.path, std::nullopt), at.odds);
            ASSERT_TRUE(odds.odds);
            const auto p = static_cast<double>(odds.odds->stop_out.probability);
            expected += p;
            variance += p * (1 - p);
            balance = b.balance;
        }
        stop_outs += h.stop_outs;
    }
    ASSERT_GT(expected, 40) << stop_outs;
    EXPECT_LT(std::abs(static_cast<double>(stop_outs) - expected), 4 * std::sqrt(variance))
        << stop_outs << " stop-outs against " << expected << " expected";
}

std::string real_file(const char* name) {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path() / "history" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file's walk worked out apart, in doubles, from the rows as read:
// the gaps counted and the volatility and drift between rows within 6 hours.
struct walk_figures {
    std::int64_t gaps = 0;
    double volatility = 0, drift = 0;
};
walk_figures walk_of(const std::vector<history_row>& rows, double pips_per_unit, double against) {
    walk_figures w;
    double squares = 0, moves = 0, days = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::int64_t apart = rows[i].time - rows[i - 1].time;
        if (apart > history_gap_ms) {
            ++w.gaps;
            continue;
        }
        const double move = against * static_cast<double>(rows[i - 1].close - rows[i].close) * pips_per_unit;
        squares += move * move;
        moves += move;
        days += static_cast<double>(apart) / 86400000;
    }
    w.volatility = std::sqrt(squares / days);
    w.drift = moves / days;
    return w;
}

TEST(HistoryReplay, RealFilesReadWholeWithTheirOwnWalk) {
    struct real_case {
        const char* name;
        const char* layout;
        std::size_t rows;
        std::optional<instrument> traded;
        ladder_side side;
        std::size_t lines;  // read up to here
        std::int64_t closed_at_least;
    };
    // Node's WebAssembly build sees no files of the source tree.
    if (real_file("usdthb-ticks-1997-06.csv").empty()) GTEST_SKIP() << "the source tree's files are out of reach";
    // The baht's quotes go back in time at line 2363, and the file is
    // refused there: the lines before it are read.
    kept_rows refused;
    EXPECT_EQ(read_all(real_file("usdthb-ticks-1997-06.csv"), refused),
              "line 2363: the time goes back (1997-06-20 02:36 after 1997-06-20 02:56)");
    const real_case cases[] = {
        {"usdchf-30min-1996-04-08.csv", "prices", 4320, traded("USDCHF", "1.193"), ladder_side::buy, 4321, 10},
        {"usdthb-ticks-1997-06.csv", "quotes", 2361, std::nullopt, ladder_side::sell, 2362, 1},
    };
    for (const real_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = real_file(c.name);
        std::size_t end = 0;
        for (std::size_t line = 0; line < c.lines; ++line) end = text.find('\n', end) + 1;
        text.resize(end);
        kept_rows rows;
        std::string layout;
        ASSERT_EQ(read_all(text, rows, &layout), "");
        EXPECT_EQ(layout, c.layout);
        ASSERT_EQ(rows.rows.size(), c.rows);
        history_settings s = ladder(100000);
        s.run = test::completed_run({{"fileoutput", "No"}}, c.traded);
        s.traded = c.traded;
        s.path.side = c.side;
        const history_answer h = replayed(text, s);
        EXPECT_EQ(h.rows, static_cast<std::int64_t>(c.rows));
        const walk_figures w = walk_of(rows.rows, 10000, c.side == ladder_side::buy ? 1 : -1);
        EXPECT_EQ(h.gaps, w.gaps);
        ASSERT_TRUE(h.volatility && h.drift);
        EXPECT_NEAR(static_cast<double>(*h.volatility), w.volatility, 1e-6 * w.volatility);
        EXPECT_NEAR(static_cast<double>(*h.drift), w.drift, 1e-6 * std::abs(w.volatility));
        // The baht's spreads are 2,000 pips of 0.0001: few baskets close.
        EXPECT_GE(h.closed, c.closed_at_least);
        EXPECT_EQ(h.closed, h.take_profits + h.stop_outs);
        ASSERT_TRUE(h.odds_at_history.stop_out_probability);
    }
}

// The chart's time axis: round times within the file's span, at most 8,
// weeks from Mondays, labelled as finely as their step needs.
TEST(HistoryChart, TimeTicksAreRoundAndFew) {
    const auto at = [](int y, int m, int d, int hh = 0, int mm = 0) {
        return (days_from_civil(y, m, d) * 1440 + std::int64_t{hh} * 60 + mm) * 60000;
    };
    struct tick_case {
        std::int64_t first, last;
        std::vector<std::string> labels;
    };
    const std::vector<tick_case> cases{
        {at(2001, 3, 2, 10, 7),
         at(2001, 3, 2, 16, 0),
         {"2001-03-02 11:00", "2001-03-02 12:00", "2001-03-02 13:00", "2001-03-02 14:00", "2001-03-02 15:00",
          "2001-03-02 16:00"}},
        {at(1996, 4, 1), at(1996, 8, 2, 23, 30), {"1996-04", "1996-05", "1996-06", "1996-07", "1996-08"}},
        {at(2010, 1, 1), at(2019, 12, 31), {"2010", "2012", "2014", "2016", "2018"}},
        {at(2000, 2, 28),
         at(2000, 3, 2),
         {"2000-02-28 00:00", "2000-02-28 12:00", "2000-02-29 00:00", "2000-02-29 12:00", "2000-03-01 00:00",
          "2000-03-01 12:00", "2000-03-02 00:00"}},
        {at(2001, 1, 1),
         at(2001, 2, 20),
         {"2001-01-01", "2001-01-08", "2001-01-15", "2001-01-22", "2001-01-29", "2001-02-05", "2001-02-12",
          "2001-02-19"}},
    };
    for (const tick_case& c : cases) {
        const time_ticks t = time_ticks_for(c.first, c.last);
        EXPECT_EQ(t.labels, c.labels);
        ASSERT_EQ(t.at.size(), t.labels.size());
        for (const std::int64_t tick : t.at) EXPECT_TRUE(tick >= c.first && tick <= c.last) << history_time_text(tick);
    }
}

// A file read through history_file gives the replay a reader and a replay
// give, and keeps its rows only up to its cap; a refusal is the reader's.
TEST(HistoryFile, ReplaysAsReadAndKeepsRowsUpToItsCap) {
    const history_settings settings = ladder(2755.20);
    std::string text = "time,price\n";
    for (int i = 0; i < 200; ++i) {
        const int pips = i % 40 < 20 ? i % 40 : 40 - i % 40;
        text += "2001-03-02 " + std::to_string(100 + i / 60).substr(1) + ":" + std::to_string(100 + i % 60).substr(1) +
                "," + std::to_string(11000 + pips).insert(1, ".") + "\n";
    }
    history_replay direct(settings);
    history_reader reader(direct);
    reader.feed(text);
    reader.finish();
    const history_answer answer = direct.answer(reader, "f.csv");
    const std::string expected = history_json(answer);
    for (const std::size_t cap : {std::size_t{1000}, std::size_t{50}}) {
        history_file file("f.csv", settings, cap);
        for (std::size_t at = 0; at < text.size(); at += 7)
            ASSERT_TRUE(file.feed(std::string_view(text).substr(at, 7)));
        ASSERT_TRUE(file.finish());
        const kept_history rows = file.take_rows();
        EXPECT_EQ(rows.whole, cap == 1000);
        EXPECT_EQ(rows.kept.size(), cap == 1000 ? 200U : 0U);
        EXPECT_EQ(rows.rows, 200);
        EXPECT_EQ(history_json(*file.take_answer()), expected);
        if (rows.whole) {
            EXPECT_EQ(history_json(*replay_kept(rows, settings).answer), expected);
        }
    }
    history_file bad("b.csv", std::nullopt);
    EXPECT_FALSE(bad.feed("time,price\n2001-03-02 10:00,x\n"));
    EXPECT_FALSE(bad.finish());
    EXPECT_EQ(bad.refusal()->words(), "line 2: 'x' is not a price");
    EXPECT_FALSE(bad.take_answer().has_value());

    // The charts of the replay: a bar per order count and the stop-outs'.
    const std::optional<history_chart_model> chart = history_chart_of(answer, money_settings{});
    ASSERT_TRUE(chart.has_value());
    EXPECT_EQ(chart->categories.size(), 4U);
    EXPECT_EQ(chart->categories.back(), "S");
    EXPECT_EQ(chart->balance.size(), chart->time_texts.size());
}

}  // namespace
}  // namespace dz
