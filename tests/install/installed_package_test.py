#!/usr/bin/env python3
"""The .deb users get, installed with dpkg as a user would: the program's
autostart entry starts what the menu starts, so a package update reaches
the next login and a removed package starts nothing there.

Installing needs root; a machine that has a tavrel package installed
already is left as it is. Command line: see ../e2e/e2e_main.py.
"""

import glob
import os
import re
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True

from installed import (InstalledProgram, InstalledTestCase, adopt_orphans,  # noqa: E402
                       executable_of, fresh_home, read, user_environment,
                       work_folder)
from desktop import key, windows_named  # noqa: E402
from e2e_main import main  # noqa: E402

PACKAGES = os.environ.get("TAVREL_PACKAGES_DIR", "")
LAUNCHER = "/usr/bin/tavrel"
PACKAGED_PROGRAM = "/usr/lib/tavrel/tavrel"
LOCK_WAIT_S = 600  # another process may be installing packages


def dpkg(*arguments):
    """Runs dpkg, waiting while another package tool holds its lock."""
    deadline = time.monotonic() + LOCK_WAIT_S
    while True:
        result = subprocess.run(["dpkg", *arguments], capture_output=True, text=True,
                                env={**os.environ, "DEBIAN_FRONTEND": "noninteractive"})
        if result.returncode == 0:
            return result.stdout
        if "lock" not in result.stderr or time.monotonic() > deadline:
            raise AssertionError(f"dpkg {' '.join(arguments)} failed:\n{result.stderr}")
        time.sleep(5)


def package_status():
    """dpkg's status of the tavrel package ("install ok installed", or
    "deinstall ok config-files" once removed); None when dpkg knows none."""
    result = subprocess.run(["dpkg-query", "-W", "-f", "${Status}", "tavrel"],
                            capture_output=True, text=True)
    status = result.stdout.strip()
    return status if result.returncode == 0 and not status.endswith("not-installed") else None


def update_of(deb):
    """The same package under a higher version, whose program is a file of
    its own (changed bytes, a later time), as a new release brings."""
    tree = work_folder("update-")
    subprocess.run(["dpkg-deb", "-R", deb, tree], check=True)
    control = os.path.join(tree, "DEBIAN", "control")
    with open(control) as source:
        fields = source.read()
    version = re.search(r"^Version: (\S+)$", fields, re.M).group(1)
    with open(control, "w") as out:
        out.write(fields.replace(f"Version: {version}\n", f"Version: {version}.1\n"))
    program = os.path.join(tree, PACKAGED_PROGRAM.lstrip("/"))
    with open(program, "ab") as out:
        out.write(b"update")  # past the end of the ELF image: still runs
    later = os.stat(program).st_mtime + 100
    os.utime(program, (later, later))
    update = os.path.join(work_folder("update-deb-"), "tavrel-update.deb")
    subprocess.run(["dpkg-deb", "--root-owner-group", "-b", tree, update], check=True,
                   capture_output=True)
    return update


def children():
    """This process's child processes, running or not yet reaped."""
    mine = str(os.getpid())
    found = []
    for stat in glob.glob("/proc/[0-9]*/stat"):
        try:
            with open(stat) as source:
                fields = source.read().rsplit(")", 1)[1].split()
        except OSError:
            continue  # ended meanwhile
        if fields[1] == mine:
            found.append(int(stat.split("/")[2]))
    return found


class InstalledPackage(InstalledTestCase):
    @classmethod
    def setUpClass(cls):
        if os.geteuid() != 0:
            raise unittest.SkipTest("installing a package needs root")
        if package_status() is not None:
            raise unittest.SkipTest("a tavrel package is on this machine: it is left alone")
        [cls.deb] = glob.glob(os.path.join(PACKAGES, "*.deb"))
        cls.addClassCleanup(lambda: package_status() and dpkg("--purge", "tavrel"))

    def set_autorun(self, program):
        """Chooses "自动运行" in the face's menu, answers Yes, then OK."""
        self.pop_up_menu(program)
        for _ in range(3):
            key("Down")
        key("Return")
        for boxes in (lambda: windows_named("^确认对话框$", program.process.pid),
                      program.other_windows):
            box = self.wait(boxes, "no message box appeared", program)[0]
            self.focus(program, box)
            key("Return")
            self.wait(lambda: box not in windows_named("", program.process.pid),
                      "the message box stayed open", program)

    def test_autostart_follows_the_package_through_update_and_removal(self):
        update = update_of(self.deb)
        dpkg("-i", self.deb)
        home = fresh_home()
        copy = os.path.join(home, ".local", "share", "tavrel", "tavrel")
        entry = os.path.join(home, ".config", "autostart", "tavrel.desktop")

        # Started as the menu starts it, the program runs the user's copy and
        # puts the launcher, not that copy, into the autostart entry.
        program = self.start(InstalledProgram(LAUNCHER))
        self.assertEqual(executable_of(program.process.pid), copy)
        self.set_autorun(program)
        text = read(entry).decode()
        self.assertIn(f'\nExec="{LAUNCHER}"\n', text)
        self.assertIn(f"\nTryExec={LAUNCHER}\n", text)
        subprocess.run(["desktop-file-validate", entry], check=True)
        self.assertEqual(self.end_on_request(program.face, program.process.poll), 0)

        # An update, then a login: the entry runs the updated program.
        dpkg("-i", update)
        self.assertEqual(read(PACKAGED_PROGRAM)[-6:], b"update")
        face, pid = self.launch_entry(entry)
        self.assertEqual(executable_of(pid), copy)
        self.assertTrue(read(copy) == read(PACKAGED_PROGRAM), "the old program ran")
        self.assertEqual(self.end_adopted(face, pid), 0)

        # Removed, the package starts nothing at the next login, though the
        # user's copy and the entry are still there.
        dpkg("-r", "tavrel")
        self.assertEqual(package_status(), "deinstall ok config-files")
        self.assertTrue(os.path.exists(copy))
        adopt_orphans()
        started = subprocess.run(["gio", "launch", entry], capture_output=True,
                                 env=user_environment())
        self.assertNotEqual(started.returncode, 0)
        self.assertEqual(children(), [], "the entry started a program")


if __name__ == "__main__":
    sys.exit(main(__doc__))
