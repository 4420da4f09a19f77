// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A report file kept in memory: the lines of the latest run that opened it,
// for a front end that hands the file over itself (a browser's download)
// and for tests that need no disk. It never fails.

#include "core/report_file.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dz {

class memory_report_file final : public report_sink {
public:
    // `location` is what the report area says of where the file went.
    explicit memory_report_file(std::string location = std::string(beside_the_program))
        : location_(std::move(location)) {}

    void open() override;
    void write_line(std::string_view line) override;
    void close() override { open_ = false; }
    void discard() noexcept override { open_ = false; }
    bool is_open() const override { return open_; }
    std::string_view location() const override { return location_; }

    // The lines written since the latest open(), without their line ends.
    const std::vector<std::string>& lines() const { return lines_; }
    // The file's bytes: every line followed by report_line_end.
    std::string contents() const;

private:
    std::string location_;
    std::vector<std::string> lines_;
    bool open_ = false;
};

}  // namespace dz
