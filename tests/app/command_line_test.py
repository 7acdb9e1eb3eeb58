#!/usr/bin/env python3
"""The program's command line and its start without a display, on the real
executable: answers come on the terminal and the program ends without
opening a window (no display is given to it, so one it tried to open would
end it differently).

    command_line_test.py --tavrel build/bin/tavrel
"""

import argparse
import os
import re
import subprocess
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TAVREL = None


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt")) as source:
        return re.search(r"project\(Tavrel VERSION ([0-9.]+)", source.read()).group(1)


def run(*arguments, **env):
    """Runs the program with no display at all unless `env` gives one."""
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    environment.update(env)
    return subprocess.run([TAVREL, *arguments], capture_output=True, text=True,
                          env=environment, timeout=60)


class CommandLine(unittest.TestCase):
    def test_help_and_version_answer_on_the_terminal(self):
        version = f"Tavrel {project_version()}\n"
        for option in ("--help", "-h", "--version", "-v"):
            with self.subTest(option):
                result = run(option)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                if "h" in option:
                    self.assertIn("Usage:", result.stdout)
                    for named in ("--help", "--version"):
                        self.assertIn(named, result.stdout)
                else:
                    self.assertEqual(result.stdout, version)

    def test_an_answer_that_cannot_be_written_is_told_and_fails(self):
        """A full disk or a closed output: the caller sees a failure, not 0."""
        def closed_output():
            os.close(1)

        for option in ("--help", "--version"):
            for name in ("full", "closed"):
                with self.subTest(option=option, output=name), \
                        open("/dev/full", "w") as full:
                    result = subprocess.run(
                        [TAVREL, option], stdout=full if name == "full" else None,
                        stderr=subprocess.PIPE, text=True, timeout=60,
                        preexec_fn=closed_output if name == "closed" else None)
                    self.assertNotEqual(result.returncode, 0)
                    lines = result.stderr.splitlines()
                    self.assertEqual(len(lines), 1, result.stderr)
                    self.assertIn("cannot write", lines[0])

    def test_what_the_program_does_not_take_is_told_and_exits_2(self):
        for arguments, told in ((["--frobnicate"], "frobnicate"), (["-x"], "'x'"),
                                (["Time.ini"], "Time.ini"),
                                (["--version", "--bogus"], "bogus")):
            with self.subTest(arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                self.assertIn(told, result.stderr)
                self.assertIn("--help", result.stderr)

    def test_no_display_is_one_line_and_exit_1(self):
        for env, told in (({}, "DISPLAY is not set"),
                          ({"DISPLAY": ":7919"}, '":7919"')):
            with self.subTest(env):
                result = run(**env)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stdout, "")
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertIn(told, lines[0])


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tavrel", required=True)
    options, rest = parser.parse_known_args()
    TAVREL = os.path.abspath(options.tavrel)
    unittest.main(argv=[sys.argv[0], "-v"] + rest)
