#!/usr/bin/env python3
"""Faults a user's machine brings, against the real tavrel executable.

Bad data files (missing, empty, cut short, LF line ends, garbage, 100 MB,
lines that hold the wrong thing, a picture that is none), the program killed
while it saves, a full disk, a read-only program folder and an end sound
whose GStreamer plugins are not installed. In every case
the program keeps running, tells what is wrong in one message box (its text
read through the accessibility bus, as a screen reader reads it), goes on
with a face of the right size and never spoils a file it could not read or
write.

    faults_e2e.py --tavrel build/bin/tavrel

Needs an interpreter with python3-pyatspi (Debian's /usr/bin/python3), and
root for the folders on a small tmpfs (those cases are skipped otherwise).
"""

import os
import random
import shutil
import signal
import subprocess
import sys
import time

# The helper modules beside this script are imported from the source tree,
# which stays free of compiled files.
sys.dont_write_bytecode = True

from desktop import (click, different_pixels, drag, executable_pids,  # noqa: E402
                     frame, geometry, key, mapped, net_wm_state, release, run,
                     screen_size, screenshot, stacking, transient_for, windows_named)
import accessibility  # noqa: E402
from e2e_main import main  # noqa: E402
from sound import make_midi  # noqa: E402
from widget_case import (DATA, FACE_HEIGHT, FACE_WIDTH, FAR_TARGET,  # noqa: E402
                         FONTS_CONF, NAME, PASSED_TARGET, WAIT_S, Program,
                         WidgetTestCase, crlf_lines, event_lines_whole, number_line,
                         replace_lines, work_folder)

START_PLACE = (600, 300)  # pixels, away from the edges the face snaps to
START_EVENT = crlf_lines(NAME, FAR_TARGET, number_line(START_PLACE[0] * 15),
                         number_line(START_PLACE[1] * 15))
HUGE = 100 * 1024 * 1024
# The program with the default face stays far below this; one that read a
# 100 MB file whole would not.
MAX_PEAK_MEMORY = 100 * 1024 * 1024
SEED = 20261213  # the garbage and the kill moments are the same every run


def shipped(name):
    with open(os.path.join(DATA, name), "rb") as source:
        return source.read()


def garbage(size):
    return random.Random(SEED).randbytes(size)


class Huge:
    """A 100 MB file: `line` over and over, or, without one, zeros written
    as a sparse file."""

    def __init__(self, line=None):
        self.line = line

    def write(self, path):
        with open(path, "wb") as out:
            if self.line is None:
                out.truncate(HUGE)
                return
            block = self.line * (1024 * 1024 // len(self.line))
            while out.tell() < HUGE:
                out.write(block)


def spoil(path, content):
    """Puts `content` at `path`: bytes, a Huge file, or None for no file."""
    if content is None:
        os.remove(path)
    elif isinstance(content, Huge):
        content.write(path)
    else:
        with open(path, "wb") as out:
            out.write(content)


def file_bytes(path):
    """The file's bytes, or None when there is none."""
    try:
        with open(path, "rb") as source:
            return source.read()
    except FileNotFoundError:
        return None


def click_anew(x, y, button=1):
    """desktop.click, from a point beside the target: a synced move to where
    the pointer already is waits for a motion that never comes."""
    run("xdotool", "mousemove", str(x + 1), str(y + 1))
    click(x, y, button)


def peak_memory(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024
    raise AssertionError(f"no VmHWM for {pid}")


def layout_whole(data, held):
    """Setting.ini as the designer writes it: 49 CR LF lines, the modules'
    lines in their forms and lines 31 to 49 as `held` has them."""
    lines = data.split(b"\r\n")
    if len(lines) != 50 or lines[49] != b"" or lines[30:49] != held[30:49]:
        return False
    for module in range(5):
        left, top, size, font, bold, italic = lines[6 * module:6 * module + 6]
        try:
            float(left), float(top), float(size)
        except ValueError:
            return False
        if not font or bold not in (b"True", b"False") or italic not in (b"True", b"False"):
            return False
    return True


TEMPORARY_MARK = ".tavrel-tmp-"


def stray_temporaries(folder):
    """The atomic writer's temporary files: "." + the file's name + the
    mark + 6 more."""
    return sorted(name for name in os.listdir(folder.path)
                  if name.startswith((".Time.ini" + TEMPORARY_MARK,
                                      ".Setting.ini" + TEMPORARY_MARK)))


pyatspi = None  # the bindings on the run's session bus


def setUpModule():
    global pyatspi
    pyatspi = accessibility.start()


def tearDownModule():
    accessibility.end()


class FaultCase(WidgetTestCase):
    """Programs whose windows are read through the accessibility bus."""

    def launch(self, folder, extra_env=None):
        program = Program(folder, {**accessibility.program_environment(), **(extra_env or {})})
        self.addCleanup(program.end)
        return program

    def message_texts(self, program):
        """The texts of the program's message boxes that are showing."""
        texts = []
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.get_process_id() != program.process.pid:
                continue
            for window in app:
                if window.getRole() == pyatspi.ROLE_ALERT and \
                        window.getState().contains(pyatspi.STATE_SHOWING):
                    texts.append("\n".join(child.name for child in window
                                           if child.getRole() == pyatspi.ROLE_LABEL
                                           and child.name))
        return texts

    @staticmethod
    def boxes(program):
        """The program's modal windows titled "Tavrel": its message boxes."""
        return [window for window in program.windows()
                if "_NET_WM_STATE_MODAL" in net_wm_state(window)]

    def alive(self, program):
        if not program.running():
            self.fail(f"the program ended (exit code {program.process.returncode}):\n"
                      f"{program.log()}")
        return True

    def box_or_face(self, program):
        """Waits for a message box or, when there is none, the face."""
        def shown():
            self.alive(program)
            boxes = self.boxes(program)
            if boxes:
                return "box", boxes
            faces = [window for window in program.windows()
                     if geometry(window)[2:] == (FACE_WIDTH, FACE_HEIGHT)]
            return ("face", faces) if faces else None

        return self.wait(shown, "neither a message box nor the face appeared", program)

    def read_one_box(self, program, mentions):
        """Waits for the program's message box, checks that it is the only
        one and that its text mentions `mentions`, closes it and returns the
        text."""
        boxes = self.wait(lambda: self.alive(program) and self.boxes(program),
                          "no message box appeared", program)
        self.assertEqual(len(boxes), 1, "one message box")
        texts = self.wait(lambda: self.message_texts(program),
                          "the message box has no text on the accessibility bus", program)
        self.assertEqual(len(texts), 1, f"one message: {texts}")
        self.assertIn(mentions, texts[0])
        # Whole sentences: nothing in what was read cuts the message short.
        self.assertTrue(texts[0].endswith("。"), f"cut short: {texts[0]!r}")
        self.close_box(program, boxes[0])
        return texts[0]

    def close_box(self, program, box):
        self.focus(program, box)
        key("Return")
        self.wait(lambda: not mapped(box), "the message box stayed open", program)

    def face(self, program):
        """The face, once it is mapped; fails when a message box comes first."""
        kind, windows = self.box_or_face(program)
        self.assertEqual(kind, "face", f"another message: {self.message_texts(program)}")
        program.face = windows[0]
        return program.face

    def open_menu(self, program):
        """Right-clicks the face; returns its menu, or None when a message
        box comes instead."""
        before = set(windows_named("", program.process.pid))
        x, y = geometry(program.face)[:2]
        click_anew(x + 100, y + 50, button=3)

        def menu_or_box():
            self.alive(program)
            if self.boxes(program):
                return "box"
            popups = [w for w in set(windows_named("", program.process.pid)) - before
                      if geometry(w)[2] > 20]
            return popups if popups else None

        shown = self.wait(menu_or_box, "the menu did not open", program)
        return None if shown == "box" else shown[0]

    def no_box_after_a_round_trip(self, program):
        """Opens and closes the face's menu, so that whatever the program
        did before has been done, and checks that no message box came."""
        menu = self.open_menu(program)
        self.assertIsNotNone(menu, f"another message: {self.message_texts(program)}")
        key("Escape")
        self.wait(lambda: not mapped(menu), "the menu stayed open", program)

    def click_face(self, program, dx=0):
        x, y = geometry(program.face)[:2]
        click_anew(x + FACE_WIDTH // 2 + dx, y + FACE_HEIGHT // 2)

    DONE = (268, 112)  # the designer's "完成", in pixels from its corner

    def open_designer(self, program):
        self.assertIsNotNone(self.open_menu(program), "a message box came, not the menu")
        return self.choose_designer(program)

    def save_in_editor(self, editor):
        # From the name box, Tab goes through the six number boxes to "完成".
        for _ in range(7):
            key("Tab")
        key("space")

    def save_in_designer(self, designer):
        left, top = geometry(designer)[:2]
        click_anew(left + self.DONE[0], top + self.DONE[1])


class BadFiles(FaultCase):
    TIME, SETTING, BACK = "Time.ini", "Setting.ini", "back.bmp"
    SETTING_LINES = shipped("Setting.ini").split(b"\r\n")
    CASES = [
        # file, what is wrong with it, its content (None: no file)
        (TIME, "missing", None),
        (TIME, "empty", b""),
        (TIME, "cut short after the left", crlf_lines(NAME, FAR_TARGET, b" 9000 ")),
        (TIME, "LF-only line ends", START_EVENT.replace(b"\r\n", b"\n")),
        (TIME, "binary garbage", garbage(4096)),
        (TIME, "100 MB without a line end", Huge()),
        (TIME, "100 MB of one line over and over", Huge(b"not a date\r\n")),
        (TIME, "a place that is no number",
         crlf_lines(NAME, FAR_TARGET, b"left", b" 900 ")),
        # Notepad's "Unicode": UTF-16 with its byte-order mark.
        (TIME, "saved as UTF-16",
         b"\xff\xfe" + START_EVENT.decode("gbk").encode("utf-16-le")),
        (TIME, "a UTF-16 mark before its lines", b"\xff\xfe" + START_EVENT),
        (SETTING, "missing", None),
        (SETTING, "empty", b""),
        (SETTING, "cut short after 30 lines", crlf_lines(*SETTING_LINES[:30])),
        (SETTING, "LF-only line ends", shipped("Setting.ini").replace(b"\r\n", b"\n")),
        (SETTING, "binary garbage", garbage(4096)),
        (SETTING, "100 MB without a line end", Huge()),
        (SETTING, "100 MB of one line over and over", Huge(b"wide\r\n")),
        (SETTING, "a size that is no number", replace_lines(shipped("Setting.ini"), {3: b"big"})),
        (SETTING, "colours out of range",
         replace_lines(shipped("Setting.ini"), {32: b"256", 35: b"-1"})),
        (SETTING, "saved as UTF-16",
         b"\xff\xfe" + shipped("Setting.ini").decode("gbk").encode("utf-16-le")),
        (BACK, "missing", None),
        (BACK, "empty", b""),
        (BACK, "cut short inside its header", shipped("back.bmp")[:30]),
        (BACK, "text, not a picture", b"not a picture\r\n"),
        (BACK, "binary garbage", garbage(4096)),
        (BACK, "100 MB of zeros", Huge()),
    ]

    # A bad line costs only itself: the message names each, with the shipped
    # value used in its place (a colour above 255 becomes 255).
    MENDED_LINES = {
        "a size that is no number": ["第 3 行应为数字，实际为“big”，已改用“34”。"],
        "colours out of range": ["第 32 行应为0 到 255 的整数，实际为“256”，已改用“255”。",
                                 "第 35 行应为0 到 255 的整数，实际为“-1”，已改用“255”。"],
    }

    def test_one_message_defaults_and_the_file_left_as_it_was(self):
        for name, what, content in self.CASES:
            with self.case(f"{name}: {what}"):
                self.check_bad_file(name, content, self.MENDED_LINES.get(what, []))

    def check_bad_file(self, name, content, mended_lines):
        folder = self.folder(START_EVENT)
        spoil(folder.file(name), content)
        before = file_bytes(folder.file(name))
        program = self.launch(folder)
        told = self.read_one_box(program, name)
        for line in mended_lines:
            self.assertIn(line, told)
        self.assertTrue(self.face(program))
        self.no_box_after_a_round_trip(program)
        self.assertLess(peak_memory(program.process.pid), MAX_PEAK_MEMORY)

        # A mouse-up saves the place, but never over a Time.ini whose name
        # and date it could not read: the user may still want to repair it.
        self.click_face(program)
        self.no_box_after_a_round_trip(program)
        self.assertTrue(program.running())
        after = file_bytes(folder.file(name))
        if name == self.TIME and content is None:
            # Made anew, with the event shown: the one the program ships.
            shipped_event = shipped(name).split(b"\r\n")[:2]
            self.assertIsNotNone(event_lines_whole(after or b"", shipped_event),
                                 f"no whole Time.ini made: {after!r}")
        elif name == self.TIME and isinstance(content, bytes) and \
                content.startswith(crlf_lines(NAME, FAR_TARGET)):
            # A name and a date without a place: the place is added.
            self.assertIsNotNone(event_lines_whole(after or b""),
                                 f"no place added to the name and date: {after!r}")
        else:
            self.assertTrue(after == before, f"{name} changed")

    def test_a_font_that_is_not_installed_needs_no_message(self):
        folder = self.folder(START_EVENT)
        spoil(folder.file(self.SETTING),
              replace_lines(shipped("Setting.ini"), {4: b"No Such Font", 28: b"No Such Font"}))
        program = self.launch(folder)
        self.face(program)
        self.no_box_after_a_round_trip(program)


class ABadLine(FaultCase):
    """One line of Setting.ini that does not read costs only itself."""

    # The user's face: the days and the name moved and recoloured, a sound
    # chosen by hand-written lines, and the hours to seconds hidden (255, 0,
    # 255), so that the face holds still while it counts. The hours' red is
    # 300, which reads as 255 and keeps them hidden.
    BAD_LINE, BAD_TEXT, MENDED_TEXT = 35, b"300", b"255"
    USER = replace_lines(shipped("Setting.ini"), {
        1: b"600", 2: b" 120 ", 3: b" 30 ", 25: b" 3000 ", 26: b" 1200 ", 31: b"0",
        32: b"0", 33: b"200", 34: b"255",
        BAD_LINE: BAD_TEXT, 36: b"0", 37: b"255",
        38: b"255", 39: b"0", 40: b"255", 41: b"255", 42: b"0", 43: b"255",
        44: b"20", 45: b"250", 46: b"20", 47: b"-1", 48: b"/home/user/ring.wav", 49: b"0"})
    MENDED = USER.replace(b"\r\n" + BAD_TEXT + b"\r\n", b"\r\n" + MENDED_TEXT + b"\r\n")

    def face_picture(self, program, path):
        screenshot(self.face(program), path)
        return path

    def test_the_face_and_the_designer_keep_every_other_line(self):
        work = work_folder("bad-line-")
        self.addCleanup(shutil.rmtree, work, True)
        folder = self.folder(START_EVENT)

        # The face as the user made it, every line good.
        spoil(folder.file(BadFiles.SETTING), self.MENDED)
        program = self.launch(folder)
        reference = self.face_picture(program, os.path.join(work, "reference.png"))
        program.end()

        spoil(folder.file(BadFiles.SETTING), self.USER)
        program = self.launch(folder)
        told = self.read_one_box(program, f"第 {self.BAD_LINE} 行")
        self.assertIn("“300”", told)
        self.assertIn("“255”", told)
        shot = os.path.join(work, "face.png")
        self.wait(lambda: different_pixels(self.face_picture(program, shot), reference,
                                           (), work) == 0,
                  "the face is not the user's", program)

        # The designer tells the same, and its save writes the user's lines
        # back with the one line mended.
        self.assertIsNotNone(self.open_menu(program))
        key("Down")
        key("Down")
        key("Return")
        self.assertEqual(self.read_one_box(program, f"第 {self.BAD_LINE} 行"), told)
        designer = self.wait(lambda: windows_named("^自定义界面$", program.process.pid),
                             "the designer did not open", program)[0]
        self.focus(program, designer)
        left, top = geometry(designer)[:2]
        click_anew(left + self.DONE[0], top + self.DONE[1])
        self.wait_for_exit(program)
        self.addCleanup(lambda: [os.kill(pid, signal.SIGKILL)
                                 for pid in executable_pids(folder.executable)])
        self.assertEqual(file_bytes(folder.file(BadFiles.SETTING)), self.MENDED)


class EveryLineBad(FaultCase):
    def test_the_message_lists_a_few_and_stands_on_the_screen(self):
        """A Setting.ini with every line bad: one box, title bar and button
        on the screen, a few problems and the count of the rest."""
        folder = self.folder(START_EVENT)
        spoil(folder.file(BadFiles.SETTING), b"x\r\n" * 49)
        program = self.launch(folder)
        box = self.wait(lambda: self.alive(program) and self.boxes(program),
                        "no message box appeared", program)[0]
        width, height = screen_size()

        def on_the_screen():
            left, top, frame_width, frame_height = frame(box)
            return (left >= 0 and top >= 0 and left + frame_width <= width
                    and top + frame_height <= height)

        self.wait(on_the_screen, f"the box is not on the screen: {frame(box)}", program)
        told = self.read_one_box(program, "另有")
        self.assertEqual(len(told.splitlines()), 6, told)
        self.assertTrue(self.face(program))
        self.no_box_after_a_round_trip(program)


class LongFontNames(FaultCase):
    """The designer's width is its own: neither an installed family with a
    long name nor a long name in Setting.ini widens it, at scale 1 or 2."""

    LONG_FAMILY = "Noto Sans Devanagari UI ExtraCondensed ExtraLight Tavrel"

    def long_family_fonts(self):
        """A font configuration with the tests' fonts and one more: a copy
        of DejaVu Sans renamed to LONG_FAMILY."""
        from fontTools.ttLib import TTFont  # only the Debian interpreter has it

        work = work_folder("long-family-")
        self.addCleanup(shutil.rmtree, work, True)
        font = TTFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
        for record in font["name"].names:
            if record.nameID in (1, 4, 16):
                record.string = self.LONG_FAMILY
        font.save(os.path.join(work, "long-family.ttf"))
        config = os.path.join(work, "fonts.conf")
        with open(FONTS_CONF) as tests_fonts, open(config, "w") as out:
            out.write(tests_fonts.read().replace(
                "<cachedir>", f"<dir>{work}</dir>\n  <cachedir>", 1))
        listed = subprocess.run(["fc-list", ":", "family"], capture_output=True, text=True,
                                env={**os.environ, "FONTCONFIG_FILE": config}).stdout
        self.assertIn(self.LONG_FAMILY, listed)
        return config

    def designer_width(self, settings=None, extra_env=None):
        program = self.start(self.folder(START_EVENT, settings), extra_env)
        designer = self.open_designer(program)
        width = geometry(designer)[2]
        program.end()
        return width

    def test_long_names_leave_the_designer_its_width(self):
        fonts = self.long_family_fonts()
        long_name = b"N" * 150
        for scale in ("1", "2"):
            with self.subTest(scale=scale):
                plain = self.designer_width(extra_env={"QT_SCALE_FACTOR": scale})
                self.assertEqual(
                    self.designer_width({4: long_name},
                                        {"QT_SCALE_FACTOR": scale, "FONTCONFIG_FILE": fonts}),
                    plain)
                self.assertLessEqual(plain, screen_size()[0])


class ANumberTooLong(FaultCase):
    X_FIELD = (76, 17)  # the designer's X field, in pixels from its corner

    def test_a_position_the_field_cannot_hold_is_refused(self):
        folder = self.folder(START_EVENT)
        program = self.launch(folder)
        self.face(program)
        designer = self.open_designer(program)
        left, top = geometry(designer)[:2]
        click_anew(left + self.X_FIELD[0], top + self.X_FIELD[1])
        key("ctrl+a")
        # 39 digits: the field takes the first 7; the 8th would make a place
        # beyond what a saved position holds as typed.
        run("xdotool", "type", "--delay", "15", "1" * 39)
        click_anew(left + self.DONE[0], top + self.DONE[1])
        self.wait_for_exit(program)
        self.addCleanup(lambda: [os.kill(pid, signal.SIGKILL)
                                 for pid in executable_pids(folder.executable)])
        # The days module, at 1111111 units of 5 twips.
        saved = file_bytes(folder.file(BadFiles.SETTING)).split(b"\r\n")
        self.assertEqual(saved[0], number_line(5555555))


class KilledWhileSaving(FaultCase):
    """SIGKILL at random moments while the program saves: the file on disk
    is always a whole file, the old one or the new one."""

    ROUNDS = 25
    # Each drag ends with a mouse-up, which saves the place: out to the
    # right and back, a few times over, so that every save differs.
    DRAGS_OUT = 20
    TRIPS = 3
    # More than Qt's double-click distance, so that no press makes a
    # double-click (which opens the editor).
    DRAG_PX = 12

    def test_the_widget_killed_while_it_saves_its_place(self):
        chance = random.Random(SEED)
        folder = self.folder(START_EVENT)
        steps = []
        for dx in ([self.DRAG_PX] * self.DRAGS_OUT + [-self.DRAG_PX] * self.DRAGS_OUT) * \
                self.TRIPS:
            steps += ["mousedown", "1", "mousemove_relative", "--", str(dx), "0",
                      "mouseup", "1"]
        saved_rounds = 0
        for round_number in range(self.ROUNDS):
            # Each round from the same place: on a busy machine a drag's
            # steps may not add up to nothing, and over the rounds the face
            # would wander off the screen, out of the pointer's reach.
            folder.write_event(START_EVENT)
            before = folder.event_identity()
            program = self.launch(folder)
            face = self.face(program)
            x, y = geometry(face)[:2]
            # The events go to the server in order: the drags start there.
            run("xdotool", "mousemove", str(x + FACE_WIDTH // 2), str(y + FACE_HEIGHT // 2))
            dragging = subprocess.Popen(["xdotool", *steps])
            time.sleep(chance.uniform(0.0, 0.5))
            os.kill(program.process.pid, signal.SIGKILL)
            program.process.wait()
            dragging.wait()
            program.end()

            after = folder.event_bytes()
            self.assertIsNotNone(event_lines_whole(after),
                                 f"round {round_number}: Time.ini is {after[:200]!r}")
            saved_rounds += folder.event_identity() != before
        self.assertGreater(saved_rounds, 0, "no round saved anything before the kill")

        # A save killed between its temporary file and the rename leaves the
        # temporary behind. A start removes those old enough to belong to no
        # save still running, and leaves younger ones alone.
        left_behind = stray_temporaries(folder)
        hour_ago = time.time() - 3600
        for name in left_behind + [".Time.ini" + TEMPORARY_MARK + "Old123",
                                   ".Setting.ini" + TEMPORARY_MARK + "Old456"]:
            with open(folder.file(name), "ab"):
                pass
            os.utime(folder.file(name), (hour_ago, hour_ago))
        young = ".Time.ini" + TEMPORARY_MARK + "New789"
        spoil(folder.file(young), b"a save going on")
        program = self.launch(folder)
        self.face(program)
        self.assertEqual(stray_temporaries(folder), [young],
                         f"{len(left_behind)} were left by the kills")

    DESIGNER_ROUNDS = 15
    HOURS = (173, 220)  # the hours module in the designer, in pixels

    def test_the_designer_killed_while_it_saves_the_layout(self):
        chance = random.Random(SEED)
        folder = self.folder(START_EVENT)
        held = shipped("Setting.ini").split(b"\r\n")
        saved_rounds = 0
        for round_number in range(self.DESIGNER_ROUNDS):
            before = os.stat(folder.file("Setting.ini")).st_ino
            program = self.launch(folder)
            self.face(program)
            designer = self.open_designer(program)
            left, top = geometry(designer)[:2]
            hours_x, hours_y = left + self.HOURS[0], top + self.HOURS[1]
            # Never a move of nothing: a synced move there would wait forever.
            drag(hours_x, hours_y, hours_x + chance.choice([-6, -3, 3, 6]),
                 hours_y + chance.choice([-6, -3, 3, 6]))
            release()
            click_anew(left + self.DONE[0], top + self.DONE[1])
            time.sleep(chance.uniform(0.0, 0.3))
            # The program and the copy it starts after a save.
            for pid in executable_pids(folder.executable):
                os.kill(pid, signal.SIGKILL)
            program.process.wait()
            program.end()
            self.wait(lambda: not executable_pids(folder.executable),
                      "a started copy still runs")

            after = file_bytes(folder.file("Setting.ini"))
            self.assertTrue(layout_whole(after, held),
                            f"round {round_number}: Setting.ini is {after[:300]!r}")
            saved_rounds += os.stat(folder.file("Setting.ini")).st_ino != before
        self.assertGreater(saved_rounds, 0, "no round saved anything before the kill")


class DiskTrouble(FaultCase):
    """The program's folder on a small tmpfs of its own, full or mounted
    read-only: a save fails with a message, the file stays as it was and the
    program goes on."""

    def setUp(self):
        if os.geteuid() != 0:
            self.skipTest("mounting a tmpfs needs root")

    def folder_on_tmpfs(self):
        """An AppFolder moved onto a tmpfs that it almost fills."""
        folder = self.folder(START_EVENT)
        keep = work_folder("keep-")
        for name in os.listdir(folder.path):
            shutil.copy2(folder.file(name), keep)
        used = sum(os.path.getsize(os.path.join(keep, name)) for name in os.listdir(keep))
        mounted = run("mount", "-t", "tmpfs", "-o", f"size={used + 1024 * 1024}",
                      "tavrel-e2e", folder.path, check=False)
        if mounted.returncode != 0:
            self.skipTest(f"no tmpfs could be mounted: {mounted.stderr.strip()}")
        self.addCleanup(run, "umount", "--lazy", folder.path, check=False)
        for name in os.listdir(keep):
            shutil.copy2(os.path.join(keep, name), folder.path)
        return folder

    @staticmethod
    def fill(folder):
        """Takes the rest of the tmpfs's room."""
        with open(folder.file("filler"), "wb") as out:
            try:
                while True:
                    out.write(b"\0" * 65536)
                    out.flush()
            except OSError:
                pass

    def make_read_only(self, folder):
        """Mounts the folder over itself, read-only; what the test has open
        there for writing (the program's log) stays writable."""
        run("mount", "--bind", folder.path, folder.path)
        self.addCleanup(run, "umount", folder.path, check=False)
        run("mount", "-o", "remount,bind,ro", folder.path)

    TROUBLES = [
        # what goes wrong, how, what the message says
        ("full disk", "fill", "No space left on device"),
        ("read-only folder", "make_read_only", "Read-only file system"),
    ]

    def test_a_mouse_up_that_cannot_save_tells_once(self):
        for trouble, make, reason in self.TROUBLES:
            with self.case(trouble):
                folder = self.folder_on_tmpfs()
                program = self.launch(folder)
                self.face(program)
                getattr(self, make)(folder)
                before = folder.event_bytes()
                self.click_face(program)
                self.assertIn("Time.ini", self.read_one_box(program, reason))
                self.click_face(program, dx=20)
                self.no_box_after_a_round_trip(program)
                self.assertEqual(folder.event_bytes(), before)
                self.assertEqual(stray_temporaries(folder), [])

    WINDOWS = [
        # window, how it opens, how it saves, the file it saves
        ("designer", "open_designer", "save_in_designer", "Setting.ini"),
        ("editor", "open_editor", "save_in_editor", "Time.ini"),
    ]

    def test_the_designer_and_the_editor_that_cannot_save_stay_open(self):
        for trouble, make, reason in self.TROUBLES:
            for window, open_window, save, name in self.WINDOWS:
                with self.case(f"{trouble}, {window}"):
                    folder = self.folder_on_tmpfs()
                    program = self.launch(folder)
                    self.face(program)
                    shown = getattr(self, open_window)(program)
                    before = file_bytes(folder.file(name))
                    getattr(self, make)(folder)
                    getattr(self, save)(shown)
                    self.assertIn(name, self.read_one_box(program, reason))
                    self.assertTrue(mapped(shown), f"the {window} closed")
                    self.assertEqual(file_bytes(folder.file(name)), before)
                    # No copy started, as a designer's save would.
                    self.assertEqual(executable_pids(folder.executable),
                                     [program.process.pid])
                    self.assertEqual(stray_temporaries(folder), [])


class MissingPlugins(FaultCase):
    """A machine with only the GStreamer plugin sets the package depends on:
    a MIDI end sound, which needs the ones it recommends, is told."""

    def only_the_required_plugins(self):
        """The environment that gives GStreamer only the plugins of its core
        library and of the base and good sets."""
        plugins = work_folder("plugins-")
        listed = subprocess.run(["dpkg", "-L", "libgstreamer1.0-0", "gstreamer1.0-plugins-base",
                                 "gstreamer1.0-plugins-good"], check=True,
                                capture_output=True, text=True).stdout.splitlines()
        for path in listed:
            if "/gstreamer-1.0/libgst" in path and path.endswith(".so"):
                os.symlink(path, os.path.join(plugins, os.path.basename(path)))
        return {"GST_PLUGIN_SYSTEM_PATH_1_0": plugins, "GST_PLUGIN_PATH_1_0": "",
                "GST_REGISTRY_1_0": os.path.join(plugins, "registry.bin")}

    def test_a_midi_end_sound_it_cannot_play_is_told_beside_the_end_message(self):
        sound = make_midi(os.path.join(work_folder("sounds-"), "tone.mid"), 2)
        folder = self.folder(event=crlf_lines(NAME, PASSED_TARGET, b" 9000 ", b" 4500 "),
                             settings={48: sound.encode(), 49: b"1"})
        program = self.launch(folder, self.only_the_required_plugins())

        def two_messages():
            self.alive(program)
            texts = self.message_texts(program)
            return texts if len(texts) == 2 else None

        # GStreamer first reads its plugins into a new registry: slow on a
        # busy machine.
        texts = self.wait(two_messages, "no second message box came", program,
                          timeout_s=4 * WAIT_S)
        self.assertIn("Time's UP!", texts)
        [problem] = [text for text in texts if text != "Time's UP!"]
        self.assertTrue(problem.startswith(f"无法播放声音文件“{sound}”："), problem)
        self.assertIn("fluid-soundfont-gm", problem)
        self.assertTrue(problem.endswith("。"), f"cut short: {problem!r}")
        # The problem came while the end message waited: its box is a dialog
        # of the end message's, in front of it, and answers first; then the
        # end message answers.
        first, later = sorted(self.boxes(program), key=stacking().index)
        self.assertEqual(transient_for(later), first)
        for box in (later, first):
            self.close_box(program, box)
        self.assertEqual(self.boxes(program), [])
        self.assertTrue(self.alive(program))


if __name__ == "__main__":
    sys.exit(main(__doc__))
