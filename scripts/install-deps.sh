#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the tests need; packages already
# installed are left alone, so running it again costs a dpkg query.
set -euo pipefail
. "$(dirname "$0")/as-root.sh"

packages=(
    g++ cmake make pkg-config git  # build
    clang-format clang-tidy cppcheck  # source checks
    clang libclang-rt-14-dev llvm  # the fuzzer, and its corpus's coverage
    libgtest-dev googletest libbenchmark-dev  # unit tests (and their sources, for cross builds), benchmarks
    locales                       # localedef for the locale tests
    nlohmann-json3-dev            # the command line's JSON
    libicu-dev                    # the currency table's check (and its generator)
    qt6-base-dev qt6-charts-dev fonts-dejavu-core  # the window and its ladder chart
    xvfb xauth xdotool imagemagick  # end-to-end runs of the window
    openbox x11-utils             # ... under a window manager, on small screens
    python3                       # the cross-architecture comparison
    emscripten g++-mingw-w64-x86-64-posix  # the portable core compiled for WebAssembly and Windows
    chromium                      # the page's browser tests
    g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-powerpc64le-linux-gnu  # cross builds:
    g++-s390x-linux-gnu g++-riscv64-linux-gnu g++-i686-linux-gnu             # arm64 armhf ppc64el s390x riscv64 i386
    qemu-user-static              # their tests, under qemu-user
    desktop-file-utils appstream dpkg-dev lintian reuse man-db groff-base  # install, package, licence and manual checks
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# The page's build tools and browser tests, from its lockfile (npm's
# registry); node and npm come with the machine.
cd "$(dirname "$0")/.."
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund)
fi
