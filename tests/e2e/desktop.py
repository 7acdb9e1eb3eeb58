"""Child processes, and what the X display shows, through command-line tools.

Everything here runs on the display in $DISPLAY.
"""

import ctypes
import os
import signal
import struct
import subprocess
import time

_LIBC = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # Nothing started here outlives a runner killed by a timeout.
    _LIBC.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def start_child(command, log, **options):
    return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                            preexec_fn=_die_with_parent, **options)


def stop(process, grace_s=5):
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=grace_s)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def executable_pids(executable):
    """Processes running `executable`: the program and any copy it started."""
    pids = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                if os.readlink(f"/proc/{entry}/exe") == executable:
                    pids.append(int(entry))
            except OSError:
                pass
    return pids


def end_process(pid):
    """Ends a program that one of ours started, if it still runs."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass


def wait_until(check, timeout_s, what):
    """Polls `check` until it returns a true value, which it returns."""
    deadline = time.monotonic() + timeout_s
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"{what} within {timeout_s} s")
        time.sleep(0.05)


def run(*command, check=True):
    result = subprocess.run(command, capture_output=True, text=True)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed ({result.returncode}): "
                             f"{result.stderr.strip()}")
    return result


def screen_width():
    root = run("xwininfo", "-root").stdout
    return int(next(line.split(":")[1] for line in root.splitlines()
                    if line.strip().startswith("Width:")))


def windows_named(name, pid=None):
    """Mapped windows whose title matches the regular expression `name`."""
    # Without --all, xdotool takes a window matching the name or the pid.
    owner = ["--all", "--pid", str(pid)] if pid is not None else []
    found = run("xdotool", "search", "--onlyvisible", *owner, "--name", name, check=False)
    return [int(line) for line in found.stdout.split()]


def geometry(window):
    """(left, top, width, height) of a window on the screen, in pixels."""
    info = run("xwininfo", "-id", str(window)).stdout
    fields = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        fields[key] = value.strip()
    return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
            int(fields["Width"]), int(fields["Height"]))


def mapped(window):
    return "IsViewable" in run("xwininfo", "-id", str(window), check=False).stdout


def _property(window, name):
    text = run("xprop", "-id", str(window), name).stdout
    _, equals, value = text.partition("=")
    return value.strip() if equals else None


def net_wm_state(window):
    value = _property(window, "_NET_WM_STATE") or ""
    return {atom.strip() for atom in value.split(",") if atom.strip()}


def transient_for(window):
    """The window whose dialog `window` is (its WM_TRANSIENT_FOR), or None."""
    text = run("xprop", "-id", str(window), "WM_TRANSIENT_FOR").stdout
    _, mark, value = text.partition("#")
    return int(value.strip(), 16) if mark else None


def desktop_number(window):
    value = _property(window, "_NET_WM_DESKTOP")
    return int(value) if value else None


def active_window():
    result = run("xdotool", "getactivewindow", check=False)
    return int(result.stdout) if result.returncode == 0 else None


def click(x, y, button=1):
    run("xdotool", "mousemove", "--sync", str(x), str(y), "click", str(button))


def drag(from_x, from_y, to_x, to_y):
    """Presses the left button at one point and moves to another, held."""
    run("xdotool", "mousemove", "--sync", str(from_x), str(from_y), "mousedown", "1")
    run("xdotool", "mousemove", "--sync", str(to_x), str(to_y))


def release():
    run("xdotool", "mouseup", "1")


def key(name):
    run("xdotool", "key", name)


def screenshot(window, path):
    run("import", "-window", str(window), path)


def bmp_pixels(path):
    """The rows of an uncompressed 24-bit BMP, top first, as (r, g, b)."""
    with open(path, "rb") as source:
        data = source.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    assert bits == 24, f"{path}: {bits} bits a pixel"
    stride = (width * 3 + 3) & ~3
    rows = []
    for row in range(abs(height)):
        start = offset + row * stride
        rows.append([(data[start + 3 * x + 2], data[start + 3 * x + 1], data[start + 3 * x])
                     for x in range(width)])
    return rows[::-1] if height > 0 else rows


def different_pixels(actual, reference, masks, work, blur=0):
    """How many pixels differ by more than the fuzz, outside the `masks`
    rectangles (left, top, right, bottom) painted over in both pictures.
    A `blur` radius first smooths both, so that letters drawn with another
    font engine's hinting differ only where their shapes do."""
    masked = []
    for index, source in enumerate((actual, reference)):
        target = os.path.join(work, f"masked-{index}.png")
        draw = []
        for left, top, right, bottom in masks:
            draw += ["-draw", f"rectangle {left},{top} {right},{bottom}"]
        smooth = ["-blur", f"0x{blur}"] if blur else []
        run("convert", source, "-fill", "black", *draw, *smooth, target)
        masked.append(target)
    result = run("compare", "-metric", "AE", "-fuzz", "10%", *masked,
                 os.path.join(work, "difference.png"), check=False)
    if result.returncode > 1:  # 1 only means "different"
        raise AssertionError(f"compare failed: {result.stderr}")
    return int(float(result.stderr.split()[0]))


def start_session_bus(log):
    """A private D-Bus session bus, ended with its parent; returns the
    process and the address to connect to."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=log,
                           text=True, preexec_fn=_die_with_parent)
    address = bus.stdout.readline().strip()
    bus.stdout.close()  # the address is all it prints
    return bus, address


def _root_windows(name):
    text = run("xprop", "-root", name).stdout
    _, _, ids = text.partition("#")
    return [int(word.strip(), 16) for word in ids.split(",") if word.strip()]


def stacking():
    """The managed windows from the bottom of the stack to its top."""
    return _root_windows("_NET_CLIENT_LIST_STACKING")


def screen_size():
    root = run("xwininfo", "-root").stdout
    fields = dict(line.strip().split(":", 1) for line in root.splitlines() if ":" in line)
    return int(fields["Width"]), int(fields["Height"])


def frame(window):
    """(left, top, width, height) of a window with the frame the window
    manager drew around it (its _NET_FRAME_EXTENTS), title bar included."""
    x, y, width, height = geometry(window)
    value = _property(window, "_NET_FRAME_EXTENTS")
    left, right, top, bottom = (int(v) for v in value.split(",")) if value else (0,) * 4
    return x - left, y - top, width + left + right, height + top + bottom


def request_close(window):
    """Asks the window manager to close a window, as its close button does
    (_NET_CLOSE_WINDOW, from a pager)."""
    from Xlib import X, display, protocol  # only the Debian interpreter has it

    connection = display.Display()
    try:
        event = protocol.event.ClientMessage(
            window=connection.create_resource_object("window", window),
            client_type=connection.intern_atom("_NET_CLOSE_WINDOW"),
            data=(32, [X.CurrentTime, 2, 0, 0, 0]))
        connection.screen().root.send_event(
            event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        connection.flush()
    finally:
        connection.close()
