"""The PNG form the application's icons use: 8-bit RGBA (colour type 6), no interlacing, and no
chunks but IHDR, one IDAT and IEND, so that every image embeds the same way everywhere."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
COLOUR_TYPE_RGBA = 6


def _chunk(kind: bytes, data: bytes) -> bytes:
    crc = zlib.crc32(kind + data) & 0xFFFFFFFF
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def encode(width: int, height: int, rgba: bytes) -> bytes:
    """The PNG file of `rgba` (rows from the top, four bytes a pixel)."""
    assert len(rgba) == width * height * 4
    stride = width * 4
    # Filter type 0 on every row keeps the file a plain function of the pixels.
    raw = b"".join(b"\x00" + rgba[y * stride:(y + 1) * stride] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, COLOUR_TYPE_RGBA, 0, 0, 0)
    return (SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 9))
            + _chunk(b"IEND", b""))


def _paeth(a: int, b: int, c: int) -> int:
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode(png: bytes) -> tuple[int, int, bytes]:
    """Width, height and RGBA pixels of a PNG file in the icons' form; anything else is refused."""
    if not png.startswith(SIGNATURE):
        raise ValueError("not a PNG file")
    at = len(SIGNATURE)
    kinds = []
    chunks = {}
    while at < len(png):
        (length,) = struct.unpack_from(">I", png, at)
        kind = png[at + 4:at + 8]
        data = png[at + 8:at + 8 + length]
        (crc,) = struct.unpack_from(">I", png, at + 8 + length)
        if zlib.crc32(kind + data) & 0xFFFFFFFF != crc:
            raise ValueError(f"bad checksum in chunk {kind!r}")
        kinds.append(kind)
        chunks[kind] = data
        at += 12 + length
    if kinds != [b"IHDR", b"IDAT", b"IEND"]:
        raise ValueError(f"expected IHDR, one IDAT and IEND, found {kinds}")
    width, height, depth, colour, compression, filtering, interlace = struct.unpack(
        ">IIBBBBB", chunks[b"IHDR"])
    if (depth, colour, compression, filtering, interlace) != (8, COLOUR_TYPE_RGBA, 0, 0, 0):
        raise ValueError("expected 8-bit RGBA without interlacing")
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = width * 4
    if len(raw) != height * (stride + 1):
        raise ValueError("the image data has the wrong length")
    out = bytearray()
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - 4] if x >= 4 else 0
            up = previous[x]
            up_left = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[x] = (row[x] + _paeth(left, up, up_left)) & 0xFF
            elif kind != 0:
                raise ValueError(f"unknown filter type {kind}")
        out += row
        previous = row
    return width, height, bytes(out)
