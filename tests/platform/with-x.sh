#!/usr/bin/env bash
# Runs a command on a private X server with a window manager, so that tests
# can show real windows and read back what the window manager made of them.
# Usage: with-x.sh COMMAND [ARGS...]
# TAVREL_WM chooses the window manager: openbox (the default), xfwm4,
# kwin_x11 or mutter, the ones of the desktops users run.
# TAVREL_XVFB_SCREENS, when set, replaces the Xvfb screen arguments, e.g.
# "+xinerama -screen 0 1280x1024x24 -screen 1 1280x1024x24" for two monitors
# side by side.
set -euo pipefail

wm=${TAVREL_WM:-openbox}
case "$wm" in
  openbox | xfwm4 | kwin_x11 | mutter) ;;
  *)
    echo "with-x.sh: unknown window manager '$wm'" >&2
    exit 2
    ;;
esac

work=$(mktemp -d)
pids=()
stop_servers() {
  # The X server goes first: the window manager ends with its display, and
  # one inside dbus-run-session must end by itself, so that the runner ends
  # the bus too (a signal to the runner would leave the bus behind).
  local pid first=yes
  for pid in "${pids[@]}"; do
    [ "$first" = yes ] && kill "$pid" 2>/dev/null
    first=no
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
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

# The windows the window manager lists as managed, one a line, sorted.
client_ids() {
  xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' | sort || true
}

# Starts the window manager on $DISPLAY in the background. Those of the big
# desktops get a session bus, a runtime folder and a home of their own, so
# they neither meet the user's session nor write into the user's settings;
# kwin without compositing and xfwm4 with it off, as Xvfb has no GL.
start_wm() {
  local home="$work/wm-home"
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
  local env=(env -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY
             HOME="$home" XDG_RUNTIME_DIR="$home/runtime"
             XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
             XDG_DATA_HOME="$home/data")
  case "$wm" in
    openbox) exec "${env[@]}" openbox --sm-disable ;;
    xfwm4) exec "${env[@]}" dbus-run-session -- xfwm4 --compositor=off ;;
    kwin_x11)
      exec "${env[@]}" KWIN_COMPOSE=N QT_QPA_PLATFORM=xcb \
        dbus-run-session -- kwin_x11 --replace
      ;;
    mutter) exec "${env[@]}" dbus-run-session -- mutter --x11 --replace --sm-disable ;;
  esac >>"$work/log" 2>&1 &
}

# Starts Xvfb and the window manager on display :$1; fails when either does
# not come up.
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

  start_wm
  local manager=$!
  pids+=("$manager")
  # A window manager announces itself on the root window before it has
  # finished starting, and a window mapped in between can go unmanaged for
  # good: it is ready once it has taken a window shown after that over.
  wait_for "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
            ! kill -0 $manager" || return 1
  # Some keep windows of their own in the client list: the probe is the
  # one that was not there before it.
  local probe managed=no before
  before=$(client_ids)
  for _ in $(seq 10); do
    kill -0 "$manager" 2>/dev/null || return 1
    xmessage -timeout 60 ready >/dev/null 2>&1 &
    probe=$!
    for _ in $(seq 60); do
      [ -n "$(comm -13 <(echo "$before") <(client_ids))" ] && managed=yes && break
      sleep 0.05
    done
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
    [ "$managed" = yes ] && break
  done
  [ "$managed" = yes ] || return 1
  # The probe is gone from the list again before the command starts.
  for _ in $(seq 600); do
    [ -z "$(comm -13 <(echo "$before") <(client_ids))" ] && return 0
    sleep 0.05
  done
  return 1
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
