#!/usr/bin/env python3
"""Assembles the installable web app from the emscripten build: the page, the game's .js, .wasm
and .data, the manifest, the icons and the service worker.

Every file except index.html, sw.js, the manifest and the icons carries a hash of its content in
its name, so a build copied over another one file by file never mixes them: an old page keeps
finding its own files, and a new name is a new file. The service worker lists each file of its
build with its SHA-256, and takes and serves only bytes that match.

LATER_JSON, if given, names files of BUILD_DIR (a JSON list of paths relative to it) that the
page fetches after its first frame; they are hashed and listed like the others, as later files
the service worker adds when they arrive.

usage: make_site.py BUILD_DIR PAGE_DIR SITE_DIR [LATER_JSON]
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import zlib

GAME_FILES = ['trivium.js', 'trivium.wasm', 'trivium.data']
# The page's own scripts besides start.js, named by their content as the game's files are.
PAGE_SCRIPTS = ['loading.js']
# Named as they stand: their addresses are what browsers and the installed app know the game by.
FIXED_FILES = ['manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png']


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def hashed_name(name, data):
    stem, dot, ext = name.rpartition('.')
    return '%s.%s.%s' % (stem, sha256(data)[:16], ext) if dot else name + '.' + sha256(data)[:16]


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def write(path, data):
    os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    build, page, site = sys.argv[1:4]
    later = later_packs(build)
    if len(sys.argv) == 5:
        with open(sys.argv[4]) as f:
            extra = json.load(f)
        if not isinstance(extra, list) or not all(isinstance(n, str) for n in extra):
            sys.exit('%s: expected a JSON list of file names' % sys.argv[4])
        later += extra
    for name in later:
        # A name from the lists stays inside the build folder and the site.
        if os.path.isabs(name) or '..' in name.replace('\\', '/').split('/'):
            sys.exit('%r is not a path inside %s' % (name, build))
    # A stale hashed file would be listed by nothing and served to no one: start clean.
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)

    names = {}    # the name the code asks for -> the name on the site
    digests = {}  # the name on the site -> SHA-256 of its bytes
    for name in GAME_FILES + later:
        data = read(os.path.join(build, name))
        names[name] = hashed_name(name, data)
        digests[names[name]] = sha256(data)
        write(os.path.join(site, names[name]), data)

    # The list of packs names the code, the data and each pack by its name on the site.
    packs = json.loads(read(os.path.join(build, 'packs.json')))
    for part in [packs.get('code'), packs.get('first')] + packs.get('later', []):
        if part and part.get('file') in names:
            part['file'] = names[part['file']]
    data = json.dumps(packs, indent=1).encode()
    names['packs.json'] = hashed_name('packs.json', data)
    digests[names['packs.json']] = sha256(data)
    write(os.path.join(site, names['packs.json']), data)
    for name in PAGE_SCRIPTS:
        data = read(os.path.join(page, name))
        names[name] = hashed_name(name, data)
        digests[names[name]] = sha256(data)
        write(os.path.join(site, names[name]), data)

    # The page's script learns the other names, and so its own name covers them.
    start = read(os.path.join(page, 'start.js')).replace(b'@FILES@', json.dumps(names, sort_keys=True).encode())
    names['start.js'] = hashed_name('start.js', start)
    digests[names['start.js']] = sha256(start)
    write(os.path.join(site, names['start.js']), start)

    for name in FIXED_FILES:
        data = read(os.path.join(page, name))
        digests[name] = sha256(data)
        write(os.path.join(site, name), data)

    sw_template = read(os.path.join(page, 'sw.js'))
    build_id = sha256(b''.join(n.encode() + b'\0' + d.encode() + b'\0' for n, d in sorted(digests.items())) +
                      sw_template)[:16]
    index = read(os.path.join(page, 'index.html')).decode().replace('@BUILD@', build_id)
    for name in ('start.js', 'trivium.wasm', 'trivium.data'):
        index = index.replace('@' + name + '@', names[name])
    left = re.search(r'@[A-Za-z0-9_.]+@', index)
    if left:
        sys.exit('index.html: a placeholder is left: ' + left.group(0))
    write(os.path.join(site, 'index.html'), index.encode())
    digests['./'] = sha256(index.encode())

    later_names = {names[n] for n in later}
    first = {n: d for n, d in sorted(digests.items()) if n not in later_names}
    rest = {n: d for n, d in sorted(digests.items()) if n in later_names}
    sw = sw_template.decode().replace('@BUILD@', build_id).replace('@FIRST@', json.dumps(first, indent=1)) \
        .replace('@LATER@', json.dumps(rest, indent=1))
    write(os.path.join(site, 'sw.js'), sw.encode())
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
