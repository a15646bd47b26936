"""A private mount and network namespace in which the maker's host names resolve to a loopback
stand-in and the trust store holds the test certificate authority. Root gets one with
`unshare -mn`; any other user the same inside an unprivileged user namespace (`unshare -rmn`),
where it is root too, so it may bind port 443 and mount over /etc."""

import os
import subprocess
import sys
from pathlib import Path

_INSIDE = "LUMIDRAFT_PRIVATE_NAMESPACE"

HOSTS_FILE = Path("/etc/hosts")
TRUST_BUNDLE = Path("/etc/ssl/certs/ca-certificates.crt")


def enter() -> None:
    """Runs the calling script again inside a new namespace, unless it already is inside one.
    Does not return in the first case. The script becomes the namespace's process in place
    (every step execs), so whoever started it can still end it."""
    if os.environ.get(_INSIDE) == str(os.getpid()):
        return
    flags = "-mn" if os.geteuid() == 0 else "-rmn"
    sys.stdout.flush()
    os.execvp("unshare", ["unshare", flags, "--", "sh", "-c", f'{_INSIDE}=$$ exec "$0" "$@"',
                          sys.executable, "-B", *sys.argv])


def ended_with_us(command: list[str]) -> list[str]:
    """`command`, ended by the system when the process that started it ends, however it ends,
    so that a test stopped from outside leaves no display or client behind."""
    return ["setpriv", "--pdeathsig", "KILL", "--", *command]


def _run(*command: str) -> None:
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


def private_tmp(keep: Path) -> None:
    """Lays an empty /tmp over the system's. Virtual displays keep their sockets and locks in
    /tmp, and WebKit's sandbox reaches a display through that socket, not through the network
    namespace's own: with a shared /tmp, two namespaces would hand out the same display.

    When `keep` (the project's folder) lies in /tmp, its top folder there is laid over the new
    /tmp again, so that a clone of the project in /tmp still finds its sources and builds."""
    keep = keep.resolve()
    top = Path("/tmp") / keep.relative_to("/tmp").parts[0] if keep.is_relative_to("/tmp") else None
    old = os.open("/tmp", os.O_PATH | os.O_DIRECTORY)
    try:
        _run("mount", "-t", "tmpfs", "-o", "mode=1777", "tmpfs", "/tmp")
        if top is not None:
            top.mkdir()
            # The old /tmp is reached through the descriptor; mount must not resolve that path
            # to "/tmp/...", which is now the new, empty folder.
            _run("mount", "--no-canonicalize", "--rbind",
                 f"/proc/{os.getpid()}/fd/{old}/{top.name}", str(top))
    finally:
        os.close(old)


# Where an X server writes the keyboard map it compiles at start, named by its display number
# alone. Every private /tmp hands out display :0, so servers of two namespaces that start at once
# would write the same file there, and one of them fails to start ("Failed to compile keymap").
XKB_OUTPUT = Path("/var/lib/xkb")


def private_keymaps() -> None:
    """Lays an empty folder over the X servers' shared keymap folder, where there is one."""
    if XKB_OUTPUT.is_dir():
        _run("mount", "-t", "tmpfs", "-o", "mode=0755", "tmpfs", str(XKB_OUTPUT))


def prepare(hosts: Path, trust_bundle: Path) -> None:
    """Brings loopback up and lays the hosts file and the trust bundle over the system's.

    127.0.0.2 is added because GLib's resolver asks with AI_ADDRCONFIG, which glibc answers with
    nothing but for localhost while 127.0.0.1 is the only address."""
    _run("ip", "link", "set", "lo", "up")
    _run("ip", "addr", "add", "127.0.0.2/32", "dev", "lo")
    _run("mount", "--bind", str(hosts), str(HOSTS_FILE))
    _run("mount", "--bind", str(trust_bundle), str(TRUST_BUNDLE))


def hosts_text(names: list[str]) -> str:
    return "127.0.0.1 localhost\n" + "".join(f"127.0.0.1 {name}\n" for name in names)
