#!/usr/bin/env python3
"""The Windows calls under wine on a private X display with openbox (run
through with-x.sh): what the window manager shows of a tool window and a
topmost one, the desktop level with and without a shell's "Progman" window,
and the autorun script imported by the registry editor through the .reg
association, read back with reg query.

Usage: win32_calls_wine.py WINE_DIR PROBE_EXE
"""
import os
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
WINE_DIR, PROBE = sys.argv[1], sys.argv[2]
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
WS_EX_TOPMOST, WS_EX_TOOLWINDOW, WS_EX_APPWINDOW = 0x8, 0x80, 0x40000


def wine(*args, **kwargs):
    return subprocess.run([os.path.join(HERE, "wine.sh"), WINE_DIR, *args], **kwargs)


def wm_state(window):
    out = subprocess.run(["xprop", "-id", window, "_NET_WM_STATE"],
                         capture_output=True, text=True).stdout
    return out.split("=", 1)[1].replace(" ", "").strip().split(",") if "=" in out else []


def eventually(condition, seconds=10):
    end = time.monotonic() + seconds
    while not condition() and time.monotonic() < end:
        time.sleep(0.1)
    return condition()


class Win32CallsUnderWine(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # A wine server still lingering from a run without a display would
        # keep this run off the X server.
        wine("stop")
        # The .reg association the shell follows, as the test's own: the
        # registry editor imports without asking (/s). Wine's HKCR shows
        # the machine's classes only.
        classes = r"HKLM\Software\Classes"
        for key, data in [(r"\.reg", "TavrelTest.regfile"),
                          (r"\TavrelTest.regfile\shell\open\command",
                           'regedit.exe /s "%1"')]:
            wine("reg", "add", classes + key, "/ve", "/d", data, "/f",
                 check=True, capture_output=True)
        cls.probe = subprocess.Popen(
            [os.path.join(HERE, "wine.sh"), WINE_DIR, PROBE],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        words = cls.read().split()
        assert words[0] == "windows", words
        cls.first, cls.second = words[1], words[2]

    @classmethod
    def tearDownClass(cls):
        cls.probe.stdin.close()
        cls.probe.wait(timeout=30)
        wine("stop")

    @classmethod
    def read(cls):
        line = cls.probe.stdout.readline()
        if not line:
            raise AssertionError("the probe ended")
        return line.decode("utf-8").rstrip("\r\n")

    def ask(self, command, answers=1):
        self.probe.stdin.write((command + "\n").encode("utf-8"))
        self.probe.stdin.flush()
        return [self.read() for _ in range(answers)]

    def style(self, answer):
        self.assertTrue(answer.startswith("style "), answer)
        return int(answer.split()[1], 16)

    def test_1_tool_window_is_kept_off_the_taskbar(self):
        self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", wm_state(self.first))
        style = self.style(self.ask("tool")[0])
        self.assertTrue(style & WS_EX_TOOLWINDOW)
        self.assertFalse(style & WS_EX_APPWINDOW)
        self.assertTrue(eventually(
            lambda: "_NET_WM_STATE_SKIP_TASKBAR" in wm_state(self.first)),
            wm_state(self.first))
        self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", wm_state(self.second))

    def test_2_topmost_and_not_topmost(self):
        # Each time the second window is raised after the call.
        order, style = self.ask("topmost", 2)
        self.assertEqual(order, "order first,second")
        self.assertTrue(self.style(style) & WS_EX_TOPMOST)
        self.assertTrue(eventually(
            lambda: "_NET_WM_STATE_ABOVE" in wm_state(self.first)))
        order, style = self.ask("nottopmost", 2)
        self.assertEqual(order, "order second,first")
        self.assertFalse(self.style(style) & WS_EX_TOPMOST)
        self.assertTrue(eventually(
            lambda: "_NET_WM_STATE_ABOVE" not in wm_state(self.first)))

    def test_3_desktop_level_needs_the_shells_window(self):
        self.assertEqual(self.ask("desktop", 2), ["parent none", "top none"])
        # The shell of Windows 7, and of 10 and 11 until the wallpaper is
        # drawn apart: "Progman" holds the icons, or is all there is.
        self.assertEqual(self.ask("progman"), ["ok"])
        self.assertEqual(self.ask("desktop", 2), ["parent Progman", "top TavrelProbe"])
        # Windows 8 and later once the wallpaper is drawn apart: the icons'
        # view moves into a "WorkerW" that covers "Progman". The face goes
        # where the icons are, above them.
        self.assertEqual(self.ask("icons WorkerW"), ["ok"])
        self.assertEqual(self.ask("desktop", 2), ["parent WorkerW", "top TavrelProbe"])

    def test_4_autorun_script_imported_through_the_association(self):
        # An ASCII folder, a Chinese one, and one whose code page 936 bytes
        # hold a backslash byte (乗 is 81 5C).
        for folder, name in [("tavrel-autorun", "tavrel"),
                             ("倒计时", "计时"),
                             ("乗表", "乗计时")]:
            with self.subTest(folder=folder):
                folder_answer, value_answer = self.ask(
                    f"autorun {folder} {name}", 2)
                self.assertTrue(folder_answer.startswith("folder "), folder_answer)
                path = folder_answer[len("folder "):]
                self.assertTrue(path.endswith("\\" + folder), path)
                expected = f'"{path}\\{name}.exe"'
                self.assertEqual(value_answer, "value " + expected)
                # Wine reads its arguments in the locale's code page.
                query = wine("reg", "query", RUN_KEY, "/v", name.encode("gbk"),
                             capture_output=True, check=True)
                text = query.stdout.decode("gbk")
                line = next(l for l in text.splitlines() if "REG_SZ" in l)
                self.assertEqual(line.split("REG_SZ", 1)[1].strip(), expected)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
