#!/usr/bin/env bash
# Build entry points: "./dev.sh run" builds and starts the program,
# "./dev.sh test" builds and runs every test. Both first install the Debian
# packages they need (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")"

case "${1:-}" in
run)
    scripts/install-deps.sh
    cmake --preset default
    cmake --build --preset default
    exec build/default/src/gui/DadavuZiri
    ;;
test)
    scripts/install-deps.sh
    scripts/test-locales.sh
    cmake --preset default
    cmake --build --preset default
    ctest --preset default
    ;;
*)
    echo "usage: ./dev.sh run|test" >&2
    exit 64
    ;;
esac
