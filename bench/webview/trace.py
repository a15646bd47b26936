#!/usr/bin/env python3
"""Where a start goes: the steps of the start of the client and of the bare WebKitGTK program
(with and without WebKit's sandbox), from exec to the page on screen, each as the median time
since exec over several starts, with their spread. The steps come from three places that leave
the programs' pace as it is: the UI process's calls of GTK, GIO, WebKit, the loader and the
thread library (start_marks.so, preloaded), the display (window_watch) and the stand-in (the TLS
handshake, the page's requests and its reports). The programs take turns as in measure.py, on a
display held as a desktop session holds it (measure.DesktopSession).

With --strace, each program is started once more under strace, and the steps of every process
it starts are printed from the system calls (execs, the loader's end, forks, threads, display
and network connections): a start under strace is slower, so these times show the order and the
overlap of the steps, not their cost."""

import argparse
import os
import re
import shutil
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from harness import namespace  # noqa: E402
from harness.client import Client  # noqa: E402
from harness.standin import REMOTE_PAGE  # noqa: E402
from harness.world import World  # noqa: E402
from measure import DesktopSession, WindowWatch  # noqa: E402

LOADER_CACHE = Path("/etc/ld.so.cache")


def timed_handshakes(world: World) -> list[float]:
    """The times of the stand-in's TLS handshakes (when each client hello names its server),
    which the stand-in itself counts but does not time."""
    times: list[float] = []
    note = world.standin._note

    def timed(change):
        before = len(world.standin.log.handshakes)
        note(change)
        if len(world.standin.log.handshakes) > before:
            times.append(time.monotonic())

    world.standin._note = timed
    return times


def read_marks(path: Path, started: float) -> list[tuple[str, float, float | None]]:
    """The marked calls as (call, seconds since exec, seconds it took or None). Of a step that
    comes more than once (a library that the loader is asked for again, within its own load or
    later), the first is kept."""
    begun: dict[str, float] = {}
    seen: set[str] = set()
    skipped: dict[str, int] = {}  # later calls of a step whose return is still to come
    calls = []
    lines = path.read_text().splitlines() if path.exists() else []
    for line in lines:
        at, step = line.split(" ", 1)
        at = float(at) - started
        if " returned" not in step:
            if step in seen:
                skipped[step] = skipped.get(step, 0) + 1
            else:
                seen.add(step)
                begun[step] = at
            continue
        call = step.replace(" returned", "", 1)
        if skipped.get(call):
            skipped[call] -= 1
        elif call in begun:
            calls.append((call, begun[call], at - begun.pop(call)))
    return calls + [(call, at, None) for call, at in begun.items()]


def trace_once(world: World, handshakes: list[float], command: list[str], folder: Path,
               arguments) -> list[tuple[str, float, float | None]]:
    """The steps of one start, as (step, seconds since exec, seconds it took or None)."""
    marks = folder / "marks"
    folder.mkdir(parents=True)
    environment = {**world.display.environment(), "LD_PRELOAD": arguments.marks,
                   "START_MARKS": str(marks)}
    reports_before = len(world.standin.reports())
    requests_before = len(world.standin.requests())
    handshakes.clear()
    watch = WindowWatch(arguments.watch, world.display.environment())
    started = time.monotonic()
    client = Client(command[0], environment, folder, isolated=True, arguments=command[1:])
    try:
        painted = world.standin.wait_for(
            lambda: [r for r in world.standin.reports()[reports_before:]
                     if r.body.get("kind") == "painted"], timeout=60)
        if not painted:
            raise RuntimeError(f"{command[0]}: the page did not paint: "
                               f"{client.standard_error()[-2000:]}")
        window = watch.events()
    finally:
        client.kill_all()
        watch.process.kill()
        watch.process.wait()
    steps = read_marks(marks, started)
    steps += [(f"window {kind} (display)", at - started, None)
              for kind, (at, _) in window.items()]
    if handshakes:
        steps.append(("TLS client hello (stand-in)", handshakes[0] - started, None))
    seen = set()
    for request in world.standin.requests()[requests_before:]:
        name = f"request {request.method} {request.path} (stand-in)"
        if name not in seen:
            seen.add(name)
            steps.append((name, request.at - started, None))
    for report in world.standin.reports()[reports_before:]:
        steps.append((f"page reports {report.body.get('kind')} (stand-in)",
                      report.at - started, None))
    return steps


def print_timeline(names: list[str], traces: dict[str, list[list[tuple]]]) -> None:
    """One row a step, one column a program: the median ms since exec, the median time the
    call took (+), and the spread of its start [min-max]. Rows in the order of the first
    program's steps."""
    table: dict[str, dict[str, str]] = {}
    order: dict[str, tuple[int, float]] = {}
    for column, name in enumerate(names):
        starts: dict[str, list[float]] = {}
        took: dict[str, list[float]] = {}
        for steps in traces[name]:
            for step, at, duration in steps:
                starts.setdefault(step, []).append(at)
                if duration is not None:
                    took.setdefault(step, []).append(duration)
        for step, times in starts.items():
            median = statistics.median(times)
            order.setdefault(step, (column, median))
            length = f"+{statistics.median(took[step]) * 1000:.1f}" if step in took else ""
            table.setdefault(step, {})[name] = (f"{median * 1000:7.1f} {length:>6} "
                                                f"[{min(times) * 1000:.0f}-{max(times) * 1000:.0f}]")
    steps = sorted(table, key=lambda step: order[step])
    width = max(len(step) for step in steps)
    print(f"{'ms since exec: median, +call, [min-max]':<{width}} "
          + " ".join(f"{name:>26}" for name in names))
    for step in steps:
        print(f"{step:<{width}} " + " ".join(f"{table[step].get(name, '-'):>26}" for name in names))


# -- strace ---------------------------------------------------------------------------------

SYSCALLS = "execve,openat,munmap,clone,clone3,connect"


def process_steps(log: Path) -> tuple[list[tuple[float, int, str]], dict[int, str]]:
    """The notable steps of each process in a `strace -ff -ttt -o log` trace, as (time, pid,
    step), and the processes' names."""
    events = []
    for path in log.parent.glob(log.name + ".*"):
        tid = int(path.suffix[1:])
        for line in path.read_text(errors="replace").splitlines():
            at, _, call = line.partition(" ")
            try:
                events.append((float(at), tid, call))
            except ValueError:
                continue
    events.sort()
    process_of: dict[int, int] = {}
    names: dict[int, str] = {}
    tried: dict[int, str] = {}  # what a forked child first tried to run
    ran: set[int] = set()  # the processes that ran a program
    forks: dict[int, tuple[float, int]] = {}
    loading: set[int] = set()  # processes whose loader has not finished yet
    threads: dict[int, list[float]] = {}
    cache_size = LOADER_CACHE.stat().st_size
    steps = []
    for at, tid, call in events:
        pid = process_of.setdefault(tid, tid)
        child = re.search(r"\) = (\d+)$", call)
        if call.startswith(("clone(", "clone3(")) and child:
            child_id = int(child.group(1))
            if "CLONE_THREAD" in call:
                process_of[child_id] = pid
                threads.setdefault(pid, []).append(at)
            else:
                # A forked child goes by its parent's name until it runs a program of its own.
                process_of[child_id] = child_id
                forks[child_id] = (at, pid)
                if pid in names:
                    names[child_id] = names[pid]
        elif call.startswith("execve("):
            program = Path(call.split('"')[1]).name
            tried.setdefault(pid, program)
            if call.endswith("= 0"):
                names[pid] = program
                ran.add(pid)
                loading.add(pid)
                steps.append((at, pid, f"exec {program}"))
        elif pid in loading and call.startswith("munmap(") and f", {cache_size})" in call:
            # The loader drops its cache once every library is loaded and relocated.
            loading.discard(pid)
            steps.append((at, pid, "libraries loaded and relocated"))
        elif call.startswith("connect(") and "X11-unix" in call and call.endswith("= 0"):
            steps.append((at, pid, "display connection"))
        elif call.startswith("connect(") and "AF_INET" in call:
            address = re.search(r'inet_addr\("([^"]+)"\)', call)
            port = re.search(r"htons\((\d+)\)", call)
            steps.append((at, pid, f"TCP connect {address.group(1) if address else '?'}:"
                                   f"{port.group(1) if port else '?'}"))
        elif call.startswith("connect(") and "bus_socket" in call:
            steps.append((at, pid, "system bus connection"))
        elif call.startswith("openat(") and '"/etc/hosts"' in call:
            steps.append((at, pid, "reads /etc/hosts (name look-up)"))
        elif call.startswith("openat(") and "_dri.so" in call and "ENOENT" not in call:
            steps.append((at, pid, "loads the GL driver"))
    for child, (at, parent) in forks.items():
        if child not in tried:
            steps.append((at, parent, "fork (runs no program)"))
        else:
            found = "" if child in ran else ", not found"
            steps.append((at, parent, f"fork for {tried[child]}{found}"))
    for pid, starts in threads.items():
        # Threads started within 5 ms of each other are shown as one burst.
        burst: list[float] = []
        for at in starts + [float("inf")]:
            if burst and at - burst[-1] > 0.005:
                steps.append((burst[0], pid, f"starts {len(burst)} thread(s)"))
                burst = []
            burst.append(at)
    return sorted(steps), names


def strace_once(world: World, command: list[str], folder: Path) -> None:
    folder.mkdir(parents=True)
    log = folder / "strace"
    requests_before = len(world.standin.requests())
    reports_before = len(world.standin.reports())
    started = time.monotonic()
    client = Client("strace", world.display.environment(), folder, isolated=True,
                    arguments=["-ff", "--seccomp-bpf", "-ttt", "-e", f"trace={SYSCALLS}", "-o",
                               str(log), *command])
    try:
        if not world.standin.wait_for(
                lambda: [r for r in world.standin.reports()[reports_before:]
                         if r.body.get("kind") == "painted"], timeout=120):
            raise RuntimeError(f"{command[0]} under strace: the page did not paint")
    finally:
        client.kill_all()
    # strace writes wall-clock times; the stand-in's are set beside them through the offset.
    offset = time.time() - time.monotonic()
    steps, names = process_steps(log)
    exec_at = steps[0][0]
    for request in world.standin.requests()[requests_before:][:1]:
        steps.append((request.at + offset, 0, f"stand-in gets {request.path}"))
    for report in world.standin.reports()[reports_before:]:
        steps.append((report.at + offset, 0, f"page reports {report.body.get('kind')}"))
    print(f"\n{' '.join(command)} under strace (its exec {(exec_at - started - offset) * 1000:.0f}"
          f" ms after the launch); ms since its exec:")
    for at, pid, step in sorted(steps):
        who = names.get(pid, "stand-in" if pid == 0 else str(pid))
        print(f"{(at - exec_at) * 1000:8.1f}  {who[:22]:<22} {step}")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--client", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--watch", required=True, help="the window_watch executable")
    parser.add_argument("--marks", required=True, help="the start_marks.so library")
    parser.add_argument("--starts", type=int, default=5)
    parser.add_argument("--strace", action="store_true")
    parser.add_argument("--maker-host", default="quorvane.example")
    arguments = parser.parse_args()
    if arguments.strace and shutil.which("strace") is None:
        parser.error("--strace needs strace (apt-get install strace)")
    arguments.marks = str(Path(arguments.marks).resolve())
    namespace.enter()
    world = World(arguments.maker_host)
    handshakes = timed_handshakes(world)
    address = f"https://{arguments.maker_host}{REMOTE_PAGE}"
    programs = {
        "lumidraft": [arguments.client],
        "bare WebKitGTK+sandbox": [arguments.bare, "--sandbox", address],
        "bare WebKitGTK": [arguments.bare, address],
    }
    traces: dict[str, list] = {name: [] for name in programs}
    names = list(programs)
    session = None
    try:
        session = DesktopSession(world, programs["bare WebKitGTK"])
        load_before = os.getloadavg()
        for start in range(arguments.starts):
            turn = start % len(names)
            for number, name in enumerate(names[turn:] + names[:turn]):
                folder = world.folder / f"start-{start}-{number}"
                traces[name].append(trace_once(world, handshakes, programs[name], folder,
                                               arguments))
                shutil.rmtree(folder, ignore_errors=True)
        print(f"{arguments.starts} starts of each; load average (1 min) {load_before[0]:.1f} "
              f"before, {os.getloadavg()[0]:.1f} after, on {os.cpu_count()} cores")
        print_timeline(names, traces)
        if arguments.strace:
            for number, name in enumerate(names):
                strace_once(world, programs[name], world.folder / f"strace-{number}")
    finally:
        if session is not None:
            session.close()
        world.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
