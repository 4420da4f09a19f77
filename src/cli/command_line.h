// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// dadavuziri-cli's run, apart from the process: the program hands it its
// arguments, streams and report file, a test or a fuzz target its own.

#include "core/currency.h"
#include "core/report_file.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dz::cli {

enum exit_status : int {
    exit_completed = 0,
    exit_field_refused = 1,
    exit_report_file_failed = 2,
    exit_usage = 64,
    exit_history_unreadable = 65,  // the price file holds a line that cannot be read, or no prices
    exit_history_unopened = 66,
    exit_output_failed = 74,
};

struct command_line_host {
    std::FILE* out;
    std::FILE* err;
    std::FILE* in;  // the price file of --history -
    money_settings desktop_money;
    std::function<dz::desktop_currency()> desktop;  // its currency, asked only for an instrument
    report_sink& report_file;
    // What standard error says when the report file fails.
    std::function<std::string()> report_failure;
    // Past this many baskets a price file is refused (a fuzz run keeps it short).
    std::size_t most_history_baskets = 1000000;
};

// One run over the arguments (argv[1] on); its exit status.
int run_command_line(const std::vector<std::string_view>& args, const command_line_host& host);

}  // namespace dz::cli
