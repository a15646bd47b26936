"""One end-to-end test run: the namespace, the stand-in, the display, and the checks, each with
its own failure text. A test module calls run(body) with a function that takes the Session."""

import argparse
import sys
import traceback
from pathlib import Path

from . import namespace
from .client import Client
from .standin import REMOTE_PAGE
from .world import World


class Session:
    def __init__(self, arguments, world: World):
        self.arguments = arguments
        self.folder = world.folder
        self.standin = world.standin
        self.display = world.display
        self.artifacts = Path(arguments.artifacts)
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self.failures: list[str] = []
        self._clients: list[Client] = []

    def check(self, condition, what: str, failure: str) -> bool:
        """One check: `what` is what it shows, `failure` what went wrong when it does not hold."""
        if condition:
            print(f"ok    {what}")
        else:
            print(f"FAIL  {what}: {failure}")
            self.failures.append(what)
        return bool(condition)

    def start_client(self, program: str | None = None, home: str | None = None) -> Client:
        """Starts a client with folders of its own, or with those of `home`, which an earlier
        client may have used before."""
        name = home or f"client-{len(self._clients) + 1}"
        client = Client(program or self.arguments.client, self.display.environment(),
                        self.folder / name)
        self._clients.append(client)
        return client

    def open_page(self, page: str, report: str):
        """Starts the client on the pages folder's `page` as the remote page, and waits for its
        window and the page's first report of kind `report`: (client, window, report), or
        None when either did not come."""
        self.standin.serve(REMOTE_PAGE, page)
        client = self.start_client()
        window = self.display.wait_for_window(client.pid)
        reported = self.standin.wait_for_report(report)
        if not self.check(window and reported, f"the page {page} reports its calls",
                          "the window or the page's report did not come"):
            return None
        return client, window, reported

    def stop_clients(self) -> None:
        for client in self._clients:
            if client.running():
                client.stop()
            errors = client.standard_error()
            if errors and self.failures:
                print(f"-- standard error of {client.home.name}:\n{errors}")


def run(body, description: str) -> None:
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--client", required=True, help="the lumidraft executable")
    parser.add_argument("--build", action="append", default=[], metavar="NAME=PATH",
                        help="a test build of the client")
    parser.add_argument("--artifacts", required=True, help="where screenshots are kept")
    parser.add_argument("--maker-host", default="quorvane.example")
    arguments = parser.parse_args()
    arguments.builds = dict(item.split("=", 1) for item in arguments.build)
    namespace.enter()

    world = World(arguments.maker_host)
    session = Session(arguments, world)
    try:
        body(session)
    except Exception:
        traceback.print_exc()
        session.failures.append("the test ended with an exception")
    finally:
        session.stop_clients()
        world.close()
    if session.failures:
        print(f"{len(session.failures)} check(s) failed: " + "; ".join(session.failures))
        sys.exit(1)
