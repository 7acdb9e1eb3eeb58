"""The real widget keeps to the clock when the machine pauses it: the face,
read through the accessibility bus as a screen reader reads it, shows the
true time left by the next tick and ticks with the clock's seconds after;
an event that comes back every year ends, and after its message counts to
the same day next year; one kept by the lunar calendar counts to its day in
the next lunar year.

    accuracy_e2e.py --tavrel build/bin/tavrel

Needs an interpreter with python3-pyatspi (Debian's /usr/bin/python3).
"""

import calendar
import math
import os
import signal
import sys
import time

# The helper modules beside this script are imported from the source tree,
# which stays free of compiled files.
sys.dont_write_bytecode = True

import accessibility  # noqa: E402
from desktop import key, mapped, run  # noqa: E402
from e2e_main import main  # noqa: E402
from widget_case import WidgetTestCase, crlf_lines, number_line, work_folder  # noqa: E402

PAUSE_S = 10
# Reads happen this far into a second: a tick in step with the clock has
# come and gone by then even on a busy machine, and one that fell out of
# step after the pause (waking at PAUSE_ENDS_AT) has not.
READ_AT = 0.4
PAUSE_ENDS_AT = 0.75
READS = 3
TARGET_AHEAD_S = 2 * 86400 + 3 * 3600 + 25 * 60 + 7  # every unit non-zero
# Further than a 32-bit count of seconds reaches.
FAR_AHEAD_S = 2**31 + 60
LIBFAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def wait_for_fraction(fraction):
    """Sleeps until the clock is `fraction` of the way into a second."""
    now = time.time()
    time.sleep((fraction - (now - math.floor(now))) % 1.0)


class Face:
    """The four numbers of a program's face, through its accessibility
    objects: the face's picture holds the modules as labels, days first."""

    def __init__(self, pyatspi, pid):
        self._pyatspi = pyatspi
        self._pid = pid
        self._labels = None

    def _find_labels(self):
        for app in self._pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self._pid:
                return self._module_labels(app)
        return None

    def _module_labels(self, node):
        labels = [child for child in node if child.getRole() == self._pyatspi.ROLE_LABEL]
        if len(labels) >= 4 and all(label.name.isdigit() for label in labels[:4]):
            return labels[:4]
        for child in node:
            found = self._module_labels(child)
            if found:
                return found
        return None

    def found(self):
        self._labels = self._labels or self._find_labels()
        return self._labels is not None

    def seconds_left(self):
        days, hours, minutes, seconds = (int(label.name) for label in self._labels)
        return ((days * 24 + hours) * 60 + minutes) * 60 + seconds


class AccuracyTest(WidgetTestCase):
    @classmethod
    def setUpClass(cls):
        cls.pyatspi = accessibility.start()

    @classmethod
    def tearDownClass(cls):
        accessibility.end()

    def start_reading(self, target, extra_env=None, repeat=None):
        """Starts the program counting down to the instant `target`, coming
        back by the `repeat` lines of Repeat.ini if given, and returns its
        folder, the program and its face once the accessibility bus shows
        it."""
        when = time.strftime("%Y-%m-%d   %H:%M:%S", time.gmtime(target)).encode()
        folder = self.folder(crlf_lines(b"n", when, number_line(1500), number_line(900)))
        if repeat:
            with open(folder.file("Repeat.ini"), "wb") as out:
                out.write(crlf_lines(*repeat))
        program = self.start(folder, {**accessibility.program_environment(),
                                      **(extra_env or {})})
        face = Face(self.pyatspi, program.process.pid)
        self.wait(face.found, "the face's numbers are not on the accessibility bus", program)
        return folder, program, face

    def assert_in_step(self, face, target, what, clock_offset=0):
        """Reads the face READS times, each READ_AT into a second, and
        compares it with the clock's second at the start and the end of each
        read (a read may cross into the next second); the program's clock is
        this one moved on by the whole seconds `clock_offset`."""
        for _ in range(READS):
            wait_for_fraction(READ_AT)
            before = time.time() + clock_offset
            shown = face.seconds_left()
            after = time.time() + clock_offset
            expected = {target - math.floor(before), target - math.floor(after)}
            self.assertIn(shown, expected,
                          f"{what}: the face shows {shown - min(expected):+d} s against "
                          f"the clock")

    def test_a_paused_program_shows_the_true_time_left_by_the_next_tick(self):
        target = calendar.timegm(time.gmtime()) + TARGET_AHEAD_S
        _, program, face = self.start_reading(target)
        self.assert_in_step(face, target, "before the pause")

        # The pause ends late in a second, so a timer that resumes from
        # wherever it woke ticks out of step with the clock.
        wait_for_fraction((PAUSE_ENDS_AT - PAUSE_S) % 1.0)
        os.kill(program.process.pid, signal.SIGSTOP)
        try:
            time.sleep(PAUSE_S)
        finally:
            os.kill(program.process.pid, signal.SIGCONT)
        # The first read comes after the first tick in step with the clock.
        self.assert_in_step(face, target, "after the pause")

    @staticmethod
    def moved_clock():
        """A file holding the offset of the program's clock from the real
        one, and the environment that gives the program that clock: read
        afresh at every call, while its timers keep the real pace."""
        clock = os.path.join(work_folder("clock-"), "offset")
        with open(clock, "w") as out:
            out.write("+0\n")
        return clock, {"LD_PRELOAD": LIBFAKETIME, "FAKETIME_TIMESTAMP_FILE": clock,
                       "FAKETIME_NO_CACHE": "1", "FAKETIME_DONT_FAKE_MONOTONIC": "1",
                       "NO_FAKE_STAT": "1"}

    @staticmethod
    def move_clock(clock, to):
        """Moves the program's clock to the instant `to`; returns the offset."""
        offset = to - math.floor(time.time())
        with open(clock + ".new", "w") as out:
            out.write(f"{offset:+d}\n")
        os.replace(clock + ".new", clock)
        return offset

    def answer_the_end(self, program):
        """Waits for the end's message and answers it."""
        text, buttons = self.wait(
            lambda: accessibility.message_box(self.pyatspi, program.process.pid),
            "the end came with no message", program, timeout_s=30)
        self.assertEqual((text, buttons), ("Time's UP!", ["确定"]))
        box = self.wait_for_message_box(program)
        self.focus(program, box)
        key("Return")
        self.wait(lambda: not mapped(box), "the message box stayed open", program)

    def test_a_target_past_a_32_bit_count_ticks_and_ends_when_the_clock_reaches_it(self):
        clock, environment = self.moved_clock()
        target = calendar.timegm(time.gmtime()) + FAR_AHEAD_S
        _, program, face = self.start_reading(target, environment)
        self.assert_in_step(face, target, "2^31 + 60 s ahead")

        # Decades on, a few seconds before the target.
        self.move_clock(clock, target - 5)
        text, buttons = self.wait(
            lambda: accessibility.message_box(self.pyatspi, program.process.pid),
            "the end came with no message", program, timeout_s=30)
        self.assertEqual((text, buttons), ("Time's UP!", ["确定"]))
        self.assertEqual(face.seconds_left(), 0)

    def test_the_editor_saves_years_past_2030_and_the_face_counts_to_them(self):
        for year in (2031, 2099):
            folder, program, face = self.start_reading(
                calendar.timegm(time.gmtime()) + TARGET_AHEAD_S)
            editor = self.open_editor(program)
            # The name box has the focus; Tab goes through year, month, day,
            # hour, minute, second to "完成".
            key("Tab")
            for text in [str(year), "6", "15", "12", "30", "45"]:
                key("ctrl+a")
                run("xdotool", "type", "--delay", "30", text)
                key("Tab")
            key("space")
            self.wait(lambda: not mapped(editor), "the editor stayed open", program)
            written = f"{year}-06-15   12:30:45"
            self.assertEqual(folder.event_bytes().split(b"\r\n")[1], written.encode())
            target = calendar.timegm(time.strptime(written, "%Y-%m-%d   %H:%M:%S"))
            self.assert_in_step(face, target, f"counting to {year}")

    def test_a_yearly_event_ends_then_counts_to_the_same_day_next_year(self):
        target = calendar.timegm(time.gmtime()) + 3
        when = time.gmtime(target)
        _, program, face = self.start_reading(target, repeat=(b"4", b"False"))  # every year
        self.answer_the_end(program)

        # 29 February comes back on 28 February in a common year.
        day = 28 if (when.tm_mon, when.tm_mday) == (2, 29) else when.tm_mday
        next_year = calendar.timegm((when.tm_year + 1, when.tm_mon, day, when.tm_hour,
                                     when.tm_min, when.tm_sec))
        self.wait(lambda: face.seconds_left() > 360 * 86400,
                  "the face did not count to next year", program)
        self.assertIn(face.seconds_left() // 86400, (364, 365))
        self.assert_in_step(face, next_year, "counting to next year")


    def test_a_lunar_new_year_ends_then_counts_to_the_next_one(self):
        # 春节 2027 falls on 6 February; the next lunar new year on 26
        # January 2028. The program's clock stands a few seconds before it.
        clock, environment = self.moved_clock()
        target = calendar.timegm((2027, 2, 6, 0, 0, 0))
        offset = self.move_clock(clock, target - 10)
        _, program, face = self.start_reading(target, environment,
                                              repeat=(b"5", b"False"))  # lunar, yearly
        self.answer_the_end(program)
        next_year = calendar.timegm((2028, 1, 26, 0, 0, 0))
        self.wait(lambda: face.seconds_left() > 300 * 86400,
                  "the face did not count to the next lunar new year", program)
        self.assert_in_step(face, next_year, "counting to 2028-01-26", offset)


if __name__ == "__main__":
    sys.exit(main(__doc__))
