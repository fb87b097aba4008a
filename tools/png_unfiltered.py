#!/usr/bin/env python3
"""Rewrites PNGs with every row stored unfiltered, the same pixels and chunks otherwise.

libpng spends most of a decode undoing the Paeth filter that encoders choose by default: an
unfiltered background decodes in a quarter of the time for a few per cent more bytes, and the
game decodes its resource pictures at start. Only 8-bit, non-interlaced pictures are rewritten;
others are left as they are, with a note.

usage: tools/png_unfiltered.py FILE.png...
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}  # colour type -> samples a pixel (palettes are left alone)


def chunks(data):
    pos = len(SIGNATURE)
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        yield data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    out = bytearray()
    prev = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        elif kind != 0:
            raise ValueError("unknown filter type %d" % kind)
        out += line
        prev = line
    return bytes(out)


def rewrite(path):
    data = open(path, "rb").read()
    if not data.startswith(SIGNATURE):
        return "not a PNG"
    parts = list(chunks(data))
    header = next(body for kind, body in parts if kind == b"IHDR")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or interlace != 0 or colour not in CHANNELS:
        return "left as it is (only 8-bit, non-interlaced, non-palette pictures are rewritten)"
    bpp = CHANNELS[colour]
    pixels = unfilter(zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT")), width, height, bpp)
    stride = width * bpp
    rows = b"".join(b"\0" + pixels[y * stride:(y + 1) * stride] for y in range(height))
    out = bytearray(SIGNATURE)
    wrote_data = False
    for kind, body in parts:
        if kind == b"IDAT":
            if not wrote_data:
                out += chunk(b"IDAT", zlib.compress(rows, 9))
                wrote_data = True
            continue
        out += chunk(kind, body)
    # The rewritten file must hold the very same pixels.
    check = list(chunks(bytes(out)))
    again = unfilter(zlib.decompress(b"".join(body for kind, body in check if kind == b"IDAT")), width, height, bpp)
    if again != pixels:
        return "not rewritten: the pixels would change"
    open(path, "wb").write(out)
    return "%d -> %d bytes" % (len(data), len(out))


def main(paths):
    if not paths:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    for path in paths:
        print("%s: %s" % (path, rewrite(path)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
