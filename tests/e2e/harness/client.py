"""The real client as the end-to-end tests start it: on the virtual display, with folders of
its own for data, cache and downloads, and stand-ins for the desktop's default browser and file
manager that only write down the addresses they are given. Started for a person (isolated=False),
it keeps the caller's environment and folders and only gets the display."""

import os
import signal
import subprocess
import time
from pathlib import Path

from . import namespace

BROWSER_ENTRY = "lumidraft-e2e-browser.desktop"
FILE_MANAGER_ENTRY = "lumidraft-e2e-files.desktop"

# Nothing of the caller's desktop session reaches the client.
_DROPPED = ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
            "XDG_CACHE_HOME", "XDG_RUNTIME_DIR")


def _install_browser(home: Path, log: Path) -> None:
    program = home / "browser"
    program.write_text(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{log}"\n')
    program.chmod(0o755)
    applications = home / "data" / "applications"
    applications.mkdir(parents=True, exist_ok=True)
    (applications / BROWSER_ENTRY).write_text(
        "[Desktop Entry]\nType=Application\nName=Test browser\nNoDisplay=true\n"
        f"Exec={program} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n")
    config = home / "config"
    config.mkdir(exist_ok=True)
    (config / "mimeapps.list").write_text(
        "[Default Applications]\n"
        f"x-scheme-handler/http={BROWSER_ENTRY}\nx-scheme-handler/https={BROWSER_ENTRY}\n")


def _install_downloads(home: Path, log: Path) -> Path:
    """The download folder of the desktop's user folders (user-dirs.dirs), and the file manager
    that opens folders; call after _install_browser."""
    downloads = home / "downloads"
    downloads.mkdir(exist_ok=True)
    (home / "config" / "user-dirs.dirs").write_text(f'XDG_DOWNLOAD_DIR="{downloads}"\n')
    program = home / "files"
    program.write_text(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{log}"\n')
    program.chmod(0o755)
    (home / "data" / "applications" / FILE_MANAGER_ENTRY).write_text(
        "[Desktop Entry]\nType=Application\nName=Test file manager\nNoDisplay=true\n"
        f"Exec={program} %u\nMimeType=inode/directory;\n")
    with open(home / "config" / "mimeapps.list", "a") as defaults:
        defaults.write(f"inode/directory={FILE_MANAGER_ENTRY}\n")
    return downloads


def isolated_environment(home: Path) -> dict:
    """The caller's environment without its desktop session, and with folders of its own for
    data, cache and configuration under `home`. It speaks English whatever the caller's
    language, so that tests find dialogs by their titles, and the settings that GTK's dialogs
    keep (dconf, which needs the session bus) stay in memory."""
    environment = {k: v for k, v in os.environ.items() if k not in _DROPPED}
    environment.update(XDG_DATA_HOME=str(home / "data"), XDG_CACHE_HOME=str(home / "cache"),
                       XDG_CONFIG_HOME=str(home / "config"), GSETTINGS_BACKEND="memory",
                       LANGUAGE="en")
    return environment


class Client:
    def __init__(self, program: str, display_environment: dict, home: Path,
                 isolated: bool = True, arguments: list[str] = ()):
        home.mkdir(parents=True, exist_ok=True)
        self.home = home
        self.browser_log = home / "browser.log"
        self.file_manager_log = home / "files.log"
        self.downloads: Path | None = None
        environment = dict(os.environ)
        if isolated:
            _install_browser(home, self.browser_log)
            self.downloads = _install_downloads(home, self.file_manager_log)
            environment = isolated_environment(home)
        environment.update(display_environment)
        self.error_file = home / "stderr.txt"
        with open(self.error_file, "wb") as errors:
            self.process = subprocess.Popen(namespace.ended_with_us([program, *arguments]),
                                            env=environment,
                                            stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL,
                                            stderr=errors if isolated else None)
        self.pid = self.process.pid

    def running(self) -> bool:
        return self.process.poll() is None

    def wait(self, timeout: float) -> int | None:
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self) -> None:
        if self.running():
            self.process.kill()
            self.process.wait()

    def kill_all(self) -> None:
        """The client and every process below it, at once."""
        below = [pid for pid, _ in self.descendants()]
        self.stop()
        for pid in below:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def standard_error(self) -> str:
        return self.error_file.read_text(errors="replace")

    def browser_addresses(self) -> list[str]:
        if not self.browser_log.exists():
            return []
        return self.browser_log.read_text().split()

    def folders_shown(self) -> list[str]:
        """The addresses the file manager was asked to open."""
        if not self.file_manager_log.exists():
            return []
        return self.file_manager_log.read_text().split()

    def descendants(self) -> list[tuple[int, str]]:
        """Every process below the client, with its command name."""
        children: dict[int, list[int]] = {}
        names: dict[int, str] = {}
        for entry in Path("/proc").iterdir():
            if not entry.name.isdigit():
                continue
            try:
                stat = (entry / "stat").read_text()
            except OSError:
                continue
            name = stat[stat.index("(") + 1:stat.rindex(")")]
            parent = int(stat[stat.rindex(")") + 2:].split()[1])
            children.setdefault(parent, []).append(int(entry.name))
            names[int(entry.name)] = name
        found, queue = [], [self.pid]
        while queue:
            for child in children.get(queue.pop(), []):
                found.append((child, names[child]))
                queue.append(child)
        return found

    def web_processes(self) -> list[int]:
        # The system keeps 15 bytes of a command name.
        return [pid for pid, name in self.descendants() if name == "WebKitWebProces"]

    def kill_web_processes(self) -> list[int]:
        killed = self.web_processes()
        for pid in killed:
            os.kill(pid, signal.SIGKILL)
        return killed


def wait_until(condition, timeout: float, interval: float = 0.1):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)
