"""One end-to-end test run: the namespace, the stand-in, the display, and the checks, each with
its own failure text. A test module calls run(body) with a function that takes the Session."""

import argparse
import shutil
import sys
import tempfile
import traceback
from pathlib import Path

from . import namespace
from .client import Client
from .display import VirtualDisplay
from .standin import StandIn

PAGES = Path(__file__).resolve().parent.parent / "pages"


class Session:
    def __init__(self, arguments, folder: Path, standin: StandIn, display: VirtualDisplay):
        self.arguments = arguments
        self.folder = folder
        self.standin = standin
        self.display = display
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

    def start_client(self, program: str | None = None) -> Client:
        name = f"client-{len(self._clients) + 1}"
        client = Client(program or self.arguments.client, self.display.environment(),
                        self.folder / name)
        self._clients.append(client)
        return client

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
    namespace.private_tmp()

    folder = Path(tempfile.mkdtemp(prefix="lumidraft-e2e-"))
    standin = StandIn(PAGES, folder / "certificates", arguments.maker_host)
    hosts = folder / "hosts"
    hosts.write_text(namespace.hosts_text(standin.hosts))
    namespace.prepare(hosts, standin.authority.certificate)
    standin.start()
    display = VirtualDisplay(folder)
    session = Session(arguments, folder, standin, display)
    try:
        body(session)
    except Exception:
        traceback.print_exc()
        session.failures.append("the test ended with an exception")
    finally:
        session.stop_clients()
        display.close()
        standin.stop()
        shutil.rmtree(folder, ignore_errors=True)
    if session.failures:
        print(f"{len(session.failures)} check(s) failed: " + "; ".join(session.failures))
        sys.exit(1)
