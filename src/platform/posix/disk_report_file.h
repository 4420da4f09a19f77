// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The report file on a POSIX disk: `directory`/DadavuZiri.txt, written line
// by line with write(2), so that each line is in the file once written.

#include "core/report_file.h"

#include <string>
#include <string_view>
#include <utility>

namespace dz {

// The failure an errno value stands for.
report_file_failure report_file_failure_of(int error_number);

class disk_report_file final : public report_sink {
public:
    explicit disk_report_file(std::string directory) : directory_(std::move(directory)) {}
    ~disk_report_file() override;
    disk_report_file(const disk_report_file&) = delete;
    disk_report_file& operator=(const disk_report_file&) = delete;

    void open() override;
    void write_line(std::string_view line) override;
    void close() override;
    void discard() noexcept override;
    bool is_open() const override { return fd_ >= 0; }

    const std::string& directory() const { return directory_; }
    // The file last opened, and the system's error number of its last
    // failure (0 before any), for a shell user's message.
    const std::string& path() const { return path_; }
    int last_error() const { return last_error_; }

private:
    [[noreturn]] void fail(int error_number);

    std::string directory_;
    int fd_ = -1;
    std::string path_;
    int last_error_ = 0;
};

}  // namespace dz
