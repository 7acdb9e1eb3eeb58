#!/usr/bin/env bash
# Makes the .deb users get: a Release build of the sources, as scripts/run
# makes it, packaged with cpack. The build tree is kept between runs, so only
# what changed is built again. Usage: release-package.sh CMAKE CPACK SOURCE_DIR
# BUILD_DIR; the package is left alone in BUILD_DIR/packages.
set -euo pipefail

cmake=$1
cpack=$2
source=$3
build=$4
log=$build/release-package.log
mkdir -p "$build"

if ! { "$cmake" -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
         -DTAVREL_BUILD_TESTS=OFF -DTAVREL_BUILD_BENCH=OFF &&
       "$cmake" --build "$build" &&
       rm -rf "$build/packages" &&
       "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$build/packages"; } \
    >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
ls "$build"/packages/*.deb
