// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/axis_scale.h"

#include "core/parse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace dz {
namespace {

constexpr int most_steps = 5;
constexpr std::array<const char*, 5> unit_names = {"", "thousands", "millions", "billions", "trillions"};

double power_of_ten(int exponent) { return std::pow(10.0, exponent); }

// i * mantissa * 10^exponent, written out exactly: the labels are made from
// integers, so no binary fraction can show as 0.30000000000000004.
std::string tick_label(std::int64_t multiple, int exponent, const money_settings& settings) {
    std::string digits = std::to_string(multiple);
    if (exponent >= 0) {
        if (multiple != 0) digits.append(static_cast<std::size_t>(exponent), '0');
        return render_digits(digits, "", settings);
    }
    const auto decimals = static_cast<std::size_t>(-exponent);
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    return render_digits(digits.substr(0, digits.size() - decimals), digits.substr(digits.size() - decimals), settings);
}

}  // namespace

axis_scale axis_scale_for(double highest, const money_settings& settings) {
    if (!(highest > 0) || !std::isfinite(highest)) highest = 1;
    // Well inside the doubles, so that neither a tick (the top may be twice
    // the highest) nor a step (10^-300 and not a subnormal) leaves them.
    highest = std::clamp(highest, 1e-300, 1e300);
    // The step: the smallest of 1, 2 or 5 times 10^exponent that reaches
    // `highest` in at most five steps.
    int exponent = static_cast<int>(std::floor(std::log10(highest / most_steps)));
    constexpr std::array<std::int64_t, 3> mantissas = {1, 2, 5};
    const auto steps_of = [&](std::int64_t m, int e) {
        return static_cast<std::int64_t>(std::ceil(highest / (static_cast<double>(m) * power_of_ten(e))));
    };
    std::int64_t mantissa = 0;
    while (mantissa == 0) {
        const auto* found = std::find_if(mantissas.begin(), mantissas.end(),
                                         [&](std::int64_t m) { return steps_of(m, exponent) <= most_steps; });
        if (found != mantissas.end()) {
            mantissa = *found;
        } else {
            ++exponent;  // log10 fell a hair short of a power of ten
        }
    }
    const std::int64_t steps = std::max<std::int64_t>(1, steps_of(mantissa, exponent));

    // The unit: as many thousands as leave at least 10 of them at the top, so
    // the labels are whole numbers below 10,000 in that unit.
    const double top = static_cast<double>(steps * mantissa) * power_of_ten(exponent);
    const int thousands =
        std::clamp(static_cast<int>(std::floor((std::log10(top) - 1) / 3)), 0, static_cast<int>(unit_names.size()) - 1);

    axis_scale scale;
    scale.unit = unit_names[static_cast<std::size_t>(thousands)];
    for (std::int64_t i = 0; i <= steps; ++i) {
        scale.ticks.push_back(static_cast<double>(i * mantissa) * power_of_ten(exponent));
        scale.labels.push_back(tick_label(i * mantissa, exponent - 3 * thousands, settings));
    }
    return scale;
}

std::string axis_title(std::string_view title, const axis_scale& scale) {
    return scale.unit.empty() ? std::string(title) : std::string(title) + ", " + scale.unit;
}

std::string money_axis_title(std::string_view title, const axis_scale& scale, const money_settings& money) {
    const std::string symbol(trimmed(money.currency_symbol));
    return axis_title(symbol.empty() ? std::string(title) : std::string(title) + " (" + symbol + ")", scale);
}

}  // namespace dz
