#!/usr/bin/env bash
# Makes the .deb of a build tree and checks it with lintian: no error and no
# warning may apply. Usage: lint-deb.sh CPACK BUILD_DIR
set -euo pipefail

cpack=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  exit 1
fi
debs=("$work"/*.deb)
# Information and pedantic notes are shown, not failed on.
lintian --fail-on error,warning --display-info "${debs[@]}"
