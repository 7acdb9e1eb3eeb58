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
import signal
import sys

# The helper modules beside this script are imported from the source tree,
# which stays free of compiled files.
sys.dont_write_bytecode = True

from e2e_main import main  # noqa: E402
from desktop import (click, drag, geometry, key, mapped,  # noqa: E402
                     net_wm_state, release, run, windows_named)
from sound import SOUND_MAKERS, Recording  # noqa: E402
from widget_case import (FACE_HEIGHT, FACE_WIDTH, TWIPS_PER_PIXEL,  # noqa: E402
                         WidgetTestCase, crlf_lines, number_line,
                         shipped_event_name, work_folder)

NAME = shipped_event_name()
FAR_TARGET = b"2099-12-31   23:59:59"
PASSED_TARGET = b"2020-01-01   00:00:00"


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
    SECONDS_AREA = (264, 62, 307, 104)  # left, top, right, bottom, in the face

    def test_face_shows_the_designed_picture(self):
        # The program runs in UTC too.
        target = datetime.datetime.now(datetime.timezone.utc) + self.AHEAD
        _, program = self.start_with(event=crlf_lines(
            NAME, target.strftime("%Y-%m-%d   %H:%M:%S").encode(), b" 9000 ", b" 4500 "))
        self.assert_looks_like_reference(program.face, "face.png", [self.SECONDS_AREA])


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


def end_process(pid):
    """Ends a program that one of ours started, if it still runs."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass


class DesignerSave(WidgetTestCase):
    """The designer opened from the widget's menu saves and restarts it."""

    # Places in the designer's window, in pixels (its controls' twips / 15).
    SOUND_BOX = (48, 88)  # "结束提示音"
    DONE = (268, 112)  # "完成"
    # The hours module: 2250, 1005 twips on a picture centred in the frame
    # at 120, 1920 twips; the picture, wider than the frame, starts at
    # -442.5, 247.5 twips in it.
    HOURS = (135, 220)
    HOURS_MOVED_BY = (20, 10)

    def test_done_writes_the_layout_and_a_new_process_shows_the_face(self):
        folder, program = self.start_with(
            event=crlf_lines(NAME, FAR_TARGET, b" 9000 ", b" 900 "))
        with open(folder.file("Setting.ini"), "rb") as source:
            expected = source.read().split(b"\r\n")
        before = set(windows_named(""))
        x, y = geometry(program.face)[:2]
        click(x + 100, y + 50, button=3)
        self.wait(lambda: [w for w in set(windows_named("")) - before
                           if geometry(w)[2] > 20], "no menu popped up", program)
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
        # Where Time.ini places it, not where the designer stood.
        self.wait(lambda: geometry(face)[:2] == (600, 60),
                  f"new face at {geometry(face)[:2]}")

        with open(folder.file("Setting.ini"), "rb") as source:
            saved = source.read().split(b"\r\n")
        expected[6] = number_line(2250 + self.HOURS_MOVED_BY[0] * TWIPS_PER_PIXEL)
        expected[7] = number_line(1005 + self.HOURS_MOVED_BY[1] * TWIPS_PER_PIXEL)
        expected[48] = b"1"
        # The centred text module is saved at its centred left.
        self.assertGreater(float(saved[24]), 0)
        expected[24] = saved[24]
        self.assertEqual(saved, expected)


if __name__ == "__main__":
    sys.exit(main(__doc__))
