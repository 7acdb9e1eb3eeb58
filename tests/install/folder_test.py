#!/usr/bin/env python3
"""Tests of the portable folder install, `cmake --install BUILD --prefix DIR`:
the layout of DIR/tavrel/, a second install that keeps the user's data
files, and the installed program started from its folder and from its
desktop entry, each ending on request.

Command line: see ../e2e/e2e_main.py.
"""

import os
import stat
import sys

# The helper modules are imported from the source tree, which stays free of
# compiled files.
sys.dont_write_bytecode = True

from installed import (DATA_FILES, ICON, PROGRAM_FILES,  # noqa: E402
                       InstalledProgram, InstalledTestCase, cmake_install,
                       executable_of, fresh_home, png_size, read, shipped,
                       user_environment, work_folder)
from e2e_main import main  # noqa: E402
from widget_case import crlf_lines, number_line  # noqa: E402

USER_EVENT = crlf_lines(b"My event", b"2099-12-31   23:59:59", number_line(1500),
                        number_line(3000))


def identity(path):
    """Changes whenever the file is replaced or written."""
    info = os.stat(path)
    return info.st_ino, info.st_mtime_ns, info.st_size


class FolderInstall(InstalledTestCase):
    def install(self, name="prefix", env=None):
        """Installs into a new prefix; returns the prefix."""
        prefix = os.path.join(work_folder("install-"), name)
        cmake_install(prefix, env=env)
        return prefix

    def test_folder_holds_the_program_its_module_icon_and_writable_data(self):
        folder = os.path.join(self.install(), "tavrel")
        self.assertEqual(sorted(os.listdir(folder)),
                         sorted(PROGRAM_FILES + DATA_FILES + ("tavrel.png",)))
        self.assertTrue(os.stat(os.path.join(folder, "tavrel")).st_mode & stat.S_IXUSR)
        for name in DATA_FILES:
            with self.subTest(name):
                path = os.path.join(folder, name)
                self.assertEqual(read(path), shipped(name))
                info = os.stat(path)
                self.assertEqual(info.st_uid, os.getuid())
                self.assertTrue(info.st_mode & stat.S_IWUSR, oct(info.st_mode))
        self.assertEqual(png_size(os.path.join(folder, "tavrel.png")), (256, 256))

    def test_a_second_install_never_replaces_the_users_data_files(self):
        folder = os.path.join(self.install(), "tavrel")
        time_ini = os.path.join(folder, "Time.ini")
        with open(time_ini, "wb") as out:
            out.write(USER_EVENT)
        # The user's face under another letter case, which the program reads.
        os.rename(os.path.join(folder, "Setting.ini"), os.path.join(folder, "setting.ini"))
        os.remove(os.path.join(folder, "back.bmp"))
        # A folder from before Repeat.ini: the user's event must not repeat.
        os.remove(os.path.join(folder, "Repeat.ini"))
        before = identity(time_ini)

        cmake_install(os.path.dirname(folder))
        self.assertEqual(identity(time_ini), before, "Time.ini was written")
        self.assertEqual(read(time_ini), USER_EVENT)
        self.assertNotIn("Setting.ini", os.listdir(folder))
        self.assertEqual(read(os.path.join(folder, "setting.ini")), shipped("Setting.ini"))
        self.assertEqual(read(os.path.join(folder, "back.bmp")), shipped("back.bmp"),
                         "a missing file comes back")
        self.assertNotIn("Repeat.ini", os.listdir(folder))

    def test_installed_program_runs_from_its_folder_and_ends_on_request(self):
        fresh_home()
        executable = os.path.join(self.install("prefix with blanks"), "tavrel", "tavrel")
        program = self.start(InstalledProgram(executable))
        self.assertEqual(executable_of(program.process.pid), executable)
        self.assertEqual(self.end_on_request(program.face, program.process.poll), 0)

    def test_desktop_entry_starts_the_installed_program(self):
        home = fresh_home()
        env = user_environment()
        # Characters the entry's Exec line must quote; not % (GLib cannot
        # launch it) nor \ (cmake --install takes it for a /).
        prefix = self.install("apps $HOME `id` \"q\" 'c' 中文", env)
        cmake_install(prefix, "desktop_entry", env)
        data_home = os.path.join(home, ".local", "share")
        entry = os.path.join(data_home, "applications", "tavrel.desktop")
        self.assertIn("\nIcon=tavrel\n", read(entry).decode())
        self.assertEqual(png_size(os.path.join(data_home, "icons", "hicolor", ICON)),
                         (256, 256))

        face, pid = self.launch_entry(entry)
        self.assertEqual(executable_of(pid), os.path.join(prefix, "tavrel", "tavrel"))
        self.assertEqual(self.end_adopted(face, pid), 0)


if __name__ == "__main__":
    sys.exit(main(__doc__))
