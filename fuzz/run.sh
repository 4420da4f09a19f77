#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the fuzzer for a bounded time from the seed corpus; fails on any
# finding (crash, sanitizer report, leak, broken invariant or timeout).
#   run.sh FUZZER SEED_DIR SECONDS
set -euo pipefail
fuzzer=$1
seeds=$2
seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cd "$work"  # crash reproducers land here
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
    "$work/corpus" "$seeds"
