#!/usr/bin/env bash
# Runs a command on a private X server with a light window manager, so that
# tests can show real windows and read back what the window manager made of
# them. Usage: with-x.sh COMMAND [ARGS...]
set -euo pipefail

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Polls `check` until it succeeds, for at most about ten seconds.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 200); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.05
  done
  echo "with-x.sh: $what did not start" >&2
  [ -s "$work/log" ] && cat "$work/log" >&2
  return 1
}

# -displayfd: the server picks a free display and writes its number once it
# accepts connections.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" \
  2>"$work/log" &
pids+=($!)
wait_for "Xvfb" grep -q . "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"

openbox --sm-disable >>"$work/log" 2>&1 &
pids+=($!)
# A window manager announces itself on the root window.
wait_for "openbox" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

"$@"
