#!/usr/bin/env python3
"""What the remote page may not have: a second web view (a new window for an https address goes
to the desktop's default browser, anything else is dropped), any permission, or a page whose
certificate the trust store lacks."""

import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import session  # noqa: E402
from harness.client import wait_until  # noqa: E402
from harness.standin import REMOTE_PAGE, UNTRUSTED_HOST  # noqa: E402

# The columns of pages/policies.html, left to right.
COLUMNS = ("script", "link", "other", "untrusted")
OPENED_IN_BROWSER = ["https://hostile.example/opened-by-script",
                     "https://hostile.example/opened-by-link"]


def body(s: session.Session) -> None:
    s.standin.serve(REMOTE_PAGE, "policies.html")
    client = s.start_client()
    window = s.display.wait_for_window(client.pid)
    if not s.check(window and s.standin.wait_for_report("painted"), "the page is shown",
                   "the window or its page did not appear"):
        return
    geometry = s.display.geometry(window)

    def click(column: str) -> None:
        x = geometry.x + geometry.width * (2 * COLUMNS.index(column) + 1) // 8
        s.display.click(x, geometry.y + geometry.height // 2)

    for column in ("script", "link", "other"):
        click(column)
        s.standin.wait_for(lambda: any(r.body.get("which") == column
                                       for r in s.standin.reports("opened")), 10)
    handed = wait_until(lambda: len(client.browser_addresses()) >= 2, 10)
    time.sleep(1)  # room for a third, wrong hand-over
    s.check(client.browser_addresses() == OPENED_IN_BROWSER,
            "new windows for https addresses open in the default browser, and nothing else does",
            f"the browser was handed {client.browser_addresses()}" if handed else
            "the browser was handed nothing")
    handles = {r.body["which"]: r.body.get("handle") for r in s.standin.reports("opened")}
    s.check(handles.get("script") == "null" and handles.get("other") == "null",
            "window.open gives the page no window", f"it gave {handles}")
    windows = s.display.visible_windows(client.pid)
    s.check(len(windows) == 1, "the client still shows one window",
            f"it shows {len(windows)}")

    permissions = {r.body["what"]: r.body["outcome"] for r in s.standin.reports("permission")}
    # (A camera or microphone is refused by WebKit itself on a machine that has none, before any
    # request reaches the shell, so they prove nothing here.)
    for what, refused in (("geolocation", "denied"), ("notifications", "denied")):
        s.check(permissions.get(what) == refused, f"the page's request for {what} is refused",
                f"it ended {permissions.get(what)!r}")

    click("untrusted")
    s.standin.wait_for(lambda: s.standin.handshakes(UNTRUSTED_HOST), 10)
    time.sleep(1)
    s.check(s.standin.handshakes(UNTRUSTED_HOST) and not s.standin.requests(UNTRUSTED_HOST),
            "a page whose certificate the trust store lacks does not load",
            "the client sent it a request" if s.standin.requests(UNTRUSTED_HOST) else
            "the client never tried to reach it")
    s.check(client.running() and len(s.display.visible_windows(client.pid)) == 1,
            "after the certificate error the client still shows its one window",
            "the client ended" if not client.running() else "its windows changed")
    s.display.screenshot(s.artifacts / "certificate-error.png")


if __name__ == "__main__":
    session.run(body, __doc__)
