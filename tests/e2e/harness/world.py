"""What every run in the private namespace stands on: the stand-in of the maker's site, the
namespace's hosts file and trust store that lead to it, and a display."""

import shutil
import tempfile
from pathlib import Path

from . import namespace
from .display import VirtualDisplay
from .standin import StandIn

PAGES = Path(__file__).resolve().parent.parent / "pages"
PROJECT = Path(__file__).resolve().parents[3]


class World:
    """Call from inside the namespace (namespace.enter()). With a display of its own, /tmp and the
    X servers' keymap folder are made private too; without, the client shows on the caller's
    display, whose socket lives in the shared /tmp."""

    def __init__(self, maker_host: str, display_of_its_own: bool = True):
        if display_of_its_own:
            namespace.private_tmp(PROJECT)
            namespace.private_keymaps()
        self.folder = Path(tempfile.mkdtemp(prefix="lumidraft-"))
        self.standin = StandIn(PAGES, self.folder / "certificates", maker_host)
        hosts = self.folder / "hosts"
        hosts.write_text(namespace.hosts_text(self.standin.hosts))
        namespace.prepare(hosts, self.standin.authority.certificate)
        self.standin.start()
        self.display = VirtualDisplay(self.folder) if display_of_its_own else None

    def close(self) -> None:
        if self.display is not None:
            self.display.close()
        self.standin.stop()
        shutil.rmtree(self.folder, ignore_errors=True)
