#!/usr/bin/env python3
"""From exec to the window on screen, to the page on screen and to its load event, and the peak
resident memory of the UI process and of its helper processes (web content, network, GPU, ...),
for the client, for the bare WebKitGTK program without and with WebKit's web-process sandbox,
and for Chromium in --app mode with a fresh profile. Every start is fresh (new data and cache
folders); the programs take turns, in a rotating order, on one virtual display in the private
namespace of the end-to-end tests, against the same stand-in page. Prints each program's median
with its spread (min and max), and the ratios of the medians to both bare programs."""

import argparse
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import time
from dataclasses import dataclass, field
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from harness import certificates, namespace  # noqa: E402
from harness.client import Client  # noqa: E402
from harness.standin import REMOTE_PAGE  # noqa: E402
from harness.world import World  # noqa: E402

# Memory is read this long after the load event, once the page has settled.
SETTLE_SECONDS = 1.0
# How long the page may take to reach the screen after its load event.
PAINT_TIMEOUT = 10


def peak_resident_kib(pid: int) -> int:
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


@dataclass
class Measure:
    title: str
    unit: str
    scale: float  # from what is kept to what is printed


# What is kept of every start, in the order printed.
MEASURES = {
    "mapped": Measure("exec to the window mapped", "ms", 1000),
    "painted": Measure("exec to the window painted (on screen)", "ms", 1000),
    "page": Measure("exec to the page on screen", "ms", 1000),
    "load": Measure("exec to the page's load event", "ms", 1000),
    "ui": Measure("UI process peak RSS", "MiB", 1 / 1024),
    "helpers": Measure("helper processes' peak RSS", "MiB", 1 / 1024),
}


@dataclass
class Program:
    name: str
    command: object  # a function of the start's folder
    samples: dict = field(default_factory=lambda: {key: [] for key in MEASURES})
    colours: set = field(default_factory=set)  # what its window first showed


class WindowWatch:
    """bench/webview/window_watch on the display, started before the program it watches."""

    def __init__(self, program: str, environment: dict):
        self.process = subprocess.Popen(namespace.ended_with_us([program]),
                                        env={**os.environ, **environment},
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        text=True)
        if not self.process.stdout.readline().startswith("ready "):
            raise RuntimeError("the window watch did not start")

    def events(self) -> dict:
        """{"mapped": (time, size), "painted": (time, colour), "page": (time, "mixed")}, as
        far as they came, once the page is on screen."""
        try:
            output, _ = self.process.communicate(timeout=PAINT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            output, _ = self.process.communicate()
        events = {}
        for line in output.splitlines():
            kind, at, detail = line.split()
            events.setdefault(kind, (float(at), detail))
        return events


class DesktopSession:
    """What a desktop session keeps on the display for the programs that start in it: an X
    client that stays connected. Without one, the X server resets whenever its last client
    leaves, and every GTK program that starts on the fresh display probes the GL visuals again
    (tens of ms in gtk_init), which GTK otherwise keeps on the root window for all after the
    first. A warm-up start of `program` then leaves that state as a session has it."""

    def __init__(self, world: World, program: list[str]):
        environment = world.display.environment()
        # Xlib reads the cookie's file from the environment only.
        os.environ["XAUTHORITY"] = environment["XAUTHORITY"]
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.connection = self.xlib.XOpenDisplay(environment["DISPLAY"].encode())
        if not self.connection:
            raise RuntimeError("cannot open the display")
        reports_before = len(world.standin.reports("load"))
        warm_up = Client(program[0], environment, world.folder / "warm-up", isolated=True,
                         arguments=program[1:])
        try:
            if world.standin.wait_for_report("load", count=reports_before + 1, timeout=60) is None:
                raise RuntimeError(f"the warm-up start did not load: {warm_up.standard_error()}")
        finally:
            warm_up.kill_all()

    def close(self) -> None:
        self.xlib.XCloseDisplay(self.connection)


def measure_once(world: World, program: Program, folder: Path, watcher: str) -> bool:
    reports_before = len(world.standin.reports("load"))
    watch = WindowWatch(watcher, world.display.environment())
    started = time.monotonic()
    command = program.command(folder)
    client = Client(command[0], world.display.environment(), folder, isolated=True,
                    arguments=command[1:])
    try:
        loaded = world.standin.wait_for_report("load", count=reports_before + 1, timeout=60)
        window = watch.events()
        if loaded is None or "page" not in window:
            what = "the page did not load" if loaded is None else "the page was not painted"
            print(f"{program.name}: {what}: {client.standard_error()[-2000:]}", file=sys.stderr)
            return False
        time.sleep(SETTLE_SECONDS)
        for kind in ("mapped", "painted", "page"):
            program.samples[kind].append(window[kind][0] - started)
        program.colours.add(window["painted"][1])
        program.samples["load"].append(loaded.at - started)
        program.samples["ui"].append(peak_resident_kib(client.pid))
        program.samples["helpers"].append(
            sum(peak_resident_kib(pid) for pid, _ in client.descendants()))
        return True
    finally:
        client.kill_all()
        watch.process.kill()
        watch.process.wait()


def print_results(programs: list[Program], bases: list[Program]) -> None:
    header = " ".join(f"{'/ ' + base.name:>22}" for base in bases)
    for key, measure in MEASURES.items():
        print(f"\n{measure.title} ({measure.unit}), ratio of medians to")
        print(f"{'program':<24} {'median':>8} {'min':>8} {'max':>8} {header}")
        for program in programs:
            values = program.samples[key]
            median = statistics.median(values)
            ratios = " ".join(f"{median / statistics.median(base.samples[key]):>22.2f}"
                              for base in bases)
            print(f"{program.name:<24} {median * measure.scale:>8.1f}"
                  f" {min(values) * measure.scale:>8.1f} {max(values) * measure.scale:>8.1f}"
                  f" {ratios}")
    print("\nwhat each window first showed: " + "; ".join(
        f"{program.name} {', '.join(sorted(program.colours))}" for program in programs))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--client", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--watch", required=True, help="the window_watch executable")
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--starts", type=int, default=10)
    parser.add_argument("--maker-host", default="quorvane.example")
    arguments = parser.parse_args()
    namespace.enter()
    world = World(arguments.maker_host)
    address = f"https://{arguments.maker_host}{REMOTE_PAGE}"
    # Chromium keeps its own trust store; the stand-in's key is named to it instead.
    spki = certificates.spki_sha256(world.standin.trusted.certificate)
    chromium_flags = [f"--app={address}", "--window-size=1280,800", "--no-first-run",
                      "--no-default-browser-check", "--password-store=basic",
                      f"--ignore-certificate-errors-spki-list={spki}"]
    if os.geteuid() == 0:
        chromium_flags.append("--no-sandbox")  # Chromium refuses to run as root otherwise
    bare = Program("bare WebKitGTK", lambda folder: [arguments.bare, address])
    sandboxed = Program("bare WebKitGTK+sandbox",
                        lambda folder: [arguments.bare, "--sandbox", address])
    programs = [
        bare, sandboxed,
        Program("lumidraft", lambda folder: [arguments.client]),
        Program("Chromium --app", lambda folder: [arguments.chromium,
                                                  f"--user-data-dir={folder / 'profile'}",
                                                  *chromium_flags]),
    ]
    session = None
    try:
        session = DesktopSession(world, bare.command(world.folder))
        load_before = os.getloadavg()
        for start in range(arguments.starts):
            # Each start another program goes first, so that none always follows the same one.
            turn = start % len(programs)
            for number, program in enumerate(programs[turn:] + programs[:turn]):
                folder = world.folder / f"start-{start}-{number}"
                if not measure_once(world, program, folder, arguments.watch):
                    return 1
                shutil.rmtree(folder, ignore_errors=True)
    finally:
        if session is not None:
            session.close()
        world.close()

    load_after = os.getloadavg()
    print(f"{arguments.starts} starts of each; load average (1 min) {load_before[0]:.1f} before,"
          f" {load_after[0]:.1f} after, on {os.cpu_count()} cores")
    print_results(programs, [bare, sandboxed])
    return 0


if __name__ == "__main__":
    sys.exit(main())
