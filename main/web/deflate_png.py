#!/usr/bin/env python3
"""Packs the image data of PNG files with zlib at its best level, in place.

bake_art --page writes the page's PNGs with their rows filtered for compressibility but stored
uncompressed; this packs them far better than the deflate bake_art has (stb's), so the page
transfers little whether or not its web server compresses yatzy.data, and the pixels stay the
same bytes.
  deflate_png.py FILE.png...
"""
import struct
import sys
import zlib


def chunks(data):
    at = 8
    while at < len(data):
        (size,) = struct.unpack(">I", data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + size]
        at += 12 + size


def chunk(kind, body):
    crc = zlib.crc32(kind + body) & 0xFFFFFFFF
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)


def deflate(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    parts = list(chunks(data))
    image = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    out = data[:8]
    for kind, body in parts:
        if kind == b"IEND":
            out += chunk(b"IDAT", zlib.compress(image, 9))
        if kind != b"IDAT":
            out += chunk(kind, body)
    with open(path, "wb") as f:
        f.write(out)


for name in sys.argv[1:]:
    deflate(name)
