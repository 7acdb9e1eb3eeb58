#!/usr/bin/env python3
"""How the real tavrel executable fits a Linux desktop.

- The shaped face: the magenta pixels of back.bmp are see-through; the X
  shape of the window is read back and compared with the picture, and a
  click on a corner reaches the window below. Pictures dithered to the
  pixel, 24-bit and 1-bit, as large as the loader takes them, too fine a
  shape for the X server, start shown whole.
- A face placed where only its see-through pixels are on the screen comes
  back by its shown ones, and takes a right-click there; a face 1 px wide
  stays on the screen at its right edge.
- Qt's own buttons speak Chinese (read through the accessibility bus).
- One copy per folder: a second start brings the running copy forward and
  ends, also from the place the folder was moved to; starts at the same
  instant give one widget; the designer's restart still leaves one widget;
  copies in other folders run side by side, a copy of a running copy's
  folder too, and one made with hard links. Starts with another, no,
  a broken or an over-long TMPDIR find the running copy.
- Other accounts: a start by another account from a shared folder is told
  why it does not run; a program of another account listening where copies
  meet is not believed, and the copy that cannot listen says so once.
- The folder's lock is the system's: no file left at its name (a killed
  copy's, a damaged one, another computer's, one in a folder that has since
  become read-only) stops a start, and what cannot be a lock (a pipe, a
  folder, a link), a copy that does not answer, or a holder that nothing
  answers for is told in a message box before the start ends with 1.

    conventions_e2e.py --tavrel build/bin/tavrel

Needs an interpreter with python3-pyatspi and python3-xlib (Debian's
/usr/bin/python3).
"""

import fcntl
import hashlib
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile

# The helper modules beside this script are imported from the source tree,
# which stays free of compiled files.
sys.dont_write_bytecode = True

from Xlib import X, display  # noqa: E402
from Xlib.ext import shape  # noqa: E402

from desktop import (bmp_pixels, click, end_process, executable_pids, geometry, key,  # noqa: E402
                     mapped, run, screen_size, start_child, stop, windows_named)
import accessibility  # noqa: E402
from e2e_main import main  # noqa: E402
from widget_case import (DATA, FACE_HEIGHT, FACE_WIDTH, FAR_TARGET, NAME,  # noqa: E402
                         PASSED_TARGET, Program, WidgetTestCase, crlf_lines,
                         number_line, program_environment, work_folder)

PLACE = (600, 300)  # pixels, away from the edges
EVENT = crlf_lines(NAME, FAR_TARGET, b" 9000 ", b" 4500 ")
MAGENTA = (255, 0, 255)
SHOWN = (40, 60, 90)  # a shown pixel of the pictures made here
LOCK_FILE = ".tavrel.lock"


def write_bmp(path, width, height, rows, bits=24, palette=()):
    """An uncompressed BMP: `rows` top first, each padded to 4 bytes,
    `bits` a pixel, indexes into `palette` (r, g, b) where it has one."""
    pixels = b"".join(reversed(rows))
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 54 + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels),
                       2835, 2835, len(palette), 0)
    with open(path, "wb") as out:
        out.write(header + info + colours + pixels)


def bgr_row(colours):
    """A 24-bit BMP row of (r, g, b) pixels."""
    data = b"".join(bytes((b, g, r)) for r, g, b in colours)
    return data + b"\0" * (-len(data) % 4)


def write_plain_bmp(path, width, height, colour):
    write_bmp(path, width, height, [bgr_row([colour] * width)] * height)


def checkered(x, y):
    """Whether pixel x, y of a picture dithered to the pixel shows."""
    return (x + y) % 2 == 1


def write_checkered_bmp(path, size):
    """24 bits a pixel, magenta and SHOWN alternating along every row and
    column."""
    rows = [bgr_row([SHOWN if checkered(x, y) else MAGENTA for x in range(size)])
            for y in range(2)]
    write_bmp(path, size, size, rows * (size // 2))


def write_checkered_mono_bmp(path, size):
    """The same in 1 bit a pixel (the leftmost the highest bit), magenta and
    SHOWN in its palette."""
    rows = [bytes([0x55]) * (size // 8), bytes([0xAA]) * (size // 8)]
    write_bmp(path, size, size, rows * (size // 2), bits=1, palette=(MAGENTA, SHOWN))


def held(lock_file):
    """Whether a process holds the system's lock on `lock_file` (on Linux
    the program takes an flock)."""
    with open(lock_file, "rb") as lock:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            return True
        fcntl.flock(lock, fcntl.LOCK_UN)
        return False


def faces_of(executable):
    """The mapped faces of every process running `executable`."""
    return [window for pid in executable_pids(executable)
            for window in windows_named("^Tavrel$", pid)
            if geometry(window)[2:] == (FACE_WIDTH, FACE_HEIGHT)]


class XConnection:
    def __init__(self):
        self.display = display.Display()
        assert self.display.has_extension("SHAPE"), "the X server has no shape extension"

    def close(self):
        self.display.close()

    def shape(self, window):
        """The bounding shape of a window: a set of (x, y, width, height)."""
        reply = self.display.create_resource_object("window", window).shape_get_rectangles(
            shape.SK.Bounding)
        return {(r.x, r.y, r.width, r.height) for r in reply.rectangles}

    def stacking(self):
        """The managed windows, bottom first."""
        atom = self.display.intern_atom("_NET_CLIENT_LIST_STACKING")
        value = self.display.screen().root.get_full_property(atom, X.AnyPropertyType)
        return list(value.value) if value else []

    def make_above(self, window):
        """Asks the window manager to keep `window` above others, as the
        widget is: both in one layer."""
        from Xlib.protocol import event
        root = self.display.screen().root
        state = self.display.intern_atom("_NET_WM_STATE")
        above = self.display.intern_atom("_NET_WM_STATE_ABOVE")
        message = event.ClientMessage(window=self.display.create_resource_object(
            "window", window), client_type=state, data=(32, [1, above, 0, 1, 0]))
        root.send_event(message, event_mask=X.SubstructureRedirectMask |
                        X.SubstructureNotifyMask)
        self.display.flush()

    def window_below(self, left, top, width, height):
        """An unmanaged window at the bottom of the stack, which notes the
        buttons pressed on it."""
        root = self.display.screen().root
        window = root.create_window(left, top, width, height, 0, X.CopyFromParent,
                                    override_redirect=True, event_mask=X.ButtonPressMask,
                                    background_pixel=self.display.screen().white_pixel)
        window.map()
        window.configure(stack_mode=X.Below)
        self.display.sync()
        return window

    def pixels(self, left, top, width, height):
        """What the screen shows in a rectangle: rows of (r, g, b)."""
        data = self.display.screen().root.get_image(left, top, width, height, X.ZPixmap,
                                                    0xFFFFFFFF).data
        # 24-bit colour, 4 bytes a pixel, blue first.
        return [[tuple(data[4 * (y * width + x) + 2 - c] for c in range(3))
                 for x in range(width)] for y in range(height)]

    def presses(self):
        """Button presses on our windows since the last call."""
        found = []
        while self.display.pending_events():
            event = self.display.next_event()
            if event.type == X.ButtonPress:
                found.append((event.event_x, event.event_y))
        return found


def covered(rectangles, x, y):
    return any(left <= x < left + width and top <= y < top + height
               for left, top, width, height in rectangles)


pyatspi = None  # the bindings on the run's session bus


def setUpModule():
    global pyatspi
    pyatspi = accessibility.start()


def tearDownModule():
    accessibility.end()


class ConventionsCase(WidgetTestCase):
    def setUp(self):
        self.x = XConnection()
        self.addCleanup(self.x.close)

    def menu_entry(self, program, downs, at=(100, 50)):
        """Opens the face's menu, right-clicking pixel `at` of the face, and
        chooses its entry `downs` down."""
        before = set(windows_named("", program.process.pid))
        left, top = geometry(program.face)[:2]
        click(left + at[0], top + at[1], button=3)
        self.wait(lambda: [w for w in set(windows_named("", program.process.pid)) - before
                           if geometry(w)[2] > 20], "the menu did not open", program)
        for _ in range(downs):
            key("Down")
        key("Return")

    def box(self, program):
        return accessibility.message_box(pyatspi, program.process.pid)

    def make_read_only(self, folder):
        """Makes the program's folder read-only: mounted over itself
        read-only where the tests run as root, whom permissions do not stop;
        by its and its lock file's permissions otherwise."""
        if os.geteuid() != 0:
            if os.path.exists(folder.file(LOCK_FILE)):
                os.chmod(folder.file(LOCK_FILE), 0o444)
            os.chmod(folder.path, 0o555)
            self.addCleanup(os.chmod, folder.path, 0o755)
            return
        mounted = run("mount", "--bind", folder.path, folder.path, check=False)
        if mounted.returncode != 0:
            self.skipTest(f"no folder could be mounted: {mounted.stderr.strip()}")
        self.addCleanup(run, "umount", folder.path, check=False)
        run("mount", "-o", "remount,bind,ro", folder.path)


class ShapedFace(ConventionsCase):
    def test_the_window_takes_the_shape_of_the_pictures_shown_pixels(self):
        picture = bmp_pixels(os.path.join(DATA, "back.bmp"))
        see_through = {(x, y) for y, row in enumerate(picture)
                       for x, pixel in enumerate(row) if pixel == MAGENTA}
        # The shipped picture rounds its four corners with it.
        for corner in ((0, 0), (FACE_WIDTH - 1, 0), (0, FACE_HEIGHT - 1),
                       (FACE_WIDTH - 1, FACE_HEIGHT - 1)):
            self.assertIn(corner, see_through)
        self.assertLess(len(see_through), 1000, "only the corners")

        _, program = self.start_with(event=EVENT)
        rectangles = self.x.shape(program.face)
        shown = FACE_WIDTH * FACE_HEIGHT - len(see_through)
        self.assertEqual(sum(w * h for _, _, w, h in rectangles), shown, rectangles)
        for y in range(FACE_HEIGHT):
            for x in range(FACE_WIDTH):
                if covered(rectangles, x, y) == ((x, y) in see_through):
                    self.fail(f"pixel {x},{y} of the face: shape and picture disagree")

    def test_a_picture_without_magenta_gives_a_rectangle(self):
        folder = self.folder(event=EVENT)
        write_plain_bmp(folder.file("back.bmp"), FACE_WIDTH, FACE_HEIGHT, (40, 60, 90))
        program = self.start(folder)
        self.assertEqual(self.x.shape(program.face), {(0, 0, FACE_WIDTH, FACE_HEIGHT)})

    def test_a_click_on_a_see_through_corner_reaches_the_window_below(self):
        _, program = self.start_with(event=EVENT)
        left, top = geometry(program.face)[:2]
        self.assertEqual((left, top), PLACE)
        below = self.x.window_below(left, top, FACE_WIDTH, FACE_HEIGHT)
        self.addCleanup(below.destroy)
        self.x.presses()
        # The face's middle is the face's: nothing reaches the window below.
        click(left + FACE_WIDTH // 2, top + FACE_HEIGHT // 2)
        run("xdotool", "sleep", "0.3")
        self.assertEqual(self.x.presses(), [])
        for x, y in ((1, 1), (FACE_WIDTH - 2, FACE_HEIGHT - 2)):
            with self.subTest(corner=(x, y)):
                click(left + x, top + y)
                self.wait(lambda: (x, y) in self.x.presses(),
                          f"the click at {x},{y} did not reach the window below", program)


class DitheredFace(ConventionsCase):
    """Pictures whose see-through pixels alternate with shown ones: a shape
    of one rectangle a pixel, more than the X server can draw in."""

    PLACE = (100, 80)
    # A part of the face away from the text modules, from its top-left.
    PROBE = (400, 300, 40, 30)

    def test_a_picture_dithered_to_the_pixel_starts_shown_whole(self):
        for name, size, write in (("24-bit, 3000 px", 3000, write_checkered_bmp),
                                  ("1-bit, 4000 px", 4000, write_checkered_mono_bmp)):
            with self.case(name):
                folder = self.folder(event=crlf_lines(
                    NAME, FAR_TARGET, number_line(self.PLACE[0] * 15),
                    number_line(self.PLACE[1] * 15)))
                write(folder.file("back.bmp"), size)
                program = self.start(folder, size=(size, size))
                # Each case's end closes the connection with the rest.
                self.setUp()
                self.assertEqual(self.x.shape(program.face), {(0, 0, size, size)})
                left, top = geometry(program.face)[:2]
                x0, y0, width, height = self.PROBE
                expected = [[SHOWN if checkered(x0 + x, y0 + y) else MAGENTA
                             for x in range(width)] for y in range(height)]
                self.wait(lambda: self.x.pixels(left + x0, top + y0, width, height)
                          == expected, "the face does not show the picture", program)
                # It goes on ticking, and takes a right-click on any pixel.
                self.menu_entry(program, 4, at=(x0, y0))
                about = self.wait(lambda: windows_named("^关于 Tavrel$", program.process.pid),
                                  "the About window did not open", program)[0]
                self.focus(program, about)
                key("Escape")
                self.wait(lambda: mapped(program.face), "the face did not come back", program)
                self.assertTrue(program.running())


class ReachableFace(ConventionsCase):
    def test_a_face_comes_onto_the_screen_by_the_pixels_that_show(self):
        screen_width = screen_size()[0]
        top = 300
        # Left columns see-through, the others shown; where Time.ini puts the
        # face and where it must stand.
        cases = (("only its see-through half on the screen", FACE_WIDTH, FACE_WIDTH // 2,
                  screen_width - FACE_WIDTH // 2, screen_width - FACE_WIDTH),
                 ("only its see-through part on the screen, 10 px shown", FACE_WIDTH,
                  FACE_WIDTH - 10, screen_width - FACE_WIDTH + 10, screen_width - FACE_WIDTH))
        for name, width, see_through, place, expected in cases:
            with self.case(name):
                folder = self.folder(event=crlf_lines(NAME, FAR_TARGET,
                                                      number_line(place * 15),
                                                      number_line(top * 15)))
                row = bgr_row([MAGENTA] * see_through + [SHOWN] * (width - see_through))
                write_bmp(folder.file("back.bmp"), width, FACE_HEIGHT, [row] * FACE_HEIGHT)
                program = self.start(folder, size=(width, FACE_HEIGHT))
                self.assertEqual(geometry(program.face)[:2], (expected, top))
                # The screen's last column is the face's, and opens its menu.
                self.assert_menu_opens_at(program, screen_width - 1, top + 60)

    def test_a_face_1_px_wide_at_the_right_edge_stays_on_the_screen(self):
        # Some window managers keep only a tenth of a window's width on the
        # screen (rounded down: nothing of a window under 10 px) and push a
        # narrower one off it at the right edge.
        screen_width = screen_size()[0]
        top = 300
        folder = self.folder(event=crlf_lines(NAME, FAR_TARGET,
                                              number_line((screen_width - 1) * 15),
                                              number_line(top * 15)))
        write_plain_bmp(folder.file("back.bmp"), 1, FACE_HEIGHT, SHOWN)
        program = self.start(folder, size=(1, FACE_HEIGHT))
        self.wait(lambda: geometry(program.face)[0] < screen_width,
                  f"the face stands at {geometry(program.face)[:2]}, off the "
                  f"{screen_width}-px screen", program)
        left = geometry(program.face)[0]
        # At the edge, or as near it as the window manager lets it stand.
        self.assertIn(left, (screen_width - 2, screen_width - 1))
        self.assertEqual(geometry(program.face)[1], top)
        self.assert_menu_opens_at(program, left, top + 60)

    def assert_menu_opens_at(self, program, x, y):
        """A right-click at x, y of the screen opens the face's menu."""
        before = set(windows_named("", program.process.pid))
        click(x, y, button=3)
        self.wait(lambda: [w for w in set(windows_named("", program.process.pid))
                           - before if geometry(w)[2] > 20],
                  "the menu did not open", program)
        key("Escape")


class ChineseButtons(ConventionsCase):
    def launch(self, event):
        folder = self.folder(event=event)
        program = Program(folder, accessibility.program_environment())
        self.addCleanup(program.end)
        return folder, program

    def test_standard_buttons_are_chinese_and_the_texts_unchanged(self):
        # The end of the countdown: one button.
        _, program = self.launch(crlf_lines(NAME, PASSED_TARGET, b" 9000 ", b" 4500 "))
        text, buttons = self.wait(lambda: self.box(program), "no message box", program)
        self.assertEqual((text, buttons), ("Time's UP!", ["确定"]))
        program.end()

        # The autorun question: three.
        folder, program = self.launch(EVENT)
        program.face = self.wait(lambda: [w for w in program.windows() if geometry(w)[2:] ==
                                          (FACE_WIDTH, FACE_HEIGHT)], "no face", program)[0]
        self.menu_entry(program, 3)
        text, buttons = self.wait(lambda: self.box(program), "no question", program)
        self.assertEqual(text, "确定设置程序为自动运行么?")
        # Qt's Chinese buttons keep their access keys: "是(&Y)" is read "是(Y)".
        self.assertEqual(sorted(name.split("(")[0] for name in buttons),
                         sorted(["是", "否", "取消"]))
        key("Escape")
        self.wait(lambda: self.box(program) is None, "the question stayed open", program)


class OneCopyPerFolder(ConventionsCase):
    def second_start(self, folder, log_name="second.log"):
        """Starts the folder's program again; returns its exit code."""
        second = Program(folder, log_name=log_name)
        self.addCleanup(second.end)
        try:
            return second.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.fail(f"the second start did not end:\n{second.log()}")

    def test_a_second_start_raises_the_running_copy_and_ends(self):
        folder, program = self.start_with(event=EVENT)
        left, top = geometry(program.face)[:2]
        # A window of the same layer put over the face.
        cover = start_child(["xmessage", "-title", "face-cover", "-geometry",
                             f"+{left}+{top}", "covering the face"], subprocess.DEVNULL)
        self.addCleanup(stop, cover)
        # xmessage names no process id on its window: found by its title.
        window = self.wait(lambda: windows_named("^face-cover$"), "xmessage did not show")[0]
        self.x.make_above(window)

        def order():
            stacking = self.x.stacking()
            frames = [w for w in stacking if w in (window, program.face)]
            return frames if len(frames) == 2 else None

        self.wait(lambda: order() == [program.face, window], "the cover stayed below the face")

        self.assertEqual(self.second_start(folder), 0)
        self.wait(lambda: order() == [window, program.face], "the face was not raised",
                  program)
        self.assertEqual(faces_of(folder.executable), [program.face])
        self.assertEqual(geometry(program.face)[:2], (left, top), "it moved")

    def test_a_second_start_shows_a_minimised_copy(self):
        folder, program = self.start_with(event=EVENT)
        run("xdotool", "windowminimize", "--sync", str(program.face))
        self.assertFalse(mapped(program.face))
        self.assertEqual(self.second_start(folder), 0)
        self.wait(lambda: mapped(program.face), "the face stayed hidden", program)
        self.assertEqual(faces_of(folder.executable), [program.face])

    def test_the_designers_restart_leaves_exactly_one_widget(self):
        folder, program = self.start_with(event=EVENT)
        self.menu_entry(program, 2)
        designer = self.wait(lambda: windows_named("^自定义界面$", program.process.pid),
                             "the designer did not open", program)[0]
        left, top = geometry(designer)[:2]
        click(left + 268, top + 112)  # "完成"
        self.assertEqual(self.wait_for_exit(program), 0)

        def new_copy():
            pids = executable_pids(folder.executable)
            return pids if pids and faces_of(folder.executable) else None

        pids = self.wait(new_copy, "no new copy showed the face")
        for pid in pids:
            self.addCleanup(end_process, pid)
        run("xdotool", "sleep", "1")
        self.assertEqual(len(executable_pids(folder.executable)), 1)
        self.assertEqual(len(faces_of(folder.executable)), 1)

    def test_a_killed_copys_lock_does_not_stop_a_start(self):
        folder, program = self.start_with(event=EVENT)
        program.process.send_signal(signal.SIGKILL)
        program.process.wait()
        self.assertTrue(os.path.exists(folder.file(LOCK_FILE)), "no lock file to go stale")
        again = self.start(folder)
        self.assertTrue(again.running())

    def test_copies_in_other_folders_run_side_by_side(self):
        first = self.start(self.folder(event=EVENT))
        second = self.start(self.folder(event=crlf_lines(NAME, FAR_TARGET, b" 1500 ",
                                                          b" 1500 ")))
        self.assertTrue(first.running() and second.running())
        self.assertNotEqual(first.face, second.face)


    def test_starts_at_the_same_instant_give_one_widget(self):
        folder = self.folder(event=EVENT)
        programs = [Program(folder, log_name=f"start-{n}.log") for n in range(4)]
        for program in programs:
            self.addCleanup(program.end)

        def others_ended():
            ended = [program for program in programs if not program.running()]
            return ended if len(ended) == len(programs) - 1 else None

        ended = self.wait(others_ended, "all but one start did not end")
        self.assertEqual([program.process.returncode for program in ended], [0, 0, 0],
                         "\n".join(program.log() for program in ended))
        self.wait(lambda: faces_of(folder.executable), "no face showed")
        run("xdotool", "sleep", "1")
        self.assertEqual(len(faces_of(folder.executable)), 1)

    def test_a_moved_folder_is_found_from_its_new_place(self):
        folder, program = self.start_with(event=EVENT)
        run("xdotool", "windowminimize", "--sync", str(program.face))
        # Renamed and moved into another folder while the copy runs.
        moved = os.path.join(work_folder("moved-"), "renamed")
        os.rename(folder.path, moved)
        folder.path, folder.executable = moved, os.path.join(moved, "tavrel")
        program.log_path = folder.file("program.log")
        self.assertEqual(self.second_start(folder), 0)
        self.wait(lambda: mapped(program.face), "the face stayed hidden", program)
        self.assertEqual(faces_of(folder.executable), [program.face])

    def test_starts_in_other_environments_find_the_running_copy(self):
        # The first copy from a terminal with a temporary folder of its own.
        first_temp = work_folder("tmp-first-")
        folder = self.folder(event=EVENT)
        program = self.start(folder, {"TMPDIR": first_temp})
        a_file = os.path.join(work_folder("tmp-file-"), "not-a-folder")
        open(a_file, "wb").close()
        too_long = os.path.join(work_folder("tmp-long-"), *["d" * 60] * 3)
        os.makedirs(too_long)
        for kind, temp in [("another", work_folder("tmp-other-")), ("unset", None),
                           ("missing", os.path.join(first_temp, "gone")),
                           ("a file", a_file), ("too long for a socket", too_long)]:
            with self.subTest(TMPDIR=kind):
                run("xdotool", "windowminimize", "--sync", str(program.face))
                second = Program(folder, {"TMPDIR": temp}, log_name="second.log")
                self.addCleanup(second.end)
                try:
                    self.assertEqual(second.process.wait(timeout=15), 0, second.log())
                except subprocess.TimeoutExpired:
                    self.fail(f"the second start did not end:\n{second.log()}")
                self.wait(lambda: mapped(program.face), "the face stayed hidden", program)
                self.assertEqual(faces_of(folder.executable), [program.face])

    def test_a_hard_linked_copy_runs_beside_the_original(self):
        folder, program = self.start_with(event=EVENT)
        copy = self.folder()
        for name in os.listdir(copy.path):
            os.remove(copy.file(name))
        # As a snapshot or a backup tool that links unchanged files makes it.
        run("cp", "-al", folder.path + "/.", copy.path)
        self.assertEqual(os.stat(copy.file(LOCK_FILE)).st_ino,
                         os.stat(folder.file(LOCK_FILE)).st_ino)
        second = self.start(copy, log_name="copy.log")
        self.assertTrue(program.running() and second.running())
        self.assertNotEqual(second.face, program.face)
        # Each folder is still found from its own start.
        for one, face in ((folder, program.face), (copy, second.face)):
            self.assertEqual(self.second_start(one, "again.log"), 0)
            self.assertEqual(faces_of(one.executable), [face])

    def test_a_copy_of_a_running_copys_folder_runs_beside_it(self):
        folder, program = self.start_with(event=EVENT)
        copy = self.folder()
        # As file managers copy: the hidden lock file too.
        run("cp", "-a", folder.path + "/.", copy.path)
        self.assertTrue(os.path.exists(copy.file(LOCK_FILE)), "no lock file was copied")
        second = self.start(copy, log_name="copy.log")
        self.assertTrue(program.running() and second.running())
        self.assertNotEqual(second.face, program.face)


# Another account of the machine, as root's tests can run one.
NOBODY = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]

# Listens where the copies of a folder meet (argv[1], in the abstract
# namespace) and claims to be the running copy, as a hostile program of
# another account could.
SQUATTER = """
import socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(b"\\0" + sys.argv[1].encode())
server.listen(8)
print("listening", flush=True)
while True:
    client, _ = server.accept()
    print("reached", flush=True)
    client.sendall(b"coming\\n")
    client.close()
"""


class OtherAccounts(ConventionsCase):
    """Only a copy of the same user is believed, and another account's
    start is told plainly why it does not run."""

    def setUp(self):
        super().setUp()
        if os.geteuid() != 0:
            self.skipTest("only root can run programs as another account")

    def shared_folder(self):
        """A program folder that every account may read and run."""
        shared = tempfile.mkdtemp(prefix="tavrel-shared-", dir="/tmp")
        self.addCleanup(shutil.rmtree, shared, True)
        folder = self.folder(event=EVENT)
        moved = os.path.join(shared, "tavrel")
        shutil.move(folder.path, moved)
        folder.path, folder.executable = moved, os.path.join(moved, "tavrel")
        for path in (shared, moved):
            os.chmod(path, 0o755)
        return folder

    def test_another_accounts_start_is_told_plainly(self):
        folder = self.shared_folder()
        program = self.start(folder)
        home = tempfile.mkdtemp(prefix="tavrel-nobody-", dir="/tmp")
        self.addCleanup(shutil.rmtree, home, True)
        os.chown(home, 65534, 65534)
        log_path = os.path.join(home, "other.log")
        with open(log_path, "wb") as log:
            other = start_child(NOBODY + [folder.executable], log, cwd=home,
                                env=program_environment({"HOME": home,
                                                         "XDG_RUNTIME_DIR": None}))
        self.addCleanup(stop, other)

        def said():
            with open(log_path, "rb") as source:
                return source.read().decode(errors="replace")

        def box():
            windows = windows_named("^Tavrel$", other.pid)
            return windows if windows else None

        windows = self.wait(box, "no message box said why it did not start")
        self.assertNotEqual(geometry(windows[0])[2:], (FACE_WIDTH, FACE_HEIGHT),
                            "the face showed")
        self.assertIn("tavrel: another account runs the copy of this folder", said())
        self.focus(program, windows[0])
        key("Return")
        self.assertEqual(other.wait(timeout=15), 1, said())
        self.assertEqual(faces_of(folder.executable), [program.face])

    def test_a_listener_of_another_account_is_not_believed(self):
        for read_only in (False, True):
            # A read-only folder without a lock file: only the socket
            # would find a copy running from it.
            with self.case("read-only" if read_only else "ordinary"):
                self.check_not_believed(read_only)

    def check_not_believed(self, read_only):
        folder = self.folder(event=EVENT)
        logs = work_folder("logs-")
        if read_only:
            self.make_read_only(folder)
        info = os.stat(folder.path)
        name = "tavrel-" + hashlib.sha256(
            f"{info.st_dev}-{info.st_ino}".encode()).hexdigest()[:32]
        squatter_log = os.path.join(work_folder("squatter-"), "squatter.log")
        with open(squatter_log, "wb") as log:
            squatter = start_child(NOBODY + [sys.executable, "-c", SQUATTER, name], log)
        self.addCleanup(stop, squatter)

        def squatter_said():
            with open(squatter_log, "rb") as source:
                return source.read().decode()

        self.wait(lambda: "listening" in squatter_said(), "the squatter did not listen")
        # The start is not swallowed: it runs, and says once that later
        # starts cannot find it.
        program = Program(folder, accessibility.program_environment(),
                          os.path.join(logs, "program.log"))
        self.addCleanup(program.end)
        text, buttons = self.wait(lambda: self.box(program), "no message box", program)
        self.assertIn("无法监听", text)
        self.assertEqual(buttons, ["确定"])
        self.focus(program, self.wait(lambda: [w for w in program.windows() if geometry(
            w)[2:] != (FACE_WIDTH, FACE_HEIGHT)], "the box has no window", program)[0])
        key("Return")
        self.wait(lambda: self.box(program) is None, "the box stayed open", program)
        self.wait(lambda: faces_of(folder.executable), "no face showed", program)
        self.assertTrue(program.running())


class TheFoldersLock(ConventionsCase):
    """Whatever a file at the lock's name holds, only a running copy holds
    the folder; what cannot be a lock stops the start with a message."""

    LEFTOVERS = [
        # what was left at the lock's name, its bytes
        ("an empty file", b""),
        ("a NUL-filled file", b"\0" * 4096),
        ("one byte", b"1"),
        # A lock-file lock's own record (process, program, computer, boot),
        # here of a process that runs, on another computer.
        ("another computer's lock",
         f"{os.getpid()}\ntavrel\nanother-computer\n{'5' * 32}\n".encode()),
    ]

    def test_a_file_left_at_the_locks_name_does_not_stop_a_start(self):
        for leftover, content in self.LEFTOVERS:
            with self.case(leftover):
                folder = self.folder(event=EVENT)
                with open(folder.file(LOCK_FILE), "wb") as out:
                    out.write(content)
                self.start(folder)
                self.assertTrue(held(folder.file(LOCK_FILE)))

    def test_a_read_only_folder_starts_and_is_found(self):
        for dead_copys_lock in (True, False):
            with self.case("a dead copy's lock" if dead_copys_lock else "no lock file"):
                folder = self.folder(event=EVENT)
                if dead_copys_lock:
                    dead = self.start(folder)
                    dead.process.send_signal(signal.SIGKILL)
                    dead.process.wait()
                self.assertEqual(os.path.exists(folder.file(LOCK_FILE)), dead_copys_lock)
                self.make_read_only(folder)
                with self.assertRaises(OSError, msg="the folder can be written"):
                    open(folder.file("written"), "wb").close()
                # The logs go where they can be written.
                logs = work_folder("logs-")
                program = self.start(folder, log_name=os.path.join(logs, "program.log"))
                if dead_copys_lock:
                    # Locked as it is, though the folder cannot be written.
                    self.assertTrue(held(folder.file(LOCK_FILE)))
                second = Program(folder, log_name=os.path.join(logs, "second.log"))
                self.addCleanup(second.end)
                self.assertEqual(second.process.wait(timeout=15), 0, second.log())
                self.assertEqual(faces_of(folder.executable), [program.face])

    def refusal(self, folder, line):
        """Starts the folder's program, which must not start: checks that it
        says why in one message box and in `line` on standard error, and that
        it ends with 1 when the box is closed. Returns the box's text."""
        program = Program(folder, accessibility.program_environment(), "refused.log")
        self.addCleanup(program.end)
        text, buttons = self.wait(lambda: self.box(program),
                                  "no message box said why it did not start", program)
        self.assertEqual(buttons, ["确定"])
        self.assertTrue(text.endswith("。"), f"cut short: {text!r}")
        windows = program.windows()
        self.assertEqual(len(windows), 1, "one window: the box titled Tavrel")
        self.assertNotEqual(geometry(windows[0])[2:], (FACE_WIDTH, FACE_HEIGHT),
                            "the face showed")
        self.focus(program, windows[0])
        key("Return")
        self.assertEqual(self.wait_for_exit(program), 1)
        self.assertIn(f"tavrel: {line}", program.log())
        return text

    def test_what_cannot_be_a_lock_is_told(self):
        makers = [
            ("a named pipe", os.mkfifo),
            ("a folder", os.mkdir),
            ("a dangling link", lambda path: os.symlink("nowhere", path)),
        ]
        for what, make in makers:
            with self.case(what):
                folder = self.folder(event=EVENT)
                make(folder.file(LOCK_FILE))
                text = self.refusal(folder, "cannot lock the folder")
                self.assertIn(folder.path, text)
                self.assertIn(f"“{LOCK_FILE}”不是普通文件", text)
                self.assertFalse(os.path.exists(folder.file("nowhere")))

    def test_a_holder_that_nothing_answers_for_is_told(self):
        # The lock held by what listens nowhere: an older Tavrel, say.
        folder = self.folder(event=EVENT)
        holder = start_child(["flock", "--exclusive", folder.file(LOCK_FILE), "sleep", "600"],
                             subprocess.DEVNULL)
        self.addCleanup(stop, holder)
        self.wait(lambda: os.path.exists(folder.file(LOCK_FILE)) and held(folder.file(LOCK_FILE)),
                  "flock did not take the lock")
        text = self.refusal(folder, "another copy runs from this folder and cannot be reached")
        self.assertIn(folder.path, text)
        self.assertIn("无法与它联系", text)
        self.assertNotIn("没有响应", text)

    def test_a_copy_that_does_not_answer_is_told(self):
        folder, program = self.start_with(event=EVENT)
        program.process.send_signal(signal.SIGSTOP)
        self.addCleanup(program.process.send_signal, signal.SIGCONT)
        text = self.refusal(folder,
                            "another copy runs from this folder but does not answer")
        self.assertIn(folder.path, text)
        self.assertIn("没有响应", text)


if __name__ == "__main__":
    sys.exit(main(__doc__))
