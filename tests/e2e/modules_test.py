#!/usr/bin/env python3
"""The modules that stand on facets of the GTK backend, called from the maker's page: an image
made from bytes and read back as bytes, closed as a resource; a base directory; a tray icon with
no tray host; a window menu whose item, clicked, reaches the page's listener."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import calls, session  # noqa: E402

IDENTIFIER = "com.quorvane.lumidraft"
MENU_COLOUR = "#FFFFFF"  # an open menu of GTK's default theme


def body(s: session.Session) -> None:
    opened = s.open_page("modules.html", "modules")
    if not opened:
        return
    client, window, report = opened
    results = report.body["results"]
    answers = calls.answers(results)
    expected = {
        "size": {"width": 2, "height": 1},
        "close": None,
        "config": str(client.home / "config" / IDENTIFIER),
        "menu": None,
    }
    for name, value in expected.items():
        s.check(answers[name] == value, f"{name} answers {value!r}", f"it answered {answers[name]!r}")
    s.check(results["rgba"] == {"bytes": True, "value": [1, 2, 3, 4, 5, 6, 7, 8]},
            "an image made from bytes reads back as the same bytes, a Uint8Array",
            f"rgba gave {results['rgba']}")
    s.check(isinstance(answers["closed"], str) and "has been closed" in answers["closed"],
            "a closed image is gone", f"size after close answered {answers['closed']!r}")
    tray = answers["tray"]
    s.check(isinstance(tray, dict) and tray.get("id") == "status" and tray.get("shown") is False,
            "a tray icon is made, and said not to show where no tray host runs",
            f"tray new answered {tray!r}")

    # The menu bar stands above the web view; its one submenu opens below its left end, and
    # its item is the submenu's first.
    geometry = s.display.geometry(window)
    s.display.click(geometry.x + 20, geometry.y + 12)
    opened = s.display.wait_for_colour(s.artifacts / "menu.png", geometry.x + 5, geometry.y + 30,
                                       MENU_COLOUR)
    s.check(opened == MENU_COLOUR, "a click on the window menu's bar opens its submenu",
            f"below the bar the window shows {opened}")
    s.display.click(geometry.x + 40, geometry.y + 38)
    clicked = s.standin.wait_for_report("menu", timeout=10)
    s.check(clicked and clicked.body["payload"] == {"id": "hello"},
            "a click on the submenu's item reaches the page's listener",
            "no vitrail://menu came" if not clicked else f"it said {clicked.body['payload']}")


if __name__ == "__main__":
    session.run(body, __doc__)
