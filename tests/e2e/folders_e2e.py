#!/usr/bin/env python3
"""Data files in real folders, against the real tavrel executable.

What a user's hand and file system bring: a name pasted with line breaks,
Time.ini edited by hand while the widget runs, a folder whose name is not
UTF-8, a user's own ".Time.ini.backup", named pipes, symbolic links and
read-only files where the data files should be, font-name bytes that are no
GBK, and numbers saved with a decimal comma. In every case the program goes
on answering, tells in one message what it cannot do, and leaves every file
it must not write byte for byte as it was.

    folders_e2e.py --tavrel build/bin/tavrel

Needs an interpreter with python3-pyatspi (Debian's /usr/bin/python3).
"""

import os
import shutil
import signal
import stat
import subprocess
import sys
import time

sys.dont_write_bytecode = True

from desktop import executable_pids, geometry, key, mapped  # noqa: E402
import faults_e2e  # noqa: E402
from faults_e2e import (START_EVENT, START_PLACE,  # noqa: E402
                        TEMPORARY_MARK, FaultCase, file_bytes, layout_whole,
                        shipped, stray_temporaries)
from e2e_main import main  # noqa: E402
from widget_case import (Config, crlf_lines, event_lines_whole,  # noqa: E402
                         replace_lines, work_folder)

# A program started on a named pipe must answer within this (it used to
# wait for a writer for ever).
PIPE_BOUND_S = 10
# GBK bytes of "倒计时", as an archive made under that code page unpacks them.
GBK_FOLDER = os.fsdecode(b"\xb5\xb9\xbc\xc6\xca\xb1")
HAND_EVENT = (b"hand edit", b"2088-08-08   08:08:08")
OLD = time.time() - 3600  # an hour ago: any temporary this old is stale


def setUpModule():
    faults_e2e.setUpModule()


def tearDownModule():
    faults_e2e.tearDownModule()


def is_fifo(path):
    return stat.S_ISFIFO(os.lstat(path).st_mode)


def make_fifo(path):
    if os.path.lexists(path):
        os.remove(path)
    os.mkfifo(path)


def identity(path):
    """Changes whenever the file is replaced or written."""
    info = os.stat(path)
    return info.st_ino, info.st_mtime_ns, info.st_size


class DataFilesInRealFolders(FaultCase):

    def answering(self, program):
        """The program runs and its face opens its menu, with no message."""
        self.alive(program)
        self.no_box_after_a_round_trip(program)

    def click_and_wait_for_save(self, program, path):
        before = identity(path)
        self.click_face(program)
        self.wait(lambda: identity(path) != before, "the click saved nothing", program)

    def designer_save(self, program, folder, path):
        """Saves in the designer, which ends the program and starts a copy;
        ends them both once the file was replaced. Returns the copies that
        were running."""
        before = identity(path)
        designer = self.open_designer(program)
        self.save_in_designer(designer)
        self.wait(lambda: identity(path) != before, "the designer saved nothing", program)
        self.wait(lambda: not program.running(), "the program did not end", program)
        copies = self.wait(lambda: executable_pids(folder.executable),
                           "no copy was started", program)
        for pid in copies:
            os.kill(pid, signal.SIGKILL)
        return copies

    # 1. The editor's name box is one line.

    # A target the editor's boxes take as it is.
    EDITOR_TARGET = b"2029-06-15   12:30:45"

    def paste_into_name(self, text, name):
        folder = self.folder(replace_lines(START_EVENT, {2: self.EDITOR_TARGET}))
        program = self.launch(folder)
        self.face(program)
        editor = self.open_editor(program)
        clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"],
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.addCleanup(clipboard.wait)
        self.addCleanup(clipboard.kill)
        clipboard.stdin.write(text.encode())
        clipboard.stdin.close()
        time.sleep(0.5)  # until xclip owns the clipboard
        key("ctrl+a")
        key("ctrl+v")
        self.save_in_editor(editor)
        self.wait(lambda: not mapped(editor), "the editor stayed open", program)
        data = folder.event_bytes()
        self.assertIsNotNone(event_lines_whole(data, (name, self.EDITOR_TARGET)),
                             f"Time.ini is {data!r}")
        self.face(program)
        self.answering(program)

    def test_a_paste_keeps_the_text_before_its_first_line_break(self):
        for pasted, name in [("a\r\nb", b"a"), ("a\rb", b"a"), ("a\nb", b"a"),
                             ("x\ty\r\nz", b"xy"), ("\r\nb", b"")]:
            with self.case(repr(pasted)):
                self.paste_into_name(pasted, name)

    # 2. A mouse-up moves the widget and keeps lines 1-2 as the file has them.

    def test_a_click_keeps_the_event_edited_by_hand(self):
        folder = self.folder(START_EVENT)
        program = self.launch(folder)
        self.face(program)
        folder.write_event(crlf_lines(*HAND_EVENT, *START_EVENT.split(b"\r\n")[2:4]))
        self.click_and_wait_for_save(program, folder.file("Time.ini"))
        data = folder.event_bytes()
        self.assertIsNotNone(event_lines_whole(data, HAND_EVENT), f"Time.ini is {data!r}")
        self.answering(program)

    # 3. A folder whose name is not UTF-8.

    def test_a_folder_name_that_is_not_utf8(self):
        folder = self.folder(START_EVENT)
        moved = os.path.join(work_folder("gbk-"), GBK_FOLDER)
        os.rename(folder.path, moved)
        folder.path, folder.executable = moved, os.path.join(moved, "tavrel")
        program = self.launch(folder)
        self.face(program)  # no message: Time.ini and Setting.ini were read
        self.answering(program)
        self.click_and_wait_for_save(program, folder.file("Time.ini"))
        self.assertIsNotNone(event_lines_whole(folder.event_bytes()))
        # The designer saves beside the program and starts it again.
        self.designer_save(program, folder, folder.file("Setting.ini"))
        # Nothing read or written where the program was started from.
        for name in ("Time.ini", "Setting.ini", "Autorun.reg"):
            self.assertFalse(os.path.lexists(os.path.join(Config.home, name)), name)

    def test_saves_follow_the_folder_renamed_and_moved_while_it_runs(self):
        folder = self.folder(START_EVENT)
        program = self.launch(folder)
        self.face(program)
        old_path = folder.path
        renamed = old_path + "-renamed"
        os.rename(old_path, renamed)
        moved = os.path.join(work_folder("moved-"), "tavrel-here")
        os.rename(renamed, moved)
        folder.path, folder.executable = moved, os.path.join(moved, "tavrel")
        # Another folder takes the old name, with an event of its own.
        os.mkdir(old_path)
        self.addCleanup(shutil.rmtree, old_path, True)
        others = crlf_lines(*HAND_EVENT, b" 1 ", b" 2 ")
        with open(os.path.join(old_path, "Time.ini"), "wb") as out:
            out.write(others)

        self.click_and_wait_for_save(program, folder.file("Time.ini"))
        self.assertIsNotNone(event_lines_whole(folder.event_bytes()))
        self.answering(program)
        # The designer saves in the folder, and starts the program from there.
        self.designer_save(program, folder, folder.file("Setting.ini"))
        self.assertEqual(os.listdir(old_path), ["Time.ini"])
        self.assertEqual(file_bytes(os.path.join(old_path, "Time.ini")), others)

    # 4. Start-up removes only its own stale temporaries.

    def test_start_up_keeps_a_users_files_that_look_like_temporaries(self):
        folder = self.folder(START_EVENT)
        users = {".Time.ini.backup": b"my copy", ".Setting.ini.v2-old": b"mine",
                 ".Time.ini.a1B2c3": b"also mine"}
        stale = ".Time.ini" + TEMPORARY_MARK + "a1B2c3"
        for name, data in {**users, stale: b"left by a killed save"}.items():
            with open(folder.file(name), "wb") as out:
                out.write(data)
            os.utime(folder.file(name), (OLD, OLD))
        program = self.launch(folder)
        self.face(program)
        self.answering(program)
        for name, data in users.items():
            self.assertEqual(file_bytes(folder.file(name)), data, name)
        self.assertEqual(stray_temporaries(folder), [])

    # 5. Named pipes are no data files.

    def test_named_pipes_are_told_and_never_waited_for(self):
        for name, mentions in [("Time.ini", "Time.ini"), ("Setting.ini", "Setting.ini"),
                               ("back.bmp", "back.bmp")]:
            with self.case(f"{name} at start-up"):
                folder = self.folder(START_EVENT)
                make_fifo(folder.file(name))
                program = self.launch(folder)
                boxes = self.wait(lambda: self.alive(program) and self.boxes(program),
                                  "no message box appeared", program,
                                  timeout_s=PIPE_BOUND_S)
                self.assertEqual(len(boxes), 1)
                self.read_one_box(program, mentions)
                self.face(program)
                self.answering(program)
                # A click neither writes over the pipe nor tells it twice.
                self.click_face(program)
                self.answering(program)
                self.assertTrue(is_fifo(folder.file(name)))
        with self.case("Time.ini becomes a pipe while the widget runs"):
            folder = self.folder(START_EVENT)
            program = self.launch(folder)
            self.face(program)
            make_fifo(folder.file("Time.ini"))
            self.click_face(program)
            boxes = self.wait(lambda: self.alive(program) and self.boxes(program),
                              "no message box appeared", program, timeout_s=PIPE_BOUND_S)
            self.assertEqual(len(boxes), 1)
            self.read_one_box(program, "Time.ini")
            self.answering(program)
            self.assertTrue(is_fifo(folder.file("Time.ini")))

    # 6. Saves write through symbolic links.

    def linked(self, folder, name):
        """Moves the data file into a folder of its own and links it back."""
        shared = work_folder("shared-")
        target = os.path.join(shared, name)
        os.rename(folder.file(name), target)
        os.symlink(os.path.relpath(target, folder.path), folder.file(name))
        return target

    def test_saves_write_through_symbolic_links(self):
        with self.case("Time.ini, a click"):
            folder = self.folder(START_EVENT)
            target = self.linked(folder, "Time.ini")
            program = self.launch(folder)
            self.face(program)
            self.click_and_wait_for_save(program, target)
            self.assertTrue(os.path.islink(folder.file("Time.ini")))
            self.assertIsNotNone(event_lines_whole(file_bytes(target)))
            self.assertEqual(stray_temporaries(folder), [])
            self.answering(program)
        with self.case("Setting.ini, the designer"):
            folder = self.folder(START_EVENT)
            target = self.linked(folder, "Setting.ini")
            program = self.launch(folder)
            self.face(program)
            self.designer_save(program, folder, target)
            self.assertTrue(os.path.islink(folder.file("Setting.ini")))
            self.assertTrue(layout_whole(file_bytes(target),
                                         shipped("Setting.ini").split(b"\r\n")))

    # 7. Read-only files are not replaced.

    def test_read_only_files_are_not_replaced(self):
        with self.case("Time.ini, a click"):
            folder = self.folder(START_EVENT)
            os.chmod(folder.file("Time.ini"), 0o444)
            before = identity(folder.file("Time.ini"))
            program = self.launch(folder)
            self.face(program)
            self.click_face(program)
            self.assertIn("Time.ini", self.read_one_box(program, "Permission denied"))
            self.answering(program)
            self.assertEqual(identity(folder.file("Time.ini")), before)
            self.assertEqual(folder.event_bytes(), START_EVENT)
            self.assertEqual(stat.S_IMODE(os.stat(folder.file("Time.ini")).st_mode), 0o444)
        with self.case("Setting.ini, the designer"):
            folder = self.folder(START_EVENT)
            os.chmod(folder.file("Setting.ini"), 0o444)
            before = identity(folder.file("Setting.ini"))
            program = self.launch(folder)
            self.face(program)
            designer = self.open_designer(program)
            self.save_in_designer(designer)
            self.assertIn("Setting.ini", self.read_one_box(program, "Permission denied"))
            self.assertTrue(mapped(designer), "the designer closed")
            self.assertEqual(identity(folder.file("Setting.ini")), before)
            self.assertEqual(executable_pids(folder.executable), [program.process.pid])

    # 10. The designer writes an unchanged font name back byte for byte.

    def test_the_designer_keeps_font_name_bytes_that_are_no_gbk(self):
        folder = self.folder(START_EVENT, settings={4: b"\x81\x20"})
        program = self.launch(folder)
        self.face(program)
        self.designer_save(program, folder, folder.file("Setting.ini"))
        lines = file_bytes(folder.file("Setting.ini")).split(b"\r\n")
        self.assertEqual(lines[3], b"\x81\x20")

    # 11. Number lines saved with a decimal comma read under any locale.

    def test_numbers_saved_with_a_decimal_comma(self):
        event = replace_lines(START_EVENT, {3: f" {START_PLACE[0] * 15},5 ".encode()})
        folder = self.folder(event, settings={1: b" 40,5 ", 3: b" 10,5 "})
        program = self.launch(folder, {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"})
        self.face(program)  # no message: both files were read whole
        self.answering(program)
        self.assertEqual(geometry(program.face)[0], START_PLACE[0])


if __name__ == "__main__":
    sys.exit(main(__doc__))
