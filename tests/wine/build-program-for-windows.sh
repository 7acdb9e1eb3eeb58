#!/usr/bin/env bash
# Builds the Windows program and its packages exactly as the developers'
# notes tell users to: the preset windows-cross against the Qt kit of
# scripts/windows-kit, into SOURCE_DIR/build-windows-cross (the folder to
# ship in packaging/windows/stage/tavrel/, the zip and the installer).
# Usage: build-program-for-windows.sh SOURCE_DIR
set -euo pipefail
cd "$1"
TAVREL_WINDOWS_KIT=$(scripts/windows-kit --dir) cmake --preset windows-cross >/dev/null
cmake --build --preset windows-cross
