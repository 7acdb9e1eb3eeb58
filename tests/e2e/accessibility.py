"""The program's windows as a screen reader sees them: one private session
bus for the run, the AT-SPI bindings on it, and what a program needs in its
environment to publish its windows there."""

import os

from desktop import start_session_bus, stop
from widget_case import Config


class _Bus:
    process = log = None


def start():
    """Starts the run's session bus and returns the pyatspi module on it.

    The bindings stay with the bus they find when they are first imported,
    so every program of the run shares this one."""
    _Bus.log = open(os.path.join(Config.work, "session-bus.log"), "wb")
    _Bus.process, address = start_session_bus(_Bus.log)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    try:
        import pyatspi
    except ImportError as missing:
        raise AssertionError(f"{missing}: run this with an interpreter that has "
                             "python3-pyatspi, such as /usr/bin/python3") from None
    return pyatspi


def end():
    stop(_Bus.process)
    _Bus.log.close()


def program_environment():
    """What a program started in this run needs to publish its windows."""
    return {"DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"],
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def message_box(pyatspi, pid):
    """The text and the button names of the message box that the program
    `pid` shows, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        for window in app:
            if window.getRole() != pyatspi.ROLE_ALERT or \
                    not window.getState().contains(pyatspi.STATE_SHOWING):
                continue
            labels = [c.name for c in window if c.getRole() == pyatspi.ROLE_LABEL]
            buttons = _buttons(pyatspi, window)
            if buttons:
                return "\n".join(name for name in labels if name), buttons
    return None


def _buttons(pyatspi, node):
    found = []
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            found.append(child.name)
        else:
            found += _buttons(pyatspi, child)
    return found
