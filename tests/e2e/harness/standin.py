"""The HTTPS stand-in of the maker's site: it serves a folder of pages for several host names
and ports, logs every request and every TLS handshake, takes the reports that pages POST to
"/report", can hold a page back until a test lets it go, can break a response off part of the
way or ask for a password first (HTTP Basic authentication), and answers one host with a
certificate that the trust store lacks."""

import base64
import json
import mimetypes
import ssl
import threading
import time
from dataclasses import dataclass, field
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from urllib.parse import urlsplit

from . import certificates

HOSTILE_HOST = "hostile.example"
UNTRUSTED_HOST = "untrusted.example"
SECOND_PORT = 8443

# The page the client opens; served as HTML whatever its name says.
REMOTE_PAGE = "/lumidraft.php"


@dataclass
class Request:
    host: str
    port: int
    method: str
    path: str
    headers: dict
    at: float


@dataclass
class Report:
    host: str
    port: int
    origin: str
    body: dict
    at: float


@dataclass
class Log:
    requests: list = field(default_factory=list)
    reports: list = field(default_factory=list)
    handshakes: list = field(default_factory=list)  # the server name of each handshake


class _Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server: "_TlsServer"

    def log_message(self, *arguments):  # the log is kept, not printed
        pass

    def _host(self) -> str:
        return (self.headers.get("Host") or "").rsplit(":", 1)[0]

    def _record(self) -> Request:
        request = Request(self._host(), self.server.port, self.command, self.path,
                          dict(self.headers.items()), time.monotonic())
        self.server.standin._note(lambda log: log.requests.append(request))
        return request

    def _answer(self, status: int, body: bytes = b"", content_type: str = "text/plain",
                headers: dict | None = None, cut_after: int | None = None) -> None:
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.send_header("Access-Control-Allow-Origin", "*")
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.end_headers()
        if self.command == "HEAD":
            return
        if cut_after is not None:
            # The whole length is promised, and the connection ends part of the way.
            self.wfile.write(body[:cut_after])
            self.close_connection = True
            return
        self.wfile.write(body)

    def do_GET(self):
        request = self._record()
        path = urlsplit(request.path).path
        self.server.standin._wait_at_gate(path)
        password = self.server.standin._passwords.get(path)
        if password is not None and self.headers.get("Authorization") != password:
            self._answer(401, b"who are you?",
                         headers={"WWW-Authenticate": 'Basic realm="Lumidraft test"'})
            return
        page = self.server.standin._page_for(path)
        if page is None:
            self._answer(404, b"not found")
            return
        body = page.read_bytes()
        if page.suffix in (".php", ".html", ".js"):
            body = body.replace(b"{{MAKER_HOST}}", self.server.standin.maker_host.encode())
        if page.suffix == ".php":
            content_type = "text/html; charset=utf-8"
        else:
            content_type = mimetypes.guess_type(page.name)[0] or "application/octet-stream"
        self._answer(200, body, content_type, self.server.standin._headers.get(path),
                     self.server.standin._cuts.get(path))

    do_HEAD = do_GET

    def do_POST(self):
        request = self._record()
        length = int(self.headers.get("Content-Length") or 0)
        data = self.rfile.read(length)
        if urlsplit(request.path).path != "/report":
            self._answer(404, b"not found")
            return
        try:
            body = json.loads(data or b"{}")
        except ValueError:
            body = {"unreadable": data.decode(errors="replace")}
        report = Report(request.host, self.server.port, self.headers.get("Origin", ""), body,
                        time.monotonic())
        self.server.standin._note(lambda log: log.reports.append(report))
        self._answer(204)

    def do_OPTIONS(self):
        self._record()
        self._answer(204, headers={"Access-Control-Allow-Methods": "GET, POST",
                                   "Access-Control-Allow-Headers": "Content-Type"})


class _TlsServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port: int, context: ssl.SSLContext, standin: "StandIn"):
        self.port = port
        self.context = context
        self.standin = standin
        super().__init__(("127.0.0.1", port), _Handler)

    # The handshake happens on the connection's own thread, so a client that refuses a
    # certificate holds up no one else.
    def finish_request(self, request, client_address):
        try:
            connection = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            self.RequestHandlerClass(connection, client_address, self)
        except (ssl.SSLError, OSError):
            pass
        finally:
            connection.close()


class StandIn:
    def __init__(self, pages: Path, folder: Path, maker_host: str):
        self.pages = pages
        self.maker_host = maker_host
        self.hosts = [maker_host, HOSTILE_HOST, UNTRUSTED_HOST]
        self.log = Log()
        self._changed = threading.Condition()
        self._routes: dict[str, Path] = {}
        self._headers: dict[str, dict] = {}
        self._cuts: dict[str, int] = {}
        self._passwords: dict[str, str] = {}  # the Authorization header each path wants
        self._gates: dict[str, threading.Event] = {}
        self.authority = certificates.make_authority(folder, "lumidraft-test-authority")
        self.stranger = certificates.make_authority(folder, "unknown-authority")
        self.trusted = certificates.make_host_certificate(
            self.authority, folder, "trusted-hosts", [maker_host, HOSTILE_HOST])
        self.untrusted = certificates.make_host_certificate(
            self.stranger, folder, "untrusted-host", [UNTRUSTED_HOST])
        self._servers: list[_TlsServer] = []

    # -- set-up --------------------------------------------------------------------------

    def _context(self, certificate: certificates.Certificate) -> ssl.SSLContext:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(certificate.certificate, certificate.key)
        return context

    def start(self, ports=(443, SECOND_PORT)) -> None:
        untrusted = self._context(self.untrusted)

        def choose(connection, name, context):
            self._note(lambda log: log.handshakes.append(name))
            if name == UNTRUSTED_HOST:
                connection.context = untrusted

        for port in ports:
            context = self._context(self.trusted)
            context.sni_callback = choose
            server = _TlsServer(port, context, self)
            threading.Thread(target=server.serve_forever, daemon=True).start()
            self._servers.append(server)

    def stop(self) -> None:
        """Closes every port, so that connections are refused until start() opens them again."""
        for server in self._servers:
            server.shutdown()
            server.server_close()
        self._servers.clear()
        self.release_all()

    # -- what a test changes -------------------------------------------------------------

    def serve(self, path: str, page: str, headers: dict | None = None) -> None:
        """Answers `path` with the page file `page` of the pages folder (or at an absolute
        path), with `headers` besides the stand-in's own."""
        self._routes[path] = self.pages / page
        self._headers[path] = headers or {}

    def cut(self, path: str, after: int) -> None:
        """Ends every answer for `path` after `after` bytes of its body, which its
        Content-Length says are more: the connection is lost."""
        self._cuts[path] = after

    def protect(self, path: str, user: str, password: str) -> None:
        """Answers `path` with 401 until a request brings `user` and `password`."""
        credentials = base64.b64encode(f"{user}:{password}".encode()).decode()
        self._passwords[path] = f"Basic {credentials}"

    def hold(self, path: str) -> threading.Event:
        """Holds every request for `path` until the returned event is set."""
        gate = self._gates.setdefault(path, threading.Event())
        gate.clear()
        return gate

    def release_all(self) -> None:
        for gate in self._gates.values():
            gate.set()

    # -- what a test reads ---------------------------------------------------------------

    def requests(self, host: str | None = None, path: str | None = None,
                 port: int | None = None) -> list[Request]:
        with self._changed:
            return [r for r in self.log.requests
                    if (host is None or r.host == host) and (port is None or r.port == port)
                    and (path is None or urlsplit(r.path).path == path)]

    def reports(self, kind: str | None = None) -> list[Report]:
        with self._changed:
            return [r for r in self.log.reports if kind is None or r.body.get("kind") == kind]

    def handshakes(self, name: str) -> int:
        with self._changed:
            return self.log.handshakes.count(name)

    def wait_for(self, condition, timeout: float):
        """Waits until `condition()` gives something true, and gives it (or None)."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                value = condition()
                if value:
                    return value
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._changed.wait(left)

    def wait_for_report(self, kind: str, count: int = 1, timeout: float = 20):
        found = self.wait_for(lambda: len(self.reports(kind)) >= count and self.reports(kind),
                              timeout)
        return found[count - 1] if found else None

    # -- inside --------------------------------------------------------------------------

    def _note(self, change) -> None:
        with self._changed:
            change(self.log)
            self._changed.notify_all()

    def _wait_at_gate(self, path: str) -> None:
        gate = self._gates.get(path)
        if gate is not None:
            gate.wait(60)

    def _page_for(self, path: str) -> Path | None:
        if path in self._routes:
            return self._routes[path]
        name = path.lstrip("/") or "lumidraft.php"
        page = (self.pages / name).resolve()
        if self.pages.resolve() not in page.parents or not page.is_file():
            return None
        return page

