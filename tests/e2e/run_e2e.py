#!/usr/bin/env python3
"""End-to-end tests of the real tavrel executable.

Each test copies the executable with its three data files into a folder of
its own, starts it there, drives it with xdotool and checks what a user would
see: the files it writes, the window's place and window-manager state, the
pictures of its face, menu and message box, and the sound that reaches the
speaker. The script runs itself on a private X server with openbox and a
private PulseAudio server whose only sink is a null sink
(tests/platform/with-x.sh and with-sound.sh), which end with it.

Command line: see e2e_main.py.
"""

import datetime
import os
import shutil
import sys
import tempfile
import time

# The helper modules beside this script are imported from the source tree,
# which stays free of compiled files.
sys.dont_write_bytecode = True

from e2e_main import main  # noqa: E402
from desktop import (click, different_pixels, drag, end_process,  # noqa: E402
                     geometry, key, mapped, net_wm_state, release, run, screenshot,
                     start_child, windows_named)
from sound import SOUND_MAKERS, Recording  # noqa: E402
from widget_case import (FACE_HEIGHT, FACE_WIDTH, FAR_TARGET,  # noqa: E402
                         MAX_DIFFERENT_PIXELS, NAME, PASSED_TARGET, ROOT, TWIPS_PER_PIXEL,
                         WAIT_S, Config, Program, WidgetTestCase, crlf_lines,
                         number_line, program_environment, work_folder)


class ClickRewritesEventFile(WidgetTestCase):
    GBK_NAME = "春节 倒计时  ".encode("gbk")
    NOT_GBK_NAME = b"\xff\x80 \xfe"

    CASES = [
        # name, Time.ini before, Time.ini after a click on the face
        ("file in the written form comes back byte for byte",
         crlf_lines(NAME, FAR_TARGET, b" 9000 ", b" 900 "),
         crlf_lines(NAME, FAR_TARGET, b" 9000 ", b" 900 ")),
        ("name and target kept as bytes, numbers in their form, extra lines dropped",
         crlf_lines(GBK_NAME, b"2031-02-03   04:05:06", b"1.5E+4", b"+900.0", b"extra"),
         crlf_lines(GBK_NAME, b"2031-02-03   04:05:06", b" 15000 ", b" 900 ")),
        ("bytes that are no GBK text kept",
         crlf_lines(NOT_GBK_NAME, FAR_TARGET, b" 9000 ", b" 900 "),
         crlf_lines(NOT_GBK_NAME, FAR_TARGET, b" 9000 ", b" 900 ")),
        ("negative top",
         crlf_lines(NAME, FAR_TARGET, b" 3000 ", b"-150 "),
         crlf_lines(NAME, FAR_TARGET, b" 3000 ", b"-150 ")),
    ]

    def test_release_on_the_face_rewrites_the_whole_file(self):
        for name, before, after in self.CASES:
            with self.case(name):
                folder, program = self.start_with(event=before)
                x, y = geometry(program.face)[:2]
                identity = folder.event_identity()
                click(x + FACE_WIDTH // 2, y + FACE_HEIGHT // 2)
                self.wait(lambda: folder.event_identity() != identity,
                          "Time.ini not rewritten", program)
                self.assertEqual(folder.event_bytes(), after)


class EndingTheProgram(WidgetTestCase):
    def test_right_click_menu_shows_its_entries_and_its_last_one_ends(self):
        _, program = self.start_with()
        before = set(windows_named(""))
        x, y = geometry(program.face)[:2]
        click(x + 100, y + 50, button=3)

        def menu():
            popups = [w for w in set(windows_named("")) - before if geometry(w)[2] > 20]
            return popups[0] if len(popups) == 1 else None

        popup = self.wait(menu, "no menu popped up", program)
        self.assert_looks_like_reference(popup, "menu.png")
        # From no selection, Up selects the last entry.
        key("Up")
        key("Return")
        self.assertEqual(self.wait_for_exit(program), 0)


class TimeUp(WidgetTestCase):
    def test_passed_target_shows_the_message_until_enter_or_esc(self):
        for close_key in ("Return", "Escape"):
            with self.case(close_key):
                folder, program = self.start_with(
                    event=crlf_lines(NAME, PASSED_TARGET, b" 9000 ", b" 4500 "))
                box = self.wait_for_message_box(program)  # titled "Tavrel"
                self.assertIn("_NET_WM_STATE_MODAL", net_wm_state(box))
                self.assert_looks_like_reference(box, "message.png")

                self.focus(program, box)
                key(close_key)
                self.wait(lambda: not mapped(box), "the message box stayed open", program)
                # Still running and still answering: a click saves the place.
                identity = folder.event_identity()
                x, y = geometry(program.face)[:2]
                click(x + 20, y + 20)
                self.wait(lambda: folder.event_identity() != identity,
                          "no answer to a click after the message box closed", program)
                self.assertTrue(program.running())
                self.assertEqual(program.other_windows(), [], "the message came back")


class FaceLooks(WidgetTestCase):
    # The program counts from the real clock, so the target is set from it:
    # 123 days 4 h 56 min 30 s ahead shows the same days, hours and minutes
    # for the next 30 s. Only the seconds change, and only they are masked.
    AHEAD = datetime.timedelta(days=123, hours=4, minutes=56, seconds=30)
    SECONDS_AREA = (284, 56, 332, 92)  # left, top, right, bottom, in the face
    DAYS_AREA = (8, 40, 182, 92)

    def start_ahead(self, ahead, settings=None):
        _, program = self.start_with(
            event=crlf_lines(NAME, target_ahead(ahead), b" 9000 ", b" 4500 "),
            settings=settings)
        return program

    def test_face_shows_the_designed_picture(self):
        program = self.start_ahead(self.AHEAD)
        self.assert_looks_like_reference(program.face, "face.png", [self.SECONDS_AREA])

    def test_a_face_from_windows_looks_the_same(self):
        if Config.update_reference:
            self.skipTest("compares with the picture the test above saves")
        # The Windows package's face names Microsoft YaHei and Verdana, which
        # this system lacks: their Linux counterparts draw it.
        with open(os.path.join(ROOT, "packaging", "windows", "Setting.ini"), "rb") as source:
            lines = source.read().split(b"\r\n")
        program = self.start_ahead(self.AHEAD, dict(enumerate(lines[:-1], start=1)))
        self.assert_looks_like_reference(program.face, "face.png", [self.SECONDS_AREA])

    def test_day_counts_of_up_to_five_digits_cover_nothing_else(self):
        if Config.update_reference:
            self.skipTest("compares with the picture the test above saves")
        # Outside the days' own area the face must look as it does with 123
        # days: a count that ran into the next number or over a unit painted
        # in the picture would change pixels there.
        for days in (999, 1000, 10000, 99999):
            with self.case(days=days):
                program = self.start_ahead(self.AHEAD + datetime.timedelta(days=days - 123))
                self.assert_looks_like_reference(program.face, "face.png",
                                                 [self.DAYS_AREA, self.SECONDS_AREA])


class Sound(WidgetTestCase):
    """The end sound, recorded from the null sink's monitor."""

    SOUND_S = 2.0
    HEARD_RMS = 0.01  # the quietest sound here, MIDI, is at about 0.03
    SILENT_RMS = 0.001  # the null sink gives exact zeros when nothing plays
    # The sound starts a moment after the message: the MIDI synthesizer
    # loads its sound font first (1.3 s on an idle machine, more on a busy
    # one), and again each round.
    START_S = 5.0
    ROUND_GAP_S = 5.0
    # Long enough to hear a round that starts anew after the close.
    AFTER_CLOSE_S = 2.5

    ONCE, OVER_AND_OVER, NONE = b"1", b"2", b"0"
    CASES = [
        # kind, mode (Setting.ini line 49), closed while the sound plays
        ("wav", ONCE, True),
        ("wav", ONCE, False),
        ("wav", OVER_AND_OVER, False),
        ("wav", NONE, False),
        ("mp3", ONCE, True),
        ("mp3", OVER_AND_OVER, False),
        ("wma", ONCE, True),
        ("wma", OVER_AND_OVER, False),
        ("mid", ONCE, True),
        ("mid", OVER_AND_OVER, False),
    ]

    @classmethod
    def setUpClass(cls):
        sounds = work_folder("sounds-")
        cls.files = {kind: make(os.path.join(sounds, "tone." + kind), cls.SOUND_S)
                     for kind, make in SOUND_MAKERS.items()}

    def test_sound_plays_while_the_message_is_open_and_stops_with_it(self):
        for kind, mode, close_early in self.CASES:
            with self.case(kind=kind, mode=mode, closed_while_playing=close_early):
                self.check_sound(kind, mode, close_early)

    def check_sound(self, kind, mode, close_early):
        folder, program = self.start_with(
            event=crlf_lines(NAME, PASSED_TARGET, b" 9000 ", b" 4500 "),
            settings={48: self.files[kind].encode(), 49: mode})
        box = self.wait_for_message_box(program)
        recording = Recording(folder.file("sink.raw"),
                              lambda check, what: self.wait(check, what, program))
        self.addCleanup(recording.stop)

        onset = recording.first_heard(0, self.START_S, self.HEARD_RMS)
        if mode == self.NONE:
            self.assertIsNone(onset, f"a sound with mode 0: {recording.timeline()}")
        else:
            self.assertIsNotNone(onset, f"no sound while the message is open: "
                                        f"{recording.timeline()}")
            ended = onset + self.SOUND_S
            if close_early:
                recording.wait_until(onset + self.SOUND_S / 2)
            elif mode == self.ONCE:
                self.assertLess(recording.loudest(ended + 0.5, ended + 1.5),
                                self.SILENT_RMS,
                                f"played more than once: {recording.timeline()}")
            else:
                self.assertIsNotNone(
                    recording.first_heard(ended + 0.3, ended + self.ROUND_GAP_S,
                                          self.HEARD_RMS),
                    f"not played again: {recording.timeline()}")
        self.assertTrue(mapped(box), "the message closed by itself")

        self.focus(program, box)
        key("Return")
        self.wait(lambda: not mapped(box), "the message box stayed open", program)
        closed = recording.seconds()
        self.assertLess(recording.loudest(closed + 0.3, closed + self.AFTER_CLOSE_S),
                        self.SILENT_RMS,
                        f"sound after the message closed at {closed:.2f} s: "
                        f"{recording.timeline()}")


class DesignerSave(WidgetTestCase):
    """The designer opened from the widget's menu saves and restarts it."""

    # Places in the designer's window, in pixels (its controls' twips / 15).
    SOUND_BOX = (48, 88)  # "结束提示音"
    DONE = (268, 112)  # "完成"
    # The hours module: 2820, 920 twips on a picture centred in the frame
    # at 120, 1920 twips; the frame holds the picture with 120 twips either
    # side, so it starts at 120, 247.5 twips in it. A point just inside it.
    HOURS = (213, 217)
    HOURS_MOVED_BY = (20, 10)

    # The preview counts to the event: as far ahead as the reference picture's
    # count, whatever the day.
    AHEAD = datetime.timedelta(days=26680, hours=12)

    def test_done_writes_the_layout_and_a_new_process_shows_the_face(self):
        # A file name with dots: the restart starts this very file.
        folder, program = self.start_with(
            event=crlf_lines(NAME, target_ahead(self.AHEAD), b" 9000 ", b" 900 "),
            name="tavrel-1.2")
        with open(folder.file("Setting.ini"), "rb") as source:
            expected = source.read().split(b"\r\n")
        self.pop_up_menu(program)
        designer = self.choose_designer(program)
        left, top = geometry(designer)[:2]
        # Also the picture of the designer in the README.
        self.assert_looks_like_reference(designer, "designer.png")

        click(left + self.SOUND_BOX[0], top + self.SOUND_BOX[1])
        hours_x, hours_y = left + self.HOURS[0], top + self.HOURS[1]
        drag(hours_x, hours_y, hours_x + self.HOURS_MOVED_BY[0],
             hours_y + self.HOURS_MOVED_BY[1])
        release()
        click(left + self.DONE[0], top + self.DONE[1])
        self.assertEqual(self.wait_for_exit(program), 0)

        def new_face():
            for window in windows_named("^Tavrel$"):
                pid = int(run("xdotool", "getwindowpid", str(window)).stdout)
                if pid != program.process.pid and \
                        geometry(window)[2:] == (FACE_WIDTH, FACE_HEIGHT):
                    return window, pid
            return None

        face, pid = self.wait(new_face, "no new process showed the face")
        self.addCleanup(end_process, pid)
        self.assertEqual(os.readlink(f"/proc/{pid}/exe"), folder.executable)
        # Where Time.ini places it, not where the designer stood.
        self.wait(lambda: geometry(face)[:2] == (600, 60),
                  f"new face at {geometry(face)[:2]}")

        with open(folder.file("Setting.ini"), "rb") as source:
            saved = source.read().split(b"\r\n")
        expected[6] = number_line(2820 + self.HOURS_MOVED_BY[0] * TWIPS_PER_PIXEL)
        expected[7] = number_line(920 + self.HOURS_MOVED_BY[1] * TWIPS_PER_PIXEL)
        expected[48] = b"1"
        # The centred text module is saved at its centred left.
        self.assertGreater(float(saved[24]), 0)
        expected[24] = saved[24]
        self.assertEqual(saved, expected)


def target_ahead(ahead):
    """Time.ini's target `ahead` of now, in UTC as the program runs."""
    target = datetime.datetime.now(datetime.timezone.utc) + ahead
    return target.strftime("%Y-%m-%d   %H:%M:%S").encode()


def first_digit(left, top, points, em_part, slant=0):
    """The cell of a module's first digit, from the module's place in twips,
    its size in points and its digits' width in ems; a slanted face reaches
    `slant` pixels further right."""
    x, y = left // TWIPS_PER_PIXEL, top // TWIPS_PER_PIXEL
    digit = points * 4 / 3 * em_part
    return (x, y, x + int(digit) + slant, y + 2 * points)


class DesignerPreview(WidgetTestCase):
    """The designer's preview shows the whole face: where the face is, its
    pixels are the widget's, modules and all."""

    # The number modules off the picture, since the preview shows sample
    # numbers in them; the centred name stays, drawn by both.
    OFF_PICTURE = {line: number_line(30000) for line in (1, 7, 13, 19)}
    # The picture's corner in the designer, in pixels: the frame at 8, 128,
    # the picture 8 pixels in and centred in height (16.5 pixels down for
    # the shipped picture, which rounds either way).
    CORNERS = [(16, 144), (16, 145)]
    PICTURES = [("the shipped picture", None), ("a larger picture", (600, 300))]

    # The preview shows 365, 24, 60 and 60 in the number modules. The face
    # shows 365 days, 04 hours, 00 minutes and, once in ten seconds, seconds
    # ending in 0: its picture is taken then. Only the first digits of
    # hours, minutes and seconds then differ, and their cells are left out
    # (first_digit: the digits of a font share one width, 0.696 em in DejaVu
    # Sans Bold and 0.602 em in DejaVu Sans Mono, an em being 4/3 pixels a
    # point).
    AHEAD_S = 365 * 86400 + 4 * 3600 + 58

    # The preview outlines the selected module, the days when it opens: the
    # preview is compared twice, with the days and then the name selected,
    # each time without the selected module's area (left, top, right,
    # bottom, in the face) but with the other's. Each view: a point of the
    # name to click first, or None, and the areas to leave out.

    # The shipped face: the hours, minutes and seconds at 2820, 3570 and
    # 4320 twips across and 920 down, in 20-point DejaVu Sans Bold; the
    # days at 12, 44 pixels in 34 points, the name centred at the top.
    SHIPPED_DIGITS = [first_digit(left, 920, 20, 0.696) for left in (2820, 3570, 4320)]
    SHIPPED_VIEWS = [(None, SHIPPED_DIGITS + [(8, 40, 115, 102)]),
                     ((170, 15), SHIPPED_DIGITS + [(140, 2, 200, 32)])]

    # Every module in another place, font, size, style and colour; the name
    # not centred. Lines: left, top, size, font, bold, italic of each module,
    # then the centring, then red, green, blue of each module.
    STYLES = [(450, 150, 28, b"DejaVu Serif", b"False", b"True"),
              (600, 1350, 24, b"DejaVu Sans Mono", b"True", b"False"),
              (2100, 1350, 24, b"DejaVu Sans Mono", b"False", b"True"),
              (3600, 1500, 18, b"DejaVu Sans Mono", b"True", b"True"),
              (1500, 2250, 14, b"WenQuanYi Micro Hei", b"False", b"False")]
    COLOURS = [(30, 220, 120), (250, 60, 60), (60, 60, 250), (20, 20, 20),
               (255, 255, 0)]
    OWN_DIGITS = [first_digit(600, 1350, 24, 0.602),
                  first_digit(2100, 1350, 24, 0.602, slant=3),
                  first_digit(3600, 1500, 18, 0.602, slant=3)]
    OWN_VIEWS = [(None, OWN_DIGITS + [(26, 6, 115, 62)]),
                 ((112, 160), OWN_DIGITS + [(96, 146, 150, 182)])]
    OWN_PICTURE = (400, 200)

    @classmethod
    def own_layout(cls):
        lines = {31: b"0"}
        for module, (left, top, size, font, bold, italic) in enumerate(cls.STYLES):
            for field, text in enumerate((number_line(left), number_line(top),
                                          number_line(size), font, bold, italic)):
                lines[6 * module + 1 + field] = text
        for module, colour in enumerate(cls.COLOURS):
            for component, value in enumerate(colour):
                lines[3 * module + 32 + component] = str(value).encode()
        return lines

    def test_the_preview_shows_the_whole_face(self):
        for what, size in self.PICTURES:
            with self.case(what):
                folder = self.folder(crlf_lines(NAME, FAR_TARGET, b" 9000 ", b" 900 "),
                                     self.OFF_PICTURE)
                if size:
                    self.paint_picture(folder, size)
                program, face, work = self.face(folder, size)
                self.assert_preview_shows(program, folder, face, size, [(None, [])], work)

    def test_the_preview_draws_every_module_as_the_face_does(self):
        cases = [("the shipped files", None, None, self.SHIPPED_VIEWS),
                 ("a layout of its own", self.own_layout(), self.OWN_PICTURE,
                  self.OWN_VIEWS)]
        for what, settings, size, views in cases:
            with self.case(what):
                target = time.time() + self.AHEAD_S
                when = time.strftime("%Y-%m-%d   %H:%M:%S", time.gmtime(target)).encode()
                folder = self.folder(crlf_lines(NAME, when, b" 9000 ", b" 900 "), settings)
                if size:
                    self.paint_picture(folder, size)
                program, face, work = self.face(
                    folder, size, lambda: (int(target) - int(time.time())) % 10 == 0)
                self.assert_preview_shows(program, folder, face, size, views, work)

    def paint_picture(self, folder, size):
        run("convert", "-size", f"{size[0]}x{size[1]}", "gradient:#2050c0-#e0a030",
            f"BMP3:{folder.file('back.bmp')}")

    def face(self, folder, size, when=lambda: True):
        """Starts the program and takes a picture of its face, at a time in
        the middle of a second for which `when` is true; returns the program,
        the picture and the work folder."""
        width, height = size or (FACE_WIDTH, FACE_HEIGHT)
        program = Program(folder)
        self.addCleanup(program.end)
        program.face = self.wait(
            lambda: [w for w in program.windows() if geometry(w)[2:] == (width, height)],
            "no face window was mapped", program)[0]
        work = work_folder("preview-")
        self.addCleanup(shutil.rmtree, work, True)
        face = os.path.join(work, "face.png")

        def taken():
            # The face ticks just after the clock's second changes.
            second = int(time.time())
            if not when() or time.time() - second < 0.3:
                return False
            screenshot(program.face, face)
            return int(time.time()) == second

        self.wait(taken, "no picture of the face in time", program)
        self.face_only(folder, face, work)
        return program, face, work

    def face_only(self, folder, picture, work):
        """Blacks out the picture's see-through pixels, which are no part of
        the face: the widget's window has none there, the preview shows its
        frame."""
        see_through = os.path.join(work, "see-through.png")
        if not os.path.exists(see_through):
            run("convert", folder.file("back.bmp"), "-alpha", "off", "-fill", "white",
                "+opaque", "#FF00FF", "-fill", "black", "-opaque", "#FF00FF",
                see_through)
        run("convert", picture, see_through, "-compose", "Multiply", "-composite",
            picture)

    def assert_preview_shows(self, program, folder, face, size, views, work):
        """Opens the designer and compares its preview with the picture of
        the face in each of the `views`: (a point of the picture to click
        first or None, the areas to leave out)."""
        width, height = size or (FACE_WIDTH, FACE_HEIGHT)
        self.pop_up_menu(program)
        designer = self.choose_designer(program)
        shot, preview = os.path.join(work, "designer.png"), os.path.join(work, "preview.png")
        for point, masks in views:
            if point:
                left, top = geometry(designer)[:2]
                corner = self.CORNERS[0]
                click(left + corner[0] + point[0], top + corner[1] + point[1])
            counts = []

            def same_pixels():
                screenshot(designer, shot)
                for left, top in self.CORNERS:
                    run("convert", shot, "-crop", f"{width}x{height}+{left}+{top}",
                        "+repage", preview)
                    self.face_only(folder, preview, work)
                    counts.append(different_pixels(preview, face, masks, work))
                    if counts[-1] <= MAX_DIFFERENT_PIXELS:
                        return True
                return False

            try:
                self.wait(same_pixels, "", program)
            except AssertionError:
                kept = shutil.copytree(work, tempfile.mkdtemp(prefix="tavrel-e2e-failed-"),
                                       dirs_exist_ok=True)
                self.fail(f"the preview differs from the face in {min(counts)} pixels "
                          f"(clicked at {point}); the pictures are in {kept}")


class EditorSave(WidgetTestCase):
    """A double-click opens the editor; "完成" saves the event and the widget
    counts down to it from the editor's place."""

    # Centres of the editor's controls, in pixels (their twips / 15).
    NAME_BOX = (129, 49)
    YEAR_BOX = (28, 73)
    MONTH_BOX = (88, 73)
    DONE = (156, 96)

    def click_in(self, editor, place):
        left, top = geometry(editor)[:2]
        click(left + place[0], top + place[1])

    def done(self, folder, program, editor):
        """Presses "完成", waits for the widget and returns the first two
        lines of Time.ini."""
        self.click_in(editor, self.DONE)
        self.wait(lambda: not mapped(editor) and mapped(program.face),
                  "the widget did not come back", program)
        return folder.event_bytes().split(b"\r\n")[:2]

    def test_the_year_edited_by_hand_and_by_shortcuts_is_saved_as_four_digits(self):
        rest = b"-03-04   05:06:07"
        folder, program = self.start_with(
            event=crlf_lines(NAME, b"2028" + rest, b" 9000 ", b" 900 "))
        # Copied from the name box, which takes any text, and pasted over
        # the year that Ctrl+A selected: digits only.
        editor = self.open_editor(program)
        self.click_in(editor, self.NAME_BOX)
        key("ctrl+a")
        run("xdotool", "type", "--delay", "30", "20a27")
        key("ctrl+a")
        key("ctrl+c")
        self.click_in(editor, self.YEAR_BOX)
        key("ctrl+a")
        key("ctrl+v")
        self.assertEqual(self.done(folder, program, editor), [b"20a27", b"2027" + rest])

        # Emptied digit by digit, the box shows 0; the year typed after it
        # is saved without that 0.
        editor = self.open_editor(program)
        self.click_in(editor, self.YEAR_BOX)
        key("End")
        for _ in range(4):
            key("BackSpace")
        run("xdotool", "type", "--delay", "30", "2029")
        self.assertEqual(self.done(folder, program, editor)[1], b"2029" + rest)

        # Shift+Insert pastes as well; Ctrl+Z takes back a month typed over
        # the selection.
        editor = self.open_editor(program)
        self.click_in(editor, self.YEAR_BOX)
        key("ctrl+a")
        key("shift+Insert")
        self.click_in(editor, self.MONTH_BOX)
        key("ctrl+a")
        run("xdotool", "type", "--delay", "30", "1")
        key("ctrl+z")
        self.assertEqual(self.done(folder, program, editor), [b"20a27", b"2027" + rest])
        self.assertTrue(program.running())


class Autorun(WidgetTestCase):
    """"自动运行" puts the program into the user's autostart folder; the
    entry starts the very file that runs, whatever dots its name holds."""

    def answer(self, program, boxes):
        """Waits for one of the `boxes()` windows and presses its default
        button with Enter."""
        box = self.wait(boxes, "no message box appeared", program)[0]
        self.focus(program, box)
        key("Return")
        self.wait(lambda: not mapped(box), "the message box stayed open", program)

    def test_the_autostart_entry_starts_the_program_file(self):
        name = "tavrel-1.2"
        folder, program = self.start_with(
            event=crlf_lines(NAME, FAR_TARGET, b" 9000 ", b" 900 "), name=name)
        entry = os.path.join(Config.home, ".config", "autostart", name + ".desktop")
        self.addCleanup(lambda: os.path.exists(entry) and os.remove(entry))
        self.pop_up_menu(program)
        for _ in range(3):
            key("Down")
        key("Return")
        # Yes, then OK under the sentence that says what was done.
        self.answer(program, lambda: windows_named("^确认对话框$", program.process.pid))
        self.answer(program, program.other_windows)
        self.assertTrue(os.path.exists(entry), f"{entry} was not written")
        with open(entry, encoding="utf-8") as source:
            self.assertIn(f'\nExec="{folder.executable}"\n', source.read())

        # At the next logon nothing of ours runs yet: the desktop's launcher
        # starts the entry, and that file shows the face.
        program.end()
        with open(folder.file("launcher.log"), "wb") as log:
            launcher = start_child(["gio", "launch", entry], log, env=program_environment())
            self.assertEqual(launcher.wait(timeout=WAIT_S), 0)

        def started():
            for window in windows_named("^Tavrel$"):
                pid = int(run("xdotool", "getwindowpid", str(window)).stdout)
                if pid != program.process.pid:
                    return pid
            return None

        pid = self.wait(started, "the entry started no program", program)
        self.addCleanup(end_process, pid)
        self.assertEqual(os.readlink(f"/proc/{pid}/exe"), folder.executable)


if __name__ == "__main__":
    sys.exit(main(__doc__))
