#!/usr/bin/env python3
"""The remote page's cookies outlive the client: a persistent cookie that the page's response
sets on one run is sent with the page's request on the next, kept in an SQLite file of the
website data store; an incognito window keeps its cookies in memory alone, so that they serve
the run that set them and no later one."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import session  # noqa: E402
from harness.standin import REMOTE_PAGE  # noqa: E402

COOKIE = "session=e2e-login"
SET_COOKIE = COOKIE + "; Max-Age=86400; Secure; SameSite=Lax; Path=/"
STORE = Path("data") / "com.quorvane.lumidraft"


def run_once(s: session.Session, program: str, home: str, sets_cookie: bool):
    """One run of the client on the remote page, closed once the page has reported its load:
    the Cookie headers of the page's request and of its report, or None when the run failed."""
    s.standin.serve(REMOTE_PAGE, "lumidraft.php",
                    {"Set-Cookie": SET_COOKIE} if sets_cookie else None)
    pages, loads = len(s.standin.requests(path=REMOTE_PAGE)), len(s.standin.reports("load"))
    client = s.start_client(program, home)
    window = s.display.wait_for_window(client.pid)
    loaded = s.standin.wait_for_report("load", count=loads + 1)
    if not s.check(window and loaded, f"{home}: the page loads", "no window or no load report"):
        return None
    page = s.standin.requests(path=REMOTE_PAGE)[pages]
    report = s.standin.requests(path="/report")[-1]
    s.display.close_window(window)
    status = client.wait(15)
    s.check(status == 0, f"{home}: the window closes and the client ends with status 0",
            f"its status is {status}")
    return page.headers.get("Cookie"), report.headers.get("Cookie")


def body(s: session.Session) -> None:
    for program, home, kept in ((s.arguments.client, "profile", True),
                                (s.arguments.builds["lumidraft_incognito"], "incognito", False)):
        first = run_once(s, program, home, sets_cookie=True)
        if first is None:
            return
        s.check(first == (None, COOKIE), f"{home}: the cookie the page set is sent within the run",
                f"the page's request and its report sent {first}")
        store = s.folder / home / STORE / "cookies.sqlite"
        kept_so = "keeps its cookies in a file" if kept else "writes no cookie file"
        s.check(store.is_file() == kept, f"{home}: the data store {kept_so}",
                f"{store} " + ("is missing" if kept else "exists"))
        again = run_once(s, program, home, sets_cookie=False)
        if again is None:
            return
        expected = COOKIE if kept else None
        s.check(again[0] == expected,
                f"{home}: the next run's request " + ("sends" if kept else "does not send") +
                " the cookie", f"its Cookie header is {again[0]!r}")


if __name__ == "__main__":
    session.run(body, __doc__)
