"""What the install tests share: installing this build tree, and starting
and ending an installed program the way a user does.

The build tree, cmake and cpack come from the environment that
CMakeLists.txt sets; the rest of the command line is e2e_main.py's.
"""

import ctypes
import os
import signal
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from desktop import (active_window, click, geometry, key, run,  # noqa: E402
                     windows_named)
from widget_case import (DATA, FACE_HEIGHT, FACE_WIDTH, FONTS_CONF,  # noqa: E402
                         Config, WidgetTestCase, work_folder)

BUILD = os.environ["TAVREL_BUILD_DIR"]
CMAKE = os.environ["TAVREL_CMAKE"]
CPACK = os.environ["TAVREL_CPACK"]
DATA_FILES = ("Time.ini", "Repeat.ini", "Setting.ini", "back.bmp")
PROGRAM_FILES = ("tavrel", "libtavrel-sound.so")
ICON = os.path.join("256x256", "apps", "tavrel.png")

_PR_SET_CHILD_SUBREAPER = 36


def adopt_orphans():
    """Makes programs that a launcher leaves behind children of this
    process, so that their exit status can be read."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(_PR_SET_CHILD_SUBREAPER, 1) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def fresh_home():
    """A new, empty home folder for the programs started next."""
    Config.home = work_folder("home-")
    os.mkdir(os.path.join(Config.home, "runtime"), mode=0o700)
    return Config.home


def user_environment(path_first=None):
    """The environment of a desktop session in Config.home, with none of
    the test runner's Qt, XDG or bus settings."""
    env = {name: value for name, value in os.environ.items()
           if not name.startswith(("QT_", "XDG_", "DBUS_SESSION"))}
    env.update(HOME=Config.home, XDG_RUNTIME_DIR=os.path.join(Config.home, "runtime"),
               FONTCONFIG_FILE=FONTS_CONF, TZ="UTC", DBUS_SESSION_BUS_ADDRESS="disabled:")
    if path_first:
        env["PATH"] = path_first + os.pathsep + env["PATH"]
    return env


def cmake_install(prefix, component=None, env=None):
    command = [CMAKE, "--install", BUILD, "--prefix", prefix]
    if component:
        command += ["--component", component]
    result = subprocess.run(command, capture_output=True, text=True, env=env)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed:\n{result.stdout}{result.stderr}")


def read(path):
    with open(path, "rb") as source:
        return source.read()


def shipped(name):
    return read(os.path.join(DATA, name))


def png_size(path):
    """(width, height) of a PNG file; fails for any other file."""
    head = read(path)[:24]
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is no PNG file")
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def executable_of(pid):
    return os.readlink(f"/proc/{pid}/exe")


class InstalledProgram:
    """An installed executable (or its launcher) for WidgetTestCase.start,
    with the program's output kept out of the installed folder."""

    def __init__(self, executable):
        self.executable = executable
        self._logs = work_folder("log-")

    def file(self, name):
        return os.path.join(self._logs, name)


def face_among(windows):
    faces = [window for window in windows
             if geometry(window)[2:] == (FACE_WIDTH, FACE_HEIGHT)]
    return faces[0] if faces else None


class InstalledTestCase(WidgetTestCase):
    def end_on_request(self, face, exit_code):
        """Ends the program the user's way, Esc on its focused face, and
        returns its exit code; `exit_code()` gives None while it runs."""
        x, y = geometry(face)[:2]
        click(x + 20, y + 20)
        self.wait(lambda: active_window() == face, "the face did not get the focus")
        key("Escape")
        codes = []

        def ended():
            codes.append(exit_code())
            return codes[-1] is not None

        self.wait(ended, "the program did not end")
        return codes[-1]

    def launch_entry(self, entry, path_first=None):
        """Starts a desktop entry with a real launcher, as a menu does;
        returns the face of the program it started and its process id. The
        program is this process's child (see adopt_orphans)."""
        adopt_orphans()
        # The program inherits the launcher's output: a file, not a pipe that
        # would stay open while the program runs.
        log_path = os.path.join(work_folder("log-"), "launch.log")
        with open(log_path, "wb") as log:
            code = subprocess.run(["gio", "launch", entry], stdin=subprocess.DEVNULL,
                                  stdout=log, stderr=log,
                                  env=user_environment(path_first)).returncode
        self.assertEqual(code, 0, f"gio launch {entry}: {read(log_path).decode()}")

        window = self.wait(lambda: face_among(windows_named("^Tavrel$")),
                           f"{entry} mapped no face")
        pid = int(run("xdotool", "getwindowpid", str(window)).stdout)
        self.addCleanup(stop_adopted, pid)
        return window, pid

    def end_adopted(self, face, pid):
        def exit_code():
            done, status = os.waitpid(pid, os.WNOHANG)
            return os.waitstatus_to_exitcode(status) if done else None

        return self.end_on_request(face, exit_code)


def stop_adopted(pid):
    try:
        os.kill(pid, signal.SIGTERM)
        os.waitpid(pid, 0)
    except (ProcessLookupError, ChildProcessError):
        pass  # ended and reaped already
