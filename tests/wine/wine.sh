#!/usr/bin/env bash
# Runs Windows programs under wine in a private prefix inside the build
# folder, in a Chinese GBK locale, so that the ANSI code page is 936 as on a
# Chinese Windows.
#   wine.sh DIR prefix            makes DIR/prefix and the locale, once
#   wine.sh DIR stop              ends the prefix's wine processes
#   wine.sh DIR PROGRAM [ARGS]    runs PROGRAM (a .exe, or one of wine's
#                                 own such as reg) and waits for it
# The locale is compiled into DIR/locale, so no root is needed for it.
# TAVREL_WINE_LOCALE names another one, such as ru_RU.UTF-8 (wine gives
# Russian its ANSI code page, 1251, and takes file names as UTF-8), compiled
# the same way when first used; the prefix stays the one made in GBK.
# TZ gives wine the Central European zone, whose daylight-saving rules the
# core tests check (wine takes the host's zone; Windows programs cannot set
# rules of their own).
set -euo pipefail
dir=$(realpath -m "$1")
shift
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver

export WINEPREFIX=$dir/prefix WINEARCH=win64 WINEDEBUG=-all
# No download of wine's .NET and browser engine into the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
export LOCPATH=$dir/locale TZ="CET-1CEST,M3.5.0,M10.5.0/3"

# Compiles the locale LANGUAGE.CHARSET into LOCPATH unless it is there.
compile_locale() {
  [ -e "$LOCPATH/$1/LC_CTYPE" ] && return
  mkdir -p "$LOCPATH"
  # localedef warns about the charmap's unassigned codes; it still writes
  # the locale and then ends with status 1.
  localedef -c -i "${1%%.*}" -f "${1#*.}" "$LOCPATH/$1" >/dev/null 2>&1 || true
  [ -e "$LOCPATH/$1/LC_CTYPE" ] || {
    echo "wine.sh: cannot compile the $1 locale (package locales)" >&2
    exit 1
  }
}

case "$1" in
  prefix)
    compile_locale zh_CN.GBK
    export LC_ALL=zh_CN.GBK
    if [ ! -e "$WINEPREFIX/.tavrel-ready" ]; then
      rm -rf "$WINEPREFIX"
      DISPLAY= "$wine" wineboot.exe --init
      "$wineserver" -w
      touch "$WINEPREFIX/.tavrel-ready"
    fi
    ;;
  stop)
    "$wineserver" -k 2>/dev/null || true
    ;;
  *)
    locale=${TAVREL_WINE_LOCALE:-zh_CN.GBK}
    compile_locale "$locale"
    export LC_ALL=$locale
    exec "$wine" "$@"
    ;;
esac
