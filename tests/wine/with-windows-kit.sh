#!/usr/bin/env bash
# Runs a test of the Windows program when the Qt kit of scripts/windows-kit
# is there; without it, says so and exits 77, which ctest counts as skipped
# (and scripts/test tells in its summary).
# Usage: with-windows-kit.sh SOURCE_DIR COMMAND [ARGS...]
set -euo pipefail
source=$1
shift
if ! "$source/scripts/windows-kit" --check; then
  echo "Not run: no Qt kit for Windows in $("$source/scripts/windows-kit" --dir);" \
    "make it with scripts/windows-kit" >&2
  exit 77
fi
exec "$@"
