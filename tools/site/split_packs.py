#!/usr/bin/env python3
"""Takes what the first frame does not need out of the staged assets: the question pictures
(everything under content/ but its texts) and the full-screen advertisement's art go into later
packs fetched after the first frame, in this order. Writes the pack (the files one after another) and a JSON list of the later packs, each
with its file and the place of every asset in it; the rest of the stage stays for the first
package.

usage: split_packs.py STAGE_ASSETS OUT_DIR LATER_JSON
"""
import json
import os
import sys

LATER = [
    ('pictures', 'trivium-pictures.pack',
     lambda rel: rel.startswith('content/') and not rel.endswith(('.json', '.md', '.txt'))),
    ('advertisement', 'trivium-advertisement.pack', lambda rel: rel.startswith('resources/ads/interstitial.')),
]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    assets, out, listing = sys.argv[1:]
    files = sorted(os.path.relpath(os.path.join(r, n), assets).replace(os.sep, '/')
                   for r, _, names in os.walk(assets) for n in names)
    packs = []
    for name, file_name, wanted in LATER:
        entries, offset = [], 0
        with open(os.path.join(out, file_name), 'wb') as pack:
            for rel in files:
                path = os.path.join(assets, rel)
                if not wanted(rel) or os.path.islink(path):
                    continue
                with open(path, 'rb') as f:
                    data = f.read()
                pack.write(data)
                entries.append({'path': rel, 'start': offset, 'end': offset + len(data)})
                offset += len(data)
                os.remove(path)
        packs.append({'name': name, 'file': file_name, 'bytes': offset, 'files': entries})
    with open(listing, 'w') as f:
        json.dump(packs, f, indent=1)


if __name__ == '__main__':
    main()
