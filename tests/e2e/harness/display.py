"""A virtual X display of its own (Xvfb picks a free display number), with the window queries
and the screenshots the checks use."""

import ctypes
import os
import re
import secrets
import struct
import subprocess
import time
from dataclasses import dataclass
from pathlib import Path

from . import namespace

SCREEN = (1920, 1080)


def _write_authority(path: Path, cookie: bytes) -> None:
    """An authority file whose one entry fits any host and display number (FamilyWild), so it
    can be written before Xvfb has chosen its display."""
    def counted(data: bytes) -> bytes:
        return struct.pack(">H", len(data)) + data
    entry = (struct.pack(">H", 0xFFFF) + counted(b"") + counted(b"")
             + counted(b"MIT-MAGIC-COOKIE-1") + counted(cookie))
    path.write_bytes(entry)
    path.chmod(0o600)


@dataclass
class Geometry:
    x: int
    y: int
    width: int
    height: int


class VirtualDisplay:
    def __init__(self, folder: Path):
        self.folder = folder
        self.authority = folder / "Xauthority"
        _write_authority(self.authority, secrets.token_bytes(16))
        read_end, write_end = os.pipe()
        # -noreset: without it the server resets whenever its last client leaves, and a client
        # started during the reset finds no display ("no display could be opened").
        self.server = subprocess.Popen(
            namespace.ended_with_us(
                ["Xvfb", "-displayfd", str(write_end), "-auth", str(self.authority), "-noreset",
                 "-nolisten", "tcp", "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24"]),
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as chosen:
            number = chosen.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = f":{number}"

    def environment(self) -> dict:
        return {"DISPLAY": self.name, "XAUTHORITY": str(self.authority)}

    def close(self) -> None:
        self.server.terminate()
        self.server.wait(10)

    def _tool(self, *command: str) -> str:
        return subprocess.run(command, env={**os.environ, **self.environment()},
                              capture_output=True, text=True, timeout=20).stdout

    # -- windows -------------------------------------------------------------------------

    def visible_windows(self, pid: int) -> list[int]:
        """The client's mapped top-level windows (GTK marks them with the process id)."""
        found = self._tool("xdotool", "search", "--onlyvisible", "--pid", str(pid))
        return [int(line) for line in found.split()]

    def wait_for_window(self, pid: int, timeout: float = 20) -> int | None:
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            windows = self.visible_windows(pid)
            if windows:
                return windows[0]
            time.sleep(0.1)
        return None

    def wait_for_titled(self, pid: int, title: str, timeout: float = 20) -> int | None:
        """The client's first mapped window whose whole title matches the regular expression
        `title` (a dialog of its own, say), once there is one."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self._tool("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                               "--name", title).split()
            if found:
                return int(found[0])
            time.sleep(0.1)
        return None

    def title(self, window: int) -> str:
        return self._tool("xdotool", "getwindowname", str(window)).rstrip("\n")

    def geometry(self, window: int) -> Geometry:
        text = self._tool("xwininfo", "-id", str(window))
        value = lambda label: int(re.search(label + r":\s+(-?\d+)", text).group(1))
        return Geometry(value("Absolute upper-left X"), value("Absolute upper-left Y"),
                        value("Width"), value("Height"))

    def minimum_size(self, window: int) -> tuple[int, int] | None:
        text = self._tool("xprop", "-id", str(window), "WM_NORMAL_HINTS")
        found = re.search(r"program specified minimum size: (\d+) by (\d+)", text)
        return (int(found.group(1)), int(found.group(2))) if found else None

    def icon(self, window: int) -> tuple[int, int, bytes] | None:
        """The first image of _NET_WM_ICON as width, height and RGBA bytes."""
        text = self._tool("xprop", "-id", str(window), "-notype", "32c", "_NET_WM_ICON")
        numbers = [int(n) for n in re.findall(r"\d+", text.partition("=")[2])]
        if len(numbers) < 2 or len(numbers) < 2 + numbers[0] * numbers[1]:
            return None
        width, height = numbers[0], numbers[1]
        rgba = bytearray()
        for argb in numbers[2:2 + width * height]:
            rgba += bytes(((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24))
        return width, height, bytes(rgba)

    def click(self, x: int, y: int) -> None:
        """A click of the first button at (x, y) of the screen."""
        # xdotool's --sync waits for the pointer to move, some 15 seconds when it is there already.
        here = re.search(r"x:(\d+) y:(\d+)", self._tool("xdotool", "getmouselocation"))
        move = [] if here and (int(here[1]), int(here[2])) == (x, y) else \
            ["mousemove", "--sync", str(x), str(y)]
        self._tool("xdotool", *move, "click", "1")

    def press(self, window: int, *keys: str) -> None:
        """Types `keys` (xdotool's key names, "Return", "ctrl+a") into the window, which takes
        the keyboard focus first, as it would under a person's pointer."""
        self._tool("xdotool", "windowfocus", "--sync", str(window), "key", "--clearmodifiers",
                   *keys)

    def write(self, window: int, text: str) -> None:
        """Types `text` into the window, character by character, once it has the focus."""
        self._tool("xdotool", "windowfocus", "--sync", str(window), "type", "--delay", "20",
                   text)

    def resize(self, window: int, width: int, height: int) -> None:
        """Resizes the window as a user's drag of its border would end."""
        self._tool("xdotool", "windowsize", "--sync", str(window), str(width), str(height))

    def move(self, window: int, x: int, y: int) -> None:
        self._tool("xdotool", "windowmove", "--sync", str(window), str(x), str(y))

    def close_window(self, window: int) -> None:
        """Asks the window to close as a window manager would (WM_DELETE_WINDOW)."""
        _send_delete_window(self.name, str(self.authority), window)

    # -- pictures ------------------------------------------------------------------------

    def screenshot(self, path: Path) -> Path:
        subprocess.run(["import", "-display", self.name, "-window", "root", str(path)],
                       env={**os.environ, **self.environment()}, check=True, timeout=30,
                       stderr=subprocess.DEVNULL)
        return path

    def wait_for_colour(self, path: Path, x: int, y: int, colour: str,
                        timeout: float = 10) -> str:
        """Screenshots into `path` until (x, y) shows `colour` or `timeout` seconds pass, and
        gives the colour last seen: a page that reported its frame may reach the screen a
        little later on a loaded machine."""
        deadline = time.monotonic() + timeout
        while True:
            seen = pixel(self.screenshot(path), x, y)
            if seen == colour or time.monotonic() >= deadline:
                return seen
            time.sleep(0.2)


def pixel(picture: Path, x: int, y: int) -> str:
    """The colour at (x, y) as "#RRGGBB"."""
    text = subprocess.run(["convert", str(picture), "-crop", f"1x1+{x}+{y}", "-depth", "8",
                           "txt:-"], capture_output=True, text=True, check=True).stdout
    found = re.search(r"#([0-9A-Fa-f]{6})", text)
    return "#" + found.group(1).upper() if found else "?"


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _send_delete_window(display_name: str, authority: str, window: int) -> None:
    # Xlib finds the cookie through the environment only; this process talks to no other display.
    os.environ["XAUTHORITY"] = authority
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_Event)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError(f"cannot open display {display_name}")
    event = _Event()
    event.client.type = 33  # ClientMessage
    event.client.window = window
    event.client.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.client.data[1] = 0  # CurrentTime
    xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    xlib.XFlush(display)
    xlib.XCloseDisplay(display)
