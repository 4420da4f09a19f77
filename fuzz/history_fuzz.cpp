// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as a price file replayed: the first five choose the
// ladder's side, its money (the broker's figures, EURUSD, USDJPY or EURJPY
// in USD), the take-profit, the commission, the swap, the stop-out level,
// the balance, the orders and the size of the chunks the file comes in;
// the rest is the file. Read in those chunks and whole, the file gives the
// same answer or the same refusal; a refusal names a line of the file;
// the baskets follow one another, each ending where the next begins, the
// balance carrying each result, the counts adding up, the curve thinned,
// and the JSON parsing with finite numbers. Aborts on a broken invariant.

#include "analysis/history_reader.h"
#include "analysis/history_replay.h"
#include "core/instrument.h"
#include "formats/history_text.h"
#include "fuzz_support.h"
#include "support/fake_view.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using dz::fuzz::require;

std::optional<dz::instrument> traded(unsigned kind) {
    if (kind == 0) return std::nullopt;
    dz::instrument_texts texts;
    texts.account_currency = "USD";
    texts.pair = kind == 1 ? "EURUSD" : kind == 2 ? "USDJPY" : "EURJPY";
    texts.price = kind == 1 ? "1.1" : kind == 2 ? "150" : "160";
    if (kind == 3) texts.rate = "USDJPY=150";
    std::optional<dz::instrument_refusal> refusal;
    return dz::read_instrument(texts, "USD", refusal);
}

struct outcome {
    std::string refusal;
    std::string json;
};

outcome replay(const dz::history_settings& settings, std::string_view file, std::size_t chunk,
               dz::history_answer* kept = nullptr) {
    dz::history_replay replay(settings);
    dz::history_reader reader(replay);
    while (!file.empty()) {
        const std::size_t n = std::min(chunk, file.size());
        if (!reader.feed(file.substr(0, n))) break;
        file.remove_prefix(n);
    }
    if (replay.refusal()) return {replay.refusal()->words(), {}};
    if (!reader.refusal()) reader.finish();
    // The last line is read as the file finishes: the replay may refuse it,
    // as every front end then says.
    if (replay.refusal()) return {replay.refusal()->words(), {}};
    if (reader.refusal()) {
        const dz::history_refusal& r = *reader.refusal();
        require(!r.why.empty(), "a refusal says why");
        require(r.line >= 0 && r.line <= reader.lines(), "a refusal names a line read");
        require(r.line > 0 || r.why == "no prices", "only a file without prices is refused as a whole");
        return {r.words(), {}};
    }
    dz::history_answer answer = replay.answer(reader, "fuzz.csv");
    outcome out{{}, dz::history_json(answer)};
    if (kept != nullptr) *kept = std::move(answer);
    return out;
}

void check_numbers(const nlohmann::json& value) {
    if (value.is_number()) require(std::isfinite(value.get<double>()), "every JSON number finite");
    if (value.is_structured())
        for (const auto& item : value) check_numbers(item);
}

void check_answer(const dz::history_answer& h, const dz::history_settings& s, const std::string& json) {
    require(h.rows >= 1 && h.first <= h.last, "rows from the first time to the last");
    require(h.closed == h.take_profits + h.stop_outs, "every closed basket taken or stopped out");
    std::int64_t by_orders = 0;
    for (const std::int64_t n : h.take_profits_by_orders) by_orders += n;
    require(by_orders == h.take_profits, "the take-profits by order add up");
    require(h.curve.size() <= dz::largest_history_curve, "the curve thinned");
    const auto max_orders = static_cast<std::int32_t>(h.take_profits_by_orders.size());
    dz::ext balance = h.start_balance;
    for (std::size_t i = 0; i < h.baskets.size(); ++i) {
        const dz::history_basket& b = h.baskets[i];
        require(b.basket == static_cast<std::int32_t>(i + 1), "baskets numbered from 1");
        require(b.orders >= 1 && b.orders <= max_orders, "1 to max orders open");
        require(b.opened >= h.first && b.opened <= h.last, "opened within the file");
        if (b.outcome == dz::basket_outcome::open) {
            require(i + 1 == h.baskets.size() && !b.closed, "only the last basket open, without a close");
            require(b.balance == balance, "the open basket shows the balance before it");
            continue;
        }
        require(b.closed && *b.closed >= b.opened && *b.closed <= h.last, "closed after it opened");
        if (i + 1 < h.baskets.size()) require(h.baskets[i + 1].opened == *b.closed, "the next opens where one closed");
        balance += b.result;
        const dz::ext slack = (balance < 0 ? -balance : balance) / 1e12L + dz::ext(1) / 1000000;
        require(b.balance - balance <= slack && balance - b.balance <= slack, "the balance carries each result");
        require(b.largest_floating_loss >= 0, "a floating loss of 0 or more");
        if (b.outcome == dz::basket_outcome::take_profit && !s.odds.swap_long && !s.odds.swap_short)
            require(b.result > 0, "a take-profit without swap earns");
    }
    require(h.balance_end == balance, "the balance at the end is the closed baskets'");
    if (h.lowest_margin_level) require(h.max_orders_open >= 1, "a margin level only with an order open");
    const nlohmann::json doc = nlohmann::json::parse(json);
    require(doc.at("baskets").size() == h.baskets.size(), "a JSON basket per basket");
    check_numbers(doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned>(data[i]); };
    dz::test::fake_view view;
    view.texts["fileoutput"] = "No";
    view.texts["maxorders"] = std::to_string(1 + byte(4) % 12);
    view.texts["pipstarter"] = std::to_string(1 + (byte(4) >> 4) * 7);
    const std::optional<dz::instrument> pair = traded((byte(0) >> 1) % 4);
    const dz::fuzz::traded_run run(view, dz::money_settings{}, pair);
    if (!run.completed()) return 0;
    dz::history_settings s;
    s.run = run.state();
    s.traded = pair;
    s.path.side = (byte(0) & 1U) != 0 ? dz::ladder_side::sell : dz::ladder_side::buy;
    s.path.balance = 100.0 * (1 + byte(2) * byte(2));
    s.path.stop_out_level = 1 + byte(1) % 200;
    s.path.spread = (byte(1) >> 6) * 0.7;
    s.path.commission = (byte(0) >> 5) % 2 == 0 ? 0 : 7;
    s.path.commission_per =
        (byte(0) >> 6) % 2 == 0 ? dz::commission_charge::round_turn : dz::commission_charge::per_side;
    s.odds.kind = (byte(0) >> 3) % 2 == 0 ? dz::take_profit_kind::pips : dz::take_profit_kind::money;
    s.odds.take_profit = s.odds.kind == dz::take_profit_kind::pips ? 1 + byte(2) % 40 : 5 + byte(2) % 200;
    if ((byte(0) >> 4) % 2 != 0) {
        s.odds.swap_long = -7.5;
        s.odds.swap_short = 2.25;
    }
    if (!pair && (byte(0) >> 7) != 0) s.pip_size = 0.01;
    s.most_baskets = 2000;  // a far price makes baskets by the million, and the checks hold as well for fewer
    if (dz::price_refusal(s.run, s.traded, s.path.side)) return 0;

    const std::string_view file(reinterpret_cast<const char*>(data) + 5, size - 5);
    dz::history_answer answer;
    const outcome whole = replay(s, file, file.size() + 1, &answer);
    const outcome chunked = replay(s, file, 1 + byte(3) % 64);
    require(whole.refusal == chunked.refusal && whole.json == chunked.json, "chunks read as the whole file");
    if (whole.refusal.empty()) check_answer(answer, s, whole.json);
    return 0;
}
