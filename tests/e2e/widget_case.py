"""The real program in a folder of its own, and the base of the test cases."""

import contextlib
import os
import shutil
import tempfile
import time
import unittest

from desktop import (active_window, different_pixels, geometry, key, mapped, run,
                     screenshot, start_child, stop, wait_until, windows_named)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "data")
FONTS_CONF = os.path.join(ROOT, "tests", "fonts", "fonts.conf")
REFERENCE = os.path.join(HERE, "reference")
SOUND_MODULE = "libtavrel-sound.so"

FACE_WIDTH, FACE_HEIGHT = 340, 120  # the size of data/back.bmp
TWIPS_PER_PIXEL = 15
WAIT_S = 15  # generous: the machine may be busy building
# Anti-aliasing may differ by a few pixels between builds of the font stack;
# a wrong colour, font, size or place changes hundreds.
MAX_DIFFERENT_PIXELS = 60
EDITOR_TITLE = "^事件设定$"


class Config:
    """What main() learns before the tests run."""

    tavrel = None  # the executable under test
    work = None  # every file of the run, removed when it ends
    home = None  # the programs' home folder, away from the user's
    screen_width = None
    update_reference = False


def work_folder(prefix):
    return tempfile.mkdtemp(prefix=prefix, dir=Config.work)


def number_line(twips):
    """A whole number in the data files' number form: " 1234 ", "-150 "."""
    return f"{'-' if twips < 0 else ' '}{abs(twips)} ".encode()


def place_lines(x, y):
    """Time.ini lines 3 and 4 for a place in device-independent pixels."""
    return number_line(x * TWIPS_PER_PIXEL), number_line(y * TWIPS_PER_PIXEL)


def crlf_lines(*lines):
    return b"".join(line + b"\r\n" for line in lines)


def shipped_event_name():
    with open(os.path.join(DATA, "Time.ini"), "rb") as source:
        return source.read().split(b"\r\n")[0]


NAME = shipped_event_name()
FAR_TARGET = b"2099-12-31   23:59:59"
PASSED_TARGET = b"2020-01-01   00:00:00"


def replace_lines(data, changes):
    """CR LF separated `data` with lines replaced: {line number (1-based): bytes}."""
    lines = data.split(b"\r\n")
    for number, text in changes.items():
        lines[number - 1] = text
    return b"\r\n".join(lines)


def event_lines_whole(data, event=(NAME, FAR_TARGET)):
    """Time.ini as the widget writes it: four CR LF lines, the name and
    target of `event` and numbers for the place. Returns the place or None."""
    lines = data.split(b"\r\n")
    if len(lines) != 5 or lines[4] != b"" or lines[:2] != list(event):
        return None
    try:
        return float(lines[2]), float(lines[3])
    except ValueError:
        return None


class AppFolder:
    """The executable, under the file name `name`, and its data files, in a
    temporary folder of its own."""

    def __init__(self, name="tavrel"):
        self.path = work_folder("app-")
        self.executable = os.path.join(self.path, name)
        shutil.copy2(Config.tavrel, self.executable)
        # The sound player, loaded at the first sound, lives beside it.
        shutil.copy2(os.path.join(os.path.dirname(Config.tavrel), SOUND_MODULE), self.path)
        for name in ("Time.ini", "Setting.ini", "back.bmp"):
            shutil.copy2(os.path.join(DATA, name), self.path)

    def file(self, name):
        return os.path.join(self.path, name)

    def write_event(self, data):
        with open(self.file("Time.ini"), "wb") as out:
            out.write(data)

    def event_bytes(self):
        with open(self.file("Time.ini"), "rb") as source:
            return source.read()

    def event_identity(self):
        """Changes whenever the file is replaced or written."""
        info = os.stat(self.file("Time.ini"))
        return info.st_ino, info.st_mtime_ns, info.st_size

    def set_settings(self, lines):
        """Replaces lines of Setting.ini: {line number (1-based): bytes}."""
        path = self.file("Setting.ini")
        with open(path, "rb") as source:
            content = source.read()
        with open(path, "wb") as out:
            out.write(replace_lines(content, lines))

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


# What the desktop session says it is (with-x.sh sets them as the session
# does): Qt chooses its platform by them.
SESSION_KIND = ("XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP")


def program_environment(extra_env=None):
    """The environment programs run in: the private home, pinned fonts and
    time zone, no session bus, the desktop session's kind; `extra_env` adds
    to it, and its names given None are left out."""
    home = Config.home
    env = {name: value for name, value in os.environ.items()
           if name in SESSION_KIND or not name.startswith(("QT_", "XDG_", "DBUS_SESSION"))}
    env.update(HOME=home, XDG_RUNTIME_DIR=os.path.join(home, "runtime"),
               FONTCONFIG_FILE=FONTS_CONF, TZ="UTC",
               DBUS_SESSION_BUS_ADDRESS="disabled:")
    env.update(extra_env or {})
    return {name: value for name, value in env.items() if value is not None}


class Program:
    """A running tavrel and its windows; `extra_env` adds to its environment."""

    def __init__(self, folder, extra_env=None, log_name="program.log"):
        self.log_path = folder.file(log_name)
        self._log = open(self.log_path, "wb")
        # Started from elsewhere: the program must find its files beside itself.
        self.process = start_child([folder.executable], self._log,
                                   env=program_environment(extra_env), cwd=Config.home)
        self.face = None

    def log(self):
        # Read through the open file while it is open: a test may have
        # moved the folder since.
        path = self.log_path if self._log.closed else f"/proc/self/fd/{self._log.fileno()}"
        with open(path, "rb") as source:
            return source.read().decode(errors="replace")[-3000:]

    def running(self):
        return self.process.poll() is None

    def end(self):
        stop(self.process)
        self._log.close()

    def windows(self):
        """The program's mapped windows titled "Tavrel"."""
        return windows_named("^Tavrel$", self.process.pid)

    def other_windows(self):
        return [window for window in self.windows() if window != self.face]


class WidgetTestCase(unittest.TestCase):
    """Starts programs in folders of their own and ends them after each case."""

    @contextlib.contextmanager
    def case(self, *name, **params):
        """A sub-test whose programs and folders are gone when it ends."""
        with self.subTest(*name, **params):
            try:
                yield
            finally:
                self.doCleanups()

    def wait(self, check, what, program=None, timeout_s=WAIT_S):
        try:
            return wait_until(check, timeout_s, what)
        except TimeoutError as timeout:
            details = f"\nprogram output:\n{program.log()}" if program else ""
            self.fail(f"{timeout}{details}")

    def folder(self, event=None, settings=None, name="tavrel"):
        folder = AppFolder(name)
        self.addCleanup(folder.remove)
        if event is not None:
            folder.write_event(event)
        if settings:
            folder.set_settings(settings)
        return folder

    def start(self, folder, extra_env=None, log_name="program.log",
              size=(FACE_WIDTH, FACE_HEIGHT)):
        """Starts the program and waits for its face, a picture of `size`,
        to be mapped (at QT_SCALE_FACTOR times that, if that is in
        `extra_env`). The program's output goes to `log_name` in the folder,
        or to that path if it is absolute."""
        program = Program(folder, extra_env, log_name)
        scale = int((extra_env or {}).get("QT_SCALE_FACTOR", 1))
        self.addCleanup(program.end)

        def face():
            if not program.running():
                self.fail(f"the program ended (exit code {program.process.returncode}):\n"
                          f"{program.log()}")
            faces = [window for window in program.windows()
                     if geometry(window)[2:] == (size[0] * scale, size[1] * scale)]
            return faces[0] if faces else None

        program.face = self.wait(face, "no face window was mapped", program)
        return program

    def start_with(self, event=None, settings=None, name="tavrel"):
        folder = self.folder(event, settings, name)
        return folder, self.start(folder)

    def wait_for_message_box(self, program):
        boxes = self.wait(program.other_windows, "no message box appeared", program)
        self.assertEqual(len(boxes), 1, "one message box")
        return boxes[0]

    def focus(self, program, window):
        # Asked even of a window that looks active: some window managers give
        # the keys only on the request. A request that comes while the window
        # manager is still taking the new window in can be dropped: it is
        # asked again now and then.
        asked = [time.monotonic()]
        run("xdotool", "windowactivate", "--sync", str(window), check=False)

        def focused():
            if active_window() == window:
                return True
            if time.monotonic() - asked[0] > 2:
                run("xdotool", "windowactivate", str(window), check=False)
                asked[0] = time.monotonic()
            return False

        self.wait(focused, f"window {window} did not get the focus", program)

    def open_editor(self, program, focus=True):
        """Double-clicks the face; returns the editor's window, focused
        unless `focus` is false."""
        x, y = geometry(program.face)[:2]
        editors = []
        # kwin and mutter now and then take the first click on a window they
        # have just shown for themselves: a double-click lost so is repeated.
        for _ in range(2):
            # From a point beside the face: a synced move to where the
            # pointer already is waits for a motion that never comes.
            run("xdotool", "mousemove", str(x + 101), str(y + 51))
            run("xdotool", "mousemove", "--sync", str(x + 100), str(y + 50),
                "click", "--repeat", "2", "--delay", "120", "1")
            try:
                editors = wait_until(
                    lambda: windows_named(EDITOR_TITLE, program.process.pid), 3, "")
                break
            except TimeoutError:
                pass
        if not editors:
            editors = self.wait(lambda: windows_named(EDITOR_TITLE, program.process.pid),
                                "the editor did not open", program)
        if focus:
            self.focus(program, editors[0])
        return editors[0]

    def pop_up_menu(self, program):
        """Right-clicks the face; returns the menu's window once it shows."""
        before = set(windows_named(""))
        x, y = geometry(program.face)[:2]
        run("xdotool", "mousemove", "--sync", str(x + 100), str(y + 50), "click", "3")
        return self.wait(lambda: [w for w in set(windows_named("")) - before
                                  if geometry(w)[2] > 20], "no menu popped up", program)[0]

    def choose_designer(self, program, boxes_first=0):
        """Chooses "设计界面", the menu's second entry, on the open menu and
        returns the designer's window, focused; answers the `boxes_first`
        message boxes that come before it."""
        key("Down")
        key("Down")
        key("Return")
        for _ in range(boxes_first):
            box = self.wait_for_message_box(program)
            self.focus(program, box)
            key("Return")
            self.wait(lambda: not mapped(box), "the message box stayed open", program)
        designer = self.wait(lambda: windows_named("^自定义界面$", program.process.pid),
                             "the designer did not open", program)[0]
        self.focus(program, designer)
        return designer

    def wait_for_exit(self, program):
        self.wait(lambda: not program.running(), "the program did not end", program)
        return program.process.returncode

    def assert_looks_like_reference(self, window, name, masks=()):
        """Takes pictures of `window` until one matches reference/<name>
        outside the masked rectangles.

        With --update-reference, waits for the picture to settle and saves it
        as the reference instead.
        """
        work = work_folder("picture-")
        shot = os.path.join(work, name)
        reference = os.path.join(REFERENCE, name)
        if Config.update_reference:
            previous = os.path.join(work, "previous-" + name)

            def settled():
                screenshot(window, shot)
                same = (os.path.exists(previous)
                        and different_pixels(shot, previous, masks, work) == 0)
                shutil.copy(shot, previous)
                return same

            self.wait(settled, "the picture did not settle")
            os.makedirs(REFERENCE, exist_ok=True)
            shutil.copy(shot, reference)
            shutil.rmtree(work)
            return

        self.assertTrue(os.path.exists(reference), f"{reference} is missing")
        counts = []

        def matches():
            screenshot(window, shot)
            counts.append(different_pixels(shot, reference, masks, work))
            return counts[-1] <= MAX_DIFFERENT_PIXELS

        try:
            wait_until(matches, WAIT_S, "")
        except TimeoutError:
            kept = shutil.copytree(work, tempfile.mkdtemp(prefix="tavrel-e2e-failed-"),
                                   dirs_exist_ok=True)
            self.fail(f"{counts[-1]} pixels differ from {reference}; "
                      f"the picture and the difference are in {kept}")
        shutil.rmtree(work)
