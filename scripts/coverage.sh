#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# How much of the core and of the command line the fuzz corpus reaches: the
# fuzz targets built with clang's source-based coverage (build/coverage),
# each run once over its seeds and what fuzz runs kept (build/fuzz/corpus),
# then line coverage per folder of src/ (the software extended type apart:
# the x87 build computes without it) and of src/cli. The report of every
# file is kept in build/coverage/report.txt.
#   coverage.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset coverage >/dev/null
cmake --build --preset coverage
build=$(pwd)/build/coverage
profiles=$build/profiles
rm -rf "$profiles"
mkdir -p "$profiles"
objects=()
for fuzzer in "$build"/*_fuzz; do
    target=$(basename "$fuzzer")
    corpora=("fuzz/corpus/${target%_fuzz}")
    [ -d "build/fuzz/corpus/$target" ] && corpora+=("build/fuzz/corpus/$target")
    # -runs=0 runs each input once and stops.
    LLVM_PROFILE_FILE="$profiles/$target-%p.profraw" "$fuzzer" -runs=0 -timeout=60 -rss_limit_mb=4096 \
        "${corpora[@]}" >"$profiles/$target.log" 2>&1 ||
        { echo "coverage.sh: $target failed on its corpus; see $profiles/$target.log" >&2; exit 1; }
    # The first is llvm-cov's binary, the others objects beside it.
    if [ ${#objects[@]} -eq 0 ]; then objects=("$fuzzer"); else objects+=(-object "$fuzzer"); fi
done
llvm-profdata merge -sparse "$profiles"/*.profraw -o "$build/corpus.profdata"
llvm-cov report -instr-profile="$build/corpus.profdata" "${objects[@]}" "$(pwd)/src" 2>/dev/null >"$build/report.txt"
# Per folder: the lines each file has and those not run, summed.
python3 - "$build/report.txt" <<'PY'
import collections, sys
report = sys.argv[1]
lines = collections.Counter()
missed = collections.Counter()
for row in open(report):
    cells = row.split()
    # Files are named from src/; the header, rules and TOTAL are not files.
    if len(cells) < 10 or "/" not in cells[0]:
        continue
    path = cells[0]
    folder = path.split("/")[0]
    # The software extended type and the integers only it is built on.
    if path.startswith(("math/soft_extended", "math/wide_uint", "math/bit_cast", "math/big_uint")):
        folder = "math (soft_extended)"
    # Filename, regions, missed, cover, functions, missed, executed, lines, missed, cover, ...
    lines[folder] += int(cells[7])
    missed[folder] += int(cells[8])
def share(folders):
    total = sum(lines[f] for f in folders)
    return total, 100.0 * (total - sum(missed[f] for f in folders)) / total if total else 0.0
print(f"{'folder':24} {'lines':>7} {'covered':>8}")
for folder in sorted(lines):
    total, covered = share([folder])
    print(f"{folder:24} {total:7} {covered:7.1f}%")
core = [f for f in lines if f not in ("cli", "math (soft_extended)", "platform", "web")]
total, covered = share(core)
print(f"{'the core':24} {total:7} {covered:7.1f}%   ({', '.join(sorted(core))})")
PY
