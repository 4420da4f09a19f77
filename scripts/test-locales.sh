#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles the locales the money-format tests run under, where missing.
#   test-locales.sh                     into the system's locale archive
#   test-locales.sh --big-endian DIR    into DIR, for a big-endian target's C
#                                       library under qemu-user (LOCPATH=DIR)
set -euo pipefail
. "$(dirname "$0")/as-root.sh"

# source locale, charset, name as "locale -a" lists it
wanted=(
    "en_US UTF-8 en_US.utf8"
    "de_DE UTF-8 de_DE.utf8"
    "fr_FR UTF-8 fr_FR.utf8"
    "de_CH UTF-8 de_CH.utf8"
    "ja_JP UTF-8 ja_JP.utf8"
    "de_DE ISO-8859-15 de_DE.iso885915"
)

if [ "${1:-}" = --big-endian ]; then
    dir=$2
    mkdir -p "$dir"
    for entry in "${wanted[@]}"; do
        read -r source charset _ <<<"$entry"
        [ -d "$dir/$source.$charset" ] && continue
        localedef --big-endian --no-archive -i "$source" -f "$charset" "$dir/$source.$charset" || [ $? -eq 1 ]
    done
    exit 0
fi

have=$(locale -a)
for entry in "${wanted[@]}"; do
    read -r source charset listed <<<"$entry"
    if ! grep -qx "$listed" <<<"$have"; then
        echo "generating locale $source.$charset"
        as_root localedef -i "$source" -f "$charset" "$source.$charset" || [ $? -eq 1 ]
    fi
done
