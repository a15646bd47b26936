#!/usr/bin/env python3
"""A remote page that cannot be shown: with the maker's host unreachable, the window shows the
application's own error page, whose text reads on the window's colour, and whose Retry loads the
page once the host answers again; a page that failed for lack of network loads again by itself
when the network monitor reports the network back; a refused certificate shows its error page,
which nothing gets past: neither Retry nor the network's return lets the page through."""

import os
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import session  # noqa: E402
from harness.legibility import check_error_page, wait_for_text_page  # noqa: E402
from harness.standin import REMOTE_PAGE, UNTRUSTED_HOST  # noqa: E402

BACKGROUND = "#2A1008"
# Long enough for a load that something would start by itself to reach the stand-in.
QUIET = 2


def set_network(up: bool) -> None:
    """The namespace's network as GLib's monitor sees it: available while a default route
    exists. The stand-in stays reachable either way, on loopback."""
    subprocess.run(["ip", "route", "replace" if up else "del", "default", "dev", "lo"],
                   check=True)


def failed_while_away(s: session.Session, name: str, what: str):
    """Starts a client while the stand-in is away, checks its error page, and brings the stand-in
    back: (client, window, the middle of Retry), or None when the page did not show."""
    s.standin.stop()
    client = s.start_client()
    window = s.display.wait_for_window(client.pid)
    retry = None
    if s.check(window, f"{what}: the window appears", "no window was mapped"):
        retry = check_error_page(s, window, name, what, BACKGROUND)
    s.standin.start()
    return (client, window, retry) if retry else None


def check_page_loads(s: session.Session, loads: int, what: str) -> None:
    """The remote page's load report number `loads` + 1 comes."""
    loaded = s.standin.wait_for_report("load", count=loads + 1)
    s.check(loaded and loaded.body["address"].endswith(REMOTE_PAGE), what,
            f"it loaded {loaded.body['address']}" if loaded else "no load report came")


def unreachable_and_retry(s: session.Session) -> None:
    shown = failed_while_away(s, "unreachable", "the maker's host is unreachable")
    if shown is None:
        return
    client, window, retry = shown
    loads = len(s.standin.reports("load"))
    s.display.click(*retry)
    check_page_loads(s, loads, "once the host answers, Retry loads the page that failed")
    s.display.close_window(window)
    client.wait(15)


def network_back(s: session.Session) -> None:
    shown = failed_while_away(s, "offline", "without network")
    if shown is None:
        return
    client, window, _ = shown
    loads = len(s.standin.reports("load"))
    early = s.standin.wait_for_report("load", count=loads + 1, timeout=QUIET)
    s.check(early is None, "while the network stays away, the page waits",
            "it loaded by itself before the network came back")
    set_network(True)
    check_page_loads(s, loads,
                     "when the network monitor reports the network back, the page loads by itself")
    s.standin.wait_for_report("painted", count=len(s.standin.reports("painted")) + 1)
    s.display.screenshot(s.artifacts / "network-back.png")
    s.display.close_window(window)
    client.wait(15)


def refused_certificate(s: session.Session) -> None:
    s.standin.serve(REMOTE_PAGE, "to_untrusted.html")
    client = s.start_client()
    window = s.display.wait_for_window(client.pid)
    if not s.check(window, "a refused certificate: the window appears", "no window was mapped"):
        return
    retry = check_error_page(s, window, "certificate-refused", "a refused certificate",
                             BACKGROUND)
    handshakes = s.standin.handshakes(UNTRUSTED_HOST)
    s.check(handshakes and not s.standin.requests(UNTRUSTED_HOST),
            "the host whose certificate is refused gets no request", "it got one")
    if retry is None:
        return
    s.display.click(*retry)
    again = s.standin.wait_for(lambda: s.standin.handshakes(UNTRUSTED_HOST) > handshakes, 10)
    wait_for_text_page(s.display, window, s.artifacts / "certificate-retried.png", BACKGROUND)
    s.check(again and not s.standin.requests(UNTRUSTED_HOST),
            "Retry tries the host again, and still nothing gets past its certificate",
            "it sent a request" if again else "Retry did not reach the host")
    handshakes = s.standin.handshakes(UNTRUSTED_HOST)
    set_network(False)
    set_network(True)
    tried = s.standin.wait_for(lambda: s.standin.handshakes(UNTRUSTED_HOST) > handshakes, QUIET)
    s.check(not tried, "the network's return does not load a refused page again",
            "it was tried again by itself")
    s.check(client.running(), "the client keeps running", "it ended")


def body(s: session.Session) -> None:
    # The namespace's own routes, whatever network manager the machine runs.
    os.environ["GIO_USE_NETWORK_MONITOR"] = "netlink"
    unreachable_and_retry(s)
    network_back(s)
    refused_certificate(s)


if __name__ == "__main__":
    session.run(body, __doc__)
