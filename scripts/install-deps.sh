#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; packages already
# installed are left alone, so running it again costs a dpkg query.
set -euo pipefail
. "$(dirname "$0")/as-root.sh"

packages=(
    g++ cmake make pkg-config git  # build
    clang-format clang-tidy cppcheck  # source checks
    clang libclang-rt-14-dev      # the fuzzer
    libgtest-dev libbenchmark-dev  # unit tests, benchmarks
    locales                       # localedef for the locale tests
    qt6-base-dev fonts-dejavu-core  # the window
    xvfb xauth xdotool imagemagick  # end-to-end runs of the window
    desktop-file-utils appstream dpkg-dev  # install and package checks
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
