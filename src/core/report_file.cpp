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

}  // namespace dz
