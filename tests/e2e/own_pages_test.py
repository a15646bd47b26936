#!/usr/bin/env python3
"""The application's own pages, served under lumidraft://localhost/ from the asset table: a
window whose address is an application path shows the redirect page, which sends it on to the
remote page, also for a page the table lacks; a table whose redirect page does not decode
answers 500 "asset not found: ...". An own page calls the shell as a local caller: granted
commands answer, and an application command reaches the application's handler, which knows none.

The own-pages scheme is a local one, and WebKit shows a page no response headers of a local
scheme but the content type, so the probe sees status, content type and body."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import session  # noqa: E402
from harness.standin import REMOTE_PAGE  # noqa: E402

OWN_ORIGIN = "lumidraft://localhost"


def sent_on(s: session.Session, build: str, what: str) -> None:
    """The build's window starts on its own page and must end on the remote page."""
    before = len(s.standin.reports("load"))
    client = s.start_client(s.arguments.builds[build])
    loaded = s.standin.wait_for_report("load", count=before + 1)
    remote = f"https://{s.arguments.maker_host}{REMOTE_PAGE}"
    s.check(loaded and loaded.body["address"] == remote,
            f"{what}: the redirect page sends the window on to the remote page",
            "no load report came" if not loaded else f"the window loaded {loaded.body['address']}")
    # A page of another site asked for it: the shell itself opens its first page with "none".
    asked = s.standin.requests(s.arguments.maker_host, REMOTE_PAGE)
    site = asked[-1].headers.get("Sec-Fetch-Site") if asked else None
    s.check(site == "cross-site", f"{what}: the remote page was asked for by the redirect page",
            f"the request's Sec-Fetch-Site is {site!r}")
    client.stop()


def body(s: session.Session) -> None:
    sent_on(s, "lumidraft_index_page", "index.html")
    sent_on(s, "lumidraft_missing_page", "a page the table lacks")

    client = s.start_client(s.arguments.builds["lumidraft_broken_index"])
    probe = s.standin.wait_for_report("own-pages")
    if not s.check(probe, "the probe page reports what the own-pages origin answered",
                   "no report came from the probe page"):
        return
    s.check(probe.body["origin"] == OWN_ORIGIN, "the probe page runs on the own-pages origin",
            f"its origin is {probe.body['origin']!r}")
    for name, path in (("root", "index.html"), ("missing", "no/such/page")):
        answer = probe.body["answers"][name]
        expected = {"status": 500, "type": "text/plain", "body": f"asset not found: {path}"}
        s.check(answer == expected,
                f"with a redirect page that does not decode, {path!r} answers 500",
                f"the answer was {answer}")
    calls = {name: probe.body["answers"][name] for name in ("version", "ping")}
    s.check(calls == {"version": {"ok": "0.1.0"}, "ping": {"error": "Command ping not found"}},
            "an own page's granted call answers, and its application command is not found",
            f"the calls gave {calls}")
    client.stop()


if __name__ == "__main__":
    session.run(body, __doc__)
