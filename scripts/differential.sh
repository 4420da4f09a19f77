#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The software extended type against the x87's long double, bit for bit,
# over COUNT random operands per operation (10^8 unless given); the test
# suite runs the same tests over 10^6.
#   scripts/differential.sh [COUNT] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-100000000}
seed=${2:-20261216}
cmake --preset default >/dev/null
cmake --build --preset default --target math_tests >/dev/null
DZ_DIFFERENTIAL_OPERANDS=$count DZ_DIFFERENTIAL_SEED=$seed \
    build/default/tests/math_tests --gtest_filter='SoftExt*:WideUint*' --gtest_brief=1
