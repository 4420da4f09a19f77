// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// dadavuziri-cli: one calculation run from a shell, over the standard
// streams, the desktop's money format and currency, and the report file in
// the program's directory.

#include "cli/command_line.h"
#include "core/currency.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What a shell user can act on: the program, the file and the system's
// reason, and where the directory itself is closed to this user, the way to
// keep the report all the same.
std::string report_file_failure(const dz::disk_report_file& file) {
    const std::string& directory = file.directory();
    std::string text =
        "dadavuziri-cli: cannot write the report file " + file.path() + ": " + file.last_error_words() + "\n";
    if (!dz::directory_writable(directory)) {
        text += "dadavuziri-cli: " + directory +
                " cannot be written; --fileoutput No with a redirection (> report.txt) keeps the report\n";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // The program's directory is looked up only for a run that writes the file.
    dz::disk_report_file report_file([] { return dz::program_directory(); });
    const dz::cli::command_line_host host{
        stdout,
        stderr,
        stdin,
        dz::money_settings_from_environment(),
        // The desktop's currency is read only for an instrument: a plain
        // run starts as it always has.
        [] { return dz::desktop_currency_from_environment(); },
        report_file,
        [&] { return report_file_failure(report_file); },
    };
    return dz::cli::run_command_line(std::vector<std::string_view>(argv + (argc > 0 ? 1 : 0), argv + std::max(argc, 1)),
                                     host);
}
