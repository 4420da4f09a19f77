// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// dadavuziri-cli's command line: which options it takes, what each gives,
// and why a line is refused (a usage error) before anything is computed.

#include "analysis/odds.h"
#include "analysis/price_path.h"
#include "core/instrument.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dz::cli {

// The controls in window order, with the text each shows when the window opens.
extern const std::vector<std::pair<std::string, std::string>> control_defaults;

enum class output_format { report, csv, json };

struct options {
    std::map<std::string, std::string, std::less<>> texts{control_defaults.begin(), control_defaults.end()};
    output_format format = output_format::report;
    bool ladder = false;
    bool survival = false;
    std::optional<std::string> balance_text;
    std::optional<double> balance;  // read from balance_text
    dz::instrument_texts instrument;
    bool path = false;
    dz::path_texts path_texts;
    bool odds = false;
    dz::odds_texts odds_texts;
    // The price file replayed ("-" for standard input), and its pip without a pair.
    std::optional<std::string> history;
    std::optional<std::string> pip_size;
    bool help = false;
    bool version = false;
};

struct usage_error {
    std::string reason;  // names the option
};

// The options of a command line (argv[1] on). Throws usage_error for an
// unknown or repeated option, a missing or unwanted value, a balance that
// cannot be read, and an option given without the one it needs.
options parse_arguments(const std::vector<std::string_view>& args);

// "usage: dadavuziri-cli [--fileoutput TEXT] ...".
std::string usage_line();
// What --help prints.
std::string help_text();

// Whether any instrument option was given.
bool instrument_given(const options& o);

}  // namespace dz::cli
