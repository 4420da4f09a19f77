// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/report_file.h"

namespace dz {

std::string report_file_message(report_file_failure failure, int system_error) {
    switch (failure) {
        case report_file_failure::not_found:
            return "File not found";
        case report_file_failure::invalid_name:
            return "Invalid filename";
        case report_file_failure::too_many_open_files:
            return "Too many open files";
        case report_file_failure::access_denied:
            return "File access denied";
        case report_file_failure::disk_full:
            return "Disk full";
        case report_file_failure::other:
            break;
    }
    return "I/O error " + std::to_string(system_error);
}

// The run reaches its sink only through these, so that a sanitized build
// can leave out UBSan's check of these virtual calls, which cannot work
// while every descriptor is in use (cmake/portable_core.cmake).
void report_file_handle::open() { sink_->open(); }

void report_file_handle::write_line(std::string_view line) { sink_->write_line(line); }

void report_file_handle::close() {
    if (sink_ != nullptr) sink_->close();
}

void report_file_handle::discard() noexcept {
    if (sink_ != nullptr) sink_->discard();
}

bool report_file_handle::is_open() const { return sink_ != nullptr && sink_->is_open(); }

std::string_view report_file_handle::location() const {
    return sink_ != nullptr ? sink_->location() : beside_the_program;
}

}  // namespace dz
