# Shared by the scripts: the packages Tavrel needs on a Debian 12 machine,
# installed only when missing. scripts/run installs the first set alone, so
# that someone who only wants the widget does not wait for the test bench.

# Building and running the widget, and its screenshot where there is no
# display.
TAVREL_RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  # the lunar calendar's table, made by the build from the official tables
  python3-lunardate
  qt6-base-dev qt6-multimedia-dev libgl-dev libxcb1-dev
  # the end sound through Qt's GStreamer backend: .wav and .mp3
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # the default face's fonts; Qt's standard buttons and dialogs in Chinese
  fontconfig fonts-wqy-microhei fonts-dejavu-core qt6-translations-l10n
  # a display where there is none, and the screenshot taken on it
  xvfb xauth imagemagick
)

# scripts/windows-kit and the Windows program: Qt's source through apt,
# cross-built with MinGW-w64 against the installed host Qt of the same
# version; the program's installer.
TAVREL_WINDOWS_KIT_PACKAGES=(
  cmake ninja-build qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64
  apt dpkg-dev xz-utils
  # the lunar calendar's table, made on this machine for the Windows build too
  python3-lunardate
  # the installer, made by the build of the Windows program
  nsis
)

# Everything else the tests, the benchmarks and the fuzzing need.
TAVREL_TEST_PACKAGES=(
  "${TAVREL_RUN_PACKAGES[@]}"
  # the Windows program's tests build it and its installer when the kit is
  # there
  "${TAVREL_WINDOWS_KIT_PACKAGES[@]}"
  # the end sound's other kinds: .wma, and .mid (a synthesizer with a
  # General MIDI sound font)
  gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav
  fluid-soundfont-gm
  # tests, sanitizers and fuzzing
  libgtest-dev googletest clang libclang-rt-14-dev
  # the C++ files' format, checked by a test; Qt's static checks (CMake
  # preset clazy)
  clang-format clazy
  # a real launcher of Desktop Entry files, for the autostart entry test
  libglib2.0-bin
  # bench/run: a window manager and an X event watcher
  openbox python3 python3-xlib
  # platform tests: window properties, a private sound server with a null
  # sink and its recorder, test sounds made at test time
  x11-utils xdotool pulseaudio pulseaudio-utils sox libsox-fmt-mp3
  gstreamer1.0-tools
  # a clock set far ahead for one test program
  faketime
  # the core and the Windows calls cross-built for Windows and run under wine
  # in a Chinese (GBK) locale compiled at test time
  g++-mingw-w64-x86-64 wine64 locales
  # cpack's .deb: its library dependencies, found with dpkg-shlibdeps
  dpkg-dev file
  # end-to-end: the face read through the accessibility bus on a private
  # session bus, and two monitors on one X screen
  dbus-daemon at-spi2-core python3-pyatspi x11-xserver-utils
  # end-to-end: a clipboard for the paste into the editor's name box, and a
  # font family with a long name, renamed from a test font; under wine, the
  # stand-ins of Windows' fonts, renamed from Debian's
  xclip python3-fonttools
  # a full disk and a read-only program folder: small mounts made by the tests
  mount
  # the package, its menu entry and its AppStream file checked by their linters
  lintian desktop-file-utils appstream
  # the window managers of the desktops users run, for the end-to-end tests
  # of places, stacking and closing (dbus-run-session is in dbus-daemon),
  # also as the Wayland sessions' compositors with their Xwayland; Qt's
  # Wayland platform, which the program must leave aside there
  xfwm4 kwin-x11 mutter kwin-wayland xwayland qt6-wayland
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
