#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUT, a JSON object of each region's currency ({"DE": "EUR", ...}),
# from ICU's CLDR data (Debian's libicu-dev). The page takes a locale's
# default currency from it: the browser's Intl names none.
#   region-currencies.sh OUT
set -euo pipefail
out=${1:?usage: region-currencies.sh OUT}
tool=$(mktemp -d)
trap 'rm -rf "$tool"' EXIT
g++ -std=c++20 -O1 -o "$tool/list" -x c++ - $(pkg-config --cflags --libs icu-uc) <<'CPP'
#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <cstdio>
#include <string>
int main() {
    std::string json = "{";
    for (const char* const* region = uloc_getISOCountries(); *region != nullptr; ++region) {
        UChar code[4] = {};
        UErrorCode status = U_ZERO_ERROR;
        const std::string locale = std::string("und_") + *region;
        ucurr_forLocale(locale.c_str(), code, 4, &status);
        if (U_FAILURE(status) || code[0] == 0) continue;
        if (json.size() > 1) json += ",";
        json += "\"" + std::string(*region) + "\":\"";
        for (int i = 0; i < 3; ++i) json += static_cast<char>(code[i]);
        json += "\"";
    }
    std::printf("%s}\n", json.c_str());
    return 0;
}
CPP
mkdir -p "$(dirname "$out")"
"$tool/list" >"$out.new"
mv "$out.new" "$out"
