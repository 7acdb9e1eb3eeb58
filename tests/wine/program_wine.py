#!/usr/bin/env python3
"""The Windows program, tavrel.exe, under wine 8 in a zh_CN.GBK locale, on a
private X display with openbox and a PulseAudio server whose only sink is a
null sink (tests/platform/with-x.sh and with-sound.sh, which this script
runs itself in).

Every case starts the program from a folder holding only the files of the
zip the build made, unpacked; the installer's case installs it silently
instead. What a user would see is checked: the face at Time.ini's place,
its size and shape and no taskbar entry, the count going on, the menu, the
files the editor and the designer write, the end's message and sound, the
autorun value in the registry, Esc, a second start, the installer's and the
uninstaller's work.

What wine cannot show, and only Windows can: the desktop level (wine has no
shell window holding the desktop icons, so the face stays an ordinary
window there); the look of the windowsvista style (wine draws its own
theme); a start at logon from the Run value; the installer's entry in the
Start menu as the shell shows it and in Add/Remove Programs (read back here
from the registry only); MIDI sound (wine has no synthesizer here).

    program_wine.py WINE_DIR ZIP SETUP_EXE [unittest args]

Needs an interpreter with python3-xlib (Debian's /usr/bin/python3).
"""

import datetime
import hashlib
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile
import zoneinfo

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
E2E = os.path.join(ROOT, "tests", "e2e")
WRAPPERS = [os.path.join(ROOT, "tests", "platform", "with-x.sh"),
            os.path.join(ROOT, "tests", "platform", "with-sound.sh")]
INSIDE_WRAPPERS = "TAVREL_WINE_DESKTOP"

if __name__ == "__main__" and INSIDE_WRAPPERS not in os.environ:
    os.environ[INSIDE_WRAPPERS] = "1"
    os.execv(WRAPPERS[0], WRAPPERS + [sys.executable] + sys.argv)

# The end-to-end helpers, from the source tree, which stays free of
# compiled files.
sys.dont_write_bytecode = True
sys.path.insert(0, E2E)

from Xlib import display  # noqa: E402
from Xlib.ext import shape  # noqa: E402

from desktop import (bmp_pixels, click, different_pixels, geometry, key, mapped,  # noqa: E402
                     net_wm_state, run, stacking, start_child, stop, transient_for,
                     wait_until, windows_named)
from sound import SOUND_MAKERS, Recording  # noqa: E402
from widget_case import crlf_lines, place_lines  # noqa: E402

WINE_DIR, ZIP, SETUP = (os.path.abspath(arg) for arg in sys.argv[1:4])
WINE_SH = os.path.join(HERE, "wine.sh")
DATA = os.path.join(ROOT, "data")

FACE_WIDTH, FACE_HEIGHT = 340, 120  # data/back.bmp
PLACE = (300, 200)  # pixels: the face's place in the Time.ini of the cases
WAIT_S = 30  # wine starts slowly on a busy machine
NAME = "春节 倒计时".encode("gbk")
FAR_TARGET = b"2099-12-31   23:59:59"
# A target whose count still moves: the count stops at 2^31 - 1 seconds
# (24855 days 03:14:07), which FAR_TARGET is beyond.
COUNTING_TARGET = (datetime.datetime.now() + datetime.timedelta(days=30)).strftime(
    "%Y-%m-%d   %H:%M:%S").encode()
PASSED_TARGET = b"2020-01-01   00:00:00"
# The Linux program's face, as its tests see it, and how it was taken.
LINUX_REFERENCE = os.path.join(E2E, "reference", "face.png")
LINUX_REFERENCE_NAME = "新年".encode("gbk")
# Shows 123 days 04:56 for the next 58 s: wine is slow to start.
LINUX_REFERENCE_AHEAD = datetime.timedelta(days=123, hours=4, minutes=56, seconds=58)
LINUX_REFERENCE_SECONDS = (284, 56, 332, 92)  # left, top, right, bottom
# Wine draws text through its own font engine, hinted and smoothed otherwise
# than the Linux program's: the edges of the letters differ. Both pictures
# are blurred by a pixel first; then the faces differed here in 4 pixels,
# and one digit drawn wrong made 502.
FONT_HINTING_BLUR = 1
FONT_HINTING_PIXELS = 50
# "自动运行" sets the value in the account's own key, never in the
# machine's.
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
MACHINE_RUN_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Run"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrel"
MAGENTA = (255, 0, 255)
LIBFAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"

# The number modules of the shipped face, in pixels (Setting.ini: left and
# top in twips, 34-point days, 20-point hours, minutes and seconds; the
# units are in the picture, under them): days, hours, minutes, seconds, as
# the Linux tests mask them (tests/e2e/run_e2e.py, FaceLooks), with a pixel
# to spare for wine's hinting. A second changes pixels in these cells only.
DIGIT_CELLS = [(7, 39, 183, 93), (183, 55, 234, 93), (233, 55, 284, 93),
               (283, 55, 333, 93)]


def wine(*args, **options):
    return subprocess.run([WINE_SH, WINE_DIR, *args], **options)


def windows_path(path):
    """The path as a Windows program under wine names it (drive Z: is /)."""
    return "Z:" + path.replace("/", "\\")


def pids_by_command(matches):
    """The processes whose arguments (bytes, the program first) `matches`."""
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as source:
                args = source.read().split(b"\0")
        except OSError:
            continue
        if matches(args):
            pids.append(int(entry))
    return pids


def program_pids():
    """The processes of tavrel.exe, whichever folder they run from."""
    return pids_by_command(lambda args: args[0].lower().endswith(b"tavrel.exe"))


def uninstaller_pids():
    """The processes of an uninstaller's copy, which runs with "_?=" and
    the folder it removes."""
    return pids_by_command(lambda args: any(arg.startswith(b"_?=") for arg in args))


def run_values():
    """This account's Run values, {name: data}, as `reg export` writes them:
    in UTF-16, whatever the locale's code page."""
    with tempfile.TemporaryDirectory() as work:
        exported = os.path.join(work, "run.reg")
        wine("reg", "export", RUN_KEY, windows_path(exported), "/y", capture_output=True)
        if not os.path.exists(exported):
            return {}
        with open(exported, "rb") as source:
            text = source.read().decode("utf-16")
    unescape = lambda quoted: re.sub(r"\\(.)", r"\1", quoted)  # noqa: E731
    return {unescape(name): unescape(data) for name, data in
            re.findall(r'^"((?:[^"\\]|\\.)*)"="((?:[^"\\]|\\.)*)"\r?$', text, re.M)}


def folder_state(folder):
    """Every file under `folder` and its bytes' digest."""
    state = {}
    for directory, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(directory, name)
            with open(path, "rb") as source:
                state[os.path.relpath(path, folder)] = hashlib.sha256(source.read()).digest()
    return state


def register_reg_files():
    """The .reg association the shell follows, as the tests' own: the
    registry editor imports without asking (/s)."""
    classes = r"HKLM\Software\Classes"
    for subkey, data in [(r"\.reg", "TavrelTest.regfile"),
                         (r"\TavrelTest.regfile\shell\open\command",
                          'regedit.exe /s "%1"')]:
        wine("reg", "add", classes + subkey, "/ve", "/d", data, "/f", check=True,
             capture_output=True)


class Folder:
    """The zip's folder, unpacked into a folder of its own; `name` and
    `program` rename the folder and the executable, `charset` is how wine's
    locale names files."""

    def __init__(self, work, name="tavrel", program="tavrel.exe", charset="gbk"):
        self.root = tempfile.mkdtemp(prefix="app-", dir=work)
        with zipfile.ZipFile(ZIP) as archive:
            archive.extractall(self.root)
        self.path = os.fsdecode(os.path.join(os.fsencode(self.root), name.encode(charset)))
        os.rename(os.path.join(self.root, "tavrel"), self.path)
        os.rename(os.path.join(self.path, "tavrel.exe"), os.path.join(self.path, program))
        self.executable = os.path.join(self.path, program)
        # The folder as the program names it.
        self.windows_path = windows_path(self.root) + "\\" + name

    def file(self, name):
        return os.path.join(self.path, name)

    def read(self, name):
        with open(self.file(name), "rb") as source:
            return source.read()

    def write(self, name, data):
        with open(self.file(name), "wb") as out:
            out.write(data)

    def set_settings(self, lines):
        """Replaces lines of Setting.ini: {line number (1-based): bytes}."""
        content = self.read("Setting.ini").split(b"\r\n")
        for number, text in lines.items():
            content[number - 1] = text
        self.write("Setting.ini", b"\r\n".join(content))


class Program:
    """tavrel.exe started under wine; the process is wine's loader, which
    ends with the program and takes its exit code."""

    def __init__(self, executable, log_path, extra_env=None):
        self.log_path = log_path
        self._log = open(log_path, "ab")
        # Wine hands the environment on: a Qt platform chosen for the tests
        # of the Linux program (offscreen) must not reach the Windows one.
        env = {name: value for name, value in os.environ.items()
               if not name.startswith("QT_")}
        env.update(extra_env or {})
        self.process = start_child([WINE_SH, WINE_DIR, executable], self._log, env=env)
        self.face = None

    def running(self):
        return self.process.poll() is None

    def log(self):
        with open(self.log_path, "rb") as source:
            data = source.read()[-3000:]
        # Qt's and the program's own lines are UTF-8; wine's, in the
        # locale's code page.
        lines = []
        for line in data.splitlines():
            try:
                lines.append(line.decode("utf-8"))
            except UnicodeDecodeError:
                lines.append(line.decode("gbk", errors="replace"))
        return "\n".join(lines)

    def end(self):
        stop(self.process)
        self._log.close()


def shoot(window, path):
    """What the screen shows where the window is: the window's own picture
    under wine keeps its first paint."""
    left, top, width, height = geometry(window)
    run("import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", path)


def faces():
    return [window for window in windows_named("^Tavrel$")
            if geometry(window)[2:] == (FACE_WIDTH, FACE_HEIGHT)]


def other_windows(face):
    return [window for window in windows_named("^Tavrel$") if window != face]


class WineCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # A wine server left from a run without a display would keep this
        # one off the X server.
        wine("stop")
        cls.work = tempfile.mkdtemp(prefix="tavrel-wine-")
        cls.x = display.Display()

    @classmethod
    def tearDownClass(cls):
        cls.x.close()
        wine("stop")
        shutil.rmtree(cls.work, ignore_errors=True)

    def tearDown(self):
        # Nothing of a case runs on into the next: copies started by the
        # program itself (a restart) included.
        for pid in program_pids():
            try:
                os.kill(pid, 15)
            except ProcessLookupError:
                pass
        wait_until(lambda: not program_pids(), WAIT_S, "tavrel.exe did not end")

    def wait(self, check, what, program=None, timeout_s=WAIT_S):
        try:
            return wait_until(check, timeout_s, what)
        except TimeoutError as timeout:
            details = f"\nprogram output:\n{program.log()}" if program else ""
            self.fail(f"{timeout}{details}")

    def folder(self, event=None, settings=None, **names):
        folder = Folder(self.work, **names)
        folder.write("Time.ini", event or crlf_lines(NAME, FAR_TARGET, *place_lines(*PLACE)))
        # The shipped yearly rule belongs to the shipped event: the cases'
        # own events do not come back.
        os.remove(folder.file("Repeat.ini"))
        if settings:
            folder.set_settings(settings)
        return folder

    def start(self, executable, extra_env=None):
        """Starts the program and waits for its face: one that was not
        there before."""
        before = set(faces())
        program = Program(executable, os.path.join(self.work, "program.log"), extra_env)
        self.addCleanup(program.end)

        def face():
            if not program.running():
                self.fail(f"the program ended (exit code {program.process.returncode})"
                          f":\n{program.log()}")
            found = [window for window in faces() if window not in before]
            return found[0] if found else None

        program.face = self.wait(face, "no face window was mapped", program)
        return program

    def shape(self, window):
        reply = self.x.create_resource_object("window", window).shape_get_rectangles(
            shape.SK.Bounding)
        return {(r.x, r.y, r.width, r.height) for r in reply.rectangles}

    def focus(self, program, window):
        run("xdotool", "windowactivate", "--sync", str(window), check=False)
        self.wait(lambda: run("xdotool", "getactivewindow", check=False).stdout.strip()
                  == str(window), f"window {window} did not get the focus", program)

    def pop_up_menu(self, program):
        before = set(windows_named(""))
        x, y = geometry(program.face)[:2]
        run("xdotool", "mousemove", "--sync", str(x + 100), str(y + 50), "click", "3")
        return self.wait(lambda: [w for w in set(windows_named("")) - before
                                  if mapped(w) and geometry(w)[2] > 20],
                         "no menu popped up", program)[0]

    def answer(self, program, boxes, keys=("Return",)):
        """Presses the default button of the first of `boxes()` with Enter,
        or another after the keys that move to it."""
        box = self.wait(boxes, "no message box appeared", program)[0]
        self.focus(program, box)
        for name in keys:
            key(name)
        self.wait(lambda: not mapped(box), "the message box stayed open", program)

    def autorun(self, program, yes):
        """"自动运行" from the menu, answered Yes (the default button) or No
        (the next one)."""
        self.pop_up_menu(program)
        for _ in range(3):
            key("Down")
        key("Return")
        self.answer(program, lambda: windows_named("^确认对话框$"),
                    ("Return",) if yes else ("Tab", "Return"))

    def assert_face_like(self, make_folder, reference, what, keep=None):
        """The face of the folder `make_folder(event=...)` gives, showing the
        reference pictures' name "新年" and 123 days 04:56 and some seconds
        (tests/e2e/run_e2e.py, FaceLooks), which are masked, is `reference`
        but for the letters' edges. `keep` is where the last picture stays.
        The target is written in wine's zone, Central European Time."""
        target = (datetime.datetime.now(datetime.timezone.utc) + LINUX_REFERENCE_AHEAD
                  ).astimezone(zoneinfo.ZoneInfo("Europe/Berlin"))
        folder = make_folder(event=crlf_lines(
            LINUX_REFERENCE_NAME, target.strftime("%Y-%m-%d   %H:%M:%S").encode(),
            *place_lines(*PLACE)))
        program = self.start(folder.executable)
        self.assert_looks_like(program.face, lambda: reference, what,
                               keep or os.path.join(self.work, "face.png"))

    def assert_looks_like(self, face, reference, what, shot):
        """Takes pictures of the window `face` into `shot` until one is the
        picture `reference()` gives, its seconds masked, but for the
        letters' edges."""
        counts = []

        def alike():
            shoot(face, shot)
            counts.append(different_pixels(shot, reference(), [LINUX_REFERENCE_SECONDS],
                                           self.work, blur=FONT_HINTING_BLUR))
            return counts[-1] <= FONT_HINTING_PIXELS

        try:
            wait_until(alike, WAIT_S, "")
        except TimeoutError:
            raise self.failureException(
                f"the face differs from {what} in more than {FONT_HINTING_PIXELS}"
                f" pixels (the last pictures: {counts[-5:]}; the last: {shot})") from None


class ShippedFolder(WineCase):
    """The zip's files alone run the program."""

    def test_the_zip_holds_the_program_its_runtime_and_data(self):
        names = set(zipfile.ZipFile(ZIP).namelist())
        for needed in ["tavrel.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
                       "Qt6Network.dll", "libstdc++-6.dll", "libgcc_s_seh-1.dll",
                       "libwinpthread-1.dll", "platforms/qwindows.dll",
                       "styles/qwindowsvistastyle.dll", "translations/qtbase_zh_CN.qm",
                       "translations/qt_zh_CN.qm", "qt.conf", "Time.ini", "Setting.ini",
                       "back.bmp", "Repeat.ini"]:
            self.assertIn("tavrel/" + needed, names)

    def test_the_face_stands_at_its_place_shaped_and_counts(self):
        folder = self.folder(event=crlf_lines(NAME, COUNTING_TARGET, *place_lines(*PLACE)))
        program = self.start(folder.executable)
        face = program.face
        self.wait(lambda: geometry(face)[:2] == PLACE,
                  f"the face at {geometry(face)[:2]}, not at {PLACE}", program)
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", net_wm_state(face))

        picture = bmp_pixels(folder.file("back.bmp"))
        see_through = {(x, y) for y, row in enumerate(picture)
                       for x, pixel in enumerate(row) if pixel == MAGENTA}
        self.assertTrue(see_through, "the shipped picture has see-through corners")
        rectangles = self.wait(lambda: self.shape(face) if len(self.shape(face)) > 1
                               else None, "the face was not shaped", program)
        self.assertEqual(sum(w * h for _, _, w, h in rectangles),
                         FACE_WIDTH * FACE_HEIGHT - len(see_through), rectangles)

        # Two pictures a second apart: the count changed, in the digits only.
        # Wine may map the window before its first paint: wait for pixels.
        shots = [os.path.join(self.work, f"face-{i}.png") for i in range(2)]

        def painted(path):
            shoot(face, path)
            colours = run("convert", path, "-format", "%k", "info:").stdout
            return int(colours) > 10

        self.wait(lambda: painted(shots[0]), "the face was never painted", program)
        time.sleep(1.2)
        shoot(face, shots[1])
        self.assertGreater(different_pixels(shots[0], shots[1], [], self.work), 0,
                           "the count stood still")
        self.assertEqual(different_pixels(shots[0], shots[1], DIGIT_CELLS, self.work), 0,
                         "pixels outside the digits changed")


    def test_the_face_looks_like_the_linux_face(self):
        self.assert_face_like(self.folder, LINUX_REFERENCE, "the Linux face")


class Keys(WineCase):
    def test_esc_ends_the_program(self):
        program = self.start(self.folder().executable)
        self.focus(program, program.face)
        key("Escape")
        self.wait(lambda: not program.running(), "Esc did not end the program", program)
        self.assertEqual(program.process.returncode, 0)

    def test_a_second_start_brings_the_first_forward_and_ends(self):
        folder = self.folder()
        first = self.start(folder.executable)
        second = Program(folder.executable, os.path.join(self.work, "second.log"))
        self.addCleanup(second.end)
        self.wait(lambda: not second.running(), "the second start did not end", second)
        self.assertEqual(second.process.returncode, 0, second.log())
        self.assertTrue(first.running())
        self.assertEqual(len(program_pids()), 1)
        self.assertEqual(faces(), [first.face])


class Menu(WineCase):
    def test_right_click_shows_the_menu_whose_last_entry_ends(self):
        program = self.start(self.folder().executable)
        menu = self.pop_up_menu(program)
        self.assertTrue(mapped(menu))
        key("Up")  # from the top round to the last entry, "退出"
        key("Return")
        self.wait(lambda: not program.running(), "退出 did not end the program", program)


class EndOfCountdown(WineCase):
    """The end: "Time's UP!" above the face, the sound through MCI into the
    null sink while it is open, silence once OK closes it."""

    SOUND_S = 3
    HEARD_RMS = 0.05
    SILENT_RMS = 0.005

    def test_wav_and_mp3_play_until_ok(self):
        sounds = tempfile.mkdtemp(prefix="sounds-", dir=self.work)
        for kind in ("wav", "mp3"):
            with self.subTest(kind=kind):
                tone = SOUND_MAKERS[kind](os.path.join(sounds, "tone." + kind), self.SOUND_S)
                self.check_sound(tone)
                self.tearDown()

    def test_a_sound_that_cannot_be_played_is_told(self):
        # A file that is there but is no sound: a missing one is left
        # silent before the player is asked.
        broken = os.path.join(self.work, "broken.mp3")
        with open(broken, "wb") as out:
            out.write(b"not a sound\r\n" * 64)
        folder = self.folder(event=crlf_lines(NAME, PASSED_TARGET, *place_lines(*PLACE)),
                             settings={48: windows_path(broken).encode("gbk"), 49: b"1"})
        program = self.start(folder.executable)
        # "Time's UP!" and, in a box of its own, why nothing is heard.
        boxes = self.wait(lambda: (lambda shown: shown if len(shown) == 2 else None)(
            [w for w in other_windows(program.face) if mapped(w)]),
            "no second box told why the sound cannot be played", program)
        # The later box is a dialog of the waiting one, in front of it, and
        # answers its own button; then the end message answers.
        first, later = sorted(boxes, key=stacking().index)
        self.assertEqual(transient_for(later), first)
        for box in (later, first):
            self.focus(program, box)
            key("Return")
            self.wait(lambda: not mapped(box), "the box in front did not answer", program)
        self.assertTrue(program.running())

    def test_the_command_line_is_answered_in_a_box(self):
        folder = self.folder()
        for args, code in [(["--version"], 0), (["--help"], 0), (["--no-such-option"], 2)]:
            with self.subTest(args=args):
                answer = start_child([WINE_SH, WINE_DIR, folder.executable, *args],
                                     subprocess.DEVNULL)
                self.addCleanup(stop, answer)
                box = self.wait(lambda: windows_named("^Tavrel$"), "no box answered")[0]
                self.assertIsNone(answer.poll(), "the program ended before the box closed")
                self.focus(None, box)
                key("Return")
                self.assertEqual(answer.wait(WAIT_S), code)

    def check_sound(self, tone):
        folder = self.folder(
            event=crlf_lines(NAME, PASSED_TARGET, *place_lines(*PLACE)),
            settings={48: windows_path(tone).encode("gbk"), 49: b"2"})
        recording = Recording(os.path.join(self.work, "sink.raw"),
                              lambda check, what: self.wait(check, what))
        self.addCleanup(recording.stop)
        program = self.start(folder.executable)
        box = self.wait(lambda: other_windows(program.face), "no message box appeared",
                        program)[0]
        # The name and "已经结束" take turns once a second: with the count
        # at zero, that is what changes. Pictures over two and a half
        # seconds see a turn whatever the phase of the first.
        first = os.path.join(self.work, "end-0.png")
        later = os.path.join(self.work, "end-1.png")
        shoot(program.face, first)

        def turned():
            shoot(program.face, later)
            return different_pixels(first, later, [], self.work) > 0

        self.wait(turned, "the end does not blink", program, timeout_s=2.5)
        onset = recording.first_heard(0, recording.seconds() + WAIT_S / 2,
                                      self.HEARD_RMS)
        self.assertIsNotNone(onset, f"no sound: {recording.timeline()}")
        # Over and over: heard again after the tone's end.
        self.assertIsNotNone(
            recording.first_heard(onset + self.SOUND_S + 0.3, onset + 2 * self.SOUND_S + 2,
                                  self.HEARD_RMS),
            f"not played again: {recording.timeline()}")
        self.focus(program, box)
        key("Return")
        self.wait(lambda: not mapped(box), "the message box stayed open", program)
        closed = recording.seconds()
        # Wine's sound driver keeps up to half a second queued in the
        # sound server, which still plays out once the device is closed.
        self.assertLess(recording.loudest(closed + 1, closed + 2.5), self.SILENT_RMS,
                        f"sound after OK at {closed:.2f} s: {recording.timeline()}")
        # The next sound's recording alone: with two recording the sink,
        # what wine played into it stalled for seconds.
        recording.stop()


class LunarYear(WineCase):
    """An event kept by the lunar calendar, on a clock moved to just before
    春节 2027 (6 February): it ends with its message, then counts to the next
    lunar new year, 26 January 2028, as a face counting to that day shows."""

    def test_a_lunar_new_year_ends_then_counts_to_the_next_one(self):
        zone = zoneinfo.ZoneInfo("Europe/Berlin")  # wine's, as wine.sh sets it
        festival = datetime.datetime(2027, 2, 6, tzinfo=zone).timestamp()
        clock = os.path.join(self.work, "clock-offset")
        with open(clock, "w") as out:
            out.write(f"{math.floor(festival - 10 - time.time()):+d}\n")
        moved_clock = {"LD_PRELOAD": LIBFAKETIME, "FAKETIME_TIMESTAMP_FILE": clock,
                       "FAKETIME_NO_CACHE": "1", "FAKETIME_DONT_FAKE_MONOTONIC": "1",
                       "NO_FAKE_STAT": "1"}
        # The wine server the program starts keeps the same clock; the cases
        # after this one get a server of the real time.
        wine("stop")
        self.addCleanup(wine, "stop")

        lunar = self.folder(event=crlf_lines(NAME, b"2027-02-06   00:00:00",
                                             *place_lines(*PLACE)))
        lunar.write("Repeat.ini", crlf_lines(b"5", b"False"))  # every lunar year
        program = self.start(lunar.executable, moved_clock)
        self.answer(program, lambda: [w for w in other_windows(program.face) if mapped(w)])

        direct = self.folder(event=crlf_lines(NAME, b"2028-01-26   00:00:00",
                                              *place_lines(PLACE[0], PLACE[1] + 200)))
        reference = self.start(direct.executable, moved_clock)
        reference_shot = os.path.join(self.work, "direct.png")

        def reference_picture():
            shoot(reference.face, reference_shot)
            return reference_shot

        self.assert_looks_like(program.face, reference_picture,
                               "a face counting to 2028-01-26",
                               os.path.join(self.work, "lunar.png"))


class Windows(WineCase):
    """The editor's and the designer's "完成", and "自动运行"."""

    # Places in the windows' client areas, in pixels (their controls'
    # twips / 15), and the editor's client size.
    EDITOR_YEAR = (28, 73)
    EDITOR_DONE = (156, 96)
    EDITOR_CLIENT = (187, 160)
    DESIGNER_DONE = (268, 112)

    def click_in(self, window, place, client=None):
        """Clicks at `place` in the window's client area. Wine draws the
        caption and border of some windows itself, inside their X window:
        given the client's size, its place is taken as that of a border
        equal on three sides under the caption."""
        left, top, width, height = geometry(window)
        if client:
            border = (width - client[0]) // 2
            left += border
            top += height - client[1] - border
        click(left + place[0], top + place[1])

    def test_editor_done_writes_time_ini_in_gbk_with_crlf(self):
        folder = self.folder(
            event=crlf_lines(NAME, b"2028-02-03   04:05:06", *place_lines(*PLACE)))
        program = self.start(folder.executable)
        x, y = geometry(program.face)[:2]
        run("xdotool", "mousemove", "--sync", str(x + 100), str(y + 50),
            "click", "--repeat", "2", "--delay", "120", "1")
        editor = self.wait(lambda: windows_named("^事件设定$"), "the editor did not open",
                           program)[0]
        self.focus(program, editor)
        self.click_in(editor, self.EDITOR_YEAR, self.EDITOR_CLIENT)
        key("ctrl+a")
        run("xdotool", "type", "2029")
        before = folder.read("Time.ini")
        self.click_in(editor, self.EDITOR_DONE, self.EDITOR_CLIENT)
        self.wait(lambda: folder.read("Time.ini") != before, "Time.ini was not written",
                  program)
        lines = folder.read("Time.ini").split(b"\r\n")
        self.assertEqual(lines[:2], [NAME, b"2029-02-03   04:05:06"])
        self.assertEqual(lines[-1], b"", "the last line ends in CR LF")
        self.assertFalse(any(b"\n" in line for line in lines), "an LF alone")

    def test_designer_done_writes_setting_ini_and_restarts_once(self):
        # Not centred: a centred name's left is written as the preview
        # centred it, which depends on the fonts.
        folder = self.folder(settings={31: b"0"})
        before = folder.read("Setting.ini")
        # The save replaces the file whole (a new file renamed over it),
        # keeping the bytes of every value left as it was.
        written_before = os.stat(folder.file("Setting.ini")).st_ino
        program = self.start(folder.executable)
        self.pop_up_menu(program)
        key("Down")
        key("Down")
        key("Return")
        designer = self.wait(lambda: windows_named("^自定义界面$"),
                             "the designer did not open", program)[0]
        self.focus(program, designer)
        self.click_in(designer, self.DESIGNER_DONE)
        self.wait(lambda: not program.running(), "the first copy did not end", program)
        self.assertEqual(program.process.returncode, 0)
        self.wait(lambda: faces(), "no new copy showed the face")
        self.assertEqual(len(program_pids()), 1, "one copy runs")
        self.assertNotEqual(os.stat(folder.file("Setting.ini")).st_ino, written_before,
                            "Setting.ini was not written")
        self.assertEqual(folder.read("Setting.ini").split(b"\r\n"), before.split(b"\r\n"))


class BadFilesAtStart(WineCase):
    """A Time.ini saved by Notepad as "Unicode" (UTF-16 with its byte-order
    mark), or a mark before GBK lines: one message, the event the program
    ships, and the file left as it was."""

    def test_a_time_ini_saved_as_utf16_gives_the_shipped_event_and_a_message(self):
        event = crlf_lines(NAME, FAR_TARGET, *place_lines(*PLACE))
        for what, content in [
                ("UTF-16", b"\xff\xfe" + event.decode("gbk").encode("utf-16-le")),
                ("a mark before GBK lines", b"\xff\xfe" + event)]:
            with self.subTest(what):
                folder = self.folder(event=content)
                program = Program(folder.executable, os.path.join(self.work, "program.log"))
                self.addCleanup(program.end)

                def box():
                    if not program.running():
                        self.fail(f"the program ended (exit code "
                                  f"{program.process.returncode}):\n{program.log()}")
                    return [w for w in windows_named("^Tavrel$") if mapped(w) and
                            geometry(w)[2:] != (FACE_WIDTH, FACE_HEIGHT)]

                self.answer(program, box)
                self.wait(faces, "no face after the message", program)
                self.assertTrue(program.running())
                self.assertEqual(folder.read("Time.ini"), content)
                program.end()
                self.tearDown()


class Autorun(WineCase):
    """"自动运行": Yes gives the account a Run value naming the program, which
    the registry editor imports from the script without an administrator;
    No removes it. In a folder of any name, for a program renamed in other
    letter case, in a script the registry editor reads on the system's
    code page."""

    LOCALE = None  # wine.sh's own: zh_CN.GBK, code page 936
    CHARSET = "gbk"  # how the locale names files
    # The folder, the program's file, and the encoding the script must be in.
    CASES = [("tavrel", "tavrel.exe", "gbk"), ("倒计时", "Tavrel.EXE", "gbk")]

    @classmethod
    def setUpClass(cls):
        if cls.LOCALE:
            os.environ["TAVREL_WINE_LOCALE"] = cls.LOCALE
        super().setUpClass()
        register_reg_files()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        os.environ.pop("TAVREL_WINE_LOCALE", None)

    def test_yes_sets_the_accounts_run_value_and_no_removes_it(self):
        for folder_name, program_name, encoding in self.CASES:
            with self.subTest(folder=folder_name, program=program_name):
                base = os.path.splitext(program_name)[0]
                # A prefix that older tests used may hold machine-wide values.
                for key_name in (RUN_KEY, MACHINE_RUN_KEY):
                    wine("reg", "delete", key_name, "/v", base, "/f", capture_output=True)
                folder = self.folder(name=folder_name, program=program_name,
                                     charset=self.CHARSET)
                program = self.start(folder.executable)
                self.autorun(program, yes=True)
                # The value names the file whatever its letter case: file
                # names on Windows ignore it.
                expected = f'"{folder.windows_path}\\{base}.exe"'
                self.wait(lambda: base in run_values(), "no Run value", program)
                self.assertEqual(run_values()[base], expected)
                machine = wine("reg", "query", MACHINE_RUN_KEY, "/v", base,
                               capture_output=True)
                self.assertNotEqual(machine.returncode, 0, "a value for every account")
                script = folder.read("Autorun.reg")
                if encoding == "utf-16":
                    self.assertTrue(script.startswith(b"\xff\xfe"), script[:40])
                # Read as the registry editor reads it: every backslash doubled.
                self.assertIn(expected[1:-1].replace("\\", "\\\\"),
                              script.decode(encoding))

                self.autorun(program, yes=False)
                self.wait(lambda: base not in run_values(),
                          "No left the Run value", program)
                program.end()
                self.tearDown()


class AutorunOnCodePage1251(Autorun):
    """The same in a Russian locale: wine's ANSI code page is then 1251, and
    file names are UTF-8, so a folder may hold what code page 1251 lacks."""

    LOCALE = "ru_RU.UTF-8"
    CHARSET = "utf-8"
    CASES = [("Пуск", "tavrel.exe", "cp1251"), ("倒计时", "Tavrel.EXE", "utf-16")]


class Installer(WineCase):
    """A silent install for this user, the program started from it, an
    update over it, and the uninstaller, which keeps the user's data files
    unless told to remove them."""

    PROGRAM_FILES = ["tavrel.exe", "Qt6Core.dll", "platforms/qwindows.dll",
                     "styles/qwindowsvistastyle.dll", "translations/qtbase_zh_CN.qm",
                     "qt.conf", "uninstall.exe", "uninstall.bin"]
    DATA_FILES = ["Time.ini", "Setting.ini", "back.bmp", "Repeat.ini"]

    def install(self, folder):
        result = wine(SETUP, "/S", "/D=" + windows_path(folder), capture_output=True)
        self.assertEqual(result.returncode, 0, result.stderr)

    def uninstall(self, folder, *options):
        """Uninstalls silently, as users start it: it ends with 0, and its
        own file goes once the copy that finishes after it has ended."""
        result = wine(os.path.join(folder, "uninstall.exe"), "/S", *options,
                      capture_output=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.wait(lambda: not os.path.exists(os.path.join(folder, "uninstall.exe"))
                  and not uninstaller_pids(), "the uninstaller did not finish")

    def registry(self, key):
        result = wine("reg", "query", key, capture_output=True)
        return result.stdout.decode("gbk") if result.returncode == 0 else None

    def start_menu_entries(self):
        users = os.path.join(WINE_DIR, "prefix", "drive_c", "users")
        return [os.path.join(directory, name)
                for directory, _, names in os.walk(users) for name in names
                if name == "Tavrel.lnk"]

    def test_install_run_update_and_uninstall(self):
        folder = os.path.join(tempfile.mkdtemp(prefix="install-", dir=self.work), "Tavrel")
        self.install(folder)
        for name in self.PROGRAM_FILES + self.DATA_FILES:
            self.assertTrue(os.path.exists(os.path.join(folder, name)), name)
        self.assertEqual(len(self.start_menu_entries()), 1)
        entry = self.registry(UNINSTALL_KEY)
        self.assertIsNotNone(entry, "no entry in Add/Remove Programs")
        self.assertRegex(entry, r"DisplayVersion\s+REG_SZ\s+1\.2\b")
        self.assertIn(windows_path(folder) + "\\uninstall.exe", entry)

        # Installed into a folder the user writes: the program runs there.
        event = crlf_lines(NAME, FAR_TARGET, *place_lines(*PLACE))
        with open(os.path.join(folder, "Time.ini"), "wb") as out:
            out.write(event)
        program = self.start(os.path.join(folder, "tavrel.exe"))
        self.wait(lambda: geometry(program.face)[:2] == PLACE,
                  "the installed program's face is not at its place", program)
        # It starts at logon. A value naming it in other letter case is its
        # too (file names ignore case); another program's stays.
        register_reg_files()
        # Value names ignore letter case: one another case left would keep
        # its spelling.
        wine("reg", "delete", RUN_KEY, "/v", "tavrel", "/f", capture_output=True)
        self.autorun(program, yes=True)
        self.wait(lambda: "tavrel" in run_values(), "no Run value", program)
        ours = {"tavrel": None,
                "Tavrel 2": f'"{windows_path(folder).upper()}\\TAVREL.EXE"'}
        others = {"TavrelOther": r'"C:\Other\tavrel.exe"'}
        for name, data in {**ours, **others}.items():
            if data:
                wine("reg", "add", RUN_KEY, "/v", name, "/d", data, "/f", check=True,
                     capture_output=True)
        program.end()
        self.tearDown()

        # An update keeps what the user saved.
        self.install(folder)
        with open(os.path.join(folder, "Time.ini"), "rb") as source:
            self.assertEqual(source.read(), event)

        # A file of the user's own stays, and so does the folder holding it.
        users_file = os.path.join(folder, "notes.txt")
        with open(users_file, "wb") as out:
            out.write(b"mine")
        self.uninstall(folder)
        values = run_values()
        for name in ours:
            self.assertNotIn(name, values, "the uninstaller left the start at logon")
        for name, data in others.items():
            self.assertEqual(values.get(name), data, name)
            wine("reg", "delete", RUN_KEY, "/v", name, "/f", capture_output=True)
        self.assertTrue(os.path.isdir(folder), "the user's data files went with the program")
        self.assertEqual(sorted(os.listdir(folder)), sorted(self.DATA_FILES + ["notes.txt"]))
        os.remove(users_file)
        self.assertIsNone(self.registry(UNINSTALL_KEY))
        self.assertEqual(self.start_menu_entries(), [])

        # A running copy keeps its files open: neither an update nor an
        # uninstall changes anything, and run silently each says so with
        # its exit code.
        self.install(folder)
        program = self.start(os.path.join(folder, "tavrel.exe"))
        before = folder_state(folder)
        result = wine(SETUP, "/S", "/D=" + windows_path(folder), capture_output=True)
        self.assertEqual(result.returncode, 2, "the update over a running copy")
        self.assertEqual(folder_state(folder), before)
        # As users start it, and as scripts written for the uninstallers of
        # earlier versions did, with "_?=" and the folder.
        for extra in [[], ["_?=" + windows_path(folder)]]:
            result = wine(os.path.join(folder, "uninstall.exe"), "/S", *extra,
                          capture_output=True)
            self.wait(lambda: not uninstaller_pids(), "the uninstaller's copy did not end")
            self.assertEqual(result.returncode, 2, f"the uninstall of a running copy {extra}")
            self.assertEqual(folder_state(folder), before)
        # As Add/Remove Programs starts it: the user is asked to end the
        # running copy, and cancelling is told by the exit code too.
        answer = start_child([WINE_SH, WINE_DIR, os.path.join(folder, "uninstall.exe")],
                             subprocess.DEVNULL)
        self.addCleanup(stop, answer)
        box = self.wait(lambda: windows_named(r"^Tavrel 1\.2"), "the uninstaller did not ask",
                        program)[0]
        self.focus(program, box)
        key("Escape")
        self.assertEqual(answer.wait(WAIT_S), 2, "the uninstall cancelled by the user")
        self.wait(lambda: not uninstaller_pids(), "the uninstaller's copy did not end")
        self.assertEqual(folder_state(folder), before)
        self.assertTrue(program.running())
        program.end()
        self.tearDown()

        # Asked to, it removes them and the folder; also as scripts for the
        # uninstallers of earlier versions ask, with "_?=" and the folder.
        self.install(folder)
        self.uninstall(folder, "/REMOVEDATA", "_?=" + windows_path(folder))
        self.assertFalse(os.path.exists(folder), os.listdir(folder)
                         if os.path.exists(folder) else "")
        # A running program cannot delete its own file: the copy that
        # finished the last uninstall stays in the temporary folder, those
        # of the ones before it do not.
        users = os.path.join(WINE_DIR, "prefix", "drive_c", "users")
        copies = [name for _, _, names in os.walk(users) for name in names
                  if name.lower().endswith("uninstall.exe")]
        self.assertLessEqual(len(copies), 1, copies)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[4:])
