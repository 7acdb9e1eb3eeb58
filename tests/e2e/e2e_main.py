"""The command line of every end-to-end test file: the executable to test,
a private desktop and sound server to run on, and unittest's own options.

    <test file> --tavrel build/bin/tavrel [--update-reference] [unittest args]

--update-reference saves this run's pictures as the references in
reference/; look at them before committing.
"""

import argparse
import os
import shutil
import signal
import sys
import tempfile
import unittest

from desktop import screen_width
from widget_case import ROOT, Config, work_folder

WRAPPERS = [os.path.join(ROOT, "tests", "platform", "with-x.sh"),
            os.path.join(ROOT, "tests", "platform", "with-sound.sh")]
INSIDE_WRAPPERS = "TAVREL_E2E_DESKTOP"


def interrupt(*_):
    """A test driver's timeout (SIGTERM) interrupts like Ctrl+C: the runner
    stops instead of going on with the next test, and the cleanups run."""
    raise KeyboardInterrupt


def main(description):
    """Runs the test cases of the __main__ module; returns the exit code."""
    parser = argparse.ArgumentParser(description=description.splitlines()[0])
    parser.add_argument("--tavrel", required=True, help="the executable to test")
    parser.add_argument("--update-reference", action="store_true",
                        help="save this run's pictures as the references")
    options, unittest_args = parser.parse_known_args()
    if not os.access(options.tavrel, os.X_OK):
        parser.error(f"{options.tavrel} is no executable")
    if INSIDE_WRAPPERS not in os.environ:
        os.environ[INSIDE_WRAPPERS] = "1"
        os.execv(WRAPPERS[0], WRAPPERS + [sys.executable] + sys.argv)

    signal.signal(signal.SIGTERM, interrupt)
    Config.tavrel = os.path.abspath(options.tavrel)
    Config.update_reference = options.update_reference
    Config.screen_width = screen_width()
    Config.work = tempfile.mkdtemp(prefix="tavrel-e2e-")
    try:
        Config.home = work_folder("home-")
        os.mkdir(os.path.join(Config.home, "runtime"), mode=0o700)
        program = unittest.main(argv=[sys.argv[0], "-v"] + unittest_args, exit=False)
    finally:
        shutil.rmtree(Config.work, ignore_errors=True)
    return 0 if program.result.wasSuccessful() else 1
