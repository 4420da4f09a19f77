// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fields.h"

#include "core/parse.h"

namespace dz {

// Turns the text of one field into a number or a result code, and the code into words. Both
// readers trim the text, convert it and check the limits, in that order, so text that is no number
// is never called out of range. The output is zeroed first and set only on success, so a refused
// field leaves 0 and not an earlier run's value.
int read_int_field(std::string_view text, std::int32_t lower, std::int32_t upper, std::int32_t& out) {
    out = 0;
    std::int32_t value = 0;
    if (!get_int(trimmed(text), value)) return field_not_a_number;
    if (value < lower || value > upper) return field_out_of_range;
    out = value;
    return field_ok;
}

// Here out stands before the limits, unlike in read_int_field.
int read_real_field(std::string_view text, double& out, double lower, double upper) {
    out = 0.0;
    double value = 0.0;
    if (!get_real(trimmed(text), value)) return field_not_a_number;
    if (value < lower || value > upper) return field_out_of_range;
    out = value;
    return field_ok;
}

std::string_view field_reason_words(field_result code) {
    switch (code) {
        case field_out_of_range:
            return "out of range";
        case field_not_a_number:
            return "not a valid number";
        default:
            return {};
    }
}

std::string field_message(int code, std::string_view name) {
    // field_ok and unknown codes have no reason words, so the message stays empty and not a bare
    // name.
    const std::string_view reason = field_reason_words(static_cast<field_result>(code));
    return reason.empty() ? std::string() : std::string(name) + " is " + std::string(reason);
}

bool reads_as_yes(std::string_view text) { return text == "Yes"; }

std::string yes_no_note(std::string_view text) {
    if (text == "Yes" || text == "No") return {};
    return "reads as No: only Yes, with a capital Y, counts";
}

}  // namespace dz
