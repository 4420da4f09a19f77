#!/usr/bin/env bash
# Builds the Debian package, checks that its dependencies were derived, and
# installs it with apt-get (as root; otherwise unpacks it into a scratch root)
# to run the installed dadavuziri-cli once.
#   package-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$out" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null)
deb=$(ls "$out"/dadavuziri_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libstdc++6 libqt6widgets6; do
    grep -q "$lib" <<<"$depends" || { echo "FAIL: $lib missing from Depends"; exit 1; }
done

if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
    trap 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq dadavuziri >/dev/null; rm -rf "$out"' EXIT
    cli=/usr/bin/dadavuziri-cli
else
    dpkg-deb -x "$deb" "$out/root"
    cli=$out/root/usr/bin/dadavuziri-cli
fi
report=$("$cli" --numpairs 3)
grep -qx "negative pips 1134" <<<"$report" || { echo "FAIL: installed cli printed: $report"; exit 1; }
echo "package: $(basename "$deb") installed and ran"
