#!/usr/bin/env python3
"""The Windows client against the test runtime, under Wine.

A Wine prefix of these tests holds the test runtime where a real install puts the runtime
(C:\\Program Files (x86)\\Microsoft\\EdgeWebView\\Application\\<version>\\EBWebView\\x64) and
registers it as a real install does, in the registry's 32-bit view; its default browser is a
recorder that writes down what it is asked to open. Each scenario registers the runtime as it
needs (per machine, per user, not at all, or without its library), runs the real lumidraft.exe
(or a test build of it) through the launcher on a display of its own, with a scenario file for
the test runtime's scripted page, and checks the runtime's transcript, the exit status and
standard error. Every check has its own failure text; any rule of the runtime that the shell
broke is a failure too.

usage: scenarios.py SCENARIO --client EXE [--build NAME=EXE...] --runtime DLL --launcher EXE
                    --recorder EXE --command-keys EXE --wine-run SCRIPT --prefix DIR
                    --artifacts DIR
                    --redirect-page FILE --maker-host HOST --settings KEY=VALUE...
"""

import argparse
import base64
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import time
import zlib
from pathlib import Path

GUID = "{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"
CLIENT_STATE = rf"Software\Microsoft\EdgeUpdate\ClientState\{GUID}"
CLIENTS = rf"Software\Microsoft\EdgeUpdate\Clients\{GUID}"
APPLICATION = r"C:\Program Files (x86)\Microsoft\EdgeWebView\Application"
VERSION = "120.0.2210.91"
EMPTY_VERSION = "121.0.2277.83"  # a version folder without the runtime's library
LIBRARY = r"EBWebView\x64\EmbeddedBrowserWebView.dll"
FIXED_FOLDER = r"C:\fixed-runtime\120.0.2210.91"
OWN_ORIGIN = "http://lumidraft.localhost"
CLIENT_TIMEOUT = 45
FATAL_STATUS = 101


def windows_path(path) -> str:
    """The path as Wine's Z: drive shows a file of the host."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def registration_lines(root: str, folder: str) -> list:
    """What an install registers: its version folder and version, in the 32-bit view."""
    keys = [(rf"{root}\{CLIENT_STATE}", "EBWebView", folder),
            (rf"{root}\{CLIENT_STATE}", "pv", VERSION),
            (rf"{root}\{CLIENTS}", "pv", VERSION),
            (rf"{root}\{CLIENTS}", "location", APPLICATION),
            (rf"{root}\{CLIENTS}", "name", "Microsoft Edge WebView2 Runtime")]
    return [f'reg add "{key}" /v {name} /t REG_SZ /d "{value}" /reg:32 /f >nul'
            for key, name, value in keys]


class Prefix:
    """The tests' Wine prefix, made once and kept under the build folder."""

    def __init__(self, arguments):
        self.arguments = arguments
        self.root = Path(arguments.prefix)
        self.drive = self.root / "wineprefix" / "drive_c"

    def environment(self, extra=None) -> dict:
        environment = dict(os.environ, LUMIDRAFT_WINE_BUILD=str(self.root))
        environment.update(extra or {})
        return environment

    def wine(self, *command, timeout=120):
        return subprocess.run([self.arguments.wine_run, *command], env=self.environment(),
                              capture_output=True, text=True, timeout=timeout)

    def host_path(self, windows: str) -> Path:
        return self.drive / windows[3:].replace("\\", "/")

    def batch(self, name: str, lines: list):
        """Runs the lines as one batch file in the prefix: one start of Wine for all of them."""
        script = self.drive / f"{name}.bat"
        script.write_text("@echo off\r\n" + "\r\n".join(lines) + "\r\n")
        self.wine("cmd", "/c", f"C:\\{name}.bat")

    def ensure(self):
        made = (self.root / "wineprefix" / "system.reg").exists()
        if not made:
            self.wine("cmd", "/c", "exit", timeout=300)
        for folder in (rf"{APPLICATION}\{VERSION}", FIXED_FOLDER):
            library = self.host_path(rf"{folder}\{LIBRARY}")
            library.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(self.arguments.runtime, library)
        self.host_path(rf"{APPLICATION}\{EMPTY_VERSION}\EBWebView\x64").mkdir(
            parents=True, exist_ok=True)
        recorder = self.drive / "url_recorder.exe"
        shutil.copyfile(self.arguments.recorder, recorder)
        if not made:
            # http and https open with the recorder instead of the host's browser.
            command = r'\"C:\url_recorder.exe\" \"%%1\"'
            self.batch("browser", [
                rf'reg add "HKLM\Software\Classes\{scheme}\shell\open\command" /ve /t REG_SZ '
                rf'/d "{command}" /f >nul' for scheme in ("http", "https")])

    def register(self, how: str):
        """Registers the runtime "machine"-wide, per "user", "none" at all, or "broken"."""
        state = self.root / "registration"
        if state.exists() and state.read_text() == how:
            return
        lines = [f'reg delete "{root}\\{key}" /reg:32 /f >nul 2>nul'
                 for root in ("HKLM", "HKCU") for key in (CLIENT_STATE, CLIENTS)]
        folder = rf"{APPLICATION}\{VERSION}"
        if how == "machine":
            lines += registration_lines("HKLM", folder)
        elif how == "user":
            lines += registration_lines("HKCU", folder)
        elif how == "broken":
            lines += registration_lines("HKLM", rf"{APPLICATION}\{EMPTY_VERSION}")
        self.batch("register", lines)
        state.write_text(how)


class Run:
    """One run of the client: its exit status, standard error and the runtime's transcript."""

    def __init__(self, status, error, lines, opened):
        self.status, self.error, self.lines, self.opened = status, error, lines, opened

    def calls(self, name):
        return [line for line in self.lines if line.get("call") == name]

    def events(self, name):
        return [line for line in self.lines if line.get("event") == name]

    def first(self, name):
        found = self.calls(name) or self.events(name)
        return found[0] if found else None

    def after(self, marker):
        """The lines after the step `marker` first began."""
        for at, line in enumerate(self.lines):
            if line.get("step") == marker:
                return Run(self.status, self.error, self.lines[at + 1:], self.opened)
        return Run(self.status, self.error, [], self.opened)

    def violations(self):
        return [line["violation"] for line in self.lines if "violation" in line]


class Harness:
    def __init__(self, arguments):
        self.arguments = arguments
        self.prefix = Prefix(arguments)
        self.artifacts = Path(arguments.artifacts)
        self.failures = []
        self.runs = 0
        self.settings = dict(item.split("=", 1) for item in arguments.settings)

    def check(self, condition, what, otherwise=""):
        if not condition:
            self.failures.append(what + (f": {otherwise}" if otherwise else ""))
        return bool(condition)

    def build(self, name):
        return self.arguments.client if name == "lumidraft" else self.arguments.builds[name]

    def run(self, build="lumidraft", steps=(), environment=None, **scenario):
        """Runs the build to its end with the steps for the scripted page."""
        self.runs += 1
        folder = self.artifacts / f"run-{self.runs}"
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        scenario_file, transcript, opened = (folder / "scenario.json", folder / "transcript.jsonl",
                                             folder / "opened.txt")
        scenario_file.write_text(json.dumps(dict(scenario, steps=list(steps)), indent=1))
        extra = {"LUMIDRAFT_TEST_RUNTIME_SCENARIO": windows_path(scenario_file),
                 "LUMIDRAFT_TEST_RUNTIME_LOG": windows_path(transcript),
                 "LUMIDRAFT_OPENED_URLS": windows_path(opened)}
        extra.update(environment or {})
        command = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", self.arguments.wine_run,
                   self.arguments.launcher, windows_path(self.build(build))]
        process = subprocess.Popen(command, env=self.prefix.environment(extra),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   start_new_session=True)
        try:
            out, error = process.communicate(timeout=CLIENT_TIMEOUT)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            out, error = process.communicate()
            self.failures.append(f"run {self.runs} ({build}) did not end within "
                                 f"{CLIENT_TIMEOUT} s")
        (folder / "stderr.txt").write_text(error)
        status = None
        for line in out.splitlines():
            if line.startswith("exit status 0x"):
                status = int(line.split("0x")[1], 16)
        lines = []
        if transcript.exists():
            lines = [json.loads(line) for line in transcript.read_text().splitlines() if line]
        run = Run(status, error, lines, [])
        for violation in run.violations():
            self.failures.append(f"run {self.runs} ({build}): the shell broke a rule of the "
                                 f"runtime: {violation}")
        # The browser is started by the system after the shell has handed the address over.
        deadline = time.monotonic() + 5
        while "new_window" in json.dumps(list(steps)) and time.monotonic() < deadline:
            if opened.exists() and len(opened.read_text().splitlines()) >= 2:
                break
            time.sleep(0.2)
        run.opened = opened.read_text().splitlines() if opened.exists() else []
        return run

    def shell_error(self, kind, detail):
        return f'ShellError {{ kind: {kind}, detail: "{detail}" }}'

    def ended_with(self, run, status, what):
        self.check(run.status == status, f"{what}: the process ends with status {status}",
                   f"it ended with {run.status}")


CLOSE = {"do": "close"}


def found_and_closed(h: Harness, how: str, what: str):
    h.prefix.register(how)
    run = h.run(steps=[CLOSE])
    entry = run.first("CreateWebViewEnvironmentWithOptionsInternal")
    if h.check(entry, f"{what}: the shell loads the registered runtime and calls its entry point",
               "the runtime was never called"):
        h.check(entry["runtime_type"] == 0, f"{what}: an installed runtime is runtime type 0",
                f"it passed {entry['runtime_type']}")
        h.check(run.first("Navigate"), f"{what}: the web view navigates")
    h.ended_with(run, 0, what)


def registry_per_machine(h: Harness):
    found_and_closed(h, "machine", "registered per machine (HKLM, 32-bit view)")


def registry_per_user(h: Harness):
    found_and_closed(h, "user", "registered per user (HKCU)")


def not_installed(h: Harness, how: str, what: str):
    h.prefix.register(how)
    run = h.run(steps=[CLOSE])
    h.check(not run.lines, f"{what}: no runtime is loaded", "the runtime was called")
    h.ended_with(run, FATAL_STATUS, what)
    report = h.shell_error("NoWebViewHost", "the Microsoft Edge WebView2 runtime is not installed")
    h.check(report in run.error, f"{what}: standard error says that the runtime is not installed",
            f"it holds {run.error!r}")


def no_registration(h: Harness):
    not_installed(h, "none", "without a registration")


def broken_registration(h: Harness):
    not_installed(h, "broken", "with a registered folder that lacks the runtime's library")


def override_folder(h: Harness):
    h.prefix.register("none")
    run = h.run(steps=[CLOSE], environment={
        "WEBVIEW2_BROWSER_EXECUTABLE_FOLDER": FIXED_FOLDER,
        "WEBVIEW2_USER_DATA_FOLDER": r"C:\override-data"})
    entry = run.first("CreateWebViewEnvironmentWithOptionsInternal")
    if h.check(entry, "the runtime in the browser-folder override is loaded, with no registration"):
        h.check(entry["runtime_type"] == 1, "a runtime from the override folder is a fixed one (1)",
                f"it passed {entry['runtime_type']}")
        h.check(entry["user_data_folder"] == r"C:\override-data",
                "the user-data-folder override wins over the shell's folder",
                f"it passed {entry['user_data_folder']!r}")
    h.ended_with(run, 0, "with the overrides")


def web_view(h: Harness):
    h.prefix.register("machine")
    remote = f"https://{h.arguments.maker_host}/lumidraft.php"
    run = h.run(steps=[
        {"do": "resize", "width": 1000, "height": 700},
        {"do": "minimize"},
        {"do": "restore"},
        {"do": "move", "x": 40, "y": 60},
        {"do": "focus"},
        {"do": "message", "json": '{"cmd":"plugin:app|version"}'},
        {"do": "frame", "name": "child", "source": "https://other.example/frame.html"},
        {"do": "frame_message", "name": "child", "json": '"from the frame"'},
        CLOSE])
    entry = run.first("CreateWebViewEnvironmentWithOptionsInternal")
    if not h.check(entry, "the shell calls the runtime's entry point"):
        return
    h.check(entry["check_running_instance"] is True and entry["runtime_type"] == 0,
            "the entry point gets checkRunningInstance true and runtime type 0", str(entry))
    h.check(entry["apartment"] in ("STA", "main STA"),
            "the environment is asked for from a single-threaded apartment",
            f"the apartment is {entry['apartment']}")
    h.check(entry["dpi"] and entry["dpi"]["awareness"] == 2,
            "the process is per-monitor DPI aware (Wine knows only the first version)",
            f"the awareness is {entry['dpi']}")
    h.check(entry["user_data_folder"].endswith(r"\AppData\Local\com.quorvane.lumidraft\EBWebView"),
            "the user data folder is %LOCALAPPDATA%\\com.quorvane.lumidraft\\EBWebView",
            f"it is {entry['user_data_folder']!r}")
    h.check(entry["target_version"] and entry["target_version"] == entry["target_version_again"],
            "the options give a real target version each time", str(entry))
    h.check(entry["additional_browser_arguments"] == "" and entry["language"] == "" and
            entry["single_sign_on"] is False and entry["browser_extensions"] is False,
            "without settings for them the options give no browser arguments, no language, no "
            "single sign-on and no browser extensions", str(entry))
    h.check(entry["default_background_variable"] == "FF2A1008",
            "the runtime reads the window's colour before its first frame",
            f"WEBVIEW2_DEFAULT_BACKGROUND_COLOR is {entry['default_background_variable']!r}")
    h.check(run.first("CreateCoreWebView2Controller"), "the controller is made on the window")
    bounds = run.calls("put_Bounds")
    h.check(bounds and bounds[0]["bounds"] == [0, 0, 1280, 800],
            "the controller fills the client area, 1280 x 800",
            f"the first bounds are {bounds[0]['bounds'] if bounds else None}")
    colour = run.first("put_DefaultBackgroundColor")
    h.check(colour and colour["argb"] == [255, 0x2A, 0x10, 0x08],
            "the default background colour is the window's, opaque",
            f"it is {colour['argb'] if colour else None}")
    wanted = {"put_AreDevToolsEnabled": False, "put_IsScriptEnabled": True,
              "put_IsZoomControlEnabled": False}
    given = {name: run.first(name)["value"] if run.first(name) else None for name in wanted}
    h.check(given == wanted, "the web view's settings are the window's (release build)", str(given))
    h.check(not run.calls("put_UserAgent") and not run.calls("put_IsGeneralAutofillEnabled"),
            "the runtime's user agent and its autofill, on, are left as they are")
    filters = [call["uri"] for call in run.calls("AddWebResourceRequestedFilter")]
    h.check(filters == [f"{OWN_ORIGIN}/*"], "a web-resource filter covers the own-pages origin",
            f"the filters are {filters}")
    navigations = [call["uri"] for call in run.calls("Navigate")]
    h.check(navigations == [remote], f"the window \"main\" opens {remote}",
            f"it navigated to {navigations}")

    after_resize = run.after("resize").calls("put_Bounds")
    h.check(after_resize and after_resize[0]["bounds"] == [0, 0, 1000, 700],
            "a resize of the window resizes the controller", str(after_resize[:1]))
    hidden = [call["value"] for call in run.after("minimize").calls("put_IsVisible")]
    h.check(hidden[:1] == [False], "a minimised window hides the controller", str(hidden))
    shown = [call["value"] for call in run.after("restore").calls("put_IsVisible")]
    h.check(shown[:1] == [True], "a restored window shows the controller again", str(shown))
    h.check(run.after("move").calls("NotifyParentWindowPositionChanged"),
            "a move of the window is told to the controller")
    focus = run.after("focus").calls("MoveFocus")
    h.check(focus and focus[0]["reason"] == 0,
            "the focus is moved into the page when the window gets it", str(focus))
    messages = run.events("WebMessageReceived")
    h.check(messages and messages[0]["handlers"] == 1,
            "the top document's messages reach the shell's one handler", str(messages))
    frame = run.events("FrameCreated")
    h.check(frame and frame[0]["message_handlers"] == 1,
            "each iframe's messages are taken from its own frame object", str(frame))
    closes = run.calls("Close")
    h.check(len(closes) == 1 and closes[0]["parent_shown"],
            "the controller is closed once, while its window still stands", str(closes))
    h.ended_with(run, 0, "closing the window")


def creation_failures(h: Harness):
    h.prefix.register("machine")
    for field, code, detail in (
            ("environment_result", "0x80004005",
             "the Microsoft Edge WebView2 runtime cannot make its environment (HRESULT 0x80004005)"),
            ("controller_result", "0x8007000E",
             "the Microsoft Edge WebView2 runtime cannot make the web view of the window 'main' "
             "(HRESULT 0x8007000E)")):
        what = f"a runtime whose {field.split('_')[0]} fails with {code}"
        run = h.run(steps=[CLOSE], **{field: code})
        h.ended_with(run, FATAL_STATUS, what)
        report = h.shell_error("WebViewCreation", detail)
        h.check(report in run.error, f"{what}: standard error names the HRESULT",
                f"it holds {run.error!r}")


def document(h: Harness, run, what, uri):
    navigations = [call["uri"] for call in run.calls("Navigate")]
    h.check(navigations == [uri], f"{what}: the window opens {uri}", f"it opened {navigations}")
    answer = run.first("document")
    h.check(answer and answer["deferred"] and not answer["answered_in_handler"],
            f"{what}: the request is answered later, through the event's deferral", str(answer))
    return answer


def redirect_answer(h: Harness, answer, what):
    if not h.check(answer and answer.get("status") == 200, f"{what}: status 200",
                   str(answer and answer.get("status"))):
        return
    page = Path(h.arguments.redirect_page).read_bytes()
    h.check(base64.b64decode(answer["body"]) == page,
            f"{what}: the body is the redirect page's bytes as serve_embedded_asset gives them",
            f"{len(base64.b64decode(answer['body']))} bytes, expected {len(page)}")
    h.check(answer["headers"] == ["Access-Control-Allow-Origin: *",
                                  "Content-Type: text/html; charset=utf-8"],
            f"{what}: the headers are serve_embedded_asset's", str(answer["headers"]))


def own_pages(h: Harness):
    h.prefix.register("machine")
    several = [f"{OWN_ORIGIN}/", f"{OWN_ORIGIN}/index.html?x=1#y", f"{OWN_ORIGIN}/missing",
               f"{OWN_ORIGIN}/a/b/"]
    # The own page is the shell's: its calls are local ones.
    page = Page(OWN_ORIGIN)
    page.call("plugin:app|version", expect={"ok": "0.1.0"})
    page.call("greet", expect={"error": "Command greet not found"})
    run = h.run("webview2_lumidraft_index_page",
                steps=[{"do": "requests", "uris": several}, *page.steps, CLOSE])
    for what, _, call, expect in page.expected:
        got = replies(run).get(call)
        h.check(got == expect, f"{what} from the own page: the reply is the expected one",
                f"it is {got!r}")
    answer = document(h, run, "an application path", f"{OWN_ORIGIN}/index.html")
    redirect_answer(h, answer, "index.html")
    raised = run.first("requests raised")
    h.check(raised and raised["waiting"] == len(several),
            "several requests are in flight at once, none answered inside its handler",
            str(raised))
    answers = run.events("resource")
    h.check(len(answers) == len(several) and all(a["deferred"] for a in answers),
            "each of several requests is answered through its deferral", str(len(answers)))
    for each in answers:
        redirect_answer(h, each, each["uri"])
    h.ended_with(run, 0, "the own pages' build")

    run = h.run("webview2_lumidraft_missing_page", steps=[CLOSE])
    redirect_answer(h, document(h, run, "a missing page", f"{OWN_ORIGIN}/no/such/page"),
                    "a missing page")

    run = h.run("webview2_lumidraft_broken_index", steps=[CLOSE])
    answer = document(h, run, "a broken table", f"{OWN_ORIGIN}/index.html")
    h.check(answer and answer.get("status") == 500 and
            "Content-Type: text/plain" in answer.get("headers", []) and
            base64.b64decode(answer["body"]) == b"asset not found: index.html",
            'a redirect page that does not decode answers 500 "asset not found: index.html"',
            str(answer))


def policies(h: Harness):
    h.prefix.register("machine")
    windows = ["https://elsewhere.example/opened-by-script", "http://plain.example/opened",
               "mailto:someone@example.com", "file:///C:/windows/win.ini"]
    steps = [{"do": "new_window", "uri": uri} for uri in windows]
    steps += [{"do": "permission", "kind": kind} for kind in (2, 3, 4)]
    steps += [{"do": "certificate_error", "uri": "https://untrusted.example/"}]
    steps += [{"do": "render_crash"}] * 4
    steps += [{"do": "browser_crash"}, CLOSE]
    run = h.run(steps=steps)
    requests = run.events("NewWindowRequested")
    h.check(len(requests) == len(windows) and all(r["handled"] and not r["new_window"]
                                                  for r in requests),
            "every new-window request is handled, and none gets a web view", str(requests))
    h.check(run.opened == windows[:2],
            "http and https addresses go to the default browser, anything else is dropped",
            f"the browser was handed {run.opened}")
    states = [event["state"] for event in run.events("PermissionRequested")]
    h.check(states == [2, 2, 2], "every permission request is denied", f"the states are {states}")
    actions = [event["action"] for event in run.events("ServerCertificateErrorDetected")]
    h.check(actions == [1], "a certificate error cancels the load", f"the actions are {actions}")
    crashed = run.after("render_crash")
    reloads = len(crashed.calls("Reload"))
    h.check(reloads == 3, "a crashed renderer is reloaded three times within a minute",
            f"it was reloaded {reloads} times")
    pages = [call["html"] for call in crashed.calls("NavigateToString")]
    h.check(len(pages) == 1, "the fourth crash within a minute shows the shell's error page instead")
    h.check(pages and "html{background:#2a1008;color:#ffffff;" in pages[0] and
            '<a class="retry" href="https://' in pages[0],
            "the error page is the shell's own, readable on the window's colour, with its Retry",
            pages[0] if pages else "")
    remade = run.after("browser_crash")
    h.check(remade.calls("CreateWebViewEnvironmentWithOptionsInternal") and
            remade.calls("CreateCoreWebView2Controller") and remade.calls("Navigate"),
            "after the browser process failed, the environment and the web view are made again "
            "and the page loaded")
    h.check(run.calls("Close") and run.calls("Close")[0]["parent_shown"],
            "the failed web view is closed before the new one is made")
    h.ended_with(run, 0, "the policies' run")


def browser_failures(h: Harness):
    h.prefix.register("machine")
    run = h.run(steps=[{"do": "browser_crash"}] * 3 +
                [{"do": "browser_crash", "page_comes_back": False}, {"do": "dismiss_message_box"}])
    made = len(run.calls("CreateWebViewEnvironmentWithOptionsInternal"))
    h.check(made == 4, "the environment is made again three times within a minute",
            f"it was made {made} times")
    box = run.first("message box")
    h.check(box and "cannot be shown" in box["text"],
            "past that a message box says that the page cannot be shown", str(box))
    h.check(run.status not in (None, 0, FATAL_STATUS),
            "then the loop ends with a non-zero status of its own", f"status {run.status}")


def settings(h: Harness):
    h.prefix.register("machine")
    given = h.settings
    run = h.run("webview2_lumidraft_settings", steps=[CLOSE])
    entry = run.first("CreateWebViewEnvironmentWithOptionsInternal")
    if not h.check(entry, "the settings' build calls the runtime"):
        return
    arguments = f"--proxy-server=http://proxy.example:3128 {given['arguments']}"
    h.check(entry["additional_browser_arguments"] == arguments,
            "proxyUrl (without its credentials) and additionalBrowserArgs are the browser "
            "arguments", f"they are {entry['additional_browser_arguments']!r}")
    h.check(entry["user_data_folder"] == given["data_directory"].replace("/", "\\"),
            "dataDirectory is the user data folder", f"it is {entry['user_data_folder']!r}")
    controller = run.first("CreateCoreWebView2ControllerWithOptions")
    private = run.first("put_IsInPrivateModeEnabled")
    h.check(controller and controller["in_private"] and private and private["value"],
            "incognito makes the controller on an InPrivate profile", f"{controller} {private}")
    wanted = {"put_AreDevToolsEnabled": True, "put_IsScriptEnabled": False,
              "put_IsZoomControlEnabled": True, "put_UserAgent": given["user_agent"],
              "put_IsGeneralAutofillEnabled": False}
    found = {name: run.first(name)["value"] if run.first(name) else None for name in wanted}
    h.check(found == wanted, "devtools, javascriptDisabled, zoomHotkeysEnabled, userAgent and "
            "generalAutofillEnabled reach the runtime's settings", str(found))
    h.check(entry.get("browser_extensions") is True,
            "browserExtensionsEnabled reaches the environment's options", str(entry))
    origin = "https://lumidraft.localhost"
    filters = [call["uri"] for call in run.calls("AddWebResourceRequestedFilter")]
    h.check(filters == [f"{origin}/*"], "useHttpsScheme serves the own pages under https",
            str(filters))
    redirect_answer(h, document(h, run, "useHttpsScheme", f"{origin}/index.html"),
                    "an own page under https")
    h.ended_with(run, 0, "the settings' build")


# The bridge script's numbers for the documents that post in the bridge scenario.
TOP, MAKER_FRAME, OTHER_FRAME, SANDBOXED_FRAME, SRCDOC_FRAME, OWN_FRAME, NEXT_TOP = (
    f"{n:016x}" for n in range(0xa1, 0xa8))
NOT_ALLOWED = "Command {} not allowed by ACL"


class Page:
    """What the scripted page posts, as the bridge script would: the envelope of each call as a
    posted text, with the run's invoke key where "@KEY@" stands."""

    def __init__(self, maker: str):
        self.maker = maker
        self.steps = []
        self.calls = 0
        self.expected = []  # (what, frame name or None, call number, check of the reply)

    def post(self, text: str, frame=None, source=None):
        step = {"do": "frame_message", "name": frame} if frame else {"do": "message"}
        step["json"] = json.dumps(text)
        if source:
            step["source"] = source
        self.steps.append(step)

    def call(self, command, args=None, *, frame=None, document=TOP, origin=None, key="@KEY@",
             body=None, extra=None, expect=None, what=None):
        """Posts one call; `expect` is the reply ({"ok": ...} or {"error": ...}) or a function
        that judges it."""
        self.calls += 1
        message = {"invoke_key": key, "command": command, **(extra or {})}
        if args is not None:
            message["args"] = args
        if body is not None:
            message["body"] = body
        self.post(json.dumps({"frame": document, "call": self.calls,
                              "origin": origin or self.maker, "message": json.dumps(message)}),
                  frame)
        if expect is not None:
            self.expected.append((what or command, frame, self.calls, expect))

    def do(self, step: dict):
        self.steps.append(step)


def posts(run, frame=None):
    """What the shell posted to the top document, or to the iframe named `frame`, parsed."""
    name = "ICoreWebView2Frame::PostWebMessageAsJson" if frame else "PostWebMessageAsJson"
    return [json.loads(line["json"]) for line in run.lines
            if line.get("call") == name and line.get("frame") == frame]


def replies(run, frame=None):
    """The replies of the shell to one frame's calls, by call number."""
    return {post["call"]: json.loads(post["reply"]) for post in posts(run, frame)
            if "call" in post}


def events(run, frame=None):
    """The events posted to one frame: (its document's number, the event's message)."""
    return [(post["frame"], json.loads(post["event"])) for post in posts(run, frame)
            if "event" in post]


def bridge(h: Harness):
    h.prefix.register("machine")
    keys = subprocess.run([h.arguments.wine_run, h.arguments.command_keys],
                          env=h.prefix.environment(), capture_output=True, text=True,
                          timeout=60).stdout.split()
    maker = f"https://{h.arguments.maker_host}"
    page = Page(maker)
    ok = lambda value: {"ok": value}  # noqa: E731
    refused = lambda command: {"error": NOT_ALLOWED.format(command)}  # noqa: E731

    # The maker's top document calls granted commands, and one outside the allowed table.
    page.call("plugin:app|version", expect=ok("0.1.0"))
    page.call("plugin:window|inner_size",
              expect=ok({"width": 1280, "height": 800, "scaleFactor": 1}))
    page.call("plugin:window|title", expect=ok("Lumidraft Quorvane"))
    page.call("plugin:window|set_title", {"title": "x"},
              expect=refused("plugin:window|set_title"))
    page.call("plugin:webview|get_all_webviews",
              expect=ok([{"label": "main", "windowLabel": "main"}]))
    page.call("plugin:window|available_monitors",
              expect=lambda r: len(r["ok"]) == 1 and r["ok"][0]["size"] == {
                  "width": 1920, "height": 1080} and r["ok"][0]["scaleFactor"] == 1)
    page.call("plugin:path|resolve_directory", {"directory": "appData"},
              expect=lambda r: r["ok"].endswith(r"\AppData\Roaming\com.quorvane.lumidraft"))
    page.call("plugin:image|new", {"width": 1, "height": 1}, body="AQIDBA==", expect=ok(1))
    page.call("plugin:image|rgba", {"rid": 1},
              expect=lambda r: r["bytes"] is True and len(r["channel"]) == 32,
              what="bytes from the image facet wait in a channel")
    page.call("plugin:vitrail|fetch_channel_data", {"id": "0" * 32},
              expect=lambda r: r["error"].startswith("No channel with this id is open"))
    page.call("plugin:event|listen", {"event": "window:resized", "handler": 1}, expect=ok(1))
    page.call("plugin:event|listen", {"event": "window:moved", "handler": 2}, expect=ok(2))
    page.do({"do": "resize", "width": 1000, "height": 700})
    page.do({"do": "move", "x": 40, "y": 60})

    # Claims that the page writes change nothing; without the run's key nothing reaches a module.
    claim = 'Command plugin:app|version refused: The calling frame (origin "{}") is not at the ' \
            'origin of its address'
    page.call("plugin:app|version", origin=OWN_ORIGIN,
              expect={"error": 'Command plugin:app|version refused: The calling frame (origin '
                               f'"{OWN_ORIGIN}") is not one of the shell\'s own pages'},
              what="the top document claiming the own pages' origin")
    page.call("plugin:app|version", extra={"origin": OWN_ORIGIN},
              expect={"error": 'The bridge message has an unknown field "origin"'},
              what="a message naming an origin")
    page.call("plugin:event|emit", {"event": "window:moved", "payload": "forged"}, key="0" * 64,
              expect={"error": "The bridge message does not carry this run's invoke key"},
              what="a message with a wrong invoke key")

    # Malformed posts: each gets an error, and the next call is answered.
    not_an_envelope = "The bridge message must come in the bridge script's envelope"
    page.steps.append({"do": "message", "json": '{"cmd": "plugin:app|version"}'})
    page.post("not json")
    page.post(json.dumps({"frame": "xyz", "call": 1, "origin": maker, "message": "{}"}))
    page.calls += 1
    page.post(json.dumps({"frame": TOP, "call": page.calls, "origin": maker, "message": "{"}))
    page.expected.append(("a message that is not JSON", None, page.calls,
                          {"error": "The bridge message is not JSON (error at byte 2)"}))
    page.call("plugin:app|version", expect=ok("0.1.0"), what="a call after the malformed ones")

    # Iframes: their own frame objects say who they are.
    frames = {"maker": f"{maker}/frame.html", "other": "https://other.example/frame.html",
              "sandboxed": f"{maker}/sandboxed.html", "srcdoc": "about:srcdoc",
              "own": f"{OWN_ORIGIN}/index.html"}
    for name, source in frames.items():
        page.do({"do": "frame", "name": name, "source": source})
    page.call("plugin:app|version", frame="maker", document=MAKER_FRAME, expect=ok("0.1.0"),
              what="the maker's iframe")
    page.call("plugin:event|listen", {"event": "ping", "handler": 7}, frame="maker",
              document=MAKER_FRAME, expect=ok(7))
    opaque = 'Command {} refused: The calling frame (origin "null") has an opaque origin'
    for key in keys:
        page.call(key, frame="other", document=OTHER_FRAME, origin="https://other.example",
                  expect={"error": NOT_ALLOWED.format(key)}, what=f"{key} from another host")
        page.call(key, frame="sandboxed", document=SANDBOXED_FRAME, origin="null",
                  expect={"error": opaque.format(key)}, what=f"{key} from a sandboxed iframe")
    page.call("plugin:app|version", frame="srcdoc", document=SRCDOC_FRAME,
              expect={"error": claim.format(maker)}, what="an about:srcdoc iframe")
    page.call("plugin:app|version", frame="other", document=OTHER_FRAME,
              expect={"error": claim.format(maker)}, what="another host claiming the maker's origin")
    page.call("plugin:app|version", frame="own", document=OWN_FRAME, origin=OWN_ORIGIN,
              expect=refused("plugin:app|version"),
              what="an iframe at the own pages' address inside a remote page")
    page.call("plugin:app|version", frame="other", document=TOP,
              origin="https://other.example",
              expect={"error": "The bridge message carries the number of a document in another "
                               "frame"}, what="another frame writing the top document's number")
    page.call("plugin:event|emit", {"event": "ping", "payload": 1}, expect=ok(None))
    page.do({"do": "frame_destroyed", "name": "maker"})
    page.call("plugin:event|emit", {"event": "ping", "payload": 2}, expect=ok(None))

    # A new top document: what the page held is gone.
    page.do({"do": "render_crash"})
    page.do({"do": "resize", "width": 900, "height": 600})
    page.call("plugin:image|size", {"rid": 1}, document=NEXT_TOP,
              expect={"error": "resource 1 does not exist or has been closed"},
              what="the image of the document before")
    every_module = EveryModule(page)

    run = h.run(steps=page.steps)
    navigation = run.first("navigation")
    h.check(navigation and navigation["scripts_registered"] == 1 and
            navigation["scripts_ready"] == 1,
            "the bridge's script is taken by the runtime before the first document",
            str(navigation))
    h.check(keys and len(keys) == 92, "the pages may call 92 command keys", str(len(keys)))
    answers = {None: replies(run)}
    for name in frames:
        answers[name] = replies(run, name)
    for what, frame, call, expect in page.expected:
        got = answers[frame].get(call)
        passed = expect(got) if callable(expect) and got is not None else got == expect
        h.check(passed, f"{what}: the reply is the expected one", f"it is {got!r}")
    raw = [post for post in posts(run) if "error" in post]
    h.check(len(raw) == 3 and all(post["error"].startswith(not_an_envelope) for post in raw),
            "each post that is not an envelope gets an error", str(raw))
    heard = [event for document, event in events(run) if document == TOP]
    window_events = [(event["event"], event["handler"], event["payload"]) for event in heard]
    h.check(window_events == [("window:resized", 1, {"width": 1000, "height": 700}),
                              ("window:moved", 2, {"x": 40, "y": 60})],
            "a resize and a move of the window reach the top document's listeners once each, "
            "and nothing after its document was replaced", str(window_events))
    h.check(all(document in (TOP, NEXT_TOP) for document, _ in events(run)),
            "the top document's events carry its number")
    every_module.judge(h, run, keys)
    pinged = events(run, "maker")
    h.check(pinged == [(MAKER_FRAME, {"event": "ping", "handler": 7, "payload": 1})],
            "an event reaches the iframe that listened, and no longer once it is destroyed",
            str(pinged))
    for frame in answers:
        asked = {call for _, sender, call, _ in page.expected if sender == frame}
        h.check(set(answers[frame]) == asked,
                f"each call of the {frame or 'top'} document is answered, to it alone",
                f"it got the replies to {sorted(set(answers[frame]) ^ asked)} wrong")


def png(width: int, height: int, rgba: bytes) -> bytes:
    """A PNG of 8-bit RGBA rows, unfiltered."""
    def chunk(kind: bytes, data: bytes) -> bytes:
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\0" + rgba[y * width * 4:(y + 1) * width * 4] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


# What no call of the maker's page may answer once every module has its facets.
NO_FACET = ("is not available in this shell", "this shell has no ")
WM_LBUTTONUP = 0x0202
VK_F6 = 0x75


class EveryModule:
    """The maker's new top document calls each granted key with plain arguments, and each answers
    a value or an argument error: menus and a tray icon are made, shown and used (the window's
    menu bar through WM_COMMAND, a context menu from the keyboard, a shortcut while the page has
    the focus, a click on the icon), and malformed arguments leave the client answering."""

    MENU_HANDLER, TRAY_HANDLER = 11, 12
    # The resource ids the calls below get, in their order; the table counts across the run, and
    # the image of the document before took 1.
    (IMAGE, PNG_IMAGE, BAR, DEFAULT, FILE, HELLO, WRAP, PICTURE, COPY, FULLSCREEN, QUIT, FIRST,
     CONTEXT, ICON) = range(2, 16)

    def __init__(self, page: Page):
        self.page = page
        self.called = set()
        self.first_call = page.calls + 1
        ok = lambda value: {"ok": value}  # noqa: E731
        anything = lambda r: "ok" in r or "bytes" in r  # noqa: E731
        refused = lambda r: "error" in r  # noqa: E731
        named = lambda rid, kind, id_: ok({"rid": rid, "kind": kind, "id": id_})  # noqa: E731
        m = self
        self.call("plugin:event|listen", {"event": "vitrail://menu", "handler": m.MENU_HANDLER},
                  ok(m.MENU_HANDLER))
        self.call("plugin:event|listen", {"event": "vitrail://tray", "handler": m.TRAY_HANDLER},
                  ok(m.TRAY_HANDLER))
        self.call("plugin:image|new", {"width": 1, "height": 1}, ok(m.IMAGE), body="AQIDBA==")
        picture = png(1, 1, bytes([255, 0, 0, 255]))
        self.call("plugin:image|from_bytes", None, ok(m.PNG_IMAGE),
                  body=base64.b64encode(picture).decode())
        self.call("plugin:image|from_path", {"path": r"C:\no\such\picture.png"},
                  {"error": "the file does not exist"})
        self.call("plugin:image|rgba", {"rid": m.IMAGE}, anything)
        self.call("plugin:image|size", {"rid": m.PNG_IMAGE}, ok({"width": 1, "height": 1}))

        bar = {"kind": "menu", "id": "bar", "items": [{"kind": "submenu", "id": "file",
                                                       "text": "&File", "items": [
            {"kind": "normal", "id": "hello", "text": "Hello", "accelerator": "Ctrl+H"},
            {"kind": "check", "id": "wrap", "text": "Wrap"},
            {"kind": "icon", "id": "picture", "text": "Picture", "icon": m.IMAGE},
            {"kind": "predefined", "item": "copy"},
            {"kind": "predefined", "item": "fullscreen"},
            {"kind": "predefined", "item": "quit"}]}]}
        self.call("plugin:menu|new", bar, named(m.BAR, "menu", "bar"))
        self.call("plugin:menu|create_default", None,
                  lambda r: r["ok"]["rid"] == m.DEFAULT and r["ok"]["kind"] == "menu")
        self.call("plugin:menu|items", {"rid": m.BAR}, ok([named(m.FILE, "submenu", "file")["ok"]]))
        self.call("plugin:menu|items", {"rid": m.FILE},
                  lambda r: [item["rid"] for item in r["ok"]] == [
                      m.HELLO, m.WRAP, m.PICTURE, m.COPY, m.FULLSCREEN, m.QUIT])
        self.call("plugin:menu|get", {"rid": m.BAR, "id": "wrap"}, named(m.WRAP, "check", "wrap"))
        self.call("plugin:menu|text", {"rid": m.HELLO}, ok("Hello"))
        self.call("plugin:menu|set_text", {"rid": m.HELLO, "text": "Hello!"}, ok(None))
        self.call("plugin:menu|is_enabled", {"rid": m.HELLO}, ok(True))
        self.call("plugin:menu|set_enabled", {"rid": m.HELLO, "enabled": True}, ok(None))
        self.call("plugin:menu|is_checked", {"rid": m.WRAP}, ok(False))
        self.call("plugin:menu|set_checked", {"rid": m.WRAP, "checked": False}, ok(None))
        self.call("plugin:menu|set_accelerator", {"rid": m.HELLO, "accelerator": "Ctrl+H"},
                  ok(None))
        self.call("plugin:menu|set_icon", {"rid": m.PICTURE, "icon": m.PNG_IMAGE}, ok(None))
        self.call("plugin:menu|append", {"rid": m.FILE, "items": [{"kind": "separator"}]},
                  ok(None))
        self.call("plugin:menu|prepend",
                  {"rid": m.FILE, "items": [{"kind": "normal", "id": "first", "text": "First"}]},
                  ok(None))
        self.call("plugin:menu|remove_at", {"rid": m.FILE, "position": 0},
                  named(m.FIRST, "normal", "first"))
        self.call("plugin:menu|insert", {"rid": m.FILE, "items": [m.FIRST], "position": 1},
                  ok(None))
        self.call("plugin:menu|remove", {"rid": m.FILE, "item": m.FIRST}, ok(None))
        self.call("plugin:menu|new", {"kind": "menu", "id": "context", "items": [
            {"kind": "normal", "id": "chosen", "text": "Chosen"}]},
                  named(m.CONTEXT, "menu", "context"))
        self.call("plugin:menu|set_as_window_menu", {"rid": m.BAR}, ok(None))
        self.call("plugin:menu|set_as_app_menu", {"rid": m.DEFAULT}, ok(None))
        self.call("plugin:menu|popup", {"rid": m.CONTEXT, "at": {"x": 20, "y": 20}}, ok(None))
        page.do({"do": "context_menu", "position": 0})
        for nsapp in ("set_as_windows_menu_for_nsapp", "set_as_help_menu_for_nsapp"):
            self.call(f"plugin:menu|{nsapp}", None,
                      {"error": f"{nsapp} is not available on this platform"})
        # The window's menu bar: Hello, Wrap (checked by it) and Copy, which the page does; Toggle
        # Full Screen, and again.
        for position in (0, 1, 3):
            page.do({"do": "menu_command", "path": [0, position]})
        for fullscreen in (True, False):
            page.do({"do": "menu_command", "path": [0, 4]})
            self.page.call("plugin:window|is_fullscreen", document=NEXT_TOP,
                           expect=ok(fullscreen), what="the window after Toggle Full Screen")
        # Hello's shortcut while the page has the focus, and a key that is no shortcut.
        page.do({"do": "key", "key": ord("H"), "control": True})
        page.do({"do": "key", "key": VK_F6})

        self.call("plugin:tray|new", {"id": "status", "icon": m.PNG_IMAGE, "menu": m.CONTEXT,
                                      "tooltip": "Lumidraft", "title": "Lumidraft",
                                      "tempDirPath": r"C:\windows", "iconAsTemplate": False,
                                      "menuOnLeftClick": False},
                  lambda r: r["ok"]["rid"] == m.ICON and r["ok"]["id"] == "status" and
                  isinstance(r["ok"]["shown"], bool))
        self.call("plugin:tray|get_by_id", {"id": "status"}, ok(m.ICON))
        icon = {"rid": m.ICON}
        for command, args in (("set_icon", {"icon": m.IMAGE}),
                              ("set_icon_with_as_template", {"icon": m.PNG_IMAGE,
                                                             "asTemplate": False}),
                              ("set_icon_as_template", {"asTemplate": False}),
                              ("set_menu", {"menu": m.CONTEXT}),
                              ("set_tooltip", {"tooltip": "Lumidraft Quorvane"}),
                              ("set_title", {"title": "Lumidraft"}),
                              ("set_visible", {"visible": True}),
                              ("set_temp_dir_path", {"path": r"C:\windows"}),
                              ("set_show_menu_on_left_click", {"show": False})):
            self.call(f"plugin:tray|{command}", dict(icon, **args), ok(None))
        # The shell's first icon has the id 1 in the notification area.
        page.do({"do": "tray_use", "icon": 1, "message": WM_LBUTTONUP, "x": 1800, "y": 1050})
        self.call("plugin:tray|remove_by_id", {"id": "status"}, ok(None))

        for command, args in (("resolve_directory", {"directory": "appData"}),
                              ("resolve", {"paths": ["C:\\a", "b"]}),
                              ("normalize", {"path": "C:\\a\\..\\b"}),
                              ("join", {"paths": ["a", "b"]}),
                              ("dirname", {"path": "C:\\a\\b.txt"}),
                              ("extname", {"path": "b.txt"}),
                              ("basename", {"path": "C:\\a\\b.txt"}),
                              ("is_absolute", {"path": "C:\\a"})):
            self.call(f"plugin:path|{command}", args, anything)
        for command in ("version", "name", "shell_version", "identifier", "bundle_type",
                        "supports_multiple_windows"):
            self.call(f"plugin:app|{command}", None, anything)
        for command in ("register_listener", "remove_listener"):
            self.call(f"plugin:app|{command}", {"event": "theme_changed", "handler": 13}, anything)
        self.call("plugin:event|unlisten", {"event": "vitrail://tray", "handler": 99}, ok(None))
        self.call("plugin:event|emit", {"event": "ping", "payload": 3}, ok(None))
        self.call("plugin:event|emit_to", {"target": "main", "event": "ping"}, ok(None))
        for command in ("get_all_webviews", "webview_position", "webview_size"):
            self.call(f"plugin:webview|{command}", None, anything)
        self.call("plugin:webview|internal_toggle_devtools", None,
                  {"error": 'Developer tools are turned off for the web view "main"'})
        for command in ("get_all_windows", "scale_factor", "inner_position", "outer_position",
                        "inner_size", "outer_size", "is_fullscreen", "is_minimized",
                        "is_maximized", "is_focused", "is_decorated", "is_resizable",
                        "is_maximizable", "is_minimizable", "is_closable", "is_visible",
                        "is_enabled", "title", "current_monitor", "primary_monitor",
                        "available_monitors", "cursor_position", "theme", "is_always_on_top",
                        "internal_toggle_maximize"):
            self.call(f"plugin:window|{command}", None, anything)
        self.call("plugin:window|monitor_from_point", {"x": 10, "y": 10}, anything)
        for command in ("activity_name", "scene_identifier"):
            self.call(f"plugin:window|{command}", None, refused)
        self.call("plugin:resources|close", {"rid": m.IMAGE}, ok(None))

        # Malformed arguments: each is refused, and the client goes on answering.
        deep = {"kind": "menu", "items": []}
        for _ in range(40):
            deep = {"kind": "submenu", "text": "x", "items": [deep]}
        for command, args in (("plugin:menu|text", {"rid": "seven"}),
                              ("plugin:menu|new", {"kind": "menu", "items": [
                                  {"kind": "check", "text": "x", "icon": m.PNG_IMAGE}]}),
                              ("plugin:menu|new", deep),
                              ("plugin:menu|popup", {"rid": m.CONTEXT, "at": {"x": "left"}}),
                              ("plugin:tray|set_visible", {"rid": m.BAR, "visible": "yes"}),
                              ("plugin:tray|new", {"id": 7}),
                              ("plugin:path|join", {"paths": 5}),
                              ("plugin:image|new", {"width": -1, "height": 1}),
                              ("plugin:window|monitor_from_point", {"x": "a"}),
                              ("plugin:menu|items", [])):
            self.page.call(command, args, document=NEXT_TOP, expect=refused,
                           what=f"{command} with malformed arguments")
        self.page.call("plugin:app|version", document=NEXT_TOP, expect=ok("0.1.0"),
                       what="a call after the malformed arguments")
        # Quit, from the menu bar: the application ends.
        page.do({"do": "menu_command", "path": [0, 5]})

    def call(self, command, args, expect, body=None):
        self.called.add(command)
        self.page.call(command, args, document=NEXT_TOP, body=body, expect=expect,
                       what=f"{command} from the maker's page, every module on")

    def judge(self, h: Harness, run, keys):
        h.check(self.called == set(keys),
                "the maker's page calls each of the granted keys with plain arguments",
                f"it leaves out {sorted(set(keys) - self.called)}")
        answered = [reply for call, reply in replies(run).items() if call >= self.first_call]
        no_facet = [reply for reply in answered
                    if any(text in reply.get("error", "") for text in NO_FACET)]
        h.check(answered and not no_facet,
                "no command answers that this shell lacks its module or facet", str(no_facet))
        bar = run.events("menu command")
        h.check([line["bar"] for line in bar] == [["&File"]] * 6 and
                bar[0]["text"] == "Hello!\tCtrl+H",
                "the window's menu is its menu bar, with the item's text and shortcut",
                str(bar))
        keys_pressed = [(line["handlers"], line["handled"])
                        for line in run.events("AcceleratorKeyPressed")]
        h.check(keys_pressed == [(1, True), (1, False)],
                "a shortcut pressed while the page has the focus is taken from the web view, and "
                "another key is left to the page", str(keys_pressed))
        scripts = [line["script"] for line in run.calls("ExecuteScript")]
        h.check(scripts == ["document.execCommand('copy')"],
                "the predefined Copy chosen from the menu bar copies in the page", str(scripts))
        closes = run.calls("Close")
        h.check(len(closes) == 1 and closes[0]["parent_shown"] and run.status == 0,
                "Quit from the menu bar lets the web view go while its window stands and ends the "
                "process with status 0", f"{closes}, status {run.status}")
        heard = [(event["event"], event["handler"], event["payload"])
                 for document, event in events(run) if document == NEXT_TOP]
        menu, tray = self.MENU_HANDLER, self.TRAY_HANDLER
        h.check(heard == [
            ("vitrail://menu", menu, {"id": "chosen"}),
            ("vitrail://menu", menu, {"id": "hello"}),
            ("vitrail://menu", menu, {"id": "wrap", "checked": True}),
            ("vitrail://menu", menu, {"id": "hello"}),
            ("vitrail://tray", tray, {"id": "status", "kind": "click", "button": "left",
                                      "buttonState": "up", "position": {"x": 1800, "y": 1050}})],
            "the context menu's choice, the menu bar's commands and the shortcut reach the page "
            "as vitrail://menu with the item's id, and the tray icon's click as vitrail://tray",
            str(heard))


SCENARIOS = {function.__name__: function for function in (
    registry_per_machine, registry_per_user, no_registration, broken_registration,
    override_folder, web_view, creation_failures, own_pages, policies, browser_failures,
    settings, bridge)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--client", required=True)
    parser.add_argument("--build", dest="builds", action="append", default=[],
                        type=lambda item: item.split("=", 1))
    for name in ("runtime", "launcher", "recorder", "command_keys", "wine_run", "prefix",
                 "artifacts", "redirect_page", "maker_host"):
        parser.add_argument("--" + name.replace("_", "-"), dest=name, required=True)
    parser.add_argument("--settings", nargs="*", default=[])
    arguments = parser.parse_args()
    arguments.builds = dict(arguments.builds)
    harness = Harness(arguments)
    harness.prefix.ensure()
    SCENARIOS[arguments.scenario](harness)
    for failure in harness.failures:
        print(f"FAILED: {failure}")
    print(f"{arguments.scenario}: {len(harness.failures)} failures in {harness.runs} runs")
    sys.exit(1 if harness.failures else 0)


if __name__ == "__main__":
    main()
