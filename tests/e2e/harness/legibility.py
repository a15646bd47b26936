"""What a screenshot shows of a page's text: the background (the colour most of a region has),
the pixels that stand out against it by the contrast ratio of the web's accessibility guidelines,
and the solid buttons in the text's colour."""

import re
import subprocess
from collections import Counter
from dataclasses import dataclass
from pathlib import Path

from .client import wait_until
from .display import Geometry, VirtualDisplay

# The guidelines' least contrast for body text (level AA).
READABLE = 4.5
# Enough pixels of text for a heading and a paragraph, far more than stray edges give.
TEXT_PIXELS = 2000
# A button is a block at least this wide in one colour; no letter of the text is.
BUTTON_WIDTH = 80
BUTTON_GAP = 40


def _linear(channel: int) -> float:
    value = channel / 255
    return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4


def _luminance(rgb: bytes) -> float:
    return 0.2126 * _linear(rgb[0]) + 0.7152 * _linear(rgb[1]) + 0.0722 * _linear(rgb[2])


def contrast_ratio(a: bytes, b: bytes) -> float:
    light, dark = sorted((_luminance(a), _luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def hex_of(rgb: bytes) -> str:
    return "#" + rgb.hex().upper()


@dataclass
class Text:
    background: str  # "#RRGGBB"
    colour: str      # the commonest colour that reads on the background
    ratio: float     # its contrast with the background
    pixels: int      # how many pixels read on the background


@dataclass
class Region:
    x: int  # where it lies on the screen
    y: int
    width: int
    height: int
    rgb: bytes

    def row(self, y: int) -> bytes:
        return self.rgb[y * self.width * 3:(y + 1) * self.width * 3]

    def text(self) -> Text:
        counts = Counter(self.rgb[i:i + 3] for i in range(0, len(self.rgb), 3))
        background = counts.most_common(1)[0][0]
        readable = [(n, c) for c, n in counts.items() if contrast_ratio(c, background) >= READABLE]
        if not readable:
            return Text(hex_of(background), "", 1.0, 0)
        _, colour = max(readable)
        return Text(hex_of(background), hex_of(colour), contrast_ratio(colour, background),
                    sum(n for n, _ in readable))

    def buttons(self, colour: str) -> list[tuple[int, int]]:
        """The middles (on the screen) of the blocks of `colour` at least BUTTON_WIDTH wide. A
        button's label cuts its rows in two bands, above and below the letters; bands that
        overlap and lie closer than BUTTON_GAP rows are one button."""
        run = re.compile(b"(?:" + re.escape(bytes.fromhex(colour[1:])) + b"){%d,}" % BUTTON_WIDTH)
        blocks: list[list[int]] = []  # top, bottom, left, right
        for y in range(self.height):
            found = run.search(self.row(y))
            if not found:
                continue
            left, right = found.start() // 3, found.end() // 3
            last = blocks[-1] if blocks else None
            if last and y - last[1] <= BUTTON_GAP and left < last[3] and right > last[2]:
                last[1], last[2], last[3] = y, min(last[2], left), max(last[3], right)
            else:
                blocks.append([y, y, left, right])
        return [(self.x + (left + right) // 2, self.y + (top + bottom) // 2)
                for top, bottom, left, right in blocks]


def region(picture: Path, geometry: Geometry) -> Region:
    """The window's part of a screenshot, as RGB bytes."""
    crop = f"{geometry.width}x{geometry.height}+{geometry.x}+{geometry.y}"
    ppm = subprocess.run(["convert", str(picture), "-crop", crop, "+repage", "-depth", "8",
                          "ppm:-"], capture_output=True, check=True).stdout
    magic, width, height, _, data = ppm.split(maxsplit=4)
    if magic != b"P6":
        raise ValueError("convert did not write a binary PPM")
    width, height = int(width), int(height)
    return Region(geometry.x, geometry.y, width, height, data[:width * height * 3])


def wait_for_text_page(display: VirtualDisplay, window: int, picture: Path, background: str,
                       timeout: float = 20) -> tuple[Text | None, list[tuple[int, int]]]:
    """Screenshots into `picture` until the window shows a page on `background` with text that
    reads on it and a button, as the application's error pages are; gives the text and the
    buttons last seen."""
    geometry = display.geometry(window)

    def seen():
        shown = region(display.screenshot(picture), geometry)
        text = shown.text()
        return text, shown.buttons(text.colour) if text.colour else []

    def page():
        text, buttons = seen()
        return (text, buttons) if (text.background == background and
                                   text.pixels >= TEXT_PIXELS and buttons) else None

    return wait_until(page, timeout, interval=0.3) or seen()


def check_error_page(s, window: int, name: str, what: str, background: str):
    """One check of a session `s`: the window shows an error page of the application's, on
    `background` and readable, with its one button, whose middle it gives (None when it failed).
    The screenshot goes to the artifacts as `name`.png."""
    text, buttons = wait_for_text_page(s.display, window, s.artifacts / f"{name}.png", background)
    shown = text.background == background and text.ratio >= READABLE and len(buttons) == 1
    s.check(shown, f"{what}: the window shows the error page, its text readable on {background}",
            f"it shows {text} with buttons at {buttons}")
    return buttons[0] if shown else None
