#!/usr/bin/env python3
"""Writes packs.json beside the game's build: what the first download holds (the code and the
first data package, with their unpacked sizes, which the loading screen's bar counts against) and
the later packs fetched after the first frame, each with its files.

usage: write_packs.py BUILD_DIR [LATER_PACKS_JSON]
"""
import json
import os
import sys


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    build = sys.argv[1]
    later = []
    if len(sys.argv) == 3 and os.path.exists(sys.argv[2]):
        with open(sys.argv[2]) as f:
            later = json.load(f)
    size = lambda name: os.path.getsize(os.path.join(build, name))
    packs = {
        'code': {'file': 'trivium.wasm', 'bytes': size('trivium.wasm')},
        'first': {'file': 'trivium.data', 'bytes': size('trivium.data')},
        'later': later,
    }
    with open(os.path.join(build, 'packs.json'), 'w') as f:
        json.dump(packs, f, indent=1)


if __name__ == '__main__':
    main()
