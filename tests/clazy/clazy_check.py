#!/usr/bin/env python3
"""Qt's pitfalls, found by clazy-standalone on the program's sources.

Reads the compile commands of a build (CMake writes compile_commands.json)
and checks the program's sources with the checks of the CMake preset clazy.
The Windows sources, which the Linux build does not compile, are checked for
the Windows target against MinGW-w64's headers, with the command of a Linux
source of the same target and moc run on them here.

    clazy_check.py --clazy CLAZY_STANDALONE --source DIR --build DIR --moc MOC
                   --mingw-cxx CXX (--all | --changed-from REF)

--changed-from checks the sources changed since the branch left REF,
committed or not, and those that include a changed header; without REF (a
checkout without it, or no git) it checks them all.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

# The folders of the program's sources. core/ holds no Qt, so clazy has
# nothing to say there.
PROGRAM_FOLDERS = ("platform", "forms", "about", "editor", "designer", "widget", "app",
                   "packaging")
WINDOWS_TARGET = "x86_64-w64-mingw32"
# A Windows source and the Linux source whose compile command it takes: the
# same target's include paths and Qt modules.
WINDOWS_SOURCES = [
    (re.compile(r"^platform/win32/[^/]+\.cpp$"), "platform/qt/qt_message_box.cpp"),
    (re.compile(r"^platform/[^/]+_win32\.cpp$"), "platform/to_path_posix.cpp"),
    (re.compile(r"^app/[^/]+_win32\.cpp$"), "app/services_posix.cpp"),
]
MOC_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)\.moc"', re.MULTILINE)


def clazy_checks(source):
    """The checks of the preset clazy, so that the build through clazy and
    this check never differ."""
    with open(os.path.join(source, "CMakePresets.json")) as presets:
        for preset in json.load(presets)["configurePresets"]:
            if preset["name"] == "clazy":
                flags = preset["cacheVariables"]["CMAKE_CXX_FLAGS"].split()
                return flags[flags.index("-plugin-arg-clazy") + 2]
    sys.exit("CMakePresets.json has no preset clazy")


def relative(source, path):
    return os.path.relpath(path, source).replace(os.sep, "/")


def is_program_source(path):
    return path.split("/")[0] in PROGRAM_FOLDERS and path.endswith(".cpp")


def linux_commands(source, build):
    """{source path relative to the checkout: compile command entry}."""
    with open(os.path.join(build, "compile_commands.json")) as database:
        entries = json.load(database)
    commands = {}
    for entry in entries:
        path = relative(source, entry["file"])
        if is_program_source(path):
            commands[path] = entry
    return commands


def windows_sources(source):
    found = []
    for folder in PROGRAM_FOLDERS:
        for directory, _, names in os.walk(os.path.join(source, folder)):
            for name in names:
                path = relative(source, os.path.join(directory, name))
                if any(pattern.match(path) for pattern, _ in WINDOWS_SOURCES):
                    found.append(path)
    return sorted(found)


def mingw_include_dirs(mingw_cxx):
    """The C++ library's and the system's headers of the MinGW-w64 compiler
    the Windows build uses; clang brings its own builtin headers."""
    listing = subprocess.run([mingw_cxx, "-xc++", "-E", "-v", os.devnull],
                             capture_output=True, text=True, check=True).stderr
    lines = listing.split("#include <...> search starts here:\n")[1]
    dirs = [os.path.normpath(line.strip())
            for line in lines.split("End of search list.")[0].splitlines()]
    return [d for d in dirs
            if "/c++" in d or d.endswith(os.path.join(WINDOWS_TARGET, "include"))]


def windows_command(source, stand_in, path, moc_dir, include_dirs):
    """The Linux source's command turned into one for the Windows `path`."""
    arguments = shlex.split(stand_in["command"])
    kept = []
    skip_next = False
    for argument in arguments[1:]:
        if skip_next:
            skip_next = False
        elif argument in ("-o", "-c"):
            skip_next = True
        elif argument != "-fPIC" and "_autogen/include" not in argument:
            kept.append(argument)
    windows = [f"--target={WINDOWS_TARGET}", "-nostdinc++", "-nostdlibinc",
               "-DUNICODE", "-D_UNICODE", f"-I{moc_dir}"]
    windows += [f"-isystem{d}" for d in include_dirs]
    file = os.path.join(source, path)
    return {"directory": stand_in["directory"], "file": file,
            "command": shlex.join([arguments[0], *windows, *kept, "-c", file])}


def run_moc(source, moc, path, moc_dir):
    """moc's output for the classes of a source that includes it, as the
    Windows build's AUTOMOC makes it."""
    file = os.path.join(source, path)
    with open(file, encoding="utf-8") as text:
        for name in MOC_INCLUDE.findall(text.read()):
            subprocess.run([moc, file, "-o", os.path.join(moc_dir, name + ".moc")],
                           check=True)


def changed_files(source, base):
    """The files changed since the branch left `base`, committed, staged,
    in the working tree or new; None when `base` cannot be found."""
    def git(*args):
        return subprocess.run(["git", "-C", source, *args], capture_output=True,
                              text=True)
    fork = git("merge-base", base, "HEAD")
    if fork.returncode != 0:
        return None
    names = git("diff", "--name-only", fork.stdout.strip()).stdout.split()
    names += git("ls-files", "--others", "--exclude-standard").stdout.split()
    return {name for name in names if os.path.exists(os.path.join(source, name))}


def affected_sources(source, changed, candidates):
    """The candidate sources changed, and those including a changed header."""
    headers = [name for name in changed if name.endswith(".h")]
    chosen = []
    for path in candidates:
        if path in changed:
            chosen.append(path)
            continue
        with open(os.path.join(source, path), encoding="utf-8") as text:
            code = text.read()
        if any(f'#include "{header}"' in code for header in headers):
            chosen.append(path)
    return chosen


def check(clazy, database_dir, source, build, checks, path):
    """clazy-standalone's findings on one source: (failed, output)."""
    escaped_build = re.escape(os.path.abspath(build))
    result = subprocess.run(
        [clazy, f"-p={database_dir}", f"--checks={checks}",
         f"--header-filter=^{re.escape(source)}/", f"--ignore-dirs=^{escaped_build}/",
         os.path.join(source, path)],
        capture_output=True, text=True)
    output = result.stdout + result.stderr
    return result.returncode != 0 or "warning:" in output, output


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--clazy", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--moc", required=True)
    parser.add_argument("--mingw-cxx", required=True)
    scope = parser.add_mutually_exclusive_group(required=True)
    scope.add_argument("--all", action="store_true")
    scope.add_argument("--changed-from", metavar="REF")
    args = parser.parse_args()
    source = os.path.abspath(args.source)

    commands = linux_commands(source, args.build)
    candidates = sorted(commands) + windows_sources(source)
    if args.changed_from:
        changed = changed_files(source, args.changed_from)
        if changed is None:
            print(f"No {args.changed_from} to compare with: every source is checked.")
        else:
            candidates = affected_sources(source, changed, candidates)

    with tempfile.TemporaryDirectory(prefix="tavrel-clazy-") as work:
        moc_dir = os.path.join(work, "moc")
        os.mkdir(moc_dir)
        include_dirs = mingw_include_dirs(args.mingw_cxx)
        database = []
        for path in candidates:
            if path in commands:
                database.append(commands[path])
                continue
            stand_in = next(name for pattern, name in WINDOWS_SOURCES if pattern.match(path))
            run_moc(source, args.moc, path, moc_dir)
            database.append(windows_command(source, commands[stand_in], path, moc_dir,
                                            include_dirs))
        with open(os.path.join(work, "compile_commands.json"), "w") as out:
            json.dump(database, out)

        checks = clazy_checks(source)
        failed = []
        with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
            results = pool.map(
                lambda path: (path, *check(args.clazy, work, source, args.build, checks, path)),
                candidates)
            for path, failure, output in results:
                if failure:
                    failed.append(path)
                    sys.stdout.write(output)
    print(f"clazy: {len(candidates)} sources checked, {len(failed)} with findings")
    for path in failed:
        print(f"  {path}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
