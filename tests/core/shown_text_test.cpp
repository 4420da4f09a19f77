// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace dz {
namespace {

// What a message echoes of a typed value: nothing a terminal would act on,
// no broken UTF-8, and no more than 80 characters.
TEST(ShownText, EscapesWhatATerminalWouldActOnAndCutsAt80Characters) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"1.0850", "1.0850"},
        {"\x1b[2J\t\r\n\x7f", "\\x1b[2J\\x09\\x0d\\x0a\\x7f"},
        // C1 controls are two bytes in UTF-8; CSI among them.
        {"\xc2\x9b"
         "31m\xc2\x85",
         "\\xc2\\x9b"
         "31m\\xc2\\x85"},
        // Letters of any script are kept whole; the no-break space too.
        {"\xc2\xa0\xe2\x82\xac\xf0\x9f\x92\xb6", "\xc2\xa0\xe2\x82\xac\xf0\x9f\x92\xb6"},
        // Bytes that are no UTF-8: a lone continuation, an overlong form, a
        // surrogate, a sequence cut short, a byte never in UTF-8.
        {"\x80"
         "a\xc0\xaf"
         "b\xed\xa0\x80"
         "c\xe2\x82",
         "\\x80a\\xc0\\xafb\\xed\\xa0\\x80c\\xe2\\x82"},
        {"\xff\xfe", "\\xff\\xfe"},
        {std::string(80, '7'), std::string(80, '7')},
        {std::string(81, '7'), std::string(80, '7') + "..."},
        // The cut counts characters, and never splits one.
        {std::string(79, 'a') + "\xe2\x82\xac\xe2\x82\xac", std::string(79, 'a') + "\xe2\x82\xac..."},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(shown_text(c.text), c.shown);
    }
    EXPECT_EQ(quoted_text("\x1b"), "'\\x1b'");
}

}  // namespace
}  // namespace dz
