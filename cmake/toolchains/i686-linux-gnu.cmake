# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian i386 (32-bit x86): g++-i686-linux-gnu, tests under qemu-i386-static.
#   cmake -S . -B build/i386 --toolchain cmake/toolchains/i686-linux-gnu.cmake
set(DZ_CROSS_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(DZ_CROSS_QEMU qemu-i386-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
