#!/usr/bin/env python3
"""Fails when an #include of the program runs up a floor, or sideways where layers.txt forbids it.

Usage: tools/check_layers.py [ROOT]   (ROOT holds layers.txt and the sources; default: the checkout)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:engine|game|app)/[^"]+)"')
CHECKED = ("engine", "game", "app")
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")


def read_floors(path):
    """[(folders, sideways)] from the ground up."""
    floors = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            sideways = words[-1] == "sideways"
            folders = words[:-1] if sideways else words
            if not folders:
                sys.exit(f"{path}:{number}: a floor needs at least one folder")
            floors.append((folders, sideways))
    return floors


def floor_of(rel, floors):
    """(floor index, folder) of a file's path, by the longest listed folder that holds it."""
    best = None
    folder = os.path.dirname(rel)
    for index, (folders, _) in enumerate(floors):
        for f in folders:
            if (folder == f or folder.startswith(f + "/")) and (best is None or len(f) > len(best[1])):
                best = (index, f)
    return best


def check(root):
    floors = read_floors(os.path.join(root, "layers.txt"))
    problems = []
    for top in CHECKED:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames[:] = sorted(d for d in dirnames if d != "node_modules")
            for name in sorted(filenames):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                mine = floor_of(rel, floors)
                if mine is None:
                    problems.append(f"{rel}: its folder is on no floor of layers.txt")
                    continue
                with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        theirs = floor_of(target, floors)
                        where = f"{rel}:{number}"
                        if theirs is None:
                            problems.append(f"{where}: {target} is on no floor of layers.txt")
                        elif theirs[0] > mine[0]:
                            problems.append(f"{where} includes {target}: {theirs[1]} is above {mine[1]}")
                        elif theirs[0] == mine[0] and theirs[1] != mine[1] and not floors[mine[0]][1]:
                            problems.append(f"{where} includes {target}: {theirs[1]} is beside {mine[1]}")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"layers: {len(problems)} include(s) against layers.txt")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
