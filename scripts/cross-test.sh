#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the core, dadavuziri-cli and their tests for other Debian
# architectures with the project's toolchain files, runs the tests under
# qemu-user and compares each dadavuziri-cli's output with the host's.
#   scripts/cross-test.sh HOST_CLI [TRIPLET...]    (all six without a TRIPLET)
set -euo pipefail
cd "$(dirname "$0")/.."

host_cli=$(realpath "$1")
shift
triplets=("$@")
if [ "${#triplets[@]}" -eq 0 ]; then
    triplets=(aarch64-linux-gnu arm-linux-gnueabihf powerpc64le-linux-gnu s390x-linux-gnu riscv64-linux-gnu
        i686-linux-gnu)
fi

mkdir -p build/cross
for triplet in "${triplets[@]}"; do
    dir=build/cross/$triplet
    echo "== $triplet"
    start=$SECONDS
    # Optimised as Debian builds its packages for these machines (-O2), as
    # the host's program it is compared with is.
    cmake -S . -B "$dir" --toolchain "cmake/toolchains/$triplet.cmake" -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" \
        -DDZ_HOST_CLI="$host_cli" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
    grep -E "window|No Qt" "$dir.configure.log" || true
    cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
    ctest --test-dir "$dir" -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --output-on-failure >"$dir.test.log" 2>&1 || { cat "$dir.test.log"; exit 1; }
    grep -E "tests passed|Skipped" "$dir.test.log" || true
    grep -E "^[0-9]+ runs \(|^exit statuses" "$dir/Testing/Temporary/LastTest.log" || true
    echo "== $triplet: $((SECONDS - start)) s"
done
