#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, checks that its dependencies were derived, its
# version and contents, runs lintian on it (no error may be reported), and
# installs it with apt-get (as root; otherwise unpacks it into a scratch
# root) to run the installed dadavuziri-cli once.
#   package-test.sh BUILD_DIR VERSION [PAGE]   (PAGE ON: the page must be in it)
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
page=${3:-OFF}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

(cd "$out" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null)
deb=$(ls "$out"/dadavuziri_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libstdc++6 libqt6widgets6 libqt6charts6; do
    grep -q "$lib" <<<"$depends" || fail "$lib missing from Depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
contents=$(dpkg-deb -c "$deb")
for f in ./usr/share/doc/dadavuziri/copyright ./usr/share/doc/dadavuziri/changelog.gz \
         ./usr/share/man/man1/dadavuziri-cli.1.gz ./usr/share/man/man1/DadavuZiri.1.gz \
         ./usr/share/licenses/dadavuziri/LICENSE; do
    grep -q " $f\$" <<<"$contents" || fail "$f not in the package"
done
if [ "$page" = ON ]; then
    grep -q " ./usr/share/dadavuziri/DadavuZiri.html\$" <<<"$contents" || fail "the page is not in the package"
fi

# lintian: errors fail; what else it says is listed, with reasons, in
# docs/packaging.md.
lintian --no-tag-display-limit "$deb" >"$out/lintian.txt" 2>&1 || true
cat "$out/lintian.txt"
if grep -q "^E:" "$out/lintian.txt"; then fail "lintian reports errors"; fi

if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
    trap 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq dadavuziri >/dev/null; rm -rf "$out"' EXIT
    cli=/usr/bin/dadavuziri-cli
else
    dpkg-deb -x "$deb" "$out/root"
    cli=$out/root/usr/bin/dadavuziri-cli
fi
report=$("$cli" --numpairs 3)
grep -qx "negative pips 1134" <<<"$report" || fail "installed cli printed: $report"
echo "package: $(basename "$deb") installed and ran"
