#!/usr/bin/env python3
"""Draws the application's icon and writes every icon file the project carries.

The mark is a four-pointed spark of warm light on a rounded square of the window's colour
(#2A1008). Run it by hand after changing the artwork; the files it writes are committed and are
the sources of truth for the build:

    tools/icons/make_icons.py [icons folder]
"""

import struct
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing of the build lands in the source tree
import png_codec  # noqa: E402

BACKGROUND = (0x2A, 0x10, 0x08)
SPARK = (0xF6, 0xC1, 0x6B)
SUPERSAMPLING = 4

# The executable's icon group, in its order: the 32 by 32 image first.
GROUP_SIZES = (32, 16, 24, 48, 64, 256)
ICNS_ENTRIES = ((b"icp4", 16), (b"icp5", 32), (b"icp6", 64), (b"ic07", 128), (b"ic08", 256),
                (b"ic11", 32), (b"ic12", 64), (b"ic13", 256))


def _inside_rounded_square(x: float, y: float, radius: float) -> bool:
    # x and y in [0, 1]; the square fills the image, its corners rounded by `radius`.
    dx = max(radius - x, 0.0, x - (1.0 - radius))
    dy = max(radius - y, 0.0, y - (1.0 - radius))
    return dx * dx + dy * dy <= radius * radius


def _inside_spark(x: float, y: float) -> bool:
    # A four-pointed star: |u|^p + |v|^p <= r^p with p < 1 draws concave sides.
    u, v = abs(x - 0.5), abs(y - 0.5)
    r = 0.36
    return (u ** 0.55 + v ** 0.55) <= r ** 0.55


def draw(size: int) -> bytes:
    """The icon at `size` by `size` pixels, RGBA, alpha not premultiplied."""
    n = SUPERSAMPLING
    pixels = bytearray()
    for py in range(size):
        for px in range(size):
            square = spark = 0
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) / size
                    y = (py + (sy + 0.5) / n) / size
                    if _inside_rounded_square(x, y, 0.22):
                        square += 1
                        if _inside_spark(x, y):
                            spark += 1
            samples = n * n
            alpha = square / samples
            if square == 0:
                pixels += bytes(4)
                continue
            mix = spark / square  # share of the square's samples that the spark covers
            rgb = [round(b + (s - b) * mix) for b, s in zip(BACKGROUND, SPARK)]
            pixels += bytes(rgb) + bytes([round(alpha * 255)])
    return bytes(pixels)


def ico(images: list[tuple[int, bytes]]) -> bytes:
    """An icon file whose entries are PNG files."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, png in images:
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    return header + entries + data


def icns(images: list[tuple[bytes, bytes]]) -> bytes:
    """An Apple icon file whose entries are PNG files."""
    body = b"".join(kind + struct.pack(">I", 8 + len(png)) + png for kind, png in images)
    return b"icns" + struct.pack(">I", 8 + len(body)) + body


def main() -> None:
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "icons"
    sizes = sorted(set(GROUP_SIZES) | {128})
    png = {size: png_codec.encode(size, size, draw(size)) for size in sizes}

    (folder / "group").mkdir(parents=True, exist_ok=True)
    (folder / "32x32.png").write_bytes(png[32])
    (folder / "128x128.png").write_bytes(png[128])
    (folder / "128x128@2x.png").write_bytes(png[256])
    (folder / "icon.ico").write_bytes(ico([(s, png[s]) for s in sorted(GROUP_SIZES)]))
    (folder / "icon.icns").write_bytes(icns([(kind, png[s]) for kind, s in ICNS_ENTRIES]))
    for number, size in enumerate(GROUP_SIZES, start=1):
        (folder / "group" / f"{number}-{size}x{size}.png").write_bytes(png[size])


if __name__ == "__main__":
    main()
