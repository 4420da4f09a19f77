// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Reading one input field: conversion plus an inclusive range check, ending
// in a result code that the run turns into one report line.

#include <cstdint>
#include <string>
#include <string_view>

namespace dz {

enum field_result : int {
    field_ok = 0,
    field_out_of_range = 1,
    field_not_a_number = 2,
};

int read_int_field(std::string_view text, std::int32_t lower, std::int32_t upper, std::int32_t& out);
int read_real_field(std::string_view text, double& out, double lower, double upper);

// The report line for a refused field: "<name> is out of range" or
// "<name> is not a valid number"; empty for any other code.
std::string field_message(int code, std::string_view name);
// Its reason alone: "out of range" or "not a valid number".
std::string_view field_reason_words(field_result code);

// A Yes/No choice reads as Yes only for exactly "Yes". Beneath any text
// other than "Yes" or "No", the note that says so, so that a lower-case
// "yes" and its ten times smaller figures are no surprise; else empty.
bool reads_as_yes(std::string_view text);
std::string yes_no_note(std::string_view text);

}  // namespace dz
