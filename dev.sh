#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Build entry points: "./dev.sh run" builds and starts the program,
# "./dev.sh test" builds and runs every test (also for six other
# architectures, under qemu-user), "./dev.sh web" builds the page
# DadavuZiri.html, "./dev.sh bench" measures, "./dev.sh fuzz [MINUTES]"
# runs every fuzz target in turn for that long (1 minute by default) on
# every core. They first install the Debian packages they need (as root,
# or through sudo).
set -euo pipefail
cd "$(dirname "$0")"

case "${1:-}" in
run)
    scripts/install-deps.sh
    cmake --preset default
    cmake --build --preset default
    exec build/default/src/gui/DadavuZiri
    ;;
test)
    scripts/install-deps.sh
    scripts/test-locales.sh
    # Every suite, then the fuzzer for a bounded time, then every suite
    # again under AddressSanitizer and UndefinedBehaviorSanitizer.
    for preset in default fuzz asan; do
        cmake --preset "$preset"
        cmake --build --preset "$preset"
        ctest --preset "$preset"
    done
    # The asan build computes with the software extended type: its
    # dadavuziri-cli must print what the x87's prints, byte for byte. Then
    # the core, dadavuziri-cli and their tests for six other architectures,
    # under qemu-user, each compared with the host's program.
    python3 tests/cross/compare_cli.py build/default/src/cli/dadavuziri-cli -- build/asan/src/cli/dadavuziri-cli
    scripts/cross-test.sh build/default/src/cli/dadavuziri-cli
    ;;
web)
    # The page alone: one file to open in any browser, or to copy anywhere.
    scripts/install-deps.sh
    cmake --preset web
    cmake --build --preset web
    page=$(pwd)/build/web/DadavuZiri.html
    echo "The page: $page"
    echo "Open it:  file://$page"
    ;;
bench)
    exec bench/run-benchmarks.sh
    ;;
fuzz)
    scripts/install-deps.sh
    cmake --preset fuzz
    cmake --build --preset fuzz -j "$(nproc)"
    exec scripts/fuzz.sh "${2:-1}"
    ;;
*)
    echo "usage: ./dev.sh run|test|web|bench|fuzz [MINUTES]" >&2
    exit 64
    ;;
esac
