#!/usr/bin/env bash
# cmake --install into a scratch prefix, then the desktop entry and the
# AppStream metainfo through their validators.
#   install-test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.dadavuziri.DadavuZiri
for f in bin/DadavuZiri bin/dadavuziri-cli share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg; do
    [ -f "$prefix/$f" ] || { echo "FAIL: $f not installed"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
"$prefix/bin/dadavuziri-cli" --numpairs 2 | grep -qx "For all currency pairs" || { echo "FAIL: installed cli"; exit 1; }
echo "install: programs, desktop entry, metainfo and icon in place and valid"
