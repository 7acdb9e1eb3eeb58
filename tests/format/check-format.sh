#!/bin/sh
# Fails on any difference between the project's C++ files and what
# clang-format makes of them with the project's .clang-format. The files are
# those git knows of (tracked, or new and not ignored), so build folders are
# left out; outside a git checkout, every *.cpp and *.h but the build folders.
#
#   check-format.sh SOURCE_DIR CLANG_FORMAT
set -eu
cd "$1"
clang_format=$2
list=$(mktemp)
trap 'rm -f "$list"' EXIT
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' >"$list"
else
  find . \( -name 'build' -o -name 'build-*' \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print >"$list"
fi
# One clang-format for all of them: it names every file that differs.
if ! tr '\n' '\0' <"$list" | xargs -0 -r "$clang_format" --dry-run --Werror --style=file
then
  echo "Format the files above with: $clang_format -i FILE" >&2
  exit 1
fi
