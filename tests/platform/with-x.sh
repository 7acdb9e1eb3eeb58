#!/usr/bin/env bash
# Runs a command on a private X server with a light window manager, so that
# tests can show real windows and read back what the window manager made of
# them. Usage: with-x.sh COMMAND [ARGS...]
# TAVREL_XVFB_SCREENS, when set, replaces the Xvfb screen arguments, e.g.
# "+xinerama -screen 0 1280x1024x24 -screen 1 1280x1024x24" for two monitors
# side by side.
set -euo pipefail

work=$(mktemp -d)
pids=()
stop_servers() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap 'stop_servers; rm -rf "$work"' EXIT

# Polls a shell condition until it holds, for at most 30 s (a loaded
# machine starts X slowly).
wait_for() {
  for _ in $(seq 600); do
    sh -c "$1" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# Starts Xvfb and openbox on display :$1; fails when either does not come up.
start_on() {
  : >"$work/display"
  # Xvfb writes the display number to -displayfd once it accepts clients,
  # and ends at once when the display is taken.
  local screens
  read -r -a screens <<<"${TAVREL_XVFB_SCREENS:--screen 0 1280x1024x24}"
  Xvfb ":$1" -displayfd 3 -nolisten tcp "${screens[@]}" \
    3>"$work/display" 2>"$work/log" &
  local xvfb=$!
  pids+=("$xvfb")
  wait_for "grep -q . '$work/display' || ! kill -0 $xvfb" || return 1
  grep -q . "$work/display" || return 1
  export DISPLAY=":$1"

  openbox --sm-disable >>"$work/log" 2>&1 &
  local openbox=$!
  pids+=("$openbox")
  # Openbox announces itself on the root window before it has finished
  # starting, and a window mapped in between can go unmanaged for good: it
  # is ready once it has taken a window shown after that over.
  wait_for "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
            ! kill -0 $openbox" || return 1
  local probe managed=no
  for _ in $(seq 10); do
    kill -0 "$openbox" 2>/dev/null || return 1
    xmessage -timeout 60 ready >/dev/null 2>&1 &
    probe=$!
    for _ in $(seq 60); do
      xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 0x && managed=yes && break
      sleep 0.05
    done
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
    [ "$managed" = yes ] && break
  done
  [ "$managed" = yes ] || return 1
  # The probe is gone from the list again before the command starts.
  wait_for "! xprop -root _NET_CLIENT_LIST | grep -q 0x"
}

# Display numbers are picked at random far from the usual ones: a number
# that another server is just giving up can lose its socket to that
# server's clean-up.
for attempt in 1 2 3; do
  if start_on $((RANDOM % 900 + 100)); then break; fi
  stop_servers
  if [ "$attempt" = 3 ]; then
    echo "with-x.sh: no X server with a window manager came up" >&2
    cat "$work/log" >&2
    exit 1
  fi
done

"$@"
