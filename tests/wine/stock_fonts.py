#!/usr/bin/env python3
"""A font set like a stock Chinese Windows 10 or 11 for wine: stand-ins named
as Windows names its fonts, made from Debian's fonts of the same design, and
a fontconfig file that shows wine these and none of the host's. Wine adds
its own fonts (Tahoma, Marlett ...) from its data folder.

    stock_fonts.py DIR      writes DIR/fonts/*.ttf and DIR/fonts.conf

Needs fontTools (Debian's python3-fonttools).
"""

import os
import sys

from fontTools.ttLib import TTFont

DEJAVU = "/usr/share/fonts/truetype/dejavu"
WQY = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
ENGLISH, CHINESE = 0x409, 0x804  # Windows' language IDs of name records

# File, source (path, index in a collection), family, style, and the
# family's name in Chinese where Windows gives one: Windows lists such a
# family by it on a Chinese system and knows the English name too.
STAND_INS = [
    ("msyh.ttf", (WQY, 0), "Microsoft YaHei", "Regular", "微软雅黑"),
    ("verdana.ttf", (f"{DEJAVU}/DejaVuSans.ttf", 0), "Verdana", "Regular", None),
    ("verdanab.ttf", (f"{DEJAVU}/DejaVuSans-Bold.ttf", 0), "Verdana", "Bold", None),
]


def stand_in(source, family, style, chinese_family):
    path, index = source
    font = TTFont(path, fontNumber=index)
    names = font["name"]
    full = family if style == "Regular" else f"{family} {style}"
    # Only the Windows (platform 3) records, as Windows' own fonts have:
    # the source's Mac and localised names would give other families.
    names.names = [record for record in names.names if record.platformID == 3
                   and record.nameID not in (1, 2, 3, 4, 6, 16, 17)]
    for name_id, text in [(1, family), (2, style), (3, f"Tavrel stand-in: {full}"),
                          (4, full), (6, full.replace(" ", ""))]:
        names.setName(text, name_id, 3, 1, ENGLISH)
    if chinese_family:
        names.setName(chinese_family, 1, 3, 1, CHINESE)
        names.setName(chinese_family, 4, 3, 1, CHINESE)
    return font


def main(directory):
    fonts = os.path.join(directory, "fonts")
    os.makedirs(fonts, exist_ok=True)
    for file_name, source, family, style, chinese_family in STAND_INS:
        stand_in(source, family, style, chinese_family).save(os.path.join(fonts, file_name))
    with open(os.path.join(directory, "fonts.conf"), "w") as out:
        out.write(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>{fonts}</dir>
  <cachedir>{os.path.join(directory, "fontconfig-cache")}</cachedir>
</fontconfig>
""")


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
