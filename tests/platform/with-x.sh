#!/usr/bin/env bash
# Runs a command on a private X server with a window manager, so that tests
# can show real windows and read back what the window manager made of them.
# Usage: with-x.sh COMMAND [ARGS...]
# TAVREL_WM chooses the window manager: openbox (the default), xfwm4,
# kwin_x11 or mutter, the ones of the desktops users run, on Xvfb; or
# mutter_wayland or kwin_wayland, the Wayland sessions of GNOME and KDE
# Plasma, headless, whose X server is the Xwayland they start. The command
# gets the environment such a session gives its programs: DISPLAY (and
# XAUTHORITY) of the X server, XDG_SESSION_TYPE, and on Wayland
# WAYLAND_DISPLAY and XDG_CURRENT_DESKTOP.
# TAVREL_XVFB_SCREENS, when set, replaces the Xvfb screen arguments, e.g.
# "+xinerama -screen 0 1280x1024x24 -screen 1 1280x1024x24" for two monitors
# side by side.
set -euo pipefail

wm=${TAVREL_WM:-openbox}
case "$wm" in
  openbox | xfwm4 | kwin_x11 | mutter) session=x11 ;;
  mutter_wayland | kwin_wayland) session=wayland ;;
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

# A session bus, a runtime folder and a home of their own for the window
# managers of the big desktops, so that they neither meet the user's session
# nor write into the user's settings: sets private_env, the arguments of
# env(1) that run a command so.
private_env=()
make_private_home() {
  local home="$work/wm-home"
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
  private_env=(-u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY
               HOME="$home" XDG_RUNTIME_DIR="$home/runtime"
               XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
               XDG_DATA_HOME="$home/data")
}

# Starts the window manager on $DISPLAY in the background; kwin without
# compositing and xfwm4 with it off, as Xvfb has no GL.
start_wm() {
  make_private_home
  local env=(env "${private_env[@]}")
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

# Waits until the window manager on $DISPLAY, process $1, manages windows.
wm_takes_windows() {
  local manager=$1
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
  export DISPLAY=":$1" XDG_SESSION_TYPE=x11
  unset WAYLAND_DISPLAY

  start_wm
  local manager=$!
  pids+=("$manager")
  wm_takes_windows "$manager"
}

# Starts the Wayland compositor headless, with its Xwayland on a display
# number it picks itself; fails when either does not come up.
start_wayland() {
  make_private_home
  rm -f "$work/compositor" "$work/session-env"
  # The compositor runs this program in its session once Xwayland is up,
  # with the environment it gives every program there: written down, it
  # tells the display. It lasts as long as the compositor (mutter ends
  # when it ends; kwin starts it detached).
  cat >"$work/session" <<SESSION
#!/bin/sh
env >"$work/session-env.part" && mv "$work/session-env.part" "$work/session-env"
exec tail --pid="\$(cat "$work/compositor")" -f /dev/null
SESSION
  chmod +x "$work/session"
  local compositor=()
  case "$wm" in
    mutter_wayland)
      compositor=(mutter --wayland --headless --virtual-monitor 1920x1080
                  --sm-disable -- "$work/session")
      ;;
    kwin_wayland)
      # The package gives kwin_wayland a file capability (to raise its
      # limits) that a container's bounding set may lack, and then it does
      # not start at all: a copy has none, and kwin does without.
      cp /usr/bin/kwin_wayland "$work/kwin_wayland"
      compositor=("$work/kwin_wayland" --virtual --xwayland --width 1920 --height 1080
                  --no-lockscreen --no-global-shortcuts --no-kactivities "$work/session")
      ;;
  esac
  # The compositor's own process id, the one to end, from inside the bus.
  # shellcheck disable=SC2016 # expanded by that inner shell
  env -u DISPLAY "${private_env[@]}" dbus-run-session -- \
    sh -c 'echo $$ >"$0.part" && mv "$0.part" "$0" && exec "$@"' \
    "$work/compositor" "${compositor[@]}" >>"$work/log" 2>&1 &
  local runner=$!
  pids+=("$runner")
  wait_for "[ -s '$work/compositor' ] || ! kill -0 $runner" || return 1
  [ -s "$work/compositor" ] || return 1
  local manager
  manager=$(cat "$work/compositor")
  # Ended first: the bus runner then ends by itself with its bus.
  pids=("$manager" "${pids[@]}")
  wait_for "[ -e '$work/session-env' ] || ! kill -0 $manager" || return 1
  [ -e "$work/session-env" ] || return 1

  local name value
  for name in DISPLAY XAUTHORITY WAYLAND_DISPLAY; do
    value=$(sed -n "s/^$name=//p" "$work/session-env")
    if [ -n "$value" ]; then export "$name=$value"; else unset "$name"; fi
  done
  [ -n "${DISPLAY:-}" ] && [ -n "${WAYLAND_DISPLAY:-}" ] || return 1
  # As a path: the tests give each program a runtime folder of its own.
  [[ "$WAYLAND_DISPLAY" == /* ]] || WAYLAND_DISPLAY="$work/wm-home/runtime/$WAYLAND_DISPLAY"
  local desktop=GNOME
  [ "$wm" = kwin_wayland ] && desktop=KDE
  export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=$desktop
  wm_takes_windows "$manager"
}

# Display numbers are picked at random far from the usual ones: a number
# that another server is just giving up can lose its socket to that
# server's clean-up. A Wayland compositor picks its Xwayland's itself.
for attempt in 1 2 3; do
  if [ "$session" = wayland ]; then
    start_wayland && break
  else
    start_on $((RANDOM % 900 + 100)) && break
  fi
  stop_servers
  if [ "$attempt" = 3 ]; then
    echo "with-x.sh: no X server with a window manager came up" >&2
    cat "$work/log" >&2
    exit 1
  fi
done

"$@"
