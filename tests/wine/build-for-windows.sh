#!/usr/bin/env bash
# Cross-builds the core, its tests and the Windows calls' probe for Windows
# with MinGW-w64 into BUILD_DIR, warnings as errors.
# Usage: build-for-windows.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1 build=$2
cmake -S "$source" -B "$build" -G Ninja \
  --toolchain "$source/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Debug -DTAVREL_BUILD_APP=OFF -DTAVREL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build"
