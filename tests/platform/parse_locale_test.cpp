// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own number reader against the C library's in the C locale,
// and deaf to the locale the process runs in.

#include "core/parse.h"

#include "support/c_locale.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace dz {
namespace {

// Every text of up to five characters of digits and one point, as the
// window's decimal fields admit, converts to the double nearest its value.
TEST(ParseReal, ShortTextsGiveTheNearestDouble) {
    const std::string alphabet = "0123456789.";
    int checked = 0;
    for (int length = 1; length <= 5; ++length) {
        std::string text(static_cast<std::size_t>(length), '0');
        std::vector<int> index(static_cast<std::size_t>(length), 0);
        while (true) {
            for (int i = 0; i < length; ++i)
                text[static_cast<std::size_t>(i)] =
                    alphabet[static_cast<std::size_t>(index[static_cast<std::size_t>(i)])];
            if (std::count(text.begin(), text.end(), '.') <= 1) {
                double out = 0;
                ASSERT_TRUE(get_real(text, out)) << text;
                ASSERT_EQ(out, strtod_l(text.c_str(), nullptr, test::c_locale())) << text;
                ++checked;
            }
            int i = length - 1;
            while (i >= 0 && ++index[static_cast<std::size_t>(i)] == static_cast<int>(alphabet.size()))
                index[static_cast<std::size_t>(i--)] = 0;
            if (i < 0) break;
        }
    }
    EXPECT_GT(checked, 100000);
}

TEST(ParseReal, IgnoresTheProcessLocale) {
    ASSERT_NE(setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 missing: run scripts/test-locales.sh";
    double out = 0;
    EXPECT_TRUE(get_real("1.5", out));
    EXPECT_EQ(out, 1.5);
    EXPECT_FALSE(get_real("1,5", out));
    setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace dz
