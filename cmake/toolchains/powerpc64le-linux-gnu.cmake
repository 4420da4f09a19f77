# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian ppc64el (64-bit little-endian POWER): g++-powerpc64le-linux-gnu, tests under qemu-ppc64le-static.
#   cmake -S . -B build/ppc64el --toolchain cmake/toolchains/powerpc64le-linux-gnu.cmake
set(DZ_CROSS_TRIPLET powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR powerpc64le)
set(DZ_CROSS_QEMU qemu-ppc64le-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
