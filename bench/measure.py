"""Measures the widget against the baseline window on the X display in $DISPLAY.

Runs the two programs in turn (widget, baseline, widget, ...) and reports the
medians of: the time from exec to the program's window being mapped and to its
first drawing, the peak resident memory a few ticks later and the resident
memory after the idle window, the CPU time over that idle window of ticking,
and how often the main thread wakes up in it.
"""

import argparse
import ctypes
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

from Xlib import X, Xatom, display, error
from Xlib.ext import damage

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
LIBC = ctypes.CDLL(None, use_errno=True)


@dataclass
class Program:
    name: str
    command: list[str]
    cwd: str


@dataclass
class Run:
    startup_ms: float
    startup_cpu_ms: float
    first_frame_ms: float
    window: str
    peak_mib: float
    steady_mib: float
    cpu_ms: float
    cpu_tick_ms: float
    wakeups_per_s: float


# What the table shows: (label, field, format, target ratio or None).
MEASURES = [
    ("start-up, exec to window mapped (ms)", "startup_ms", "{:.1f}", 1.1),
    ("CPU time from exec to the map, all threads (ms)", "startup_cpu_ms", "{:.1f}", None),
    ("exec to the first drawing in the window (ms)", "first_frame_ms", "{:.1f}", None),
    ("peak memory, VmHWM (MiB)", "peak_mib", "{:.1f}", 1.1),
    ("steady memory after the idle time, VmRSS (MiB)", "steady_mib", "{:.1f}", None),
    ("idle CPU time while ticking, all threads (ms)", "cpu_ms", "{:.2f}", 1.2),
    ("idle CPU time, utime+stime in 10 ms ticks (ms)", "cpu_tick_ms", "{:.0f}", None),
    ("main-thread wake-ups per second while ticking", "wakeups_per_s", "{:.2f}", 1.0),
]


class WindowWatcher:
    """Sees the first top-level window of a given process being mapped.

    Every window created on the root gets StructureNotify selected on it, so
    its MapNotify arrives even after the window manager reparents it into a
    frame. The window is the process's when its _NET_WM_PID says so. Each
    such window also gets a damage object from the moment it is created, so
    the first drawing into it is seen: the window itself has no background
    (Qt's windows have none), so that is the program's first painted frame.
    """

    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        self.pid_atom = self.display.intern_atom("_NET_WM_PID")
        # The server refuses damage requests from a client that has not
        # asked for the extension's version first.
        self.display.damage_query_version()
        self.damage_event = self.display.extension_event.DamageNotify
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()

    def close(self):
        self.display.close()

    def wait_for_map(self, pid, timeout_s):
        """Returns (monotonic time of the map, window) or raises TimeoutError."""
        deadline = time.monotonic() + timeout_s
        while True:
            event = self._next_event(deadline)
            now = time.monotonic()
            if event.type == X.CreateNotify and event.parent == self.root:
                if self._watch(event.window) and self._owned_by(event.window, pid):
                    return now, event.window
            elif event.type == X.MapNotify and self._owned_by(event.window, pid):
                return now, event.window

    def wait_for_drawing(self, window, timeout_s):
        """Returns the monotonic time of the first drawing into `window`."""
        deadline = time.monotonic() + timeout_s
        while True:
            event = self._next_event(deadline)
            if event.type == self.damage_event and event.drawable == window:
                return time.monotonic()

    def describe(self, window):
        geometry = window.get_geometry()
        return f"{geometry.width}x{geometry.height}"

    def _next_event(self, deadline):
        while self.display.pending_events() == 0:
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([self.display], [], [], remaining)[0]:
                raise TimeoutError
        return self.display.next_event()

    def _watch(self, window):
        """Selects the window's structure events; True if it is already mapped."""
        try:
            window.change_attributes(event_mask=X.StructureNotifyMask)
            window.damage_create(damage.DamageReportNonEmpty)
            return window.get_attributes().map_state != X.IsUnmapped
        except error.BadWindow:
            return False

    def _owned_by(self, window, pid):
        try:
            prop = window.get_full_property(self.pid_atom, Xatom.CARDINAL)
        except error.BadWindow:
            return False
        return prop is not None and len(prop.value) > 0 and prop.value[0] == pid


def wait_for_window_manager(timeout_s):
    """Waits until a window manager announces itself on the root window."""
    watcher = display.Display()
    check = watcher.intern_atom("_NET_SUPPORTING_WM_CHECK")
    deadline = time.monotonic() + timeout_s
    while watcher.screen().root.get_full_property(check, Xatom.WINDOW) is None:
        if time.monotonic() > deadline:
            sys.exit("No window manager came up on the display.")
        time.sleep(0.05)
    watcher.close()


def process_cpu_ns(pid):
    """CPU time of every thread of the process, dead ones included, in ns."""
    clock = ctypes.c_int()
    if LIBC.clock_getcpuclockid(pid, ctypes.byref(clock)) != 0:
        raise OSError(ctypes.get_errno(), "clock_getcpuclockid")
    return time.clock_gettime_ns(clock.value)


def tick_cpu_ms(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    utime, stime = int(fields[11]), int(fields[12])
    return (utime + stime) * 1000 / CLOCK_TICKS


def status_field(path, name):
    with open(path) as status:
        for line in status:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    raise KeyError(f"{name} not in {path}")


def voluntary_switches(pid, tid):
    return status_field(f"/proc/{pid}/task/{tid}/status", "voluntary_ctxt_switches")


def ensure_running(process, program):
    if process.poll() is not None:
        sys.exit(f"{program.name} ended during the measurement (exit code {process.returncode})")


def measure(program, settle_s, cpu_s, env):
    watcher = WindowWatcher()
    log = tempfile.TemporaryFile()
    started = time.monotonic()
    process = subprocess.Popen(program.command, cwd=program.cwd, env=env,
                               stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    try:
        try:
            mapped, window = watcher.wait_for_map(process.pid, timeout_s=30)
            startup_cpu_ns = process_cpu_ns(process.pid)
            drawn = watcher.wait_for_drawing(window, timeout_s=30)
        except TimeoutError:
            log.seek(0)
            sys.exit(f"{program.name}: no window mapped within 30 s "
                     f"(exit code {process.poll()}):\n{log.read().decode(errors='replace')}")
        size = watcher.describe(window)
        watcher.close()

        pid = process.pid
        time.sleep(settle_s)
        ensure_running(process, program)
        peak_kib = status_field(f"/proc/{pid}/status", "VmHWM")
        cpu_before, ticks_before = process_cpu_ns(pid), tick_cpu_ms(pid)
        main_before = voluntary_switches(pid, pid)
        time.sleep(cpu_s)
        ensure_running(process, program)
        cpu_after, ticks_after = process_cpu_ns(pid), tick_cpu_ms(pid)
        main_after = voluntary_switches(pid, pid)
        steady_kib = status_field(f"/proc/{pid}/status", "VmRSS")
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        log.close()

    return Run(startup_ms=(mapped - started) * 1000, startup_cpu_ms=startup_cpu_ns / 1e6,
               first_frame_ms=(drawn - started) * 1000,
               window=size, peak_mib=peak_kib / 1024, steady_mib=steady_kib / 1024,
               cpu_ms=(cpu_after - cpu_before) / 1e6, cpu_tick_ms=ticks_after - ticks_before,
               wakeups_per_s=(main_after - main_before) / cpu_s)


def ratio_text(widget, baseline):
    if baseline == 0:
        return ("1.00×" if widget == 0 else "∞"), (1.0 if widget == 0 else float("inf"))
    ratio = widget / baseline
    return f"{ratio:.2f}×", ratio


def summary_table(runs):
    lines = ["| measure (median) | widget | baseline | widget/baseline | target | |",
             "|---|---:|---:|---:|---:|---|"]
    sizes = [" ".join(sorted({run.window for run in runs[name]})) for name in runs]
    lines.append(f"| window size (px) | {sizes[0]} | {sizes[1]} | | | |")
    missed = []
    for label, field, form, target in MEASURES:
        widget, baseline = (statistics.median(getattr(run, field) for run in runs[name])
                            for name in runs)
        shown, ratio = ratio_text(widget, baseline)
        verdict = target_text = ""
        if target is not None:
            target_text = f"≤ {target:.1f}×"
            verdict = "met" if ratio <= target else "MISSED"
            if verdict == "MISSED":
                missed.append(label)
        lines.append(f"| {label} | {form.format(widget)} | {form.format(baseline)} "
                     f"| {shown} | {target_text} | {verdict} |")
    return lines, missed


def runs_table(runs):
    lines = ["| program | run | start-up (ms) | start-up CPU (ms) | first drawing (ms) "
             "| VmHWM (MiB) | VmRSS (MiB) | idle CPU (ms) | idle CPU in ticks (ms) | wake-ups/s |",
             "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"]
    for name, measured in runs.items():
        for index, run in enumerate(measured, 1):
            lines.append(f"| {name} | {index} | {run.startup_ms:.1f} | {run.startup_cpu_ms:.1f} "
                         f"| {run.first_frame_ms:.1f} | {run.peak_mib:.1f} | {run.steady_mib:.1f} "
                         f"| {run.cpu_ms:.2f} | {run.cpu_tick_ms:.0f} "
                         f"| {run.wakeups_per_s:.2f} |")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--widget", required=True, help="the widget's executable")
    parser.add_argument("--baseline", required=True, help="the baseline's executable")
    parser.add_argument("--picture", required=True, help="the baseline's background")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--warmup", type=int, default=1,
                        help="unreported runs of each program first, to fill caches")
    parser.add_argument("--settle", type=float, default=3.0,
                        help="seconds of ticking after the map before measuring")
    parser.add_argument("--cpu-seconds", type=float, default=60.0)
    parser.add_argument("--context", action="append", default=[],
                        help="a line saying where the figures come from")
    parser.add_argument("--output", required=True, help="the Markdown file to write")
    args = parser.parse_args()

    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    programs = [
        Program("widget", [args.widget], os.path.dirname(args.widget)),
        Program("baseline", [args.baseline, args.picture], os.path.dirname(args.baseline)),
    ]
    wait_for_window_manager(timeout_s=10)

    runs = {program.name: [] for program in programs}
    for index in range(args.warmup + args.runs):
        for program in programs:
            label = "warm-up" if index < args.warmup else f"run {index - args.warmup + 1}"
            print(f"{program.name} {label} ...", end=" ", flush=True)
            run = measure(program, args.settle, args.cpu_seconds, env)
            print(f"mapped after {run.startup_ms:.1f} ms ({run.startup_cpu_ms:.1f} ms CPU), "
                  f"drawn after {run.first_frame_ms:.1f} ms, "
                  f"{run.peak_mib:.1f} MiB, {run.cpu_ms:.2f} ms CPU, "
                  f"{run.wakeups_per_s:.2f} wake-ups/s", flush=True)
            if index >= args.warmup:
                runs[program.name].append(run)

    summary, missed = summary_table(runs)
    report = ["# Benchmark results", "",
              *(f"- {line}" for line in args.context),
              f"- runs of each program: {args.runs}, alternating, after {args.warmup} "
              f"unreported warm-up run(s) of each; peak memory read {args.settle:g} s after the "
              f"map, CPU and wake-ups over the next {args.cpu_seconds:g} s, steady memory at "
              f"their end", "",
              *summary, "", "## Each run", "", *runs_table(runs), ""]
    with open(args.output, "w") as output:
        output.write("\n".join(report))
    print()
    print("\n".join(summary))
    print()
    if missed:
        print("Missed targets: " + "; ".join(missed))
    else:
        print("The widget meets every target.")
    print(f"Written to {args.output}")


if __name__ == "__main__":
    main()
