#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Source checks, one per mode, run from the test suite:
#   lint.sh format            every C++ file as .clang-format has it
#   lint.sh tidy BUILD_DIR    clang-tidy with .clang-tidy on our sources
#   lint.sh tidy BUILD_DIR --changed   only on those changed since the last commit
#   lint.sh cppcheck          cppcheck on our sources
set -euo pipefail
cd "$(dirname "$0")/.."
sources() { git ls-files "$@" 2>/dev/null || find src tests bench fuzz -name "$1" 2>/dev/null; }

case "${1:-}" in
format)
    mapfile -t files < <(sources '*.cpp' '*.h')
    clang-format --dry-run --Werror "${files[@]}"
    echo "format: ${#files[@]} files clean"
    ;;
tidy)
    build=${2:?build directory with compile_commands.json}
    if [[ "${3:-}" == --changed ]]; then
        mapfile -t files < <({ git diff --name-only HEAD -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp'
                               git ls-files --others --exclude-standard 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp'; } | sort -u)
        [[ ${#files[@]} -gt 0 ]] || { echo "clang-tidy: no changed files"; exit 0; }
    else
        mapfile -t files < <(sources 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp')
    fi
    # DZ_LINT_JOBS at a time (the test suite gives it every core), else
    # two; one file each, so that no one is left with a batch of long files
    # at the end; any finding fails (WarningsAsErrors).
    printf '%s\n' "${files[@]}" | xargs -P "${DZ_LINT_JOBS:-2}" -n 1 clang-tidy -p "$build" --quiet
    echo "clang-tidy: ${#files[@]} files clean"
    ;;
cppcheck)
    cppcheck --enable=warning,style,performance,portability --std=c++20 --language=c++ \
        --library=googletest --library=qt --library=posix --inline-suppr --error-exitcode=1 --quiet \
        -I src -I tests src tests bench
    echo "cppcheck: clean"
    ;;
*)
    echo "usage: lint.sh format|tidy BUILD_DIR [--changed]|cppcheck" >&2
    exit 64
    ;;
esac
