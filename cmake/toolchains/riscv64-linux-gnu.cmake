# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian riscv64 (64-bit RISC-V): g++-riscv64-linux-gnu, tests under qemu-riscv64-static.
#   cmake -S . -B build/riscv64 --toolchain cmake/toolchains/riscv64-linux-gnu.cmake
set(DZ_CROSS_TRIPLET riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(DZ_CROSS_QEMU qemu-riscv64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
