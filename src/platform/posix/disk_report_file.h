// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The report file on a POSIX disk, written with write(2): what its tests
// ask of it beyond the platform's interface.

#include "platform/platform.h"

namespace dz {

// The failure an errno value stands for.
report_file_failure report_file_failure_of(int error_number);

}  // namespace dz
