# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# What every cross build for a Debian architecture shares; each toolchain
# file beside this one names its GNU triplet, CPU and qemu-user program first.
#
# The compilers are Debian's cross compilers (g++-<triplet>). Libraries for
# the target are found the multiarch way, as Debian's own cross toolchain
# files find them: under /usr/lib/<triplet>, where packages of the target
# architecture (libfoo-dev:arm64) install. So the host's Qt, GoogleTest and
# ICU are never taken for the target's; without the target's Qt, the window
# is left out and the core, dadavuziri-cli and their tests are built.
#
# Tests run under qemu-user with the target's C library from
# /usr/<triplet> (Debian's libc6-<arch>-cross), where the emulator is
# installed (qemu-user-static).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${DZ_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${DZ_CROSS_TRIPLET}-g++)
set(PKG_CONFIG_EXECUTABLE ${DZ_CROSS_TRIPLET}-pkg-config)

find_program(DZ_CROSS_EMULATOR ${DZ_CROSS_QEMU})
if(DZ_CROSS_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DZ_CROSS_EMULATOR} -L /usr/${DZ_CROSS_TRIPLET})
endif()
