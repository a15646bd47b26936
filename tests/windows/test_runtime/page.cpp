// The scripted page: what a document does once the shell has navigated, and the scenario's steps,
// played one after the other once the first document has loaded. A step that waits for
// something (a document after a crash, the answers to several requests) moves on when that has
// come; every other step moves on at once, through the loop.

#include <objidl.h>

#include "tests/windows/test_runtime/runtime.hpp"

namespace test_runtime {
namespace {

// Playback state. `next` indexes the scenario's steps. `started` is set by the first page_ready.
// `waiting_for_page` is set by a crash step whose page is expected to come back.
struct Player {
    std::size_t next = 0;
    bool started = false;
    bool waiting_for_page = false;
};
Player player;

// Null until a controller with a web view exists; run_next_step treats null as a step that cannot
// be played.
WebView* current_web_view() {
    Controller* controller = page().controller;
    return controller != nullptr ? controller->web_view : nullptr;
}

// '*' matches any run of characters, including an empty one; '?' matches exactly one character;
// every other character matches only itself, case-sensitively. For example, "*.png" against
// "a.png" fails at skip 0 and matches at skip 1. A '*' retries every suffix, so the cost can grow
// quickly with several stars.
bool glob_matches(std::wstring_view pattern, std::wstring_view text) {
    if (pattern.empty()) return text.empty();
    if (pattern.front() == L'*') {
        for (std::size_t skip = 0; skip <= text.size(); ++skip) {
            if (glob_matches(pattern.substr(1), text.substr(skip))) return true;
        }
        return false;
    }
    return !text.empty() && (pattern.front() == L'?' || pattern.front() == text.front()) &&
           glob_matches(pattern.substr(1), text.substr(1));
}

// True if any of the web view's filters matches the whole URI; with no filters, nothing is
// filtered.
bool filtered(const WebView& web_view, const std::wstring& uri) {
    for (const std::wstring& filter : web_view.filters) {
        if (glob_matches(filter, uri)) return true;
    }
    return false;
}

// Standard base64 with '=' padding. For example "ab" gives v = 0x616200, so the indices are 24, 22
// and 8, which gives "YWI=".
std::string base64(const std::string& bytes) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // `i + 2 < size` admits only complete three-byte groups; one or two leftover bytes are left
    // for the tail below.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (unsigned(std::uint8_t(bytes[i])) << 16) |
                           (unsigned(std::uint8_t(bytes[i + 1])) << 8) | std::uint8_t(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out += digits[(v >> shift) & 63];
    }
    // One leftover byte gives two characters and "=="; two leftover bytes give three characters
    // and "=".
    if (i < bytes.size()) {
        unsigned v = unsigned(std::uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= unsigned(std::uint8_t(bytes[i + 1])) << 8;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// What a response holds, its stream read to the end as the runtime reads it.
Json describe(const WebResourceResponse* response) {
    // A request with no response is described as {"response": null}.
    if (response == nullptr) return Json{{"response", nullptr}};
    std::string body;
    if (auto* stream = static_cast<IStream*>(response->content.get())) {
        char buffer[4096];
        ULONG read = 0;
        // Stops when Read fails or returns zero bytes. Reading moves the stream's position.
        while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0) {
            body.append(buffer, read);
        }
    }
    Json headers = Json::array();
    std::wstring_view lines = response->headers;
    // Each '\n'-separated line becomes one entry, keeping any '\r'. A trailing newline adds no
    // empty entry because the loop stops when nothing is left. For example "A: 1\nB: 2" gives ["A:
    // 1", "B: 2"].
    while (!lines.empty()) {
        const std::size_t end = lines.find(L'\n');
        headers.push_back(utf8(lines.substr(0, end)));
        lines = end == std::wstring_view::npos ? std::wstring_view{} : lines.substr(end + 1);
    }
    return Json{{"status", response->status},
                {"reason", utf8(response->reason)},
                {"headers", headers},
                {"body", base64(body)}};
}

// Raises WebResourceRequested for `uri`; `done` gets what came back once the handlers have
// answered (through their deferral, if they took one).
void request_resource(WebView& web_view, const std::wstring& uri, int context,
                      std::function<void(Json)> done) {
    // The args are released by `finish`, which runs at once or when the deferral completes.
    auto* args = new WebResourceRequestedArgs();
    args->request->uri = uri;
    args->context = context;
    for (const ShellRef& handler : web_view.events["WebResourceRequested"].handlers()) {
        invoke(handler, "WebResourceRequested handler", static_cast<void*>(&web_view),
               static_cast<void*>(args));
    }
    // Both flags are taken right after the handlers return, before any deferral completes, so the
    // record shows what the handlers themselves did.
    const bool answered_in_handler = args->response != nullptr;
    // A deferral counts only if it was taken and not yet completed inside the handler.
    const bool deferred = args->deferral != nullptr && !args->deferral->done;
    auto finish = [args, done = std::move(done), answered_in_handler, deferred] {
        Json answer = describe(args->response);
        answer["uri"] = utf8(args->request->uri);
        answer["deferred"] = deferred;
        answer["answered_in_handler"] = answered_in_handler;
        release(args);
        done(std::move(answer));
    };
    if (deferred) {
        // `finish` is left on the deferral as its completed callback; nothing here calls it, so
        // `done` waits until the deferral runs it.
        args->deferral->completed = std::move(finish);
    } else {
        finish();
    }
}

template <class Args>
std::size_t raise(WebView& web_view, const char* event, Args* args) {
    const auto handlers = web_view.events[event].handlers();
    for (const ShellRef& handler : handlers) {
        invoke(handler, event, static_cast<void*>(&web_view), static_cast<void*>(args));
    }
    return handlers.size();
}

using Step = void (*)(WebView& web_view, const Json& step);

// The scenario's width and height are client-area sizes. AdjustWindowRectEx grows them to the
// outer size using the window's current styles, with no menu.
void resize(WebView&, const Json& step) {
    HWND window = shell_window();
    RECT outer{0, 0, step.at("width").get<int>(), step.at("height").get<int>()};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    advance();
}

void minimize(WebView&, const Json&) {
    ShowWindow(shell_window(), SW_MINIMIZE);
    advance();
}

void restore(WebView&, const Json&) {
    ShowWindow(shell_window(), SW_RESTORE);
    advance();
}

void move(WebView&, const Json& step) {
    SetWindowPos(shell_window(), nullptr, step.at("x").get<int>(), step.at("y").get<int>(), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    advance();
}

// The focus goes into the runtime's window and back to the shell's.
void focus(WebView& web_view, const Json&) {
    // Focus goes into the runtime's child window first, so the shell sees focus leave it and then
    // come back.
    if (web_view.controller != nullptr) SetFocus(web_view.controller->child);
    SetFocus(shell_window());
    advance();
}

void new_window(WebView& web_view, const Json& step) {
    auto* args = new NewWindowArgs();
    args->uri = wide(step.at("uri").get<std::string>());
    // The record reads `handled` and `new_window` after the handlers return, showing what they set
    // on the args.
    const std::size_t handlers = raise(web_view, "NewWindowRequested", args);
    record(Json{{"event", "NewWindowRequested"},
                {"uri", utf8(args->uri)},
                {"handlers", handlers},
                {"handled", args->handled != FALSE},
                {"new_window", static_cast<bool>(args->new_window)}});
    release(args);
    advance();
}

void permission(WebView& web_view, const Json& step) {
    auto* args = new PermissionArgs();
    args->uri = wide(step.value("uri", std::string("https://example.com/")));
    args->kind = step.at("kind").get<int>();
    const std::size_t handlers = raise(web_view, "PermissionRequested", args);
    record(Json{{"event", "PermissionRequested"},
                {"kind", args->kind},
                {"handlers", handlers},
                {"state", args->state}});
    release(args);
    advance();
}

void certificate_error(WebView& web_view, const Json& step) {
    auto* args = new CertificateErrorArgs();
    args->uri = wide(step.at("uri").get<std::string>());
    const std::size_t handlers = raise(web_view, "ServerCertificateErrorDetected", args);
    record(Json{{"event", "ServerCertificateErrorDetected"},
                {"uri", utf8(args->uri)},
                {"handlers", handlers},
                {"action", args->action}});
    release(args);
    advance();
}

// The next step waits for the page to come back, unless the step says that it will not.
void process_failure(WebView& web_view, const Json& step, int kind) {
    // When true, which is the default, the next step runs only when page_ready sees a document.
    // When false, playback moves on at once.
    const bool page_comes_back = step.value("page_comes_back", true);
    player.waiting_for_page = page_comes_back;
    // Only a browser failure marks the web view and its environment as dead; start_loading's
    // posted task then drops any further document.
    if (kind == process_failed_browser) {
        web_view.dead = true;
        if (web_view.environment != nullptr) web_view.environment->dead = true;
    }
    auto* args = new ProcessFailedArgs();
    args->kind = kind;
    const std::size_t handlers = raise(web_view, "ProcessFailed", args);
    record(Json{{"event", "ProcessFailed"}, {"kind", kind}, {"handlers", handlers}});
    release(args);
    if (!page_comes_back) advance();
}

void render_crash(WebView& web_view, const Json& step) {
    process_failure(web_view, step, process_failed_render);
}

void browser_crash(WebView& web_view, const Json& step) {
    process_failure(web_view, step, process_failed_browser);
}

// The run's invoke key as the shell wrote it into the bridge's script, which a page's own script
// would hold: "(...)('webview2', '<64 hex digits>');".
std::string invoke_key(const WebView& web_view) {
    // Each script is searched from its end; the first script that holds the mark wins, and the 64
    // characters after the mark are returned. After the violation, an empty key is returned.
    static constexpr std::wstring_view mark = L"('webview2', '";
    for (const std::wstring& script : web_view.scripts) {
        const std::size_t at = script.rfind(mark);
        if (at != std::wstring::npos) return utf8(script.substr(at + mark.size(), 64));
    }
    violation("no script that the page was given holds the bridge's invoke key");
    return {};
}

// What the page posts: the step's JSON, with "@KEY@" standing for the run's invoke key.
std::wstring posted_json(const WebView& web_view, const Json& step) {
    std::string json = step.at("json").get<std::string>();
    static constexpr std::string_view placeholder = "@KEY@";
    // The search resumes at the start of the inserted key. A run of hex digits cannot contain
    // "@KEY@", so each placeholder is replaced exactly once.
    for (std::size_t at = json.find(placeholder); at != std::string::npos;
         at = json.find(placeholder, at)) {
        json.replace(at, placeholder.size(), invoke_key(web_view));
    }
    return wide(json);
}

void message(WebView& web_view, const Json& step) {
    auto* args = new WebMessageArgs();
    // The source defaults to the web view's current document.
    args->source = wide(step.value("source", utf8(web_view.source)));
    args->json = posted_json(web_view, step);
    const std::size_t handlers = raise(web_view, "WebMessageReceived", args);
    record(Json{{"event", "WebMessageReceived"}, {"handlers", handlers}});
    release(args);
    advance();
}

void frame(WebView& web_view, const Json& step) {
    auto* made = new Frame();
    made->name = wide(step.at("name").get<std::string>());
    made->source = wide(step.at("source").get<std::string>());
    // A frame with the same name replaces the earlier one in the map, and the earlier one is
    // released.
    release(std::exchange(web_view.frames[made->name], made));
    auto* args = new FrameCreatedArgs();
    // handed_out gives the args their own hold on the frame, alongside the map's.
    args->frame = handed_out(made);
    const std::size_t handlers = raise(web_view, "FrameCreated", args);
    record(Json{{"event", "FrameCreated"},
                {"name", utf8(made->name)},
                {"handlers", handlers},
                {"message_handlers", made->message_handlers.size()}});
    release(args);
    advance();
}

// The frame that the step names, or the end (and a violation) when it never was made.
std::map<std::wstring, Frame*>::iterator named_frame(WebView& web_view, const Json& step) {
    const auto found = web_view.frames.find(wide(step.at("name").get<std::string>()));
    if (found == web_view.frames.end()) violation("the scenario names a frame it never made");
    return found;
}

void frame_message(WebView& web_view, const Json& step) {
    const auto found = named_frame(web_view, step);
    // Even a step that cannot be played moves playback on.
    if (found == web_view.frames.end()) return advance();
    Frame* sender = found->second;
    auto* args = new WebMessageArgs();
    args->source = wide(step.value("source", utf8(sender->source)));
    args->json = posted_json(web_view, step);
    const auto handlers = sender->message_handlers.handlers();
    for (const ShellRef& handler : handlers) {
        invoke(handler, "frame WebMessageReceived", static_cast<void*>(sender),
               static_cast<void*>(args));
    }
    record(Json{{"event", "FrameWebMessageReceived"},
                {"name", utf8(sender->name)},
                {"handlers", handlers.size()}});
    release(args);
    advance();
}

// The frame goes: its Destroyed handlers run, and the runtime lets go of them.
void frame_destroyed(WebView& web_view, const Json& step) {
    const auto found = named_frame(web_view, step);
    if (found == web_view.frames.end()) return advance();
    Frame* frame = found->second;
    // The frame leaves the map before its Destroyed handlers run.
    web_view.frames.erase(found);
    const auto handlers = frame->destroyed_handlers.handlers();
    for (const ShellRef& handler : handlers) {
        invoke(handler, "frame Destroyed", static_cast<void*>(frame), static_cast<void*>(nullptr));
    }
    // Clearing both lists drops the runtime's references to the shell's handlers before the frame
    // is released.
    frame->destroyed_handlers = HandlerList();
    frame->message_handlers = HandlerList();
    record(Json{{"event", "FrameDestroyed"}, {"handlers", handlers.size()}});
    release(frame);
    advance();
}

// Several requests raised back to back, before any is answered.
void requests(WebView& web_view, const Json& step) {
    const Json& uris = step.at("uris");
    // A shared countdown: only the last answer advances playback. With zero URIs, playback
    // advances at once.
    auto left = std::make_shared<std::size_t>(uris.size());
    if (*left == 0) return advance();
    for (const Json& uri : uris) {
        request_resource(web_view, wide(uri.get<std::string>()), 16, [left](Json answer) {
            answer["event"] = "resource";
            record(std::move(answer));
            if (--*left == 0) advance();
        });
    }
    // Answers given inside a handler are recorded before this entry, so `waiting` counts only
    // deferred requests. For example, with three URIs of which two are answered in the handler,
    // `waiting` is 1.
    record(Json{{"event", "requests raised"}, {"waiting", *left}});
}

// A timed pause before the next step.
void wait(WebView&, const Json& step) { after(step.at("ms").get<UINT>(), advance); }

// "#32770" is the window class of standard dialogs, which message boxes use. Returning FALSE stops
// the enumeration at the first one found.
BOOL CALLBACK find_box(HWND window, LPARAM found) {
    wchar_t name[16];
    if (GetClassNameW(window, name, 16) > 0 && std::wstring_view(name) == L"#32770") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Waits for the shell's message box, reads it and presses its button.
void dismiss_message_box(WebView&, const Json&) {
    // Polls every 50 ms, up to 200 times (about ten seconds), before reporting that no message box
    // came. Each retry schedules a copy of `look`.
    auto attempts = std::make_shared<int>(200);
    auto look = std::make_shared<std::function<void()>>();
    *look = [attempts, look] {
        HWND box = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), find_box, reinterpret_cast<LPARAM>(&box));
        if (box == nullptr) {
            if (--*attempts > 0)
                after(50, *look);
            else
                violation("no message box came");
            return;
        }
        wchar_t title[256] = {};
        wchar_t text[1024] = {};
        GetWindowTextW(box, title, 256);
        GetDlgItemTextW(box, 0xFFFF, text, 1024);
        record(Json{{"event", "message box"}, {"title", utf8(title)}, {"text", utf8(text)}});
        // Posting IDOK presses the box's button. This step does not call advance itself.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    };
    after(50, *look);
}

// Asks the shell's window to close; no later step is advanced from here.
void close_window(WebView&, const Json&) { PostMessageW(shell_window(), WM_CLOSE, 0, 0); }

// Maps each scenario "do" name to its player. Every player must eventually call advance, or
// playback stops at that step.
const std::map<std::string, Step, std::less<>>& steps() {
    static const std::map<std::string, Step, std::less<>> table{
        {"resize", resize},
        {"minimize", minimize},
        {"restore", restore},
        {"move", move},
        {"focus", focus},
        {"new_window", new_window},
        {"permission", permission},
        {"certificate_error", certificate_error},
        {"render_crash", render_crash},
        {"browser_crash", browser_crash},
        {"message", message},
        {"frame", frame},
        {"frame_message", frame_message},
        {"frame_destroyed", frame_destroyed},
        {"requests", requests},
        {"wait", wait},
        {"dismiss_message_box", dismiss_message_box},
        {"close", close_window},
        {"key", press_key},
        {"menu_command", choose_menu_command},
        {"context_menu", choose_in_context_menu},
        {"tray_use", use_tray_icon},
    };
    return table;
}

void run_next_step() {
    const Json& list = scenario().value("steps", Json::array());
    // Past the last step, playback simply ends.
    if (player.next >= list.size()) return;
    const Json& step = list[player.next++];
    const std::string kind = step.at("do").get<std::string>();
    WebView* web_view = current_web_view();
    const auto found = steps().find(kind);
    // An unknown step name, or having no web view, stops playback here because advance is not
    // called.
    if (found == steps().end() || web_view == nullptr) {
        violation("the scenario's step '" + kind + "' cannot be played");
        return;
    }
    record(Json{{"step", kind}});
    found->second(*web_view, step);
}

}  // namespace

// Every step runs from the loop, never inside the call or handler that advanced it.
void advance() { post(run_next_step); }

// The shell's top-level window is the controller's parent, or null before a controller exists.
HWND shell_window() {
    Controller* controller = page().controller;
    return controller != nullptr ? controller->parent : nullptr;
}

// Each navigation increments the document count and is recorded at once. handed_out keeps the web
// view alive until the posted task runs.
void start_loading(WebView& web_view, std::wstring uri) {
    web_view.source = uri;
    ++web_view.documents;
    record(Json{{"event", "navigation"},
                {"uri", utf8(uri)},
                {"document", web_view.documents},
                {"scripts_registered", web_view.scripts.size()},
                {"scripts_ready", web_view.scripts_completed}});
    WebView* held = handed_out(&web_view);
    post([held, uri = std::move(uri)] {
        // A dead or closed web view drops the document: no ContentLoading is raised and playback
        // does not advance.
        if (held->dead || held->controller == nullptr || held->controller->closed) {
            return release(held);
        }
        // An unfiltered URI loads at once. A filtered one is first offered through
        // WebResourceRequested with the document context, and loads once that request has been
        // answered.
        if (!filtered(*held, uri)) {
            page_ready(*held);
            return release(held);
        }
        request_resource(*held, uri, resource_context_document, [held](Json answer) {
            answer["event"] = "document";
            record(std::move(answer));
            page_ready(*held);
            release(held);
        });
    });
}

// The HTML is ignored. The document is reported as about:blank, and the document count is not
// changed.
void load_html(WebView& web_view, std::wstring html) {
    web_view.source = L"about:blank";
    (void)html;
    WebView* held = handed_out(&web_view);
    post([held] {
        page_ready(*held);
        release(held);
    });
}

// The new document starts loading (ContentLoading), and then has loaded.
void page_ready(WebView& web_view) {
    auto* args = new ContentLoadingArgs();
    // The ContentLoading navigation id is the web view's running document count.
    args->navigation = static_cast<std::uint64_t>(web_view.documents);
    const std::size_t handlers = raise(web_view, "ContentLoading", args);
    release(args);
    record(Json{{"event", "ContentLoading"}, {"handlers", handlers}});
    record(Json{{"event", "loaded"}, {"uri", utf8(web_view.source)}});
    // The first loaded document starts playback. Later documents advance only a step that is
    // waiting for the page.
    if (!player.started) {
        player.started = true;
        advance();
    } else if (player.waiting_for_page) {
        player.waiting_for_page = false;
        advance();
    }
}

// Only recorded in the transcript; playback state is not changed.
void process_replaced() { record(Json{{"event", "environment made again"}}); }

}  // namespace test_runtime
