#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters it can show: every character of the content's
texts (with its upper and lower case, which the letter keyboard shows), every character of the
game's own texts in its sources, and printable ASCII. An accent added to the content is in the
next build's fonts; the content checker's glyph check, run on the cut fonts, guards the rest.
Uses pyftsubset (Debian's python3-fonttools); hinting and kerning are kept, so text draws as
with the full fonts.

usage: cut_fonts.py FONT_DIR CONTENT_DIR OUT_DIR SOURCE_DIR... [--without CHARS]
  (--without leaves CHARS out, for the test that a cut too tight is caught)
"""
import json
import os
import subprocess
import sys


def content_characters(content):
    chars = set()

    def walk(value):
        if isinstance(value, str):
            chars.update(value)
        elif isinstance(value, list):
            for v in value:
                walk(v)
        elif isinstance(value, dict):
            for v in value.values():
                walk(v)

    for name in sorted(os.listdir(content)):
        if name.endswith('.json'):
            with open(os.path.join(content, name), encoding='utf-8') as f:
                walk(json.load(f))
    return chars


def source_characters(folders):
    chars = set()
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in names:
                if name.endswith(('.cpp', '.h')):
                    with open(os.path.join(root, name), encoding='utf-8') as f:
                        chars.update(f.read())
    return chars


def wanted(content, sources):
    chars = content_characters(content) | source_characters(sources)
    chars |= {chr(c) for c in range(0x20, 0x7F)}
    for c in list(chars):
        chars.update(c.upper())
        chars.update(c.lower())
    return {ord(c) for c in chars if ord(c) >= 0x20}


def main():
    args = sys.argv[1:]
    without = set()
    if '--without' in args:
        i = args.index('--without')
        without = {ord(c) for c in args[i + 1]}
        del args[i:i + 2]
    if len(args) < 4:
        sys.exit(__doc__)
    fonts, content, out = args[:3]
    codes = sorted(wanted(content, args[3:]) - without)
    os.makedirs(out, exist_ok=True)
    unicodes = ','.join('%04X' % c for c in codes)
    for name in sorted(os.listdir(fonts)):
        src = os.path.join(fonts, name)
        if not name.endswith('.ttf'):
            continue
        subprocess.run(['pyftsubset', src, '--unicodes=' + unicodes, '--output-file=' + os.path.join(out, name),
                        '--layout-features=*', '--name-IDs=*', '--name-languages=*', '--notdef-outline',
                        '--glyph-names', '--legacy-kern'], check=True)


if __name__ == '__main__':
    main()
