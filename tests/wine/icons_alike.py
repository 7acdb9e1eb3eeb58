#!/usr/bin/env python3
"""Whether two Windows icon files hold the same pictures: the same sizes in
the same order, each within a small allowance. Qt's raster engine picks its
drawing code by the processor's features, so the icon drawn on one machine
differs from another's in the edges' smoothing by a few levels, in few
pixels; a changed drawing differs in many.

    icons_alike.py DRAWN.ico COMMITTED.ico
"""

import subprocess
import sys

# The mean difference of all channels of all pixels, in levels of 255. On
# another machine the 64-, 128- and 256-pixel images differed in 3, 1 and
# 817 pixels (of 65536), at the edges; even 817 pixels a quarter of the
# scale apart on every channel would make 0.8. A hue turned by 5 % made 2.6
# to 3.1 here, the drawing moved by one pixel 3.4 to 28.
ALLOWED_MEAN_DIFFERENCE = 1.0


def images(path):
    """[(width, height, RGBA bytes)] of every image in the file, in order."""
    sizes = subprocess.run(["identify", "-format", "%w %h\n", path], check=True,
                           capture_output=True, text=True).stdout.split("\n")
    result = []
    for index, size in enumerate(line for line in sizes if line):
        width, height = (int(n) for n in size.split())
        pixels = subprocess.run(["convert", f"{path}[{index}]", "-depth", "8", "rgba:-"],
                                check=True, capture_output=True).stdout
        result.append((width, height, pixels))
    return result


def main():
    drawn, committed = images(sys.argv[1]), images(sys.argv[2])
    sizes = [image[:2] for image in drawn]
    if sizes != [image[:2] for image in committed]:
        print(f"the sizes differ: {sizes} and {[image[:2] for image in committed]}")
        return 1
    alike = True
    for (width, height, a), (_, _, b) in zip(drawn, committed):
        mean = sum(abs(x - y) for x, y in zip(a, b)) / len(a)
        differing = sum(1 for i in range(0, len(a), 4) if a[i:i + 4] != b[i:i + 4])
        print(f"{width}x{height}: {differing} pixels differ, mean difference {mean:.3f}")
        alike = alike and mean <= ALLOWED_MEAN_DIFFERENCE
    return 0 if alike else 1


if __name__ == "__main__":
    sys.exit(main())
