#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Keeps the portable core portable. Every source under src/ outside the
# platform layer and the front ends is compiled (no link, no definitions of
# ours) for WebAssembly with emscripten and for Windows with mingw-w64, and
# the includes of its files are checked: standard C++ headers only, no
# system macros, and no folder including one above it.
#   portable-check.sh [COMPILER...]   default: em++ and mingw-w64's g++
set -euo pipefail
cd "$(dirname "$0")/.."

# The systems and the native front ends; everything else in src/ is the
# core, and the page's front end, which must build wherever the core does.
# The command line is a front end built for every system too: it reaches
# the system only through platform/platform.h (checked below).
not_core='^src/(platform|gui|ladder|widgets|cli)/'
mapfile -t cli_files < <(find src/cli -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
mapfile -t files < <(find src -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) | grep -Ev "$not_core" | sort)
mapfile -t sources < <(printf '%s\n' "${files[@]}" | grep '\.cpp$')
status=0

# The folders from the bottom up: each may include itself and those before it.
layers=(math core analysis formats calculator web)
rank() {
    local i
    for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done
    echo 99
}
for f in "${files[@]}"; do
    folder=$(cut -d/ -f2 <<<"$f")
    own=$(rank "$folder")
    if [ "$own" = 99 ]; then
        echo "$f: the folder $folder is not among the core's layers (${layers[*]}); add it to $0"
        status=1
    fi
    while read -r included; do
        if [ "$(rank "${included%%/*}")" -gt "$own" ]; then
            echo "$f: includes $included, which stands above $folder"
            status=1
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$f")
done

# The C++20 standard library's headers, the C ones in their <cxxx> form.
standard=" algorithm any array atomic bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes climits
 clocale cmath compare complex concepts condition_variable cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
 cwctype deque exception execution filesystem format forward_list fstream functional future initializer_list iomanip
 ios iosfwd iostream istream iterator limits list locale map memory memory_resource mutex new numbers numeric optional
 ostream queue random ranges ratio regex scoped_allocator set shared_mutex source_location span sstream stack
 stdexcept streambuf string string_view system_error thread tuple type_traits typeindex typeinfo unordered_map
 unordered_set utility valarray variant vector version "
while IFS=: read -r f header; do
    if [[ " $(tr '\n' ' ' <<<"$standard") " != *" $header "* ]]; then
        echo "$f: includes <$header>, which is not a standard C++ header"
        status=1
    fi
done < <(grep -H -o '^#include <[^>]*>' "${files[@]}" | sed 's/:#include </:/; s/>$//')
# The command line: the standard library, the JSON library, the core's
# layers and the one header of the platform layer.
while IFS=: read -r f header; do
    if [[ " $(tr '\n' ' ' <<<"$standard") nlohmann/json.hpp " != *" $header "* ]]; then
        echo "$f: includes <$header>, which is neither standard C++ nor the JSON library"
        status=1
    fi
done < <(grep -H -o '^#include <[^>]*>' "${cli_files[@]}" | sed 's/:#include </:/; s/>$//')
while IFS=: read -r f included; do
    case "$included" in
        platform/platform.h | cli/*) ;;
        platform/*) echo "$f: includes $included; the command line reaches the system through platform/platform.h only"; status=1 ;;
        *) [ "$(rank "${included%%/*}")" != 99 ] || { echo "$f: includes $included, from outside the core"; status=1; } ;;
    esac
done < <(grep -H -o '^#include "[^"]*"' "${cli_files[@]}" | sed 's/:#include "/:/; s/"$//')
# A system is for the platform layer to know; an architecture may be named.
if grep -n -E '\b(_WIN32|_WIN64|__linux__|__unix__|__APPLE__|__EMSCRIPTEN__|__wasi__|__MINGW32__|_MSC_VER|_POSIX_VERSION)\b' "${files[@]}" "${cli_files[@]}"; then
    echo "the lines above name a system"
    status=1
fi

compilers=("$@")
[ "${#compilers[@]}" -gt 0 ] || compilers=(em++ x86_64-w64-mingw32-g++-posix)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for compiler in "${compilers[@]}"; do
    if ! command -v "$compiler" >/dev/null; then
        echo "$compiler: not installed (scripts/install-deps.sh installs it)"
        status=1
        continue
    fi
    # Two at a time, as the machine has two cores.
    if printf '%s\n' "${sources[@]}" |
        xargs -P 2 -I{} sh -c '"$1" -std=c++20 -Wall -Wextra -Werror -Isrc -c "$2" -o "$3/$(basename "$2").o"' \
            - "$compiler" {} "$out"; then
        echo "$compiler: ${#sources[@]} sources of the core compile"
    else
        echo "$compiler: the core does not compile"
        status=1
    fi
done
exit $status
