// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The form's nine fields as every front end shows them, in the order a run
// reads them: the control's name, the label beside it, the text a freshly
// opened form holds and the most characters it takes (0 for a Yes/No
// choice). The window, the page and dadavuziri-cli's defaults are built
// from this table; the numeric fields' bounds are numeric_fields'.

#include <algorithm>
#include <array>
#include <string_view>

namespace dz {

struct form_field {
    std::string_view control;
    std::string_view label;
    std::string_view default_text;
    int max_length;
};

inline constexpr std::array<form_field, 9> form_fields = {{
    {"fileoutput", "also output results to a file", "No", 0},
    {"standardlot", "is this a standard lot account(1.0 lot is 100K)", "Yes", 0},
    {"numpairs", "number of currency pairsn(1-20)", "1", 2},
    {"startlot", "starting lot size(0.01-100)", "0.01", 5},
    {"booster", "booster(1-2)", "1.7", 5},
    {"pipstarter", "pipstarter(10-200)", "21", 3},
    {"maxorders", "max orders(2-20)", "9", 2},
    {"accountleverage", "account leverage(1-1000)", "500", 4},
    {"safetynet", "percent of account used for safety net(0-1000)", "100", 4},
}};

// The field of a control named in the table; a name not in it is a
// programming error, caught by the tests.
constexpr const form_field& form_field_of(std::string_view control) {
    const auto* found = std::find_if(form_fields.begin(), form_fields.end(),
                                     [control](const form_field& f) { return f.control == control; });
    return found != form_fields.end() ? *found : form_fields[0];
}

}  // namespace dz
