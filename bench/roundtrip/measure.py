#!/usr/bin/env python3
"""The bridge's round trip: a page in the client's window calls one granted command through
window.vitrail.invoke and, in turn, a bare script-message echo beside the bridge (echo_client),
each call awaited before the next. One run, in the private namespace of the end-to-end tests
against the stand-in page; prints the median of each and their ratio."""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from harness import namespace  # noqa: E402
from harness.client import Client  # noqa: E402
from harness.standin import REMOTE_PAGE  # noqa: E402
from harness.world import World  # noqa: E402

PAGE = Path(__file__).resolve().parent / "roundtrip.html"
# A cross-origin isolated page reads performance.now() in steps of 20 us rather than 1 ms.
ISOLATED = {"Cross-Origin-Opener-Policy": "same-origin",
            "Cross-Origin-Embedder-Policy": "require-corp"}


def median(times: list[float], step: float) -> float:
    """The median of times that the page's clock rounds to multiples of `step`: read as
    grouped data, the median lies within its step where the middle of the calls falls, rather
    than on the step's edge (which alone would make the ratio jump in steps of 20 us)."""
    times = sorted(times)
    middle = times[len(times) // 2]
    below = sum(1 for t in times if t < middle - step / 2)
    at = sum(1 for t in times if abs(t - middle) <= step / 2)
    return middle - step / 2 + (len(times) / 2 - below) / at * step


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--client", required=True, help="the echo_client executable")
    parser.add_argument("--calls", type=int, default=1000)
    parser.add_argument("--maker-host", default="quorvane.example")
    arguments = parser.parse_args()
    namespace.enter()
    world = World(arguments.maker_host)
    page = world.folder / PAGE.name
    page.write_text(PAGE.read_text().replace("{{CALLS}}", str(arguments.calls)))
    world.standin.serve(REMOTE_PAGE, str(page), ISOLATED)
    client = Client(arguments.client, world.display.environment(), world.folder / "client")
    try:
        found = world.standin.wait_for_report("roundtrip", timeout=300)
        if found is None:
            print("the page reported no round trips:\n" + client.standard_error()[-2000:],
                  file=sys.stderr)
            return 1
        body = found.body
        if body["answer"] != "0.1.0":
            print(f"the granted command answered {body['answer']!r}", file=sys.stderr)
            return 1
        step = body["resolution"]
        bridge = median(body["bridge"], step)
        echo = median(body["echo"], step)
        print(f"calls: {len(body['bridge'])} of each; performance.now() steps by "
              f"{step} us")
        print(f"bridge (plugin:app|version): median {bridge:.0f} us")
        print(f"bare echo:                   median {echo:.0f} us")
        print(f"ratio: {bridge / echo:.2f}x (aim: at most 1.2x)")
        return 0
    finally:
        client.stop()
        world.close()


if __name__ == "__main__":
    sys.exit(main())
