// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The help covers the program: every field of the form, every figure of
// the report and every view, by a term the trader reads there.

#include "calculator/calculator.h"
#include "calculator/views.h"
#include "core/form_fields.h"
#include "core/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace dz {
namespace {

std::string lowered(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != '&') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Whether some entry's term is in `text`, or `text` in some entry's words.
bool helped(std::string_view text, bool term_within) {
    const std::string wanted = lowered(text);
    return std::any_of(help_entries().begin(), help_entries().end(), [&](const help_entry& e) {
        const std::string term = lowered(e.term);
        return term_within
                   ? wanted.find(term) != std::string::npos
                   : term.find(wanted) != std::string::npos || lowered(e.meaning).find(wanted) != std::string::npos;
    });
}

TEST(Help, NamesEveryFieldFigureAndView) {
    for (const form_field& field : form_fields) EXPECT_TRUE(helped(field.label, true)) << field.label;

    calculator calc(window_places, money_settings{});
    form_texts texts;
    for (const form_field& field : form_fields) texts.emplace(field.control, field.default_text);
    texts["numpairs"] = "3";
    ASSERT_EQ(calc.calculate(texts), run_outcome::completed);
    const std::vector<std::string>& lines = calc.notes();
    const auto first = std::find(lines.begin(), lines.end(), "Values per currency pair");
    ASSERT_NE(first, lines.end());
    for (auto line = first + 1; line != lines.end(); ++line) {
        if (line->empty() || *line == "For all currency pairs") continue;
        const std::string figure = line->substr(0, line->rfind(' '));  // the words before the figure
        EXPECT_TRUE(helped(figure, false)) << figure;
    }

    for (const view_entry& view : views()) EXPECT_TRUE(helped(view.title, false)) << view.title;
    EXPECT_FALSE(std::string(window_shortcuts_help().meaning).empty());
}

}  // namespace
}  // namespace dz
