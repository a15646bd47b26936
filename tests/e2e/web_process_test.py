#!/usr/bin/env python3
"""A web process that is killed: the client stays up and loads its page again."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import session  # noqa: E402
from harness.client import wait_until  # noqa: E402
from harness.standin import REMOTE_PAGE  # noqa: E402


def body(s: session.Session) -> None:
    client = s.start_client()
    if not s.check(s.standin.wait_for_report("painted"), "the remote page is shown",
                   "it never reported a frame"):
        return
    killed = client.kill_web_processes()
    if not s.check(killed, "the client has a web process to kill",
                   f"none among {client.descendants()}"):
        return
    again = s.standin.wait_for_report("load", count=2)
    s.check(client.running(), "the client lives on after its web process was killed",
            f"it ended with status {client.process.returncode}")
    s.check(again and again.body["address"].endswith(REMOTE_PAGE),
            "the page is loaded again in a new web process",
            "no second load report came" if not again else f"it loaded {again.body['address']}")
    replaced = wait_until(lambda: set(client.web_processes()) - set(killed), 10)
    s.check(replaced, "a new web process serves the page", "no other web process runs")
    windows = s.display.visible_windows(client.pid)
    s.check(len(windows) == 1, "the client shows its one window", f"it shows {len(windows)}")
    if windows:
        s.display.close_window(windows[0])
    status = client.wait(15)
    s.check(status == 0, "closing the window still ends the process with status 0",
            "the process still runs 15 s later" if status is None else f"its status is {status}")


if __name__ == "__main__":
    session.run(body, __doc__)
