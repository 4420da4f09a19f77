// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "math/flmath.h"

#include "math/extended.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace dz {

namespace {

// 10^0 to 10^27: each exact, so this table holds what multiplying by ten
// gives; each also as a divisor, whose reciprocal the software type keeps.
struct power_of_ten_entry {
    ext power;
    ext_divisor divisor;
};
const std::vector<power_of_ten_entry> exact_powers_of_ten = [] {
    std::vector<power_of_ten_entry> powers;
    ext power = 1;
    for (int k = 0; k < 28; ++k) {
        powers.push_back({power, ext_divisor(power)});
        power *= 10;
    }
    return powers;
}();

}  // namespace

double round_places(double x, std::int32_t places) {
    // Product and sum stay in extended precision: forming x * 100 in double
    // would turn 0.01499999... into exactly 1.5 and round the wrong way.
    const auto rounded = [x](const ext& factor, const auto& divisor) {
        const ext shifted = truncated(static_cast<ext>(x) * factor + ext(0.5));
        return static_cast<double>(shifted / divisor);
    };
    if (places >= 0 && places < static_cast<std::int32_t>(exact_powers_of_ten.size())) {
        const power_of_ten_entry& e = exact_powers_of_ten[static_cast<std::size_t>(places)];
        return rounded(e.power, e.divisor);
    }
    ext factor = 1;
    for (std::int32_t i = 0; i < places && is_finite(factor); ++i) factor *= 10;
    return rounded(factor, factor);
}

ext typed_decimal(double x) {
    if (x == 0 || !std::isfinite(x)) return x;
    const double magnitude = std::fabs(x);
    // The decimal exponent by the exact powers, which every system compares
    // alike (a library's log10 need not round alike everywhere).
    const int top = static_cast<int>(exact_powers_of_ten.size()) - 1;
    int exponent = 0;
    const auto ten_to = [](int n) { return exact_powers_of_ten[static_cast<std::size_t>(n)].power; };
    if (magnitude >= 1) {
        while (exponent < top && ext(magnitude) >= ten_to(exponent + 1)) ++exponent;
    } else {
        while (exponent > -top && ext(magnitude) * ten_to(-exponent) < 1) --exponent;
    }
    for (int digits = 15; digits <= 17; ++digits) {
        const int shift = digits - 1 - exponent;  // magnitude * 10^shift has `digits` whole digits
        const std::size_t power = static_cast<std::size_t>(shift < 0 ? -shift : shift);
        if (power >= exact_powers_of_ten.size()) break;
        const ext& scale = exact_powers_of_ten[power].power;
        const ext scaled = shift >= 0 ? ext(magnitude) * scale : ext(magnitude) / scale;
        const ext whole = truncated(scaled + ext(0.5));
        const ext typed = shift >= 0 ? whole / scale : whole * scale;
        if (static_cast<double>(typed) == magnitude) return x < 0 ? -typed : typed;
    }
    return x;
}

}  // namespace dz
