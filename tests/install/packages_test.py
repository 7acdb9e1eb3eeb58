#!/usr/bin/env python3
"""Tests of the packages cpack makes: the .tar.gz holds the portable folder,
and the .deb installs read-only files under /usr whose launcher runs each
user's writable copy of the program, started from a shell and from the
package's desktop entry. The .deb is unpacked into a temporary root, not
installed: the launcher finds the packaged folder from its own place.

Command line: see ../e2e/e2e_main.py.
"""

import glob
import os
import re
import stat
import subprocess
import sys
import tarfile
import time
import xml.etree.ElementTree as ElementTree

# The helper modules are imported from the source tree, which stays free of
# compiled files.
sys.dont_write_bytecode = True

from installed import (BUILD, CPACK, DATA_FILES, ICON,  # noqa: E402
                       PROGRAM_FILES, InstalledProgram, InstalledTestCase,
                       cmake_install, executable_of, fresh_home, png_size, read,
                       shipped, work_folder)
from e2e_main import main  # noqa: E402
from widget_case import ROOT, Program, crlf_lines, number_line  # noqa: E402

USER_EVENT = crlf_lines(b"My event", b"2099-12-31   23:59:59", number_line(1500),
                        number_line(3000))
# The libraries the program and its sound module link, what Qt's GStreamer
# backend needs at run time to play .wav and .mp3 end sounds, and Qt's own
# translations.
REQUIRED_DEPENDS = {
    "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6multimedia6", "libxcb1",
    "gstreamer1.0-plugins-base", "gstreamer1.0-plugins-good",
    # Qt's standard buttons in Chinese
    "qt6-translations-l10n",
}
# The default face's fonts, and what only .wma and .mid end sounds need: a
# minimal install goes without them.
RECOMMENDS = {
    "fonts-dejavu-core", "fonts-wqy-microhei",
    "gstreamer1.0-plugins-bad", "gstreamer1.0-plugins-ugly", "gstreamer1.0-libav",
    "fluid-soundfont-gm",
}


def package_names(field):
    """The package names of a Depends-like field, without versions; every
    alternative counts."""
    return {re.match(r"\s*([^\s(]+)", alternative).group(1)
            for alternative in re.split(r"[,|]", field) if alternative.strip()}


def dpkg_deb(*arguments):
    return subprocess.run(["dpkg-deb", *arguments], check=True, capture_output=True,
                          text=True).stdout


class Packages(InstalledTestCase):
    @classmethod
    def setUpClass(cls):
        output = work_folder("packages-")
        result = subprocess.run([CPACK, "--config", os.path.join(BUILD, "CPackConfig.cmake"),
                                 "-B", output], capture_output=True, text=True)
        if result.returncode != 0:
            raise AssertionError(f"cpack failed:\n{result.stdout}{result.stderr}")
        [cls.tarball] = glob.glob(os.path.join(output, "*.tar.gz"))
        [cls.deb] = glob.glob(os.path.join(output, "*.deb"))

    def unpack_deb(self):
        """The .deb's files in a new root folder; returns the root."""
        root = work_folder("root-")
        dpkg_deb("-x", self.deb, root)
        return root

    def test_tarball_holds_what_the_folder_install_makes(self):
        prefix = work_folder("install-")
        cmake_install(prefix)
        installed = {os.path.relpath(os.path.join(folder, name), prefix)
                     for folder, folders, files in os.walk(prefix)
                     for name in folders + files}
        with tarfile.open(self.tarball) as archive:
            members = {os.path.normpath(member.name): member
                       for member in archive.getmembers()}
        self.assertEqual(set(members), installed)
        self.assertTrue(members["tavrel/tavrel"].mode & stat.S_IXUSR)
        for name in DATA_FILES:
            self.assertTrue(members[f"tavrel/{name}"].mode & stat.S_IWUSR, name)

    def test_deb_depends_on_qt_and_the_sound_stack_and_installs_read_only_under_usr(self):
        fields = dpkg_deb("--field", self.deb, "Package", "Version", "Depends", "Recommends")
        info = dict(line.split(": ", 1) for line in fields.splitlines())
        self.assertEqual(info["Package"], "tavrel")
        self.assertRegex(info["Version"], r"^\d+(\.\d+)+$")
        missing = REQUIRED_DEPENDS - package_names(info["Depends"])
        self.assertFalse(missing, f"missing in Depends: {info['Depends']}")
        self.assertEqual(package_names(info["Recommends"]), RECOMMENDS)
        self.assertFalse(RECOMMENDS & package_names(info["Depends"]), info["Depends"])

        # "-rwxr-xr-x root/root 1234 2026-01-01 00:00 ./usr/bin/tavrel"
        files = {}
        for line in dpkg_deb("--contents", self.deb).splitlines():
            mode, owner, _, _, _, path = line.split(None, 5)
            files[os.path.normpath(path)] = (mode, owner)
        expected = {"usr/bin/tavrel", "usr/share/applications/tavrel.desktop",
                    f"usr/share/icons/hicolor/{ICON}"}
        expected |= {f"usr/lib/tavrel/{name}" for name in PROGRAM_FILES + DATA_FILES}
        regular = {path for path, (mode, _) in files.items() if mode.startswith("-")}
        self.assertLessEqual(expected, regular)
        for path, (mode, owner) in files.items():
            with self.subTest(path):
                self.assertTrue(path == "." or path.startswith("usr"))
                self.assertEqual(owner, "root/root")
                self.assertEqual(mode[5] + mode[8], "--", "writable by others")
        for program in ("usr/bin/tavrel", "usr/lib/tavrel/tavrel"):
            self.assertEqual(files[program][0][3], "x", program)

    def test_launcher_runs_a_writable_copy_that_keeps_the_users_data(self):
        root = self.unpack_deb()
        home = fresh_home()
        launcher = os.path.join(root, "usr", "bin", "tavrel")
        packaged = os.path.join(root, "usr", "lib", "tavrel")
        copy = os.path.join(home, ".local", "share", "tavrel")

        first = self.start(InstalledProgram(launcher))
        self.assertEqual(executable_of(first.process.pid), os.path.join(copy, "tavrel"))
        # The running copy holds the folder through its lock file.
        self.assertEqual(sorted(os.listdir(copy)),
                         sorted(PROGRAM_FILES + DATA_FILES + (".tavrel.lock",)))
        for name in DATA_FILES:
            info = os.stat(os.path.join(copy, name))
            self.assertEqual(read(os.path.join(copy, name)), shipped(name))
            self.assertEqual(info.st_uid, os.getuid())
            self.assertTrue(info.st_mode & stat.S_IWUSR, f"{name}: {oct(info.st_mode)}")

        # The user's own data; then a newer package, started while the first
        # copy still runs.
        time_ini = os.path.join(copy, "Time.ini")
        with open(time_ini, "wb") as out:
            out.write(USER_EVENT)
        before = os.stat(time_ini)
        os.rename(os.path.join(copy, "Setting.ini"), os.path.join(copy, "setting.ini"))
        os.remove(os.path.join(copy, "back.bmp"))
        # A copy from before Repeat.ini: the user's event must not repeat.
        os.remove(os.path.join(copy, "Repeat.ini"))
        upgraded = time.time() + 100
        for name in PROGRAM_FILES:
            os.utime(os.path.join(packaged, name), (upgraded, upgraded))

        # The refreshed program finds the first copy running from the folder,
        # brings it forward and ends.
        second = Program(InstalledProgram(launcher))
        self.addCleanup(second.end)
        self.assertEqual(second.process.wait(timeout=60), 0, second.log())
        self.assertTrue(first.running())
        for name in PROGRAM_FILES:
            self.assertEqual(int(os.stat(os.path.join(copy, name)).st_mtime), int(upgraded),
                             f"{name} was not refreshed")
        after = os.stat(time_ini)
        self.assertEqual((after.st_ino, after.st_mtime_ns), (before.st_ino, before.st_mtime_ns))
        self.assertEqual(read(time_ini), USER_EVENT)
        self.assertNotIn("Setting.ini", os.listdir(copy))
        self.assertEqual(read(os.path.join(copy, "back.bmp")), shipped("back.bmp"))
        self.assertNotIn("Repeat.ini", os.listdir(copy))

        self.assertEqual(self.end_on_request(first.face, first.process.poll), 0)

    def test_package_desktop_entry_starts_the_launcher(self):
        root = self.unpack_deb()
        home = fresh_home()
        self.assertEqual(
            png_size(os.path.join(root, "usr", "share", "icons", "hicolor", ICON)),
            (256, 256))
        entry = os.path.join(root, "usr", "share", "applications", "tavrel.desktop")
        self.assertIn("\nIcon=tavrel\n", read(entry).decode())
        # Exec names the launcher, found in PATH as in /usr/bin.
        face, pid = self.launch_entry(entry, path_first=os.path.join(root, "usr", "bin"))
        self.assertEqual(executable_of(pid),
                         os.path.join(home, ".local", "share", "tavrel", "tavrel"))
        self.assertEqual(self.end_adopted(face, pid), 0)

    def test_deb_speaks_chinese_and_english_and_states_the_mit_licence(self):
        root = self.unpack_deb()
        share = os.path.join(root, "usr", "share")
        entry = read(os.path.join(share, "applications", "tavrel.desktop")).decode()
        for key in ("Name", "Comment", "Name[zh_CN]", "Comment[zh_CN]"):
            self.assertRegex(entry, rf"\n{re.escape(key)}=\S", key)

        [metainfo] = glob.glob(os.path.join(share, "metainfo", "*.metainfo.xml"))
        component = ElementTree.parse(metainfo).getroot()
        chinese = "{http://www.w3.org/XML/1998/namespace}lang"
        for tag in ("name", "summary", "description/p"):
            languages = {element.get(chinese) for element in component.findall(tag)}
            self.assertEqual(languages, {None, "zh-CN"}, tag)
        self.assertEqual(component.findtext("project_license"), "MIT")
        # No placeholder addresses: only what has a real one is given.
        self.assertNotRegex(read(metainfo).decode(), r"https?://|example\.(org|com)")

        # The licence in Debian's machine-readable form, its text the
        # project's own.
        copyright_file = read(os.path.join(share, "doc", "tavrel", "copyright")).decode()
        paragraphs = copyright_file.split("\n\n")
        self.assertTrue(paragraphs[0].startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertIn("Files: *\nCopyright: 2026 The Tavrel developers\nLicense: Expat",
                      copyright_file)
        [licence] = [p for p in paragraphs if p.startswith("License: Expat\n")]
        # A line of " ." is an empty line of the text.
        body = " ".join(line for line in licence.splitlines()[1:] if line != " .")
        project = read(os.path.join(ROOT, "LICENSE")).decode()
        self.assertIn("Copyright (c) 2026 The Tavrel developers", project)
        self.assertEqual(body.split(),
                         project[project.index("Permission is hereby"):].split())


if __name__ == "__main__":
    sys.exit(main(__doc__))
