// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as dadavuziri-cli's arguments, one per line. The command
// line's reader either refuses them with a reason that names what it
// refuses, or reads options that, written out again, read the same.
// Aborts on a broken invariant.

#include "cli/arguments.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using dz::fuzz::require;
using namespace dz::cli;

// The options as a command line, each as --name=TEXT.
std::vector<std::string> written_out(const options& o) {
    std::vector<std::string> args;
    for (const auto& [name, text] : o.texts) args.push_back("--" + name + "=" + text);
    args.emplace_back(o.format == output_format::report ? "--format=report"
                      : o.format == output_format::csv  ? "--format=csv"
                                                        : "--format=json");
    if (o.ladder) args.emplace_back("--ladder");
    if (o.survival) args.emplace_back("--survival");
    if (o.path) args.emplace_back("--path");
    if (o.odds) args.emplace_back("--odds");
    if (o.balance_text) args.push_back("--balance=" + *o.balance_text);
    const std::pair<const char*, const std::optional<std::string>*> given[] = {
        {"pair", &o.instrument.pair},
        {"account-currency", &o.instrument.account_currency},
        {"price", &o.instrument.price},
        {"rate", &o.instrument.rate},
        {"pip-value", &o.instrument.pip_value},
        {"lot-margin", &o.instrument.lot_margin},
        {"stop-out", &o.path_texts.stop_out},
        {"spread", &o.path_texts.spread},
        {"commission", &o.path_texts.commission},
        {"side", &o.path_texts.side},
        {"level-orders", &o.path_texts.level_orders},
        {"commission-per", &o.path_texts.commission_per},
        {"take-profit", &o.odds_texts.take_profit},
        {"take-profit-money", &o.odds_texts.take_profit_money},
        {"volatility", &o.odds_texts.volatility},
        {"drift", &o.odds_texts.drift},
        {"swap-long", &o.odds_texts.swap_long},
        {"swap-short", &o.odds_texts.swap_short},
        {"step-multiplier", &o.path_texts.shape.step_multiplier},
        {"step-add", &o.path_texts.shape.step_add},
        {"steps", &o.path_texts.shape.steps},
        {"booster-every", &o.path_texts.shape.booster_every},
        {"lot-add", &o.path_texts.shape.lot_add},
        {"lots", &o.path_texts.shape.lots},
        {"max-lot", &o.path_texts.shape.max_lot},
        {"history", &o.history},
        {"pip-size", &o.pip_size},
    };
    for (const auto& [name, text] : given) {
        if (*text) args.push_back(std::string("--") + name + "=" + **text);
    }
    // A flag: given, it has no text of its own.
    if (o.path_texts.shape.lot_sum) args.emplace_back("--lot-sum");
    return args;
}

bool same(const options& a, const options& b) {
    const auto instrument = [](const options& o) {
        const dz::instrument_texts& i = o.instrument;
        return std::tie(i.pair, i.account_currency, i.price, i.rate, i.pip_value, i.lot_margin);
    };
    const auto path = [](const options& o) {
        const dz::path_texts& p = o.path_texts;
        const dz::shape_texts& h = p.shape;
        return std::tie(p.stop_out, p.spread, p.commission, p.side, p.level_orders, p.commission_per, h.step_multiplier,
                        h.step_add, h.steps, h.booster_every, h.lot_add, h.lot_sum, h.lots, h.max_lot);
    };
    const auto odds = [](const options& o) {
        const dz::odds_texts& t = o.odds_texts;
        return std::tie(t.take_profit, t.take_profit_money, t.volatility, t.drift, t.swap_long, t.swap_short);
    };
    return a.texts == b.texts && a.format == b.format && a.ladder == b.ladder && a.survival == b.survival &&
           a.path == b.path && a.balance_text == b.balance_text && a.balance == b.balance && a.odds == b.odds &&
           instrument(a) == instrument(b) && path(a) == path(b) && odds(a) == odds(b) && a.history == b.history &&
           a.pip_size == b.pip_size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dz::fuzz::texts input(data, size);
    const std::size_t lines = size == 0 ? 0 : 1 + static_cast<std::size_t>(std::count(data, data + size, '\n'));
    std::vector<std::string> storage;
    while (storage.size() < std::min<std::size_t>(lines, 48)) storage.push_back(input.next());
    const std::vector<std::string_view> args(storage.begin(), storage.end());
    options o;
    try {
        o = parse_arguments(args);
    } catch (const usage_error& e) {
        require(!e.reason.empty(), "a usage error says why");
        // It names an option or the argument it could not take.
        require(e.reason.find("--") != std::string::npos || e.reason.starts_with("unexpected argument '") ||
                    e.reason.starts_with("unknown format '"),
                "a usage error names what it refuses");
        return 0;
    }
    if (o.help || o.version) return 0;
    if (o.balance) require(*o.balance > 0 && *o.balance <= 1e15, "a balance within its range");
    if (o.survival) require(o.balance.has_value(), "the map with a balance");
    if (o.path_texts.shape.any())
        require(o.path || o.odds || o.history, "a shape only with the path, the odds or the history");
    const std::vector<std::string> again = written_out(o);
    const options reread = parse_arguments(std::vector<std::string_view>(again.begin(), again.end()));
    require(same(o, reread), "options written out read the same");
    return 0;
}
