// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/posix/locale_money.h"

#include <iconv.h>
#include <langinfo.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace dz {
namespace {

bool is_utf8(const char* codeset) { return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0; }

bool is_ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Locale strings come in the locale's own charset; the report is UTF-8.
// ASCII reads the same in every charset a locale uses, and converting it
// would load a converter for nothing.
std::string to_utf8(const char* text, const char* codeset) {
    std::string in(text);
    if (in.empty() || is_utf8(codeset) || is_ascii(in)) return in;
    iconv_t cd = iconv_open("UTF-8", codeset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return in;  // NOLINT(performance-no-int-to-ptr): iconv's failure value
    std::string out(in.size() * 4 + 4, '\0');
    char* src = in.data();
    std::size_t src_left = in.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1)) return in;
    out.resize(out.size() - dst_left);
    return out;
}

const char* codeset_of(nl_item item, locale_t locale) {
    const char* codeset = nl_langinfo_l(item, locale);
    return (codeset != nullptr && *codeset != '\0') ? codeset : nl_langinfo_l(CODESET, locale);
}

// One-byte items read CHAR_MAX when the locale leaves them unset.
int byte_item(nl_item item, locale_t locale) {
    const char* value = nl_langinfo_l(item, locale);
    return value == nullptr ? CHAR_MAX : static_cast<signed char>(*value);
}

currency_layout layout_of(int cs_precedes, int sep_by_space) {
    const bool before = cs_precedes != 0;  // unset (CHAR_MAX) counts as before
    const bool spaced = sep_by_space == 1 || sep_by_space == 2;
    if (before) return spaced ? symbol_before_spaced : symbol_before;
    return spaced ? symbol_after_spaced : symbol_after;
}

}  // namespace

money_settings money_settings_of(locale_t locale) {
    const char* monetary = codeset_of(_NL_MONETARY_CODESET, locale);
    const char* numeric = codeset_of(_NL_NUMERIC_CODESET, locale);
    money_settings s;
    s.currency_symbol = to_utf8(nl_langinfo_l(CURRENCY_SYMBOL, locale), monetary);
    s.layout = layout_of(byte_item(P_CS_PRECEDES, locale), byte_item(P_SEP_BY_SPACE, locale));
    s.thousands_separator = to_utf8(nl_langinfo_l(THOUSEP, locale), numeric);
    s.decimal_separator = to_utf8(nl_langinfo_l(RADIXCHAR, locale), numeric);
    const int frac = byte_item(FRAC_DIGITS, locale);
    s.currency_decimals = (frac == CHAR_MAX || frac < 0) ? 2 : frac;
    return s;
}

desktop_currency desktop_currency_of(locale_t locale) {
    // "USD " in glibc: the code, then the separator strfmon's %i puts after it.
    const std::string symbol = nl_langinfo_l(INT_CURR_SYMBOL, locale);
    desktop_currency d;
    d.code = symbol.size() >= 3 ? symbol.substr(0, 3) : std::string();
    const int sep = byte_item(INT_P_SEP_BY_SPACE, locale);
    // A locale that names no currency (C) sets no layout either: "USD 1234.50".
    d.layout = d.code.empty() ? symbol_before_spaced
                              : layout_of(byte_item(INT_P_CS_PRECEDES, locale), sep == CHAR_MAX ? 1 : sep);
    return d;
}

desktop_currency desktop_currency_from_environment() {
    locale_t locale = newlocale(LC_MONETARY_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return {};
    desktop_currency d = desktop_currency_of(locale);
    freelocale(locale);
    return d;
}

money_settings money_settings_from_environment() {
    // Only the two categories the report reads; the rest stay "C".
    locale_t locale = newlocale(LC_MONETARY_MASK | LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return money_settings{"", symbol_before, "", ".", 2};
    money_settings s = money_settings_of(locale);
    freelocale(locale);
    return s;
}

std::optional<money_settings> money_settings_of_locale(const std::string& name) {
    const locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return std::nullopt;
    money_settings s = money_settings_of(locale);
    freelocale(locale);
    return s;
}

}  // namespace dz
