#!/usr/bin/env python3
"""Decodes one icon PNG into a C++ initialiser list of its RGBA bytes, for the build.

    tools/icons/icon_pixels.py <image.png> <out.inc> <width> <height>
"""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing of the build lands in the source tree
import png_codec  # noqa: E402


def main() -> None:
    source, target, width, height = sys.argv[1], Path(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    got_width, got_height, rgba = png_codec.decode(Path(source).read_bytes())
    if (got_width, got_height) != (width, height):
        sys.exit(f"{source}: expected {width}x{height}, found {got_width}x{got_height}")
    lines = [", ".join(str(b) for b in rgba[i:i + 16]) + "," for i in range(0, len(rgba), 16)]
    text = "// Generated from " + Path(source).name + "; do not edit.\n" + "\n".join(lines) + "\n"
    if not target.exists() or target.read_text() != text:
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text)


if __name__ == "__main__":
    main()
