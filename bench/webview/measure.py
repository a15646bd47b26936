#!/usr/bin/env python3
"""From exec to the remote page's load event, and the peak resident memory of the UI process and
of its helper processes (web content, network, GPU, ...), for the client, for the bare WebKitGTK
program and for Chromium in --app mode with a fresh profile. Every start is fresh (new data and
cache folders); the programs take turns, in a rotating order, on one virtual display in the private
namespace of the end-to-end tests, against the same stand-in page. Prints the medians and their
ratios to the bare program."""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from harness import certificates, namespace  # noqa: E402
from harness.client import Client, wait_until  # noqa: E402
from harness.standin import REMOTE_PAGE  # noqa: E402
from harness.world import World  # noqa: E402

# Memory is read this long after the load event, once the page has settled.
SETTLE_SECONDS = 1.0


def peak_resident_kib(pid: int) -> int:
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


class Program:
    def __init__(self, name: str, command, fresh_environment: bool):
        self.name = name
        self.command = command  # a function of the start's folder
        self.fresh_environment = fresh_environment
        self.times: list[float] = []
        self.ui_memory: list[int] = []
        self.helper_memory: list[int] = []


def measure_once(world: World, program: Program, folder: Path) -> bool:
    reports_before = len(world.standin.reports("load"))
    started = time.monotonic()
    client = Client(program.command(folder)[0], world.display.environment(), folder,
                    isolated=True, arguments=program.command(folder)[1:])
    try:
        loaded = world.standin.wait_for_report("load", count=reports_before + 1, timeout=60)
        if loaded is None:
            print(f"{program.name}: the page did not load: {client.standard_error()[-2000:]}",
                  file=sys.stderr)
            return False
        time.sleep(SETTLE_SECONDS)
        program.times.append(loaded.at - started)
        program.ui_memory.append(peak_resident_kib(client.pid))
        program.helper_memory.append(sum(peak_resident_kib(pid) for pid, _ in client.descendants()))
        return True
    finally:
        client.kill_all()


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--client", required=True)
    parser.add_argument("--bare", required=True)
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
    programs = [
        Program("bare WebKitGTK", lambda folder: [arguments.bare, address], True),
        Program("lumidraft", lambda folder: [arguments.client], True),
        Program("Chromium --app", lambda folder: [arguments.chromium,
                                                  f"--user-data-dir={folder / 'profile'}",
                                                  *chromium_flags], True),
    ]
    try:
        for start in range(arguments.starts):
            # Each start another program goes first, so that none always follows the same one.
            for program in programs[start % 3:] + programs[:start % 3]:
                folder = world.folder / f"{program.name.split()[0]}-{start}"
                if not measure_once(world, program, folder):
                    return 1
                shutil.rmtree(folder, ignore_errors=True)
    finally:
        world.close()

    bare = programs[0]
    base = (statistics.median(bare.times), statistics.median(bare.ui_memory),
            statistics.median(bare.helper_memory))
    print(f"medians of {arguments.starts} starts each; ratios to the bare WebKitGTK program")
    print(f"{'program':<16} {'exec to load':>13} {'ratio':>6} {'UI peak RSS':>12} {'ratio':>6}"
          f" {'helpers peak RSS':>17} {'ratio':>6}")
    for program in programs:
        t = statistics.median(program.times)
        ui = statistics.median(program.ui_memory)
        helpers = statistics.median(program.helper_memory)
        print(f"{program.name:<16} {t * 1000:>10.0f} ms {t / base[0]:>6.2f} {ui / 1024:>8.1f} MiB"
              f" {ui / base[1]:>6.2f} {helpers / 1024:>13.1f} MiB {helpers / base[2]:>6.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
