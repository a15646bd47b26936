#!/usr/bin/env python3
"""The run's set-up, with a display: the asset source is prepared once, on the main thread, after
every window configured for creation has been made, and not at all when one cannot be made,
whose error the run then returns."""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import session  # noqa: E402
from harness.client import isolated_environment  # noqa: E402


def run_caller(s: session.Session, *labels: str) -> subprocess.CompletedProcess:
    home = s.folder / "-".join(labels)
    environment = {**isolated_environment(home), **s.display.environment()}
    return subprocess.run([s.arguments.builds["run_shell_caller"], "main", *labels],
                          env=environment, capture_output=True, text=True, timeout=60)


def body(s: session.Session) -> None:
    made = run_caller(s, "main", "second")
    s.check(made.stdout == "prepare_assets on the main thread with 2 windows open\n",
            "the asset source is prepared once, on the main thread, after both windows are made",
            f"the caller wrote {made.stdout!r}")
    s.check(made.returncode == 0, "closing both windows ends the process with status 0",
            f"its status is {made.returncode}")

    refused = run_caller(s, "main", "main")
    s.check(refused.stdout == "the run came back with ShellError { kind: WindowCreation, detail: "
            "\"the window 'main' cannot be made: a window with this label is open\" }\n",
            "a window that cannot be made ends the set-up with its error, unprepared",
            f"the caller wrote {refused.stdout!r}")


if __name__ == "__main__":
    session.run(body, __doc__)
