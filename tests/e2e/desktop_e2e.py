#!/usr/bin/env python3
"""End-to-end tests of what the window manager decides: the widget's place
at start-up, drags and snaps, its states and stacking level, the editor's
and the designer's places and their return to the widget, the end message's
stacking, focus, place and size, and closing the widget from the window
manager.

The same cases run under each window manager of the desktops users run,
chosen by TAVREL_WM (openbox, xfwm4, kwin_x11 or mutter on X11, and
mutter_wayland or kwin_wayland, the Wayland sessions, where the program
must take Xwayland; see tests/platform/with-x.sh). Where a window manager's
own policy decides, the case says which policy it accepts.

Command line: see e2e_main.py.
"""

import datetime
import os
import socket
import sys
import time

# The helper modules beside this script are imported from the source tree,
# which stays free of compiled files.
sys.dont_write_bytecode = True

from e2e_main import main  # noqa: E402
from desktop import (active_window, click, desktop_number, drag, frame,  # noqa: E402
                     geometry, key, mapped, net_wm_state, release, request_close,
                     run, screen_size, stacking, start_child, stop, wait_until,
                     windows_named)
from widget_case import (DATA, FACE_HEIGHT, FACE_WIDTH, FAR_TARGET, NAME,  # noqa: E402
                         TWIPS_PER_PIXEL, Config, WidgetTestCase, crlf_lines,
                         number_line, place_lines, work_folder)

WM = os.environ.get("TAVREL_WM", "openbox")
# "完成" in the editor's client area, in pixels (its twips / 15).
EDITOR_DONE = (156, 96)
# "日历", the same way.
CALENDAR_BUTTON = (156, 144)


# Window managers whose policy moves a window shown partly off the screen
# wholly onto it (the widget may still be dragged partly off it later).
# mutter and kwin as Wayland compositors hold Xwayland's windows to the
# same rules as on X11.
KEEP_NEW_WINDOWS_ON_SCREEN = {"xfwm4", "kwin_x11", "mutter", "mutter_wayland",
                              "kwin_wayland"}
# Window managers that keep the widget wholly on the screen when the
# program moves it too: a drag past the edge stops at the edge.
KEEP_MOVED_WINDOWS_ON_SCREEN = {"kwin_x11", "mutter", "mutter_wayland", "kwin_wayland"}


def shown_place(x, y, width=FACE_WIDTH, height=FACE_HEIGHT):
    """Where the window manager shows a window asked for at x, y."""
    if WM not in KEEP_NEW_WINDOWS_ON_SCREEN:
        return x, y
    screen_width, screen_height = screen_size()
    return (max(0, min(x, screen_width - width)), max(0, min(y, screen_height - height)))


def target_in(seconds):
    """A target `seconds` from now, in the program's time zone (UTC)."""
    moment = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(
        seconds=seconds)
    return moment.strftime("%Y-%m-%d   %H:%M:%S").encode()


class DesktopCase(WidgetTestCase):
    """Opens the editor and other windows the way a user does."""

    def settled_frame(self, window, program):
        """The window's frame once it stays put for a moment: some window
        managers move a window again just after mapping it."""
        seen = []

        def still():
            seen.append(frame(window))
            return len(seen) >= 4 and len(set(seen[-4:])) == 1

        self.wait(still, f"the window kept moving: {seen[-4:]}", program)
        return seen[-1]

    def assert_wholly_on_the_screen_near(self, window_frame, place):
        """A window's frame stands wholly on the screen, as near `place` as
        that allows."""
        width, height = screen_size()
        left, top, frame_width, frame_height = window_frame
        self.assertTrue(0 <= left and left + frame_width <= width and
                        0 <= top and top + frame_height <= height,
                        f"frame {window_frame} not wholly on the {width}x{height} screen")
        self.assertEqual((left, top), (min(max(place[0], 0), width - frame_width),
                                       min(max(place[1], 0), height - frame_height)))

    def close_from_the_window_manager(self, close, window, closed, program):
        """Closes `window` with `close` until `closed` holds. A window manager
        busy with a window just shown now and then drops a request (seen
        under mutter and kwin on a loaded machine): a user closes again."""
        for _ in range(3):
            close(window)
            try:
                wait_until(closed, 5, "")
                return
            except TimeoutError:
                pass
        self.wait(closed, f"window {window} did not close", program)

    def other_window(self, left, top, width, height):
        """An ordinary window of another program, focused."""
        log = open(os.path.join(work_folder("other-"), "xmessage.log"), "wb")
        self.addCleanup(log.close)
        process = start_child(["xmessage", "-name", "tavrel-other", "-geometry",
                               f"{width}x{height}+{left}+{top}", "-timeout", "120",
                               "another program"], log)
        self.addCleanup(stop, process)
        # xmessage gives no process id; its name is its own.
        window = self.wait(lambda: windows_named("^tavrel-other$"),
                           "the other window did not open")[0]
        run("xdotool", "windowactivate", "--sync", str(window), check=False)
        self.wait(lambda: active_window() == window, "the other window got no focus")
        return window


class WaylandSession(WidgetTestCase):
    """In a Wayland session the program is told of the compositor like every
    program there, and still shows its windows through Xwayland, where it
    can place them."""

    SESSIONS = {"mutter_wayland", "kwin_wayland"}

    def test_the_program_takes_xwayland_though_the_session_offers_wayland(self):
        if WM not in self.SESSIONS:
            self.skipTest(f"{WM} runs an X11 session")
        _, program = self.start_with()
        with open(f"/proc/{program.process.pid}/environ", "rb") as source:
            environment = dict(entry.decode().partition("=")[::2]
                               for entry in source.read().split(b"\0") if entry)
        self.assertEqual(environment.get("XDG_SESSION_TYPE"), "wayland")
        # The compositor answers there: Qt could have taken Wayland.
        with socket.socket(socket.AF_UNIX) as compositor:
            compositor.connect(environment["WAYLAND_DISPLAY"])
        # Found as an X window on the session's Xwayland.
        self.assertEqual(geometry(program.face)[2:], (FACE_WIDTH, FACE_HEIGHT))


class StartPlace(WidgetTestCase):
    def test_face_sits_at_the_saved_place_with_the_picture_size(self):
        cases = [
            # name, Time.ini lines 3 and 4, expected left and top in pixels
            ("a place on the screen", b" 9000 ", b" 900 ", 600, 60),
            ("number forms without blanks and with an exponent", b"1500", b"3E3",
             100, 200),
            ("negative top: part of the face is still on the screen, unless the "
             "window manager keeps new windows on it", b" 3000 ", b"-450 ", 200, -30),
            # Wholly off the screen, e.g. saved with a monitor since unplugged:
            # moved just inside, as near as it fits.
            ("right of the screen",
             number_line((Config.screen_width + 10) * TWIPS_PER_PIXEL), b" 900 ",
             Config.screen_width - FACE_WIDTH, 60),
        ]
        for name, left, top, x, y in cases:
            with self.case(name):
                _, program = self.start_with(
                    event=crlf_lines(NAME, FAR_TARGET, left, top))
                expected = shown_place(x, y) + (FACE_WIDTH, FACE_HEIGHT)
                self.wait(lambda: geometry(program.face) == expected,
                          f"face at {geometry(program.face)}, expected {expected}",
                          program)


class Dragging(WidgetTestCase):
    START = (600, 300)  # pixels
    GRAB = (170, 60)  # the point of the face the pointer holds

    def test_drag_moves_the_face_snapping_to_the_right_and_top_edges(self):
        flush = Config.screen_width - FACE_WIDTH  # the left of a face flush right
        cases = [
            # name, the place the pointer asks for, where the face goes
            ("free move", (400, 400), (400, 400)),
            ("right edge 10 px from the screen's edge stays", (flush - 10, 300),
             (flush - 10, 300)),
            ("right edge 9 px from the screen's edge snaps flush", (flush - 9, 300),
             (flush, 300)),
            ("right edge beyond the screen snaps flush", (flush + 100, 350),
             (flush, 350)),
            ("top 10 px stays", (600, 10), (600, 10)),
            ("top 9 px snaps to 0", (500, 9), (500, 0)),
            ("top above the screen snaps to 0", (600, -60), (600, 0)),
            ("both snaps at once", (flush - 5, 5), (flush, 0)),
        ]
        if WM in KEEP_MOVED_WINDOWS_ON_SCREEN:
            # Stopped at the edge; the file keeps the place the drag asked
            # for, which such a window manager shows at the edge again.
            cases.append(("past the left edge: stops at the edge", (-100, 300), (0, 300),
                          (-100, 300)))
        else:
            cases.append(("past the left edge: no snap", (-100, 300), (-100, 300)))
        start_lines = [number_line(v * TWIPS_PER_PIXEL) for v in self.START]
        for name, (asked_x, asked_y), (x, y), *saved in cases:
            saved_x, saved_y = saved[0] if saved else (x, y)
            with self.case(name):
                folder, program = self.start_with(
                    event=crlf_lines(NAME, FAR_TARGET, *start_lines))
                self.wait(lambda: geometry(program.face)[:2] == self.START,
                          "face not at the start place", program)
                before = folder.event_identity()
                drag(self.START[0] + self.GRAB[0], self.START[1] + self.GRAB[1],
                     asked_x + self.GRAB[0], asked_y + self.GRAB[1])
                self.wait(lambda: geometry(program.face)[:2] == (x, y),
                          f"face at {geometry(program.face)[:2]}, expected {(x, y)}",
                          program)
                release()
                self.wait(lambda: folder.event_identity() != before,
                          "Time.ini not rewritten on release", program)
                self.assertEqual(
                    folder.event_bytes(),
                    crlf_lines(NAME, FAR_TARGET, *place_lines(saved_x, saved_y)))


class Stacking(WidgetTestCase):
    ALL_DESKTOPS = 0xFFFFFFFF
    CASES = [
        # Setting.ini line 47, states required, states refused, on every
        # desktop
        (b"-1", {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR"},
         {"_NET_WM_STATE_BELOW"}, True),
        # openbox keeps no _NET_WM_STATE_STICKY (it does not list it as
        # supported); it shows a sticky window as one on every desktop.
        (b"-2", {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_SKIP_TASKBAR"},
         {"_NET_WM_STATE_ABOVE"}, True),
    ]

    def test_window_manager_states_follow_the_stacking_option(self):
        for z_order, required, refused, everywhere in self.CASES:
            with self.case(z_order=z_order):
                _, program = self.start_with(settings={47: z_order})
                self.wait(lambda: required <= net_wm_state(program.face),
                          f"states {net_wm_state(program.face)}, expected {required}",
                          program)
                self.assertFalse(refused & net_wm_state(program.face))
                if everywhere is not None:
                    self.assertEqual(desktop_number(program.face) == self.ALL_DESKTOPS,
                                     everywhere)


class Workspaces(DesktopCase):
    """A desktop countdown is on every workspace, on top or at desktop
    level, also after the editor hid and showed it; the editor opens on the
    workspace the user is on."""

    def switch_to(self, workspace, program):
        run("xdotool", "set_desktop", str(workspace))
        self.wait(lambda: run("xdotool", "get_desktop").stdout.strip() == str(workspace),
                  f"workspace {workspace} did not come", program)

    def on_this_workspace(self, program):
        self.wait(lambda: mapped(program.face)
                  and desktop_number(program.face) == Stacking.ALL_DESKTOPS,
                  f"the face is not on every workspace: {desktop_number(program.face)}",
                  program)

    def test_the_face_follows_the_user_and_the_editor_opens_where_the_user_is(self):
        run("xdotool", "set_num_desktops", "2")
        self.addCleanup(run, "xdotool", "set_desktop", "0", check=False)
        for z_order in (b"-1", b"-2"):
            with self.case(z_order=z_order):
                run("xdotool", "set_desktop", "0")
                _, program = self.start_with(
                    event=crlf_lines(NAME, FAR_TARGET, *place_lines(300, 100)),
                    settings={47: z_order})
                self.settled_frame(program.face, program)
                self.switch_to(1, program)
                self.on_this_workspace(program)
                editor = self.open_editor(program)
                self.assertEqual(desktop_number(editor), 1)
                key("Escape")
                self.wait(lambda: not mapped(editor), "the editor stayed open", program)
                self.on_this_workspace(program)
                self.switch_to(0, program)
                self.on_this_workspace(program)
                program.end()


class EditorSave(WidgetTestCase):
    """A double-click opens the editor; "完成" saves the event and the widget
    counts down to it from the editor's place."""

    def test_a_new_event_is_saved_and_shown_where_the_editor_stood(self):
        folder, program = self.start_with(
            event=crlf_lines(NAME, FAR_TARGET, b" 9000 ", b" 900 "))
        x, y = geometry(program.face)[:2]
        run("xdotool", "mousemove", "--sync", str(x + 100), str(y + 50),
            "click", "--repeat", "2", "--delay", "120", "1")
        editor = self.wait(lambda: windows_named("^事件设定$", program.process.pid),
                           "the editor did not open", program)[0]
        self.focus(program, editor)
        # The name box has the focus; Tab goes through year, month, day,
        # hour, minute, second to "完成". Letters never reach a number box.
        for text in ["Party", "2030", "1x", "1", "0", "0", "0"]:
            key("ctrl+a")
            run("xdotool", "type", "--delay", "30", text)
            key("Tab")
        key("space")
        self.wait(lambda: not mapped(editor) and mapped(program.face),
                  "the widget did not come back", program)

        lines = folder.event_bytes().split(b"\r\n")
        self.assertEqual(lines[:2], [b"Party", b"2030-01-01   00:00:00"])
        self.assertEqual(lines[4:], [b""], "four lines, each ended by CR LF")
        left, top = (float(line) / TWIPS_PER_PIXEL for line in lines[2:4])
        self.wait(lambda: geometry(program.face)[:2] == (round(left), round(top)),
                  f"face at {geometry(program.face)[:2]}, file says {left}, {top}",
                  program)
        self.assertTrue(program.running())


    def test_the_calendar_fills_the_date_and_gives_the_keys_back(self):
        """"日历" opens the month view on the boxes' date; the arrow keys and
        Enter pick the next day, which the boxes take, Esc closes the view
        alone, and each time the editor has the keys again."""
        folder, program = self.start_with(
            event=crlf_lines(NAME, b"2030-06-15   12:30:45", b" 9000 ", b" 900 "))
        editor = self.open_editor(program)
        left, top = geometry(editor)[:2]

        def open_calendar():
            before = set(windows_named(""))
            click(left + CALENDAR_BUTTON[0], top + CALENDAR_BUTTON[1])
            return self.wait(lambda: [w for w in set(windows_named("")) - before
                                      if geometry(w)[2] > 100],
                             "the month view did not open", program)[0]

        for keys in (["Escape"], ["Right", "Return"]):
            month = open_calendar()
            for name in keys:
                key(name)
            self.wait(lambda: not mapped(month), f"{keys} left the month view open", program)
            self.assertTrue(mapped(editor), f"{keys} closed the editor")
            self.wait(lambda: active_window() == editor,
                      f"the editor did not get the keys back after {keys}", program)
        click(left + EDITOR_DONE[0], top + EDITOR_DONE[1])
        self.wait(lambda: not mapped(editor), "the editor stayed open", program)
        self.assertEqual(folder.event_bytes().split(b"\r\n")[:2],
                         [NAME, b"2030-06-16   12:30:45"])


class Closing(DesktopCase):
    def test_esc_on_the_focused_face_ends_with_exit_code_0(self):
        _, program = self.start_with()
        x, y = geometry(program.face)[:2]
        click(x + 20, y + 20)
        self.wait(lambda: active_window() == program.face,
                  "the face did not get the focus", program)
        key("Escape")
        self.assertEqual(self.wait_for_exit(program), 0)

    # _NET_CLOSE_WINDOW is what a window manager's close button and taskbar
    # send; Alt+F4 is its own key binding, which kwin and mutter leave to
    # the desktop's shortcut service, not running here.
    CLOSERS = [("_NET_CLOSE_WINDOW", request_close)]
    if WM in ("openbox", "xfwm4"):
        CLOSERS.append(("alt+F4", lambda window: key("alt+F4")))

    def test_closing_the_face_from_the_window_manager_ends_the_program(self):
        for name, close in self.CLOSERS:
            with self.case(name):
                folder, program = self.start_with(
                    event=crlf_lines(NAME, FAR_TARGET, *place_lines(300, 100)))
                self.settled_frame(program.face, program)
                self.focus(program, program.face)
                before = folder.event_bytes(), folder.event_identity()
                self.close_from_the_window_manager(close, program.face,
                                                   lambda: not program.running(), program)
                self.assertEqual(self.wait_for_exit(program), 0)
                self.assertEqual((folder.event_bytes(), folder.event_identity()), before,
                                 "Time.ini written")


class EditorPlace(DesktopCase):
    """The editor's frame opens at the widget's place, moved only as far as
    it takes to stand wholly on the screen, the same way every time, and the
    widget comes back where it was."""

    def test_editor_frame_opens_wholly_on_the_screen_and_the_widget_stays(self):
        width, height = screen_size()
        cases = [
            # name, the widget's place in pixels
            ("at the top edge", (600, 0)),
            ("partly above the screen", (200, -30)),
            ("in the bottom right corner", (width - 60, height - 40)),
            ("in the middle", (500, 400)),
        ]
        for name, asked in cases:
            with self.case(name):
                folder, program = self.start_with(
                    event=crlf_lines(NAME, FAR_TARGET, *place_lines(*asked)))
                place = shown_place(*asked)
                self.wait(lambda: geometry(program.face)[:2] == place,
                          f"face at {geometry(program.face)[:2]}, expected {place}",
                          program)
                frames = []
                # The first opening and a later one.
                for _ in range(2):
                    editor = self.open_editor(program, focus=False)
                    frames.append(self.settled_frame(editor, program))
                    self.focus(program, editor)
                    key("Escape")
                    self.wait(lambda: not mapped(editor) and mapped(program.face),
                              "the widget did not come back", program)
                    self.wait(lambda: geometry(program.face)[:2] == place,
                              f"face at {geometry(program.face)[:2]} after the editor, "
                              f"expected {place}", program)
                self.assertEqual(len(set(frames)), 1, f"frames differ: {frames}")
                self.assert_wholly_on_the_screen_near(frames[0], place)
                # The double-clicks saved the place the face stands at.
                self.assertEqual(folder.event_bytes().split(b"\r\n")[2:4],
                                 list(place_lines(*place)))


class DesignerPlace(DesktopCase):
    """The designer's frame opens at the widget's place, moved only as far as
    it takes to stand wholly on the screen, also when a problem message comes
    first, and the widget comes back to its own place when it closes, moved
    as far as the user moved the designer."""

    def test_designer_frame_opens_wholly_on_the_screen_and_the_widget_comes_back(self):
        width, height = screen_size()
        right, bottom = width - FACE_WIDTH, height - FACE_HEIGHT
        with open(os.path.join(DATA, "Time.ini"), "rb") as source:
            shipped = tuple(int(float(line)) // TWIPS_PER_PIXEL
                            for line in source.read().split(b"\r\n")[2:4])
        cases = [
            # name, the widget's place in pixels, Setting.ini's lines changed
            # once the widget runs, read by the designer alone, how far the
            # user moves the designer
            ("at the shipped place", shipped, {}, (0, 0)),
            ("in the top left corner", (0, 0), {}, (40, 30)),
            ("in the top right corner", (right, 0), {}, (0, 0)),
            ("in the bottom left corner", (0, bottom), {}, (0, 0)),
            ("in the bottom right corner", (right, bottom), {}, (-40, -30)),
            ("in the bottom right corner, after a problem message", (right, bottom),
             {1: b"x"}, (0, 0)),
        ]
        for name, asked, settings, move in cases:
            with self.case(name):
                folder, program = self.start_with(
                    event=crlf_lines(NAME, FAR_TARGET, *place_lines(*asked)))
                # The shipped place is right of a screen narrower than 1880 px:
                # the face, wholly off it, comes just inside.
                place = shown_place(min(asked[0], right), min(asked[1], bottom))
                self.wait(lambda: geometry(program.face)[:2] == place,
                          f"face at {geometry(program.face)[:2]}, expected {place}",
                          program)
                before = folder.event_bytes()
                if settings:
                    folder.set_settings(settings)
                self.pop_up_menu(program)
                designer = self.choose_designer(program, boxes_first=1 if settings else 0)
                opened = self.settled_frame(designer, program)
                self.assert_wholly_on_the_screen_near(opened, place)
                if move != (0, 0):
                    x, y = geometry(designer)[:2]
                    run("xdotool", "windowmove", str(designer), str(x + move[0]),
                        str(y + move[1]))
                    self.wait(lambda: frame(designer)[:2] != opened[:2],
                              "the designer did not move", program)
                    moved = self.settled_frame(designer, program)
                    # The widget comes back moved as far as the user moved it.
                    place = (place[0] + moved[0] - opened[0],
                             place[1] + moved[1] - opened[1])
                self.close_from_the_window_manager(
                    request_close, designer, lambda: not mapped(designer), program)
                self.wait(lambda: mapped(program.face) and
                          geometry(program.face)[:2] == place,
                          f"the widget did not come back in its place {place} (face "
                          f"mapped: {mapped(program.face)} at {geometry(program.face)})",
                          program)
                self.assertEqual(folder.event_bytes(), before, "Time.ini written")


class PlaceAfterEditor(DesktopCase):
    """A click on the face after the editor saves where the face really is,
    whatever the moment of the click."""

    PLACE = (300, 100)
    PAUSES_S = [0, 0.1, 0.4, 1.0]

    def close_editor(self, how, editor):
        if how == "Esc":
            key("Escape")
        else:
            x, y = geometry(editor)[:2]
            click(x + EDITOR_DONE[0], y + EDITOR_DONE[1])

    def test_click_after_the_editor_saves_the_face_place(self):
        folder, program = self.start_with(
            event=crlf_lines(NAME, FAR_TARGET, *place_lines(*self.PLACE)))
        expected = list(place_lines(*self.PLACE))
        for how in ("Esc", "完成"):
            for pause in self.PAUSES_S:
                with self.subTest(closed_by=how, pause_s=pause):
                    editor = self.open_editor(program, focus=False)
                    self.settled_frame(editor, program)
                    self.focus(program, editor)
                    self.close_editor(how, editor)
                    self.wait(lambda: not mapped(editor) and mapped(program.face) and
                              geometry(program.face)[:2] == self.PLACE,
                              f"the widget did not come back in its place (editor "
                              f"mapped: {mapped(editor)}, face mapped: "
                              f"{mapped(program.face)} at {geometry(program.face)})",
                              program)
                    time.sleep(pause)
                    identity = folder.event_identity()
                    click(self.PLACE[0] + 20, self.PLACE[1] + 20)
                    self.wait(lambda: folder.event_identity() != identity,
                              "Time.ini not rewritten by the click", program)
                    self.assertEqual(folder.event_bytes().split(b"\r\n")[2:4], expected)
                    self.assertEqual(geometry(program.face)[:2], self.PLACE)


class EndMessage(DesktopCase):
    """"Time's UP!" opens over every window, ours and others', with the
    focus, whole and centred on the screen."""

    AHEAD_S = 4
    MIN_WIDTH = 150  # room for the title "Tavrel" and the title bar's buttons

    def wait_for_box(self, program, others):
        def box():
            found = [w for w in program.other_windows() if w not in others]
            return found[0] if found else None
        return self.wait(box, "no message box appeared", program,
                         timeout_s=self.AHEAD_S + 15)

    def check_box(self, program, box, covered):
        """The box is on top of `covered`, has the focus and is whole and
        centred on the screen."""
        def on_top():
            order = stacking()
            return box in order and all(
                w in order and order.index(w) < order.index(box) for w in covered)

        self.wait(on_top, f"the box is not above {covered}: {stacking()}", program)
        self.wait(lambda: active_window() == box,
                  f"the box has no focus (active: {active_window()})", program)
        left, top, box_width, box_height = self.settled_frame(box, program)
        width, height = screen_size()
        self.assertGreaterEqual(geometry(box)[2], self.MIN_WIDTH, "box too narrow")
        # Centred, give or take the frame's rounding.
        self.assertLessEqual(abs(left + box_width / 2 - width / 2), 2, (left, box_width))
        self.assertLessEqual(abs(top + box_height / 2 - height / 2), 2, (top, box_height))
        key("Return")
        self.wait(lambda: not mapped(box), "the box stayed open", program)

    def test_end_message_opens_over_the_editor(self):
        _, program = self.start_with(
            event=crlf_lines(NAME, target_in(self.AHEAD_S), *place_lines(300, 100)))
        editor = self.open_editor(program, focus=False)
        box = self.wait_for_box(program, [editor])
        self.check_box(program, box, [editor])

    def test_end_message_at_desktop_level_opens_over_other_windows(self):
        _, program = self.start_with(
            event=crlf_lines(NAME, target_in(self.AHEAD_S), *place_lines(300, 100)),
            settings={47: b"-2"})
        other = self.other_window(200, 50, 700, 500)
        box = self.wait_for_box(program, [])
        self.check_box(program, box, [other])

    def test_after_the_end_message_esc_on_the_face_ends_the_program(self):
        """Closing the box gives the focus back to the face it came from."""
        _, program = self.start_with(
            event=crlf_lines(NAME, target_in(self.AHEAD_S), *place_lines(300, 100)))
        box = self.wait_for_box(program, [])
        self.check_box(program, box, [])
        self.wait(lambda: active_window() == program.face,
                  f"the face has no focus (active: {active_window()})", program)
        key("Escape")
        self.assertEqual(self.wait_for_exit(program), 0)

    def test_after_the_end_message_typing_reaches_the_editors_box(self):
        """The box came while the user was in the editor's year box: closing
        it, the user types on there and saves."""
        folder, program = self.start_with(
            event=crlf_lines(NAME, target_in(self.AHEAD_S + 4), *place_lines(300, 100)))
        editor = self.open_editor(program)
        key("Tab")  # from the name box to the year
        box = self.wait_for_box(program, [editor])
        self.check_box(program, box, [editor])
        self.wait(lambda: active_window() == editor,
                  f"the editor has no focus (active: {active_window()})", program)
        key("ctrl+a")
        run("xdotool", "type", "--delay", "30", "2029")
        # Tab goes through month, day, hour, minute and second to "完成".
        for _ in range(6):
            key("Tab")
        key("space")
        self.wait(lambda: not mapped(editor), "the editor stayed open", program)
        self.assertTrue(folder.event_bytes().split(b"\r\n")[1].startswith(b"2029-"),
                        folder.event_bytes())


if __name__ == "__main__":
    sys.exit(main(__doc__))
