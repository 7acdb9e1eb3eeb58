"""Test sounds made at test time, and what reaches the default sink recorded."""

import os
import struct
import subprocess

from desktop import start_child, stop


def make_with_sox(path, seconds):
    """A 440 Hz tone in the format the file name ends with (.wav, .mp3)."""
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", path, "synth", str(seconds),
                    "sine", "440", "vol", "0.5"], check=True, capture_output=True)
    return path


def make_wma(path, seconds):
    """A 440 Hz tone in Windows Media Audio 2 in an ASF file."""
    buffers = int(seconds * 44100 / 1024)
    subprocess.run(["gst-launch-1.0", "-q", "audiotestsrc", f"num-buffers={buffers}",
                    "samplesperbuffer=1024", "freq=440", "volume=0.5", "!",
                    "audio/x-raw,rate=44100,channels=2", "!", "audioconvert", "!",
                    "avenc_wmav2", "!", "asfmux", "!", "filesink", f"location={path}"],
                   check=True, capture_output=True)
    return path


def make_midi(path, seconds):
    """Two organ notes held for `seconds`: a steady level to record."""
    division = 480  # ticks per quarter note; 120 beats per minute by default

    def delta(ticks):
        out = [ticks & 0x7F]
        ticks >>= 7
        while ticks:
            out.append(0x80 | (ticks & 0x7F))
            ticks >>= 7
        return bytes(reversed(out))

    held = int(seconds * 2 * division)
    events = (delta(0) + bytes([0xC0, 19])  # church organ
              + delta(0) + bytes([0x90, 60, 120]) + delta(0) + bytes([0x90, 67, 120])
              + delta(held) + bytes([0x80, 60, 0]) + delta(0) + bytes([0x80, 67, 0])
              + delta(0) + bytes([0xFF, 0x2F, 0]))
    with open(path, "wb") as out:
        out.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, division))
        out.write(b"MTrk" + struct.pack(">I", len(events)) + events)
    return path


SOUND_MAKERS = {"wav": make_with_sox, "mp3": make_with_sox, "wma": make_wma,
                "mid": make_midi}


class Recording:
    """What reaches the default sink's monitor, recorded into a raw file from
    now on. Times are seconds of recording, which runs with the clock."""

    BYTES_PER_S = 44100 * 2 * 2
    STEP_S = 0.25

    def __init__(self, path, wait):
        """`wait(check, what)` polls until check() is true or fails the test."""
        self.path = path
        self._wait = wait
        self._out = open(path, "wb")
        self.process = start_child(
            ["parec", "--device=@DEFAULT_MONITOR@", "--format=s16le", "--rate=44100",
             "--channels=2", "--latency-msec=20"], self._out)

    def seconds(self):
        return os.path.getsize(self.path) / self.BYTES_PER_S

    def wait_until(self, second):
        self._wait(lambda: self.seconds() >= second,
                   f"the recording stopped at {self.seconds():.2f} s")

    def level(self, start_s):
        """The RMS level, 0 to 1, of the step from start_s, once recorded."""
        self.wait_until(start_s + self.STEP_S)
        stat = subprocess.run(
            ["sox", "-t", "raw", "-e", "signed", "-b", "16", "-r", "44100", "-c", "2",
             self.path, "-n", "trim", f"{start_s:.3f}", f"{self.STEP_S:.3f}", "stat"],
            capture_output=True, text=True, check=True).stderr
        for line in stat.splitlines():
            if line.startswith("RMS     amplitude:"):
                return float(line.split(":")[1])
        raise AssertionError(f"no RMS in sox's output:\n{stat}")

    def steps(self, start_s, end_s):
        count = max(1, round((end_s - start_s) / self.STEP_S))
        return [start_s + i * self.STEP_S for i in range(count)]

    def first_heard(self, start_s, end_s, threshold):
        """The start of the first step louder than threshold, or None."""
        return next(
            (at for at in self.steps(start_s, end_s) if self.level(at) > threshold), None)

    def loudest(self, start_s, end_s):
        return max(self.level(at) for at in self.steps(start_s, end_s))

    def timeline(self):
        """The levels of everything recorded so far, for failure messages."""
        return " ".join(f"{at:.2f}s:{self.level(at):.3f}"
                        for at in self.steps(0, self.seconds() - self.STEP_S))

    def stop(self):
        stop(self.process)
        self._out.close()
