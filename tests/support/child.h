// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Runs a piece of a test in a forked child, for faults that change the
// process itself (resource limits, dropped privileges).

#include <functional>
#include <string>

namespace dz::test {

// Returns the text `body` returned in the child, or a note that it died.
std::string in_child(const std::function<std::string()>& body);

// Whether a forked child runs and exits cleanly here. Under qemu-i386 7.2
// (Debian 12) the forked child of a dynamically linked 32-bit program
// crashes or hangs; tests that need a child skip there.
bool fork_works();
#define DZ_SKIP_UNLESS_FORK_WORKS() \
    if (!::dz::test::fork_works()) GTEST_SKIP() << "a forked child does not run cleanly under this emulator"

// In a child running as root, becomes the unprivileged user "nobody" so that
// file permissions apply. Returns false when that is impossible.
bool drop_privileges();

// The number of descriptors this process has open.
int open_descriptor_count();

}  // namespace dz::test
