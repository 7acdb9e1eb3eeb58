#!/usr/bin/env bash
# Runs a command on a private X server with a light window manager, so that
# tests can show real windows and read back what the window manager made of
# them. Usage: with-x.sh COMMAND [ARGS...]
set -euo pipefail

work=$(mktemp -d)
pids=()
stop_servers() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap 'stop_servers; rm -rf "$work"' EXIT

# Polls a command until it succeeds, for at most 30 s (a loaded machine
# starts X slowly).
wait_for() {
  for _ in $(seq 600); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# Starts Xvfb and openbox on display :$1; fails when either does not come up.
start_on() {
  : >"$work/display"
  # Xvfb writes the display number to -displayfd once it accepts clients.
  Xvfb ":$1" -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 \
    3>"$work/display" 2>"$work/log" &
  local xvfb=$!
  pids+=("$xvfb")
  # It ends at once when the display is taken.
  wait_for sh -c "grep -q . '$work/display' || ! kill -0 $xvfb" || return 1
  grep -q . "$work/display" || return 1
  export DISPLAY=":$1"
  openbox --sm-disable >>"$work/log" 2>&1 &
  pids+=($!)
  # A window manager announces itself on the root window.
  wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

# Display numbers are picked at random far from the usual ones: a number
# that another server is just giving up can lose its socket to that
# server's clean-up.
for attempt in 1 2 3 4 5; do
  if start_on $((RANDOM % 900 + 100)); then break; fi
  stop_servers
  if [ "$attempt" = 5 ]; then
    echo "with-x.sh: no X server with a window manager came up" >&2
    cat "$work/log" >&2
    exit 1
  fi
done

"$@"
