#!/usr/bin/env bash
# Cross-builds tavrel.exe against the Qt kit of scripts/windows-kit into
# BUILD_DIR, warnings as errors, and makes its packages there: the folder
# to ship (BUILD_DIR/packaging/windows/stage/tavrel/), the zip and the
# installer.
# Usage: build-program-for-windows.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1 build=$2
kit=$("$source/scripts/windows-kit" --dir)
# GCC 12 warns of an overlapping copy inside std::string's own assignment
# when it inlines it at -O3 (a false positive of that compiler, GCC bug
# 105329): that one warning is off.
cmake -S "$source" -B "$build" -G Ninja \
  --toolchain "$kit/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTAVREL_BUILD_TESTS=OFF -DTAVREL_BUILD_BENCH=OFF \
  -DTAVREL_WARNINGS_AS_ERRORS=ON -DCMAKE_CXX_FLAGS=-Wno-restrict >/dev/null
cmake --build "$build" --target windows_packages
