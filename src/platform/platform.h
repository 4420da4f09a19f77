// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the system gives the program, and the one header a front end
// includes for it: the user's money settings and currency, the directory of
// the running program, and the report file on its disk. CMake builds these
// from the folder of the system the program is built for (posix/ today), so
// that a front end names no system.

#include "core/currency.h"
#include "core/render.h"
#include "core/report_file.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace dz {

// The money settings of the user's locale as the environment names it, or
// those of the C locale when it is not installed. A running process keeps
// the locale it started with, so the program reads them once at start.
money_settings money_settings_from_environment();
// Those of a locale by its name ("de_DE.UTF-8"); none when not installed.
std::optional<money_settings> money_settings_of_locale(const std::string& name);
// The desktop's currency in its international form (see desktop_currency).
desktop_currency desktop_currency_from_environment();

// The directory that holds the running executable, where the report file
// goes; "." when the system cannot tell.
std::string program_directory();
// Whether this user may create files in `directory` (false where it is
// missing too), so that a failure can say where the fault lies.
bool directory_writable(const std::string& directory);

// The report file `directory`/DadavuZiri.txt, written line by line, so that
// each line is in the file once written.
class disk_report_file final : public report_sink {
public:
    explicit disk_report_file(std::string directory) : directory_(std::move(directory)) {}
    // The directory as `where` says it, asked only when a file is opened or
    // the directory named: a run that writes no file never asks.
    explicit disk_report_file(std::function<std::string()> where) : where_(std::move(where)) {}
    ~disk_report_file() override;
    disk_report_file(const disk_report_file&) = delete;
    disk_report_file& operator=(const disk_report_file&) = delete;

    void open() override;
    void write_line(std::string_view line) override;
    void close() override;
    void discard() noexcept override;
    bool is_open() const override { return handle_ >= 0; }

    const std::string& directory() const;
    // The file last opened, and the system's error number of its last
    // failure (0 before any) and its words, for a shell user's message.
    const std::string& path() const { return path_; }
    int last_error() const { return last_error_; }
    std::string last_error_words() const;

private:
    [[noreturn]] void fail(int error_number);

    mutable std::string directory_;
    mutable std::function<std::string()> where_;  // until the directory is asked for
    std::intptr_t handle_ = -1;                   // the system's handle of the open file
    std::string path_;
    int last_error_ = 0;
};

}  // namespace dz
