// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory_report_file.h"

namespace dz {

// Keeps a run's lines bare in memory and joins them only on request; reopening drops them, while
// closing leaves them readable.
void memory_report_file::open() {
    lines_.clear();
    open_ = true;
}

void memory_report_file::write_line(std::string_view line) {
    // A line that arrives before open() or after close() is dropped without an error.
    if (open_) lines_.emplace_back(line);
}

std::string memory_report_file::contents() const {
    std::string bytes;
    for (const std::string& line : lines_) {
        bytes += line;
        bytes += report_line_end;
    }
    return bytes;
}

}  // namespace dz
