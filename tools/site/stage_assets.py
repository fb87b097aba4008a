#!/usr/bin/env python3
"""Stages the assets for the web build: assets/ is copied to STAGE/assets, except files under
resources/ that are byte-for-byte copies of a file under content/; STAGE/copies.json maps each
left-out file to the one it copies, and the page links them back at start.

usage: stage_assets.py ASSETS STAGE
"""
import hashlib
import json
import os
import shutil
import sys


def digest(path):
    with open(path, 'rb') as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    assets, stage = sys.argv[1], sys.argv[2]
    target = os.path.join(stage, 'assets')
    shutil.rmtree(target, ignore_errors=True)
    files = []
    for root, _, names in os.walk(assets):
        for name in names:
            path = os.path.join(root, name)
            if os.path.isfile(path) and not os.path.islink(path):
                files.append(os.path.relpath(path, assets))
    by_digest = {}
    for rel in sorted(files):
        if rel.startswith('content' + os.sep):
            by_digest.setdefault(digest(os.path.join(assets, rel)), rel)
    copies = {}
    for rel in sorted(files):
        src = os.path.join(assets, rel)
        if rel.startswith('resources' + os.sep):
            twin = by_digest.get(digest(src))
            if twin:
                copies[rel.replace(os.sep, '/')] = twin.replace(os.sep, '/')
                continue
        dst = os.path.join(target, rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copyfile(src, dst)
    # The folders of left-out files must exist for the page to write into them.
    for rel in copies:
        os.makedirs(os.path.join(target, os.path.dirname(rel)), exist_ok=True)
    with open(os.path.join(stage, 'copies.json'), 'w') as f:
        json.dump(copies, f, indent=1, sort_keys=True)


if __name__ == '__main__':
    main()
