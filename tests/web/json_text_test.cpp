// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's answers stay JSON whatever was typed, and a report file
// crosses to the script byte for byte.

#include "formats/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace dz::json {
namespace {

TEST(JsonText, StringsStayJsonWhateverWasTyped) {
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"plain", R"("plain")"},
        {"a \"quote\" and a \\", R"("a \"quote\" and a \\")"},
        {"line\nend\r\t", R"("line\u000aend\u000d\u0009")"},
        {"1.234,50 \xe2\x82\xac", "\"1.234,50 \xe2\x82\xac\""},  // well-formed UTF-8 passes as it is
        {"\xf0\x9f\x92\xb6", "\"\xf0\x9f\x92\xb6\""},
        {"\xff", R"("\ufffd")"},                                // never a lead byte
        {"EU\xc3", R"("EU\ufffd")"},                            // cut short
        {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // overlong
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // a surrogate
        {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // beyond U+10FFFF
        {std::string("a\0b", 3), R"("a\u0000b")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(string(c.text), c.json);
    }
}

TEST(JsonText, Base64CarriesEveryByte) {
    EXPECT_EQ(base64(""), "");
    EXPECT_EQ(base64("f"), "Zg==");
    EXPECT_EQ(base64("fo"), "Zm8=");
    EXPECT_EQ(base64("foo"), "Zm9v");
    EXPECT_EQ(base64(std::string("\xff\x00\x80\r\n", 5)), "/wCADQo=");
}

TEST(JsonText, NumbersToFifteenDigitsAndNullForNone) {
    EXPECT_EQ(number(2755.2), "2755.2");
    EXPECT_EQ(number(0.1 + 0.2), "0.3");
    EXPECT_EQ(number(1.5e-5), "1.5E-5");  // JSON's and JavaScript's exponent alike
    EXPECT_EQ(number(1.0 / 0.0), "null");
    EXPECT_EQ(object({{"a", number(1)}, {"b", strings({"x", "y"})}}), R"({"a":1,"b":["x","y"]})");
}

}  // namespace
}  // namespace dz::json
