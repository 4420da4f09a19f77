// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/posix/locale_money.h"

#include "core/currency.h"
#include "core/render.h"

#include "support/test_name.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdlib>
#include <string>

namespace dz {
namespace {

// Opens installed C library locales, turns them into money settings, and renders amounts with the
// result. A table pairs locale names with the settings expected, and a parameterized test compares
// them field by field. Two plain tests follow: one steers the lookup through LC_ALL, the other
// takes a locale and an account's currency through to the finished text. Locale objects are freed
// as soon as their settings are taken, so the settings must own their strings.
struct locale_case {
    const char* name;
    money_settings expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of raw bytes, so
// it must stay in the namespace of locale_case.
void PrintTo(const locale_case& c, std::ostream* os) { *os << c.name; }

// What the installed locales say, as the report uses it (UTF-8).
const locale_case cases[] = {
    {"C", {"", symbol_before, "", ".", 2}},
    {"en_US.UTF-8", {"$", symbol_before, ",", ".", 2}},
    {"de_DE.UTF-8", {"\xe2\x82\xac", symbol_after_spaced, ".", ",", 2}},
    {"fr_FR.UTF-8", {"\xe2\x82\xac", symbol_after_spaced, "\xe2\x80\xaf", ",", 2}},
    {"de_CH.UTF-8", {"CHF", symbol_before_spaced, "\xe2\x80\x99", ".", 2}},
    {"ja_JP.UTF-8", {"\xef\xbf\xa5", symbol_before, ",", ".", 0}},
    {"de_DE.ISO-8859-15", {"\xe2\x82\xac", symbol_after_spaced, ".", ",", 2}},  // converted from 0xA4
};

class LocaleMoney : public ::testing::TestWithParam<locale_case> {};

TEST_P(LocaleMoney, ReadsTheLocale) {
    const locale_case& c = GetParam();
    // Under qemu-user the target's C library may have no iconv modules (they
    // come with its libc6 package, not with the cross compiler's).
    if (std::string(c.name).find("ISO-8859") != std::string::npos) {
        // Opened only to learn whether the conversion exists, and closed again unused.
        const iconv_t converter = iconv_open("UTF-8", "ISO-8859-15");
        // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's own failure value
        if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no iconv module for ISO-8859-15";
        iconv_close(converter);
    }
    locale_t locale = newlocale(LC_ALL_MASK, c.name, static_cast<locale_t>(nullptr));
    // A fatal check, so a null locale never reaches the conversion below.
    ASSERT_NE(locale, static_cast<locale_t>(nullptr)) << c.name << " missing: run scripts/test-locales.sh";
    const money_settings s = money_settings_of(locale);
    // Freed before the comparisons, which read only s.
    freelocale(locale);
    EXPECT_EQ(s.currency_symbol, c.expected.currency_symbol);
    EXPECT_EQ(s.layout, c.expected.layout);
    EXPECT_EQ(s.thousands_separator, c.expected.thousands_separator);
    EXPECT_EQ(s.decimal_separator, c.expected.decimal_separator);
    EXPECT_EQ(s.currency_decimals, c.expected.currency_decimals);
}

// GoogleTest takes only letters, digits and underscores in a parameter name, while these locale
// names hold dots and hyphens.
INSTANTIATE_TEST_SUITE_P(Installed, LocaleMoney, ::testing::ValuesIn(cases),
                         [](const auto& p) { return test::test_name(p.param.name); });

TEST(LocaleMoneyEnvironment, FollowsLcAllAndFallsBackToC) {
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the text getenv returned; saved itself serves
    // afterwards only to tell unset from empty.
    const std::string restore = saved ? saved : "";

    setenv("LC_ALL", "de_CH.UTF-8", 1);
    EXPECT_EQ(money_settings_from_environment().currency_symbol, "CHF");
    // No such locale exists, so the settings must come out as the C locale's: no symbol and a
    // decimal point.
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    const money_settings fallback = money_settings_from_environment();
    EXPECT_EQ(fallback.currency_symbol, "");
    EXPECT_EQ(fallback.decimal_separator, ".");

    if (saved)
        setenv("LC_ALL", restore.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// The account's money, written as the desktop's locale writes money.
TEST(Instrument, MoneyInTheAccountsCurrency) {
    const auto money = [](const char* locale_name, const std::string& account, ext amount) {
        const locale_t locale = newlocale(LC_ALL_MASK, locale_name, nullptr);
        // A locale that can't be opened yields a text that matches no expectation, so the failure
        // names it.
        if (locale == nullptr) return std::string("no locale ") + locale_name;
        const money_settings desktop = money_settings_of(locale);
        const desktop_currency international = desktop_currency_of(locale);
        freelocale(locale);
        return render_money(amount, account_money(desktop, international, account));
    };
    EXPECT_EQ(money("en_US.UTF-8", "USD", ext(1234565) / 1000), "$1,234.57");  // the desktop's own: as always
    EXPECT_EQ(money("en_US.UTF-8", "", ext(1234.5)), "$1,234.50");
    // For a foreign currency the code replaces the symbol, set off by a space. Separators and side
    // stay the locale's, but the decimals are the currency's: 1234.5 becomes 1,235 in JPY with
    // none and 1,234.500 in KWD with three.
    EXPECT_EQ(money("en_US.UTF-8", "EUR", ext(1234.5)), "EUR 1,234.50");
    EXPECT_EQ(money("en_US.UTF-8", "JPY", ext(1234.5)), "JPY 1,235");
    EXPECT_EQ(money("en_US.UTF-8", "KWD", ext(1234.5)), "KWD 1,234.500");
    EXPECT_EQ(money("de_DE.UTF-8", "USD", ext(1234.5)), "1.234,50 USD");
    EXPECT_EQ(money("de_DE.UTF-8", "EUR", ext(1234.5)), "1.234,50 €");
    // The C locale has no currency of its own, so even USD appears as a code, without grouping.
    EXPECT_EQ(money("C", "USD", ext(1234.5)), "USD 1234.50");
}

}  // namespace
}  // namespace dz
