// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a price file of one-minute bars to standard output, as a trading
// terminal exports them (tab separated, <DATE> <TIME> <OPEN> ...): a random
// walk from 1.10000, five points apart a minute on average, weekdays only,
// the same file for the same count. For timing the replay over a long file.
//   history_file BARS

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

void civil(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0));
}

}  // namespace

int main(int argc, char** argv) {
    const long bars = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    std::mt19937_64 random(20270102);
    std::normal_distribution<double> step(0.0, 5.0);
    std::uniform_int_distribution<int> spread(2, 20);
    std::printf("<DATE>\t<TIME>\t<OPEN>\t<HIGH>\t<LOW>\t<CLOSE>\t<TICKVOL>\t<VOL>\t<SPREAD>\n");
    std::int64_t points = 110000;  // in points of 0.00001
    std::int64_t day = 14610;      // 2010-01-01
    int minute = 0;
    for (long i = 0; i < bars; ++i) {
        if ((day + 4) % 7 == 6) day += 2;  // Saturday: on to Monday
        int y = 0, m = 0, d = 0;
        civil(day, y, m, d);
        const std::int64_t open = points;
        std::int64_t high = open, low = open;
        for (int k = 0; k < 4; ++k) {
            points += static_cast<std::int64_t>(step(random) * 5);
            if (points < 1000) points = 1000;
            if (points > high) high = points;
            if (points < low) low = points;
        }
        const auto price = [](std::int64_t p, char* out) {
            std::snprintf(out, 32, "%lld.%05lld", static_cast<long long>(p / 100000),
                          static_cast<long long>(p % 100000));
        };
        char o[32], h[32], l[32], c[32];
        price(open, o);
        price(high, h);
        price(low, l);
        price(points, c);
        std::printf("%04d.%02d.%02d\t%02d:%02d:00\t%s\t%s\t%s\t%s\t%d\t0\t%d\n", y, m, d, minute / 60, minute % 60, o,
                    h, l, c, 10 + spread(random), spread(random));
        if (++minute == 1440) {
            minute = 0;
            ++day;
        }
    }
    return 0;
}
