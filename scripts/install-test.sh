#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install into a scratch prefix, then the desktop entry and the
# AppStream metainfo through their validators, the ladder window's module
# where the program looks for it, and the version, licence and manual pages.
# With the page built (PAGE is ON), the page beside them.
#   install-test.sh BUILD_DIR VERSION MODULE_DIR_FROM_BIN [PAGE]
set -euo pipefail
build=$1
version=$2
module_from_bin=$3
page=${4:-OFF}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.dadavuziri.DadavuZiri
for f in bin/DadavuZiri bin/dadavuziri-cli share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/man/man1/dadavuziri-cli.1.gz share/man/man1/DadavuZiri.1.gz \
         share/doc/dadavuziri/copyright share/doc/dadavuziri/changelog.gz share/licenses/dadavuziri/LICENSE; do
    [ -f "$prefix/$f" ] || fail "$f not installed"
done
if [ "$page" = ON ]; then
    [ -s "$prefix/share/dadavuziri/DadavuZiri.html" ] || fail "share/dadavuziri/DadavuZiri.html not installed"
fi
[ -f "$prefix/bin/$module_from_bin/dadavuziri-ladder.so" ] || fail "ladder module not at bin/$module_from_bin"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "metainfo lacks project_license"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo lacks release $version"
grep -q "GNU GENERAL PUBLIC LICENSE" "$prefix/share/licenses/dadavuziri/LICENSE" || fail "LICENSE is not the GPL"
zcat "$prefix/share/doc/dadavuziri/changelog.gz" | head -n 1 | grep -q "^dadavuziri ($version)" || fail "changelog"
zcat "$prefix/share/man/man1/dadavuziri-cli.1.gz" | grep -q "Dadavu Ziri $version" || fail "manual page version"

"$prefix/bin/dadavuziri-cli" --numpairs 2 | grep -qx "For all currency pairs" || fail "installed cli"
[ "$("$prefix/bin/dadavuziri-cli" --version)" = "dadavuziri-cli $version" ] || fail "installed cli --version"
# The window program itself links no chart library: the module does.
if readelf -d "$prefix/bin/DadavuZiri" | grep -q Charts; then fail "DadavuZiri links Qt Charts"; fi
readelf -d "$prefix/bin/$module_from_bin/dadavuziri-ladder.so" | grep -q Charts || fail "module lacks Qt Charts"
echo "install: programs, module, desktop entry, metainfo, icon, manual pages and licence in place and valid"
