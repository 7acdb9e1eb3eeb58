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
