#!/usr/bin/env python3
"""The command bridge from pages: the maker's page calls granted commands and gets real answers,
a refused one gets the ACL text; the same calls fail from frames that are not the maker's (a
hostile host, another port, a sandboxed frame, an about:srcdoc frame) and once the window has
been sent on to another host; a message forged without the invoke key reaches no module; an
event emitted by the page, a resize and a move of the window reach the page's listeners."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from harness import calls, session  # noqa: E402
from harness.display import SCREEN  # noqa: E402

# The frames that are not the maker's call a granted key of each module (pages/bridge_probe.js).
MODULES = {"app", "event", "image", "menu", "path", "resources", "tray", "webview", "window"}
RESIZED = (1000, 700)
MOVED = (100, 50)


NOT_ALLOWED = "Command {} not allowed by ACL"


def frame_refusals(host: str) -> dict:
    """What each page that is not the maker's is told for a granted key, by its kind."""
    return {
        "cross-origin": NOT_ALLOWED,
        "other-port": NOT_ALLOWED,
        "sandboxed": 'Command {} refused: The calling frame (origin "null") has an opaque origin',
        "srcdoc": 'Command {} refused: The calling frame (origin "https://' + host
                  + '") is not at the origin of its address',
        "sent-on": NOT_ALLOWED,
    }


def answers_of(report) -> dict:
    return calls.answers(report.body["results"])


def check_refused(s: session.Session, report, expected) -> None:
    kind = report.body["frame"]
    answers = answers_of(report)
    wanted = {command: expected.format(command) for command in answers}
    modules = {command.partition(":")[2].partition("|")[0] for command in answers}
    s.check(report.body["bridge"] == "object" and modules == MODULES and answers == wanted,
            f"the {kind} frame's calls are refused with the right text",
            f"it has window.vitrail as {report.body['bridge']} and got {answers_of(report)}")


def check_main_page(s: session.Session, main) -> None:
    answers = answers_of(main)
    expected = {
        "plugin:app|version": "0.1.0",
        "plugin:window|inner_size": {"width": 1280, "height": 800, "scaleFactor": 1},
        "plugin:window|inner_position": {"x": (SCREEN[0] - 1280) // 2,
                                         "y": (SCREEN[1] - 800) // 2, "scaleFactor": 1},
        "plugin:window|title": "Lumidraft Quorvane",
        "plugin:webview|get_all_webviews": [{"label": "main", "windowLabel": "main"}],
        "plugin:webview|webview_size": {"width": 1280, "height": 800, "scaleFactor": 1},
    }
    for command, value in expected.items():
        s.check(answers[command] == value, f"{command} answers {value!r}",
                f"it answered {answers[command]!r}")
    monitors = answers["plugin:window|available_monitors"]
    screen = {"width": SCREEN[0], "height": SCREEN[1]}
    s.check(isinstance(monitors, list) and len(monitors) == 1
            and monitors[0]["position"] == {"x": 0, "y": 0} and monitors[0]["size"] == screen
            and monitors[0]["workArea"] == {"position": {"x": 0, "y": 0}, "size": screen}
            and monitors[0]["scaleFactor"] == 1,
            "plugin:window|available_monitors answers the virtual display's one screen",
            f"it answered {monitors!r}")
    refused = NOT_ALLOWED.format("plugin:window|set_title")
    s.check(answers["plugin:window|set_title"] == refused,
            "a command outside the allowed table is refused with the ACL text",
            f"it answered {answers['plugin:window|set_title']!r}")
    s.check(main.body["forged"].startswith("TypeError"),
            "the page's own world has no script-message handler to forge a message with",
            f"posting to it gave {main.body['forged']!r}")
    heard = [(e["event"], e["payload"]) for e in main.body["heard"]]
    s.check(heard == [("page-event", {"n": 1})],
            "the page's own event reaches its listener, and the forged one reached no module",
            f"the listeners heard {heard}")


def body(s: session.Session) -> None:
    host = s.arguments.maker_host
    opened = s.open_page("bridge.html", "bridge-main")
    if not opened:
        return
    _, window, main = opened
    check_main_page(s, main)

    refusals = frame_refusals(host)
    framed = [kind for kind in refusals if kind != "sent-on"]
    frames = s.standin.wait_for(
        lambda: (len(s.standin.reports("bridge-frame")) >= len(framed)
                 and s.standin.reports("bridge-frame")), 20) or []
    reported = {r.body["frame"]: r for r in frames}
    for kind in framed:
        if s.check(kind in reported, f"the {kind} frame reports", "no report came from it"):
            check_refused(s, reported[kind], refusals[kind])

    if not s.check(s.standin.wait_for_report("listening"),
                   "the page listens to window:resized and window:moved",
                   "its listeners were not added"):
        return
    for event, change, payload, what in (
            ("resized", lambda: s.display.resize(window, *RESIZED),
             {"width": RESIZED[0], "height": RESIZED[1]}, "resizing the window tells the page's "
             "listener the new inner size"),
            ("moved", lambda: s.display.move(window, *MOVED), {"x": MOVED[0], "y": MOVED[1]},
             "moving the window tells the page's listener its new place")):
        change()
        heard = s.standin.wait_for_report(event, timeout=10)
        s.check(heard and heard.body["payload"] == payload, what,
                f"no window:{event} came" if not heard else f"it said {heard.body['payload']}")
    s.check(len(s.standin.reports("resized")) == 1, "a move is no resize",
            f"the page heard {len(s.standin.reports('resized'))} resizes")

    sent_on = s.standin.wait_for(
        lambda: [r for r in s.standin.reports("bridge-frame") if r.body["frame"] == "sent-on"], 20)
    if s.check(sent_on, "the window sent on to the hostile host reports its calls",
               "no report came from the hostile host's page"):
        check_refused(s, sent_on[0], refusals["sent-on"])


if __name__ == "__main__":
    session.run(body, __doc__)
