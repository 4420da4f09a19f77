// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace dz {

// The directory that holds the running executable, where the report file goes.
// Falls back to "." when the kernel cannot tell.
std::string program_directory();

}  // namespace dz
