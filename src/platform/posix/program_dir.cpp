// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/platform.h"

#include <unistd.h>

#include <climits>

namespace dz {

// One readlink(2): the link's target is the program's absolute path.
std::string program_directory() {
    char target[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return ".";
    const std::string exe(target, static_cast<std::size_t>(length));
    const std::size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

bool directory_writable(const std::string& directory) { return ::access(directory.c_str(), W_OK) == 0; }

}  // namespace dz
