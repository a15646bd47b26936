#!/usr/bin/env python3
"""Writes an icon file whose images are the given PNG files, as they stand and in the given
order, so that the resource compiler turns it into the executable's icon group (the first file
becomes icon resource 1, and so on).

usage: icon_group.py OUT.ico IMAGE.png...
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data, name):
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        sys.exit(f"{name}: not a PNG file")
    return struct.unpack(">II", data[16:24])


def entry_side(side, name):
    if not 1 <= side <= 256:
        sys.exit(f"{name}: an icon image is 1 to 256 pixels wide")
    return side % 256  # 256 is written as 0


def main(out_path, image_paths):
    images = [open(path, "rb").read() for path in image_paths]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for path, data in zip(image_paths, images):
        width, height = png_size(data, path)
        entries += struct.pack("<BBBBHHII", entry_side(width, path), entry_side(height, path),
                               0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out_path, "wb") as out:
        out.write(header + entries + b"".join(images))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
