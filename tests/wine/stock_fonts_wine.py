#!/usr/bin/env python3
"""The Windows program's face under wine with a font set like a stock
Chinese Windows: wine's own fonts and stand-ins named as Windows names its
fonts (stock_fonts.py), none of the host's, in a wine folder of its own
whose prefix never saw the host's fonts (wine keeps the fonts it found in
the prefix's registry).

The zip's face, and a face carried from Linux (data/Setting.ini, naming
the Linux families), each look like the Linux face's reference picture but
for the letters' edges: the stand-ins carry the glyphs of the Linux
families they stand in for, so the face drawn in the families the names
mean is the Linux face, and one drawn in fallback fonts is not.

    stock_fonts_wine.py WINE_DIR ZIP SETUP_EXE [unittest args]

Needs Debian's /usr/bin/python3 (python3-xlib, python3-fonttools).
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

import program_wine  # noqa: E402
import stock_fonts  # noqa: E402

# The last picture of a case, kept for a look when it fails (and to make
# the reference from).
LAST_PICTURE = os.path.join(program_wine.WINE_DIR, "face-{}.png")


class StockFonts(program_wine.WineCase):
    @classmethod
    def setUpClass(cls):
        program_wine.wine("prefix", check=True)
        super().setUpClass()

    def test_the_shipped_face_looks_as_designed(self):
        self.assert_face_like(self.folder, program_wine.LINUX_REFERENCE, "the Linux face",
                              keep=LAST_PICTURE.format("shipped"))

    def test_a_face_from_linux_keeps_its_look(self):
        linux_face = os.path.join(program_wine.DATA, "Setting.ini")

        def carried(**options):
            folder = self.folder(**options)
            with open(linux_face, "rb") as source:
                folder.write("Setting.ini", source.read())
            return folder

        self.assert_face_like(carried, program_wine.LINUX_REFERENCE, "the Linux face",
                              keep=LAST_PICTURE.format("from-linux"))


if __name__ == "__main__":
    if program_wine.INSIDE_WRAPPERS not in os.environ:
        # Before the display and the sound server start: wine and everything
        # it starts see the stand-ins only.
        stock_fonts.main(program_wine.WINE_DIR)
        os.environ["FONTCONFIG_FILE"] = os.path.join(program_wine.WINE_DIR, "fonts.conf")
        os.environ[program_wine.INSIDE_WRAPPERS] = "1"
        os.execv(program_wine.WRAPPERS[0],
                 program_wine.WRAPPERS + [sys.executable] + sys.argv)
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[4:])
