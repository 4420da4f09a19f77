// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The JSON form of a completed run: its inputs, its figures per pair and for
// all pairs, the ladder level by level and, when a balance was given, what
// that balance carries and, when asked for, the survival map of that
// balance and, when asked for, the price path and its odds. One object, keys
// in a fixed order.

#include "analysis/affordability.h"
#include "analysis/history_replay.h"
#include "analysis/ladder_table.h"
#include "analysis/odds.h"
#include "analysis/price_path.h"
#include "analysis/survival_map.h"
#include "analysis/survival_odds.h"
#include "core/calc_state.h"
#include "core/instrument.h"

#include <optional>
#include <string>
#include <vector>

namespace dz {

// The odds asked for, of `path`; `odds` is null where the path gives none.
struct odds_part {
    const price_path& path;
    const ladder_odds* odds = nullptr;
    const survival_odds* map = nullptr;   // the survival map by odds, with the map
    const odds_answer* answer = nullptr;  // why there are none, where `odds` is null
};

// `run` is the state of a completed run.
std::string run_json(const calc_state& run, const std::vector<ladder_row>& rows,
                     const std::optional<affordability>& balance, const survival_map* survival = nullptr,
                     const std::optional<instrument>& traded = {}, const price_path* path = nullptr,
                     const std::optional<odds_part>& odds = {}, const history_answer* history = nullptr);

}  // namespace dz
