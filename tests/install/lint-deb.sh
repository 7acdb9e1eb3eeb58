#!/usr/bin/env bash
# Checks the .deb that release-package.sh made with lintian: no error and no
# warning may apply. Usage: lint-deb.sh PACKAGES_DIR
set -euo pipefail

debs=("$1"/*.deb)
# Information and pedantic notes are shown, not failed on.
lintian --fail-on error,warning --display-info "${debs[@]}"
