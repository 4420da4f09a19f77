#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target of build/fuzz in turn, each for MINUTES on as many
# workers as the machine has cores, from its seeds and what earlier runs
# found (build/fuzz/corpus/TARGET), and prints per target the inputs run,
# inputs a second, coverage and findings. Findings are kept in
# build/fuzz/findings/TARGET; the status is 1 when there is any.
#   fuzz.sh MINUTES
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-1}
case "$minutes" in
'' | *[!0-9]*) echo "fuzz.sh: MINUTES must be a whole number, not '$minutes'" >&2; exit 64 ;;
esac
workers=$(nproc)
build=$(pwd)/build/fuzz
seconds=$((minutes * 60))
found_any=0
total=0
printf '%-16s %12s %10s %6s %9s\n' target inputs "inputs/s" cov findings
for fuzzer in "$build"/*_fuzz; do
    target=$(basename "$fuzzer")
    seeds=$(pwd)/fuzz/corpus/${target%_fuzz}
    corpus=$build/corpus/$target
    findings=$build/findings/$target
    mkdir -p "$corpus" "$findings"
    log=$findings/../$target.log
    # Fork mode: the workers' inputs merge into one corpus, and a finding
    # is kept and the run goes on, so that one crash does not hide others.
    (cd "$findings" && "$fuzzer" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1) || true
    last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1 || true)
    inputs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
    cov=$(sed -E 's/.* cov: ([0-9]+).*/\1/' <<<"$last")
    count=$(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
    inputs=${inputs:-0}
    printf '%-16s %12s %10s %6s %9s\n' "$target" "$inputs" "$((inputs / seconds))" "${cov:-?}" "$count"
    total=$((total + inputs))
    [ "$count" -eq 0 ] || found_any=1
done
echo "inputs in all: $total on $workers workers, $minutes minute(s) a target; logs and findings in $build/findings"
exit "$found_any"
