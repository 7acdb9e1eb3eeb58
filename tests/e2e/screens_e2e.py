"""The real widget on a high-density screen and on two screens side by side.

The X server has one 2560 x 1024 root split into two monitors of 1280 x 1024,
"Left" (the primary) and "Right", which Qt sees as two screens. At
QT_SCALE_FACTOR=2 the face and its fonts and place double on the screen,
while Time.ini still holds twips of device-independent pixels, and drags
move and snap in those pixels.

    screens_e2e.py --tavrel build/bin/tavrel
"""

import datetime
import os
import shutil
import sys
import tempfile

# The helper modules beside this script are imported from the source tree,
# which stays free of compiled files.
sys.dont_write_bytecode = True

from desktop import (click, different_pixels, drag, geometry, release,  # noqa: E402
                     run, screenshot)
from e2e_main import main  # noqa: E402
from widget_case import (FACE_HEIGHT, FACE_WIDTH, FAR_TARGET,  # noqa: E402
                         WidgetTestCase, crlf_lines, place_lines, work_folder)

MONITOR_WIDTH, MONITOR_HEIGHT = 1280, 1024
SCREENS_VARIABLE = "TAVREL_XVFB_SCREENS"
HIGH_DENSITY = {"QT_SCALE_FACTOR": "2"}
# Text drawn at twice the size and shrunk differs from text drawn at the size
# along the glyphs' edges (some 1400 pixels of the face); a face whose text
# is two pixels off differs in over 3000, one not doubled almost everywhere.
MAX_SHRUNK_DIFFERENCE = 2000


def setUpModule():
    run("xrandr", "--setmonitor", "Left",
        f"{MONITOR_WIDTH}/338x{MONITOR_HEIGHT}/270+0+0", "screen")
    run("xrandr", "--setmonitor", "Right",
        f"{MONITOR_WIDTH}/338x{MONITOR_HEIGHT}/270+{MONITOR_WIDTH}+0", "none")


class HighDensity(WidgetTestCase):
    START = (100, 60)  # device-independent pixels, on the left monitor

    def start_doubled(self, event, place=START):
        """Starts the program at QT_SCALE_FACTOR=2 and waits for its face at
        twice `place` and size."""
        folder = self.folder(event)
        program = self.start(folder, HIGH_DENSITY)
        doubled = tuple(2 * v for v in place) + (2 * FACE_WIDTH, 2 * FACE_HEIGHT)
        self.wait(lambda: geometry(program.face) == doubled,
                  f"face at {geometry(program.face)}, expected {doubled}", program)
        return folder, program

    def test_face_fonts_and_place_double(self):
        # 123 days 4 h 56 min 30 s ahead: only the seconds change while the
        # pictures are taken, and only they are masked.
        target = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(
            days=123, hours=4, minutes=56, seconds=30)
        event = crlf_lines(b"n", target.strftime("%Y-%m-%d   %H:%M:%S").encode(),
                           *place_lines(*self.START))
        seconds_area = (264, 62, 307, 104)  # in the face, at its own size
        work = work_folder("doubled-")
        plain, shrunk = os.path.join(work, "plain.png"), os.path.join(work, "shrunk.png")

        _, program = self.start_with(event=event)
        screenshot(program.face, plain)
        program.end()
        _, doubled = self.start_doubled(event)
        screenshot(doubled.face, shrunk)
        run("convert", shrunk, "-resize", "50%", shrunk)
        count = different_pixels(shrunk, plain, [seconds_area], work)
        if count > MAX_SHRUNK_DIFFERENCE:
            kept = shutil.copytree(work, tempfile.mkdtemp(prefix="tavrel-e2e-failed-"),
                                   dirs_exist_ok=True)
            self.fail(f"{count} pixels differ; the pictures are in {kept}")

    def test_a_click_rewrites_the_twips_it_read(self):
        # 100.5 and 60.2 pixels, shown at the nearest: 101 and 60.
        before = crlf_lines(b"n", FAR_TARGET, b" 1507.5 ", b" 903 ")
        folder, program = self.start_doubled(before, (101, 60))
        x, y = geometry(program.face)[:2]
        identity = folder.event_identity()
        click(x + FACE_WIDTH, y + FACE_HEIGHT)
        self.wait(lambda: folder.event_identity() != identity, "Time.ini not rewritten",
                  program)
        self.assertEqual(folder.event_bytes(), before)

    def test_drags_move_and_snap_in_device_independent_pixels(self):
        # The face is 340 wide on a monitor 640 wide: flush right at 300.
        # The snap distance is 10 device-independent pixels, 20 on the screen.
        cases = [
            # name, pointer move on the screen, Time.ini after, place on the screen
            ("a pixel for every two on the screen", (100, 50), place_lines(150, 85),
             (300, 170)),
            ("10 from the right and the top stays", (380, -100), place_lines(290, 10),
             (580, 20)),
            ("9 from the right and the top snaps", (382, -102), place_lines(300, 0),
             (600, 0)),
        ]
        grab = (100, 100)  # on the screen, from the face's corner
        for name, (dx, dy), lines, place in cases:
            with self.case(name):
                folder, program = self.start_doubled(
                    crlf_lines(b"n", FAR_TARGET, *place_lines(*self.START)))
                x, y = geometry(program.face)[:2]
                identity = folder.event_identity()
                drag(x + grab[0], y + grab[1], x + grab[0] + dx, y + grab[1] + dy)
                self.wait(lambda: geometry(program.face)[:2] == place,
                          f"face at {geometry(program.face)[:2]}, expected {place}",
                          program)
                release()
                self.wait(lambda: folder.event_identity() != identity,
                          "Time.ini not rewritten on release", program)
                self.assertEqual(folder.event_bytes(),
                                 crlf_lines(b"n", FAR_TARGET, *lines))


class TwoScreens(WidgetTestCase):
    def test_drags_snap_to_the_edges_of_the_screen_the_face_is_on(self):
        flush = 2 * MONITOR_WIDTH - FACE_WIDTH  # flush with the right monitor's edge
        start = (MONITOR_WIDTH + 100, 60)
        cases = [
            # name, the place the pointer asks for, where the face goes
            ("free move on the right screen", (MONITOR_WIDTH + 400, 300),
             (MONITOR_WIDTH + 400, 300)),
            ("10 px from its right edge and top stays", (flush - 10, 10), (flush - 10, 10)),
            ("9 px from its right edge and top snaps", (flush - 9, 9), (flush, 0)),
        ]
        grab = (170, 60)
        for name, asked, (x, y) in cases:
            with self.case(name):
                folder, program = self.start_with(
                    event=crlf_lines(b"n", FAR_TARGET, *place_lines(*start)))
                self.wait(lambda: geometry(program.face)[:2] == start,
                          "face not at the start place", program)
                identity = folder.event_identity()
                drag(start[0] + grab[0], start[1] + grab[1], asked[0] + grab[0],
                     asked[1] + grab[1])
                self.wait(lambda: geometry(program.face)[:2] == (x, y),
                          f"face at {geometry(program.face)[:2]}, expected {(x, y)}",
                          program)
                release()
                self.wait(lambda: folder.event_identity() != identity,
                          "Time.ini not rewritten on release", program)
                self.assertEqual(folder.event_bytes(),
                                 crlf_lines(b"n", FAR_TARGET, *place_lines(x, y)))

    def test_a_place_off_both_screens_lands_on_the_nearest(self):
        cases = [
            # name, saved place, where the face shows
            ("right of the right screen", (3000, 300),
             (2 * MONITOR_WIDTH - FACE_WIDTH, 300)),
            ("below the left screen", (100, 2000), (100, MONITOR_HEIGHT - FACE_HEIGHT)),
            ("below the right screen", (1500, 1500),
             (1500, MONITOR_HEIGHT - FACE_HEIGHT)),
        ]
        for name, saved, shown in cases:
            with self.case(name):
                _, program = self.start_with(
                    event=crlf_lines(b"n", FAR_TARGET, *place_lines(*saved)))
                expected = shown + (FACE_WIDTH, FACE_HEIGHT)
                self.wait(lambda: geometry(program.face) == expected,
                          f"face at {geometry(program.face)}, expected {expected}",
                          program)


if __name__ == "__main__":
    # One wide root, split into monitors when the tests begin.
    os.environ.setdefault(SCREENS_VARIABLE,
                          f"-screen 0 {2 * MONITOR_WIDTH}x{MONITOR_HEIGHT}x24")
    sys.exit(main(__doc__))
