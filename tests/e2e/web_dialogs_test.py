#!/usr/bin/env python3
"""WebKit's own dialogs in the real client: the file chooser of <input type="file">, the print
dialog of window.print(), alert, confirm and prompt (drawn inside the web view) and the dialog of
HTTP authentication each appear when the page asks and answer it; and while one is open, the
window still moves, resizes, redraws its new area and closes, which ends the client."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import session  # noqa: E402
from harness.client import wait_until  # noqa: E402
from harness.display import pixel  # noqa: E402
from harness.standin import REMOTE_PAGE  # noqa: E402

# The columns of pages/web_dialogs.html, left to right, with their colours.
COLUMNS = {"file": "#E8D9C4", "print": "#D9C4A8", "script": "#C9AE8C", "private": "#B99872"}
# Where the window goes while a dialog is open: beyond every side of where it was.
MOVED = (40, 50, 1500, 920)
ROOT = "#000000"  # what the screen shows where no window paints


class Page:
    """One client on the page of dialogs."""

    def __init__(self, s: session.Session):
        self.s = s
        self.client = s.start_client()
        self.window = s.display.wait_for_window(self.client.pid)
        painted = len(s.standin.reports("painted"))
        self.shown = bool(self.window and s.standin.wait_for_report("painted", painted + 1))
        if self.shown:
            self.geometry = s.display.geometry(self.window)

    def click(self, column: str) -> None:
        x = self.geometry.x + self.geometry.width * (2 * list(COLUMNS).index(column) + 1) // 8
        self.s.display.click(x, self.geometry.y + self.geometry.height // 2)

    def dialog(self, title: str) -> int | None:
        """The client's dialog of that title, once it is shown."""
        return self.s.display.wait_for_titled(self.client.pid, title)

    def corner(self, name: str) -> str:
        """The colour of the page's top left corner, the first column's."""
        picture = self.s.display.screenshot(self.s.artifacts / name)
        return pixel(picture, self.geometry.x + 8, self.geometry.y + 8)

    def type(self, *keys: str) -> None:
        self.s.display.press(self.window, *keys)

    def answer(self, kind: str, count: int = 1):
        report = self.s.standin.wait_for_report(kind, count, timeout=10)
        return report.body if report else None


def still_a_window(s: session.Session, page: Page, what: str, name: str) -> None:
    """While the dialog is open, the window moves, resizes, paints its new area and closes."""
    x, y, width, height = MOVED
    s.display.move(page.window, x, y)
    s.display.resize(page.window, width, height)
    geometry = s.display.geometry(page.window)
    s.check((geometry.x, geometry.y, geometry.width, geometry.height) == MOVED,
            f"while {what} is open, the window moves and resizes",
            f"it is {geometry.width} by {geometry.height} at {geometry.x},{geometry.y}")
    # The bottom left corner lies outside where the window and its dialog were.
    picture = s.artifacts / f"{name}-moved.png"
    corner = s.display.screenshot(picture)
    seen = wait_until(lambda: pixel(s.display.screenshot(picture), x + 10, y + height - 10)
                      != ROOT, 5)
    s.check(seen, f"while {what} is open, the window paints its new area",
            f"its new corner shows {pixel(corner, x + 10, y + height - 10)}")
    s.display.close_window(page.window)
    status = page.client.wait(10)
    s.check(status == 0, f"closing the window while {what} is open ends the client",
            "it still runs 10 s later" if status is None else f"its status is {status}")


def window_dialog(s: session.Session, column: str, title: str, what: str, name: str,
                  answer, answered) -> None:
    """A dialog in a window of its own: the page's click opens it, `answer` (given the page and
    the dialog) answers it with the keyboard, `answered` (given the page) checks what the page
    got; then it is opened again, and the window is still a window."""
    page = Page(s)
    if not s.check(page.shown, f"the page of dialogs is shown for {what}", "it did not appear"):
        return
    page.click(column)
    dialog = page.dialog(title)
    s.check(dialog, f"the page opens {what}", f"no window is titled {title}")
    s.display.screenshot(s.artifacts / f"{name}.png")
    if dialog:
        answer(page, dialog)
    answered(page)
    page.click(column)
    if page.dialog(title):
        still_a_window(s, page, what, name)


def file_chooser(s: session.Session) -> None:
    upload = s.folder / "upload.txt"
    upload.write_text("a file of the person's")

    def choose(page: Page, dialog: int) -> None:
        # Ctrl+L opens the chooser's location field, where a path may be typed. Keys that come
        # while the chooser still sets itself up may be lost: then the path is typed again.
        for _ in range(3):
            s.display.press(dialog, "ctrl+l", "ctrl+a")
            s.display.write(dialog, str(upload))
            s.display.press(dialog, "Return")
            if wait_until(lambda: dialog not in s.display.visible_windows(page.client.pid), 3):
                return

    def chosen(page: Page) -> None:
        chosen = page.answer("chosen")
        s.check(chosen and chosen["names"] == ["upload.txt"], "the chosen file reaches the page",
                f"the page got {chosen}")

    window_dialog(s, "file", "^Select File$", "the file chooser of <input type=file>",
                  "file-chooser", choose, chosen)


def print_dialog(s: session.Session) -> None:
    def printed(page: Page) -> None:
        s.check(page.answer("printed"), "cancelled, window.print() returns to the page",
                "the page never went on")

    window_dialog(s, "print", "^Print$", "the print dialog of window.print()", "print-dialog",
                  lambda _, dialog: s.display.press(dialog, "Escape"), printed)


def script_dialogs(s: session.Session) -> None:
    page = Page(s)
    if not page.shown:
        return
    page.click("script")
    dimmed = wait_until(lambda: page.corner("alert.png") != COLUMNS["file"], 10)
    s.check(dimmed, "an alert is drawn over the page", "the page shows no dialog")
    page.type("Return")
    replies = [("an alert", [], "closed"), ("a confirm", ["Return"], True),
               ("a prompt", [*"Lumi", "Return"], "Lumi")]
    for which, (what, keys, expected) in enumerate(replies):
        if keys:
            page.click("script")
            wait_until(lambda: page.corner(f"script-{which}.png") != COLUMNS["file"], 10)
            page.type(*keys)
        answer = page.answer("answered", which + 1)
        s.check(answer and answer["answer"] == expected, f"{what} answers the page",
                f"the page got {answer}")
    page.click("script")
    if wait_until(lambda: page.corner("alert-again.png") != COLUMNS["file"], 10):
        still_a_window(s, page, "an alert", "alert")


def authentication(s: session.Session) -> None:
    s.standin.protect("/private", "person", "secret")
    s.standin.protect("/private-too", "another", "word")
    s.standin.serve("/private", "private.html")
    s.standin.serve("/private-too", "private.html")
    page = Page(s)
    if not page.shown:
        return
    page.click("private")
    asked = wait_until(lambda: page.corner("authentication.png") != COLUMNS["file"], 10)
    s.check(asked, "a page behind HTTP authentication shows WebKit's dialog over the page",
            "the page shows no dialog")
    page.type(*"person", "Tab", *"secret", "Return")
    reached = page.answer("authenticated")
    s.check(reached and reached["path"] == "/private",
            "with the right user and password, the page loads", f"it reported {reached}")
    page.click("file")  # the whole page is the link to the second one
    if wait_until(lambda: page.corner("authentication-again.png") != COLUMNS["file"], 10):
        still_a_window(s, page, "the authentication dialog", "authentication")


def body(s: session.Session) -> None:
    s.standin.serve(REMOTE_PAGE, "web_dialogs.html")
    for dialogs in (file_chooser, print_dialog, script_dialogs, authentication):
        dialogs(s)


if __name__ == "__main__":
    session.run(body, __doc__)
