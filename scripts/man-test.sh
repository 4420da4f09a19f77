#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats each manual page as man does, with groff's warnings on; any
# warning fails. Also checks that every option of dadavuziri-cli's --help is
# described in its page.
#   man-test.sh MANUAL_PAGE... -- CLI
set -euo pipefail
pages=()
while [ "$1" != "--" ]; do
    pages+=("$1")
    shift
done
cli=$2
for page in "${pages[@]}"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "FAIL: $page: $warnings"
        exit 1
    fi
done
cli_page=$(printf '%s\n' "${pages[@]}" | grep 'dadavuziri-cli\.1$')
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$cli_page" 2>/dev/null)
for option in $("$cli" --help | head -n 1 | grep -o -- '--[a-z]*' | sort -u) --help --version; do
    grep -q -- "$option" <<<"$text" || { echo "FAIL: $option is not in $cli_page"; exit 1; }
done
echo "manual pages: ${#pages[@]} formatted without warnings; every option described"
