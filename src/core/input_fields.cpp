// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/input_fields.h"

#include "core/fields.h"

namespace dz {

// Reads a numeric field's text through the member pointer its table row sets: int_value when it is
// not null, otherwise real_value, which must then be set.
int read_field(const numeric_field& field, std::string_view text, calc_state& state) {
    if (field.int_value != nullptr) {
        return read_int_field(text, static_cast<std::int32_t>(field.lower), static_cast<std::int32_t>(field.upper),
                              state.*field.int_value);
    }
    return read_real_field(text, state.*field.real_value, field.lower, field.upper);
}

}  // namespace dz
