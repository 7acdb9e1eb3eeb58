#!/usr/bin/env bash
# Runs a command with a private PulseAudio server whose only sink is a null
# sink, so that tests can record what was played from its monitor.
# Usage: with-sound.sh COMMAND [ARGS...]
set -euo pipefail

work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# As root the daemon needs --system=false; its own HOME and runtime folder
# keep it away from any session's server.
HOME="$work" XDG_RUNTIME_DIR="$work" pulseaudio -n --daemonize=no --system=false \
  --use-pid-file=false --exit-idle-time=-1 --disallow-exit --log-target=stderr \
  -L "module-null-sink sink_name=null" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/native" \
  2>"$work/log" &
server=$!
export PULSE_SERVER="unix:$work/native"

for _ in $(seq 600); do  # up to 30 s on a loaded machine
  pactl info >/dev/null 2>&1 && break
  sleep 0.05
done
if ! pactl info >/dev/null 2>&1; then
  echo "with-sound.sh: PulseAudio did not start" >&2
  cat "$work/log" >&2
  exit 1
fi
pactl set-default-sink null

"$@"
