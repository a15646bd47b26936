#!/usr/bin/env python3
"""Downloads that land where the person chose: a link with `download`, a response with
`Content-Disposition: attachment` and a download from another site's frame each open the save
dialog in the download folder under a plain name; confirming with the keyboard saves the bytes
there, cancelling writes nothing, an existing file is written over only once the dialog's own
confirmation is given, and the window's bar tells of each download, shows its folder, and says
when one failed. Closing the window while the dialog is open ends the client and writes nothing."""

import os
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import session  # noqa: E402
from harness.client import wait_until  # noqa: E402
from harness.display import pixel  # noqa: E402
from harness.standin import REMOTE_PAGE  # noqa: E402

# The columns of pages/downloads.html, left to right; each one's download serves its own bytes.
COLUMNS = ("link", "attachment", "frame", "lost")
SAVE_DIALOG = "^Save download$"  # the client speaks English in the tests
# Where the bar's first row, its "Show in folder" button and its close button are, from the
# window's top right corner.
ROW_Y = 20
SHOW_IN_FOLDER_X = 120
CLOSE_X = 24
PAGE_COLOUR = "#E8D9C4"  # of the first column, where the bar stands while it is shown


class Downloads:
    def __init__(self, s: session.Session):
        self.s = s
        files = s.folder / "files"
        files.mkdir()
        self.contents = {name: os.urandom(3000) for name in COLUMNS}
        for name, data in self.contents.items():
            (files / f"{name}.bin").write_bytes(data)
        s.standin.serve("/files/notes", str(files / "link.bin"))
        s.standin.serve("/files/attachment", str(files / "attachment.bin"),
                        {"Content-Disposition": 'attachment; filename="../../.bashrc"'})
        s.standin.serve("/files/frame", str(files / "frame.bin"))
        s.standin.serve("/files/lost", str(files / "lost.bin"),
                        {"Content-Disposition": 'attachment; filename="lost.bin"'})
        s.standin.cut("/files/lost", 1000)
        s.standin.serve(REMOTE_PAGE, "downloads.html")

    def open(self) -> bool:
        self.client = self.s.start_client()
        self.window = self.s.display.wait_for_window(self.client.pid)
        reports = len(self.s.standin.reports("painted"))
        shown = self.window and self.s.standin.wait_for_report("painted", reports + 1)
        if shown:
            self.geometry = self.s.display.geometry(self.window)
        return self.s.check(shown, "the page is shown", "the window or its page did not appear")

    def click(self, column: str) -> None:
        x = self.geometry.x + self.geometry.width * (2 * COLUMNS.index(column) + 1) // 8
        self.s.display.click(x, self.geometry.y + self.geometry.height // 2)

    def click_bar(self, from_right: int) -> None:
        """A click into the bar's first row, once the bar is shown."""
        wait_until(lambda: self.bar_colour("bar.png") != PAGE_COLOUR, 5)
        self.s.display.click(self.geometry.x + self.geometry.width - from_right,
                             self.geometry.y + ROW_Y)

    def bar_colour(self, name: str) -> str:
        picture = self.s.display.screenshot(self.s.artifacts / name)
        return pixel(picture, self.geometry.x + 4, self.geometry.y + ROW_Y)

    def dialog(self, column: str, what: str) -> int | None:
        self.click(column)
        dialog = self.s.display.wait_for_titled(self.client.pid, SAVE_DIALOG)
        self.s.check(dialog, f"{what} opens the save dialog", "no save dialog appeared")
        return dialog

    def others(self, *known: int) -> list[int]:
        """The client's visible windows but the main window and `known`."""
        return [w for w in self.s.display.visible_windows(self.client.pid)
                if w not in (self.window, *known)]

    def folder(self) -> dict[str, bytes]:
        """The download folder's files and their bytes. While a download runs, WebKit writes it
        under its name with ".wkdownload" added, and renames it once it is all there."""
        found = {}
        for path in self.client.downloads.iterdir():
            try:
                found[path.name] = path.read_bytes()
            except FileNotFoundError:  # renamed as it was read
                pass
        return found

    def saved(self, name: str, column: str) -> bool:
        path = self.client.downloads / name
        return wait_until(lambda: path.exists() and path.read_bytes() == self.contents[column],
                          10)

    def dismiss(self) -> None:
        """Closes the bar's first row, once its download has ended."""
        self.click_bar(CLOSE_X)


def confirm_overwrite(s: session.Session, d: Downloads) -> None:
    (d.client.downloads / "notes.txt").write_bytes(b"kept")
    dialog = d.dialog("link", "a download under the name of an existing file")
    s.display.press(dialog, "Return")
    confirmation = wait_until(lambda: d.others(dialog), 10)
    s.display.screenshot(s.artifacts / "overwrite-confirmation.png")
    if not s.check(confirmation, "an existing file is written over only after a confirmation",
                   "no confirmation appeared"):
        return
    s.display.press(confirmation[0], "Escape")
    # The destination is set only when the dialog is confirmed, so once the confirmation is
    # gone nothing can write the file any more.
    wait_until(lambda: confirmation[0] not in s.display.visible_windows(d.client.pid), 10)
    s.check((d.client.downloads / "notes.txt").read_bytes() == b"kept",
            "refused, the existing file is kept", "it was written over")
    s.display.press(dialog, "Return")
    confirmation = wait_until(lambda: d.others(dialog), 10)
    if confirmation:
        s.display.press(confirmation[0], "Return")
    s.check(d.saved("notes.txt", "link"), "confirmed, the existing file is written over",
            f"it holds {(d.client.downloads / 'notes.txt').read_bytes()[:16]!r}")
    d.dismiss()


def body(s: session.Session) -> None:
    d = Downloads(s)
    if not d.open():
        return

    dialog = d.dialog("link", "a link with download")
    s.display.screenshot(s.artifacts / "save-dialog.png")
    s.display.press(dialog, "Return")
    s.check(d.saved("notes.txt", "link"),
            "confirmed with the keyboard, the file is in the download folder with its bytes",
            f"the folder holds {sorted(d.folder())}")
    d.click_bar(SHOW_IN_FOLDER_X)
    wait_until(lambda: d.client.folders_shown(), 10)
    s.display.screenshot(s.artifacts / "download-bar.png")
    # Handed over as the desktop entry asks: an address, or a local file's path.
    s.check(d.client.folders_shown() in ([d.client.downloads.as_uri()], [str(d.client.downloads)]),
            "the bar's \"Show in folder\" opens the download folder in the file manager",
            f"the file manager was asked for {d.client.folders_shown()}")
    d.dismiss()
    s.check(wait_until(lambda: d.bar_colour("bar-closed.png") == PAGE_COLOUR, 5),
            "a closed row leaves the bar, and the bar goes with its last row",
            f"the bar's place shows {d.bar_colour('bar-closed.png')}")

    before = d.folder()
    dialog = d.dialog("link", "the same link again")
    s.display.press(dialog, "Escape")
    # The download is cancelled as the dialog answers: once it is gone, nothing is written.
    gone = wait_until(lambda: dialog not in s.display.visible_windows(d.client.pid), 10)
    s.check(gone and d.folder() == before and d.bar_colour("cancelled.png") == PAGE_COLOUR,
            "cancelled, nothing is written and the bar says nothing",
            f"the folder holds {sorted(d.folder())}")

    confirm_overwrite(s, d)

    before = d.folder()
    dialog = d.dialog("attachment", "a response with Content-Disposition: attachment")
    s.display.press(dialog, "Return")
    landed = wait_until(lambda: [name for name, data in d.folder().items()
                                 if name not in before and data == d.contents["attachment"]], 10)
    new = [name for name in d.folder() if name not in before]
    s.check(landed and new == landed and not new[0].startswith("."),
            "a suggested name of ../../.bashrc is saved as a plain name in the chosen folder",
            f"the folder gained {new}")
    print(f"      (saved as {new})")
    strays = [p for p in (d.client.home / ".bashrc", d.client.home.parent / ".bashrc",
                          d.client.downloads / ".bashrc") if p.exists()]
    s.check(not strays, "nothing is written outside the chosen folder", f"found {strays}")
    d.dismiss()

    dialog = d.dialog("frame", "a download from another site's frame")
    s.display.press(dialog, "Return")
    s.check(d.saved("from-frame.txt", "frame"), "the frame's download is saved where confirmed",
            f"the folder holds {sorted(d.folder())}")
    d.dismiss()

    dialog = d.dialog("lost", "a download whose connection is lost")
    if dialog in s.display.visible_windows(d.client.pid):
        s.display.press(dialog, "Return")
    failed = wait_until(lambda: d.bar_colour("download-failed.png") not in (PAGE_COLOUR, "?"), 10)
    s.check(failed and d.bar_colour("download-failed.png") != "#F6F5F4",
            "the bar says that the download failed, in the theme's error colours",
            f"the bar's place shows {d.bar_colour('download-failed.png')}")
    print(f"      (the folder holds {sorted(d.folder())})")
    d.dismiss()

    dialog = d.dialog("link", "a download, once more")
    before = d.folder()
    s.display.close_window(d.window)
    s.check(d.client.wait(10) == 0 and d.folder() == before,
            "closing the window while the save dialog is open ends the client, writing nothing",
            f"the client ended with {d.client.process.returncode}, the folder holds "
            f"{sorted(d.folder())}")


if __name__ == "__main__":
    session.run(body, __doc__)
