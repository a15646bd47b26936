#!/usr/bin/env python3
"""Writes the image decoders' test images and the pixels each must decode to.

PNG and ICO files are encoded here from pixels made here, so their expected RGBA is those pixels
and owes nothing to a decoder. The JPEG files are encoded by ImageMagick, and their expected RGBA
is ImageMagick's decoding of them (libjpeg-turbo's); decoders may round apart, so the tests take
them within 2 a channel.

usage: make_images.py [FOLDER]   (default: the folder of this script)
"""
import os
import struct
import subprocess
import sys
import zlib


def pixels(width, height, seed):
    """Straight RGBA, rows from the top: every pixel different, alpha over its whole range, and
    clear pixels that keep a colour of their own."""
    out = bytearray()
    for y in range(height):
        for x in range(width):
            out += bytes(((x * 37 + y * 11 + seed) % 256, (x * 5 + y * 53 + seed * 3) % 256,
                          (x * 71 + y * 29 + seed * 7) % 256,
                          (x * 255 // max(width - 1, 1) + y * 97) % 256))
    return bytes(out)


def opaque(rgba):
    return bytes(b if i % 4 != 3 else 255 for i, b in enumerate(rgba))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, depth, colour, rows, extra=b"", interlace=0):
    """rows: the filtered-less scanlines' bytes, one bytes object per row of the (sub)image."""
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)) +
            extra + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def rows_of(data, width, height, bytes_per_pixel):
    stride = width * bytes_per_pixel
    return [data[y * stride:(y + 1) * stride] for y in range(height)]


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def interlaced_rows(data, width, height, bytes_per_pixel):
    rows = []
    for x0, y0, dx, dy in ADAM7:
        xs = range(x0, width, dx)
        if not xs:
            continue
        for y in range(y0, height, dy):
            rows.append(b"".join(data[(y * width + x) * bytes_per_pixel:
                                      (y * width + x + 1) * bytes_per_pixel] for x in xs))
    return rows


def rgba_png(width, height, rgba):
    return png(width, height, 8, 6, rows_of(rgba, width, height, 4))


def rgb_interlaced_png(width, height, rgba):
    rgb = bytes(b for i, b in enumerate(rgba) if i % 4 != 3)
    return png(width, height, 8, 2, interlaced_rows(rgb, width, height, 3), interlace=1)


def palette_png(width, height):
    """Eight colours, four of them partly or wholly clear through tRNS; returns (file, RGBA)."""
    palette = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (250, 250, 250), (10, 20, 30),
               (200, 100, 50), (60, 160, 220), (128, 128, 128)]
    alpha = [255, 128, 0, 64]
    indices = bytes((x + 3 * y) % len(palette) for y in range(height) for x in range(width))
    rgba = b"".join(bytes(palette[i]) + bytes([alpha[i] if i < len(alpha) else 255])
                    for i in indices)
    extra = chunk(b"PLTE", b"".join(bytes(c) for c in palette)) + chunk(b"tRNS", bytes(alpha))
    return png(width, height, 8, 3, rows_of(indices, width, height, 1), extra), rgba


def rgba16_png(width, height, rgba):
    """Sixteen bits a channel whose low bytes differ from the high ones: a decoder to eight bits
    keeps the high byte."""
    wide = b"".join(bytes((b, (b * 7 + 13) % 256)) for b in rgba)
    return png(width, height, 16, 6, rows_of(wide, width, height, 8))


def gray_png(width, height):
    gray = bytes((x * 23 + y * 41) % 256 for y in range(height) for x in range(width))
    rgba = b"".join(bytes((g, g, g, 255)) for g in gray)
    return png(width, height, 8, 0, rows_of(gray, width, height, 1)), rgba


def dib(width, height, bits, xor_rows, and_rows, palette=b""):
    """A BMP entry of an icon: the header with the doubled height, the palette, the colour rows
    and the mask rows, both from the bottom and padded to four bytes."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, 0, 0, 0,
                         len(palette) // 4, 0)
    pad = lambda row: row + b"\0" * (-len(row) % 4)
    return (header + palette + b"".join(pad(r) for r in reversed(xor_rows)) +
            b"".join(pad(r) for r in reversed(and_rows)))


def mask_rows(clear, width, height):
    rows = []
    for y in range(height):
        row = bytearray((width + 7) // 8)
        for x in range(width):
            if clear(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return rows


def dib32(width, height, rgba):
    bgra = b"".join(bytes((rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]))
                    for i in range(0, len(rgba), 4))
    return dib(width, height, 32, rows_of(bgra, width, height, 4),
               mask_rows(lambda x, y: rgba[(y * width + x) * 4 + 3] == 0, width, height))


def ico(entries):
    """entries: (width, height, colour count, bits, data)."""
    header = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    directory, body = b"", b""
    for width, height, colours, bits, data in entries:
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, colours, 0, 1, bits,
                                 len(data), offset + len(body))
        body += data
    return header + directory + body


def masked_icon(width, height):
    """Sixteen colours with a mask, as icon editors write them: a clear pixel is black in the
    colour rows."""
    palette = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
               (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
               (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    clear = lambda x, y: (x - width / 2) ** 2 + (y - height / 2) ** 2 > (width / 2) ** 2
    index = lambda x, y: 0 if clear(x, y) else 1 + (x + y) % 15
    xor_rows = []
    for y in range(height):
        row = bytearray((width + 1) // 2)
        for x in range(width):
            row[x // 2] |= index(x, y) << (4 if x % 2 == 0 else 0)
        xor_rows.append(bytes(row))
    rgba = b"".join(bytes(palette[index(x, y)]) + bytes([0 if clear(x, y) else 255])
                    for y in range(height) for x in range(width))
    data = dib(width, height, 4, xor_rows, mask_rows(clear, width, height),
               b"".join(bytes((b, g, r, 0)) for r, g, b in palette))
    return ico([(width, height, 16, 4, data)]), rgba


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as file:
        file.write(data)


def jpeg(folder, name, width, height, rgba, options):
    ppm = os.path.join(folder, name + ".ppm")
    rgb = bytes(b for i, b in enumerate(rgba) if i % 4 != 3)
    write(folder, name + ".ppm", b"P6 %d %d 255\n" % (width, height) + rgb)
    subprocess.run(["convert", ppm, *options, os.path.join(folder, name)], check=True)
    os.remove(ppm)
    decoded = subprocess.run(["convert", os.path.join(folder, name), "-depth", "8", "rgba:-"],
                             check=True, capture_output=True).stdout
    write(folder, name + ".rgba", decoded)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    images = {}
    rgba = pixels(13, 7, 1)
    images["rgba.png"] = (rgba_png(13, 7, rgba), rgba)
    rgb = opaque(pixels(11, 9, 2))
    images["interlaced.png"] = (rgb_interlaced_png(11, 9, rgb), rgb)
    images["palette.png"] = palette_png(9, 5)
    images["gray.png"] = gray_png(10, 3)
    rgba16 = pixels(5, 4, 3)
    images["rgba16.png"] = (rgba16_png(5, 4, rgba16), rgba16)
    # The 32 by 32 entry has the most pixels and is the one decoded; the others stand before and
    # after it.
    small, large, middle = pixels(16, 16, 4), pixels(32, 32, 5), pixels(24, 24, 6)
    images["icon.ico"] = (ico([(16, 16, 0, 32, dib32(16, 16, small)),
                               (32, 32, 0, 32, dib32(32, 32, large)),
                               (24, 24, 0, 32, dib32(24, 24, middle))]), large)
    images["masked.ico"] = masked_icon(20, 20)
    # Entries are ranked by pixels times the directory's colour depth, where a colour count of
    # 16 counts as 4 bits, and of two that tie the later is taken: the second 16 by 16 entry,
    # before the larger one of 16 colours.
    first, second = pixels(16, 16, 7), pixels(16, 16, 8)
    sixteen, _ = masked_icon(32, 32)
    images["ties.ico"] = (ico([(16, 16, 0, 32, dib32(16, 16, first)),
                               (32, 32, 16, 4, sixteen[6 + 16:]),
                               (16, 16, 0, 32, dib32(16, 16, second))]), second)
    for name, (data, expected) in images.items():
        write(folder, name, data)
        write(folder, name + ".rgba", expected)
    # Smooth pictures: sharp edges are where JPEG decoders round furthest apart.
    photo = opaque(bytes(v for y in range(24) for x in range(32)
                         for v in (x * 8, y * 10, 128 + x * 2 - y * 3, 255)))
    jpeg(folder, "photo.jpg", 32, 24, photo, ["-strip", "-quality", "92", "-sampling-factor", "1x1"])
    jpeg(folder, "subsampled.jpg", 32, 24, photo,
         ["-strip", "-quality", "85", "-sampling-factor", "2x2", "-interlace", "JPEG"])


if __name__ == "__main__":
    main()
