// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/shape_json.h"

#include "formats/json_text.h"

#include <algorithm>
#include <vector>

namespace dz {
namespace {

// Writes a ladder's shape as one JSON object, assembled as strings from the inside out. shape_json
// takes its step and lot from step_json and lot_json; each switches on the kind, renders the one
// field that kind uses and passes it to kind_and_value. That helper quotes the kind but puts the
// value in as JSON already written, so a null or an array stays one.
template <typename Text>
std::string list(const std::vector<std::int64_t>& entries, Text text) {
    std::vector<std::string> values(entries.size());
    std::transform(entries.begin(), entries.end(), values.begin(), text);
    return json::array(values);
}

std::string kind_and_value(std::string_view kind, std::string value) {
    return json::object({{"kind", json::string(kind)}, {"value", std::move(value)}});
}

std::string step_json(const ladder_shape& shape) {
    // Steps are held in tenths and lots in hundredths, so the two formatters can't be swapped: a
    // stored 15 is 1.5 pips here but 0.15 lots in lot_json.
    const auto pips = [](std::int64_t tenths) { return tenths_text(tenths); };
    switch (shape.step) {
        case ladder_shape::step_kind::multiplier:
            return kind_and_value("multiplier", factor_text(shape));
        case ladder_shape::step_kind::add:
            return kind_and_value("add", pips(shape.step_add));
        case ladder_shape::step_kind::list:
            return kind_and_value("list", list(shape.steps, pips));
        case ladder_shape::step_kind::report:
            break;
    }
    // The report kind breaks out of the switch to here, so its object still has both keys.
    return kind_and_value("report", json::null());
}

std::string lot_json(const ladder_shape& shape) {
    const auto lot = [](std::int64_t hundredths) { return hundredths_text(hundredths); };
    switch (shape.lot) {
        case ladder_shape::lot_kind::every:
            return kind_and_value("every", std::to_string(shape.every));
        case ladder_shape::lot_kind::add:
            return kind_and_value("add", lot(shape.lot_add));
        case ladder_shape::lot_kind::sum:
            return kind_and_value("sum", json::null());
        case ladder_shape::lot_kind::list:
            return kind_and_value("list", list(shape.lots, lot));
        case ladder_shape::lot_kind::report:
            break;
    }
    return kind_and_value("report", json::null());
}

}  // namespace

std::string shape_json(const ladder_shape& shape) {
    return json::object({
        {"step", step_json(shape)},
        {"lot", lot_json(shape)},
        {"max_lot", shape.max_lot ? hundredths_text(*shape.max_lot) : json::null()},
    });
}

}  // namespace dz
