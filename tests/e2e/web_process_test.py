#!/usr/bin/env python3
"""A web process that is killed: the client stays up and loads its page again; a page whose web
process is killed again and again is reloaded three times within a minute, then the client's own
error page shows, readable on the window's colour, and nothing is reloaded any more."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import session  # noqa: E402
from harness.client import wait_until  # noqa: E402
from harness.legibility import check_error_page  # noqa: E402
from harness.standin import REMOTE_PAGE  # noqa: E402

BACKGROUND = "#2A1008"
RELOADS = 3


def kill_and_wait_for_load(s: session.Session, client, loads: int) -> bool:
    """Kills the client's web processes and waits for the page's load report number `loads`."""
    killed = client.kill_web_processes()
    if not s.check(killed, f"the client has a web process to kill before load {loads}",
                   f"none among {client.descendants()}"):
        return False
    again = s.standin.wait_for_report("load", count=loads)
    return s.check(again and again.body["address"].endswith(REMOTE_PAGE),
                   f"the page is loaded again in a new web process (load {loads})",
                   "no such load report came" if not again else f"it loaded {again.body['address']}")


def body(s: session.Session) -> None:
    client = s.start_client()
    window = s.display.wait_for_window(client.pid)
    if not s.check(window and s.standin.wait_for_report("painted"), "the remote page is shown",
                   "no window, or it never reported a frame"):
        return
    for reload in range(1, RELOADS + 1):
        if not kill_and_wait_for_load(s, client, 1 + reload):
            return
    s.check(client.running(), "the client lives on after its web process was killed",
            f"it ended with status {client.process.returncode}")

    # The fourth crash within the minute: the error page, and no more loads of the page.
    killed = client.kill_web_processes()
    s.check(killed, "the client has a web process to kill a fourth time", "none was left")
    check_error_page(s, window, "error-page", "after the fourth crash", BACKGROUND)
    error_page = wait_until(client.web_processes, 10)
    s.check(error_page, "a web process shows the error page", "no web process runs")
    client.kill_web_processes()
    more = s.standin.wait_for_report("load", count=RELOADS + 2, timeout=5)
    s.check(more is None, "the page is not loaded again once the error page has shown",
            f"a load report came from {more.body['address'] if more else ''}")
    s.check(client.running(), "the client keeps running",
            f"it ended with status {client.process.returncode}")

    windows = s.display.visible_windows(client.pid)
    s.check(len(windows) == 1, "the client shows its one window", f"it shows {len(windows)}")
    if windows:
        s.display.close_window(windows[0])
    status = client.wait(15)
    s.check(status == 0, "closing the window still ends the process with status 0",
            "the process still runs 15 s later" if status is None else f"its status is {status}")


if __name__ == "__main__":
    session.run(body, __doc__)
