#!/bin/sh
# Starts Tavrel from the user's own copy of it. The program keeps its data
# files beside itself, and the packaged folder is read-only, so each user
# runs a copy in ${XDG_DATA_HOME:-~/.local/share}/tavrel. The packaged folder
# is found from this script's place (../lib/tavrel), wherever that is.
set -eu

script=$(readlink -f "$0")
packaged=$(cd "$(dirname "$script")/../lib/tavrel" && pwd)
case ${XDG_DATA_HOME:-} in
  /*) data_home=$XDG_DATA_HOME ;;
  *) data_home=$HOME/.local/share ;;  # unset, empty or relative: ignored
esac
copy=$data_home/tavrel
mkdir -p "$copy"

# True when file $1 was modified later than file $2.
newer() { [ -n "$(find "$1" -newer "$2")" ]; }

# The program and its sound module follow the package: copied again whenever
# the packaged file's time differs from the copy's (cp -p keeps it), so an
# upgrade or a downgrade reaches the copy. Each is copied under a temporary
# name and renamed into place, which works while a copy is running (its
# executable cannot be written) and never shows another start half a file.
for file in tavrel libtavrel-sound.so; do
  if [ ! -e "$copy/$file" ] || newer "$packaged/$file" "$copy/$file" ||
      newer "$copy/$file" "$packaged/$file"; then
    cp -p "$packaged/$file" "$copy/.$file.new"
    mv -f "$copy/.$file.new" "$copy/$file"
  fi
done

# The data files are the user's: copied only when missing, in any letter
# case (the program finds them either way), and never replaced.
# One name a line: only a name with a line break in it could be misread.
# shellcheck disable=SC2012
present=$(ls -A "$copy" | tr '[:upper:]' '[:lower:]')
# Repeat.ini goes with Time.ini: beside an event of the user's from before
# it existed, the shipped rule would make that event repeat.
if printf '%s\n' "$present" | grep -qxF time.ini; then
  present=$(printf '%s\nrepeat.ini' "$present")
fi
for name in Time.ini Repeat.ini Setting.ini back.bmp; do
  lower=$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]')
  if ! printf '%s\n' "$present" | grep -qxF "$lower"; then
    cp "$packaged/$name" "$copy/$name"
  fi
done

# The program's autostart entry starts this launcher, not the copy, so that
# a login refreshes the copy as a menu start does, and a removed package
# starts nothing: the program learns of the launcher from this variable.
export TAVREL_LAUNCHER="$script"
exec "$copy/tavrel" "$@"
