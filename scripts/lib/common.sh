# Shared by scripts/run and scripts/test: the packages Tavrel needs on a
# Debian 12 machine, installed only when missing.

TAVREL_PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev
  # tests, sanitizers and fuzzing
  libgtest-dev googletest clang libclang-rt-14-dev
  # a real launcher of Desktop Entry files, for the autostart entry test
  libglib2.0-bin
  # a display where there is none, screenshots, the fonts of the default face
  xvfb xauth imagemagick fontconfig fonts-wqy-microhei fonts-dejavu-core
  # bench/run: a window manager and an X event watcher
  openbox python3 python3-xlib
)

ensure_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
        grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
      echo "Please install as root: apt-get install ${missing[*]}" >&2
      return 1
    }
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
}

repo_root() { cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd; }
