#!/usr/bin/env python3
"""Every source file includes only from its own layer and the layers below.

Every target has the repository's root as include path, so CMake cannot see
an include that points up a layer: this test reads the #include lines of
every .h and .cpp file of the layered folders instead.

    include_layers_test.py [--root REPOSITORY]
"""

import argparse
import os
import re
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The windows the widget opens: none of them includes another window, and
# none the widget, which holds them.
OPENED_WINDOWS = {"about", "editor", "designer"}
BELOW_WINDOWS = {"core", "platform", "forms"}

# Each layered folder and the folders its files may include from. core is
# plain C++; platform (the services windows use instead of the OS) and forms
# (the controls) stand side by side on it.
LAYERS = {
    "core": {"core"},
    "platform": {"core", "platform"},
    "forms": {"core", "forms"},
    **{window: BELOW_WINDOWS | {window} for window in OPENED_WINDOWS},
    "widget": BELOW_WINDOWS | OPENED_WINDOWS | {"widget"},
    "app": BELOW_WINDOWS | OPENED_WINDOWS | {"widget", "app"},
    # The install tools that write the icon and the menu entry.
    "packaging": {"core", "platform", "packaging"},
}

# Folders outside the layers: they may include anything of ours, except an
# implementation of the platform's services.
NOT_LAYERED = {"tests", "bench", "tools"}

# The platform's implementations, and the folders that may choose them: the
# program, the benchmarks that start its windows, and the platform's own
# tests. A window that included one would tie itself to one system and to
# the real thing where its tests put a fake.
IMPLEMENTATIONS = ("platform/qt/", "platform/x11/", "platform/win32/")
CHOOSERS = ("platform/", "app/", "bench/", "tests/platform/", "tests/win32/")

# Headers the build writes into its own folder, and the layer they count as.
GENERATED = {"tavrel_version.h": "core"}

QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLED = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
SOURCE_SUFFIXES = (".h", ".cpp")


def source_files(root, folder):
    for directory, _, names in os.walk(os.path.join(root, folder)):
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(directory, name)


def include_problem(root, file, layer, include):
    """Why `file` of `layer` may not include "include", or None."""
    first = include.split("/")[0]
    if "/" not in include:
        if include == os.path.splitext(os.path.basename(file))[0] + ".moc":
            return None  # moc's output for the classes this file declares
        if include in GENERATED:
            first = GENERATED[include]
        elif os.path.exists(os.path.join(os.path.dirname(file), include)):
            return None  # beside the file: its own layer
        else:
            return "names no layer (include it by its folder)"
    if first in LAYERS:
        if first in LAYERS[layer]:
            return None
        return f"reaches up from {layer}/ to {first}/"
    if os.path.isdir(os.path.join(root, first)):
        return f"reaches into {first}/, which no program code may include"
    return "names no folder of the repository"


def implementation_problem(where, include):
    """Why the file at `where` may not include "include", if it names one of
    the platform's implementations, or None."""
    if include.startswith(IMPLEMENTATIONS) and not where.startswith(CHOOSERS):
        return "is an implementation of the platform, which only app/ chooses"
    return None


def check(root):
    """The include lines that break the layers, as text, and how many files
    of each layer were read."""
    problems = []
    read = {layer: 0 for layer in LAYERS}
    for layer in [*LAYERS, *NOT_LAYERED]:
        for file in source_files(root, layer):
            where = os.path.relpath(file, root).replace(os.sep, "/")
            with open(file, encoding="utf-8", errors="replace") as source:
                lines = list(source)
            if layer not in LAYERS:
                for number, line in enumerate(lines, 1):
                    quoted = QUOTED.match(line)
                    why = quoted and implementation_problem(where, quoted.group(1))
                    if why:
                        problems.append(f'{where}:{number}: "{quoted.group(1)}" {why}')
                continue
            read[layer] += 1
            for number, line in enumerate(lines, 1):
                quoted = QUOTED.match(line)
                if quoted:
                    why = (implementation_problem(where, quoted.group(1)) or
                           include_problem(root, file, layer, quoted.group(1)))
                    if why:
                        problems.append(f'{where}:{number}: "{quoted.group(1)}" {why}')
                angled = ANGLED.match(line)
                if layer == "core" and angled and angled.group(1).startswith("Q"):
                    problems.append(f"{where}:{number}: <{angled.group(1)}>: "
                                    "core is plain C++, without Qt")
    return problems, read


def unclassified_folders(root):
    """Top-level folders holding C++ sources that are neither layered nor
    left out on purpose: a new folder must be given its place."""
    found = []
    for entry in sorted(os.listdir(root)):
        if entry.startswith((".", "build")) or entry in LAYERS or entry in NOT_LAYERED:
            continue
        if os.path.isdir(os.path.join(root, entry)) and any(source_files(root, entry)):
            found.append(entry)
    return found


class IncludeLayers(unittest.TestCase):
    def test_the_repository_keeps_its_layers(self):
        problems, read = check(ROOT)
        self.assertEqual(problems, [], "\n" + "\n".join(problems))
        # A folder renamed away would otherwise pass unread.
        self.assertEqual([layer for layer, files in read.items() if files == 0], [])
        self.assertEqual(unclassified_folders(ROOT), [])

    def test_an_include_from_above_fails(self):
        # (file, the line it includes, broken or not)
        cases = [
            ("core/a.cpp", '#include "core/b.h"', False),
            ("core/a.cpp", '#include "tavrel_version.h"', False),
            ("core/a.cpp", '#include "platform/clock.h"', True),
            ("core/a.cpp", '#include "forms/twips_label.h"', True),
            ("core/a.h", "#include <QString>", True),
            ("core/a.cpp", "#include <string>", False),
            ("platform/a.cpp", '#include "core/b.h"', False),
            ("platform/a.cpp", "#include <QString>", False),
            ("platform/a.cpp", '#include "forms/twips_label.h"', True),
            ("forms/a.cpp", '#include "platform/clock.h"', True),
            ("forms/a.cpp", '#include  "widget/form1.h"', True),
            ("designer/a.cpp", '#include "forms/twips_label.h"', False),
            ("designer/a.cpp", '#include "platform/defaults.h"', False),
            ("designer/a.cpp", '#include "widget/defaults.h"', True),
            ("designer/a.h", '#  include "editor/form2.h"', True),
            ("about/a.h", '#include "widget/widget_services.h"', True),
            ("widget/a.h", '#include "designer/form3.h"', False),
            ("widget/a.h", '#include "app/real_services.h"', True),
            ("app/a.cpp", '#include "widget/form1.h"', False),
            ("app/a.cpp", '#include "tests/gui/fakes.h"', True),
            ("packaging/a.cpp", '#include "platform/program_icon.h"', False),
            ("packaging/a.cpp", '#include "widget/form1.h"', True),
            ("editor/a.cpp", '#include "b.h"', False),  # b.h lies beside it
            ("editor/a.cpp", '#include "form1.h"', True),  # widget's, by name alone
            ("editor/a.cpp", '#include "a.moc"', False),  # moc's output for a.cpp
            ("editor/a.cpp", '#include "form1.moc"', True),  # another file's
            ("widget/a.cpp", '#include "nowhere/x.h"', True),
            # The platform's implementations: chosen by the program alone.
            ("app/a.cpp", '#include "platform/x11/x11_window_manager.h"', False),
            ("platform/qt/a.cpp", '#include "platform/qt/b.h"', False),
            ("widget/a.cpp", '#include "platform/x11/x11_window_manager.h"', True),
            ("designer/a.h", '#include "platform/qt/qt_message_box.h"', True),
            ("forms/a.cpp", '#include "platform/win32/win32_calls.h"', True),
            ("tests/gui/a.cpp", '#include "platform/qt/qt_screens.h"', True),
            ("tests/platform/a.cpp", '#include "platform/qt/qt_screens.h"', False),
            ("bench/a.cpp", '#include "platform/qt/system_clock.h"', False),
        ]
        for file, line, broken in cases:
            with self.subTest(file=file, line=line):
                with tempfile.TemporaryDirectory() as root:
                    for layer in LAYERS:
                        os.makedirs(os.path.join(root, layer))
                    for folder in ("tests/gui", "tests/platform", "bench", "platform/qt"):
                        os.makedirs(os.path.join(root, folder), exist_ok=True)
                    with open(os.path.join(root, "editor", "b.h"), "w") as beside:
                        beside.write("#pragma once\n")
                    with open(os.path.join(root, file), "w") as source:
                        source.write(f"// a file\n{line}\n")
                    problems, _ = check(root)
                    self.assertEqual(len(problems), int(broken), problems)
                    if broken:
                        self.assertTrue(problems[0].startswith(f"{file}:2: "), problems)

    def test_a_folder_of_sources_outside_the_layers_fails(self):
        with tempfile.TemporaryDirectory() as root:
            for folder in ("core", "tests", "newthing", "build-dev", "notes"):
                os.makedirs(os.path.join(root, folder))
            for file in ("core/a.cpp", "tests/a.cpp", "newthing/a.h",
                         "build-dev/a.cpp", "notes/a.md"):
                open(os.path.join(root, file), "w").close()
            self.assertEqual(unclassified_folders(root), ["newthing"])


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=ROOT)
    options, rest = parser.parse_known_args()
    ROOT = os.path.abspath(options.root)
    unittest.main(argv=[sys.argv[0], "-v"] + rest)
