#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Build entry points: "./dev.sh run" builds and starts the program,
# "./dev.sh test" builds and runs every test (also for six other
# architectures, under qemu-user), "./dev.sh check" is the quick look
# before a commit (format, lints, a build and the quick tests, in minutes
# on a built tree), "./dev.sh web" builds the page
# DadavuZiri.html, "./dev.sh bench" measures, "./dev.sh fuzz [MINUTES]"
# runs every fuzz target in turn for that long (1 minute by default) on
# every core, "./dev.sh coverage" prints how much of the core and of the
# command line the fuzz corpus reaches. They first install the Debian
# packages they need (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")"
# Builds and tests run on every core, unless the caller says otherwise.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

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
check)
    # What a commit should pass, short of the whole suite: every C++ file's
    # format, cppcheck, clang-tidy on the files changed since the last
    # commit, the page script's lint, format and types, a build, and the
    # tests labelled quick (the portable core's and the platform's).
    scripts/install-deps.sh
    cmake --preset default >/dev/null
    cmake --build --preset default
    scripts/lint.sh format
    scripts/lint.sh cppcheck
    DZ_LINT_JOBS=$(nproc) scripts/lint.sh tidy build/default --changed
    (cd web && npx --no-install eslint . && npx --no-install prettier --check . && npx --no-install tsc --noEmit -p .)
    ctest --preset default -L quick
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
coverage)
    scripts/install-deps.sh
    exec scripts/coverage.sh
    ;;
fuzz)
    scripts/install-deps.sh
    cmake --preset fuzz
    cmake --build --preset fuzz -j "$(nproc)"
    exec scripts/fuzz.sh "${2:-1}"
    ;;
*)
    echo "usage: ./dev.sh run|test|check|web|bench|coverage|fuzz [MINUTES]" >&2
    exit 64
    ;;
esac
