#!/usr/bin/env python3
"""Assembles the installable web app from the emscripten build: the page, the game's .js, .wasm
and .data, the manifest, the icons and a service worker that lists every file with a build id
made from their contents (a new build is a new id, which the browser installs in the background).

usage: make_site.py BUILD_DIR PAGE_DIR SITE_DIR
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys
import zlib

GAME_FILES = ['trivium.js', 'trivium.wasm', 'trivium.data', 'packs.json']
PAGE_FILES = ['index.html', 'start.js', 'loading.js', 'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png']


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    build, page, site = sys.argv[1:]
    os.makedirs(os.path.join(site, 'icons'), exist_ok=True)
    h = hashlib.sha256()
    game_files = GAME_FILES + later_packs(build)
    for name in game_files:
        shutil.copyfile(os.path.join(build, name), os.path.join(site, name))
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(page, name), os.path.join(site, name))
    for name in game_files + PAGE_FILES + ['sw.js']:
        with open(os.path.join(site if name != 'sw.js' else page, name), 'rb') as f:
            h.update(name.encode() + b'\0' + f.read())
    build_id = h.hexdigest()[:16]
    index = os.path.join(site, 'index.html')
    with open(index) as f:
        text = f.read().replace('@BUILD@', build_id)
    with open(index, 'w') as f:
        f.write(text)
    with open(os.path.join(page, 'sw.js')) as f:
        sw = f.read()
    files = ['./'] + [name for name in PAGE_FILES + game_files if name != 'index.html']
    sw = sw.replace('@BUILD@', build_id).replace('@FILES@', json.dumps(files))
    with open(os.path.join(site, 'sw.js'), 'w') as f:
        f.write(sw)
    precompress(site)
    print('web app in %s (build %s)' % (site, build_id))


def later_packs(build):
    """The files of the packs fetched after the first frame, as the build's packs.json lists them;
    the service worker keeps them with the rest."""
    with open(os.path.join(build, 'packs.json')) as f:
        return [pack['file'] for pack in json.load(f).get('later', [])]


def precompress(site):
    """Writes NAME.br and NAME.gz beside every file a browser would take compressed, for a static
    host that sends them in place of the file (the README says how)."""
    for root, _, names in os.walk(site):
        for name in names:
            if name.endswith(('.br', '.gz', '.png')):
                continue  # PNG is compressed already
            path = os.path.join(root, name)
            with open(path, 'rb') as f:
                data = f.read()
            gz = zlib.compressobj(9, zlib.DEFLATED, 31)  # gzip framing, no name or time: same bytes each build
            with open(path + '.gz', 'wb') as f:
                f.write(gz.compress(data) + gz.flush())
            subprocess.run(['brotli', '--force', '--best', '--no-copy-stat', '--output=' + path + '.br', path], check=True)


if __name__ == '__main__':
    main()
