#!/usr/bin/env python3
"""The window "main" of the real client: its title, size, place, limits, icon and colours,
the remote page it loads, and the end of the process when it is closed."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "icons"))

from harness import session  # noqa: E402
from harness.display import SCREEN, pixel  # noqa: E402
from harness.standin import REMOTE_PAGE  # noqa: E402
import png_codec  # noqa: E402

ICON = Path(__file__).resolve().parents[2] / "icons" / "32x32.png"
BACKGROUND = "#2A1008"
PAGE_COLOUR = "#F3EFE6"


def body(s: session.Session) -> None:
    gate = s.standin.hold(REMOTE_PAGE)
    client = s.start_client()
    window = s.display.wait_for_window(client.pid)
    if not s.check(window, "the window appears", "no window of the client was mapped in 20 s"):
        return

    title = s.display.title(window)
    s.check(title == "Lumidraft Quorvane", "the title is the product name",
            f"the title is {title!r}")
    geometry = s.display.geometry(window)
    s.check((geometry.width, geometry.height) == (1280, 800), "the window is 1280 by 800",
            f"it is {geometry.width} by {geometry.height}")
    centre = ((SCREEN[0] - 1280) // 2, (SCREEN[1] - 800) // 2)
    s.check((geometry.x, geometry.y) == centre, "the window is centred on the screen",
            f"its corner is at {geometry.x},{geometry.y}, not {centre[0]},{centre[1]}")
    minimum = s.display.minimum_size(window)
    s.check(minimum == (800, 600), "the window may not get smaller than 800 by 600",
            f"its minimum size hint is {minimum}")
    icon = s.display.icon(window)
    s.check(icon == png_codec.decode(ICON.read_bytes()), "the window shows the 32 by 32 icon",
            "its _NET_WM_ICON is " + ("missing" if icon is None else
                                      f"a {icon[0]} by {icon[1]} image of other pixels"))

    # The page is still held back at the stand-in: what shows is the window's own colour.
    inside = (geometry.x + geometry.width // 2, geometry.y + geometry.height // 2)
    before = pixel(s.display.screenshot(s.artifacts / "before-page.png"), *inside)
    s.check(before == BACKGROUND, "before the page paints, the window shows #2A1008",
            f"the middle of the window is {before}")

    gate.set()
    loaded = s.standin.wait_for_report("load")
    s.check(s.standin.requests(s.arguments.maker_host, REMOTE_PAGE),
            "the stand-in was asked for the remote page", "no request for it reached the stand-in")
    s.check(loaded and loaded.body["address"] == f"https://{s.arguments.maker_host}{REMOTE_PAGE}",
            "the remote page reports its load event",
            "no load report came" if not loaded else f"it loaded {loaded.body['address']}")
    painted = s.standin.wait_for_report("painted")
    corner = s.display.wait_for_colour(s.artifacts / "window.png", geometry.x + 8,
                                       geometry.y + 8, PAGE_COLOUR)
    s.check(painted and corner == PAGE_COLOUR, "after it paints, the window shows the page",
            f"the window's corner is {corner}" if painted else "the page never reported a frame")

    s.display.close_window(window)
    status = client.wait(15)
    s.check(status == 0, "closing the window ends the process with status 0",
            "the process still runs 15 s later" if status is None else f"its status is {status}")


if __name__ == "__main__":
    session.run(body, __doc__)
