#pragma once
// The test runtime's objects and what they share: the environment, the controller and its
// options, the web view with its settings, the frames, and the event arguments. Each object's
// kind (runtime_object.hpp) lists the slots it implements.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/windows/test_runtime/loop.hpp"
#include "tests/windows/test_runtime/runtime_object.hpp"
#include "tests/windows/test_runtime/transcript.hpp"

namespace test_runtime {

// The handlers the shell registered for one event, by token.
class HandlerList {
public:
    // `handler` must answer QueryInterface for `handler_interface`. Writes the token.
    HRESULT add(void* handler, const char* handler_interface, std::int64_t* token);
    HRESULT remove(std::int64_t token);
    std::vector<ShellRef> handlers() const;  // a copy: a handler may remove itself
    std::size_t size() const noexcept { return entries_.size(); }

private:
    std::vector<std::pair<std::int64_t, ShellRef>> entries_;
};

struct Color {
    BYTE A, R, G, B;
};

struct Environment;
struct Controller;
struct WebView;

struct Environment : Object {
    Environment();
    int number = 0;     // 1 for the first the shell made, 2 after a browser-process failure, ...
    bool dead = false;  // its browser process has exited
};

struct ControllerOptions : Object {
    ControllerOptions();
    std::wstring profile_name;
    BOOL in_private = FALSE;
};

struct Settings : Object {
    Settings();
    std::map<std::size_t, BOOL> flags;  // by the slot of its getter
    std::wstring user_agent = L"Mozilla/5.0 (Windows NT 10.0; Win64; x64) TestRuntime/1.0";
};

struct Frame : Object {
    Frame();
    std::wstring name;
    std::wstring source;
    HandlerList message_handlers;
    HandlerList destroyed_handlers;
};

struct WebView : Object {
    WebView();
    Environment* environment = nullptr;  // its controller holds the reference
    Controller* controller = nullptr;
    Settings* settings = nullptr;  // owned
    std::wstring source = L"about:blank";
    bool dead = false;
    std::vector<std::wstring> filters;          // web-resource filters, "http://host/*"
    std::vector<std::wstring> scripts;          // added to run on document creation
    std::size_t scripts_completed = 0;          // whose completion the shell has been handed
    int documents = 0;                          // loaded so far
    std::map<std::string, HandlerList> events;  // by event name
    std::map<std::wstring, Frame*> frames;      // by name; owned
};

struct Controller : Object {
    Controller();
    Environment* environment = nullptr;  // held
    WebView* web_view = nullptr;         // owned
    HWND parent = nullptr;
    HWND child = nullptr;  // the runtime's window in the parent, as the real one makes
    RECT bounds{};
    BOOL visible = TRUE;
    double zoom = 1;
    Color background{255, 255, 255, 255};
    bool in_private = false;
    bool closed = false;
    HandlerList key_handlers;  // AcceleratorKeyPressed
};

// A deferral: the event waits until Complete, then `completed` runs.
struct Deferral : Object {
    Deferral();
    std::function<void()> completed;
    bool done = false;
};

struct WebResourceRequest : Object {
    WebResourceRequest();
    std::wstring uri;
    std::wstring method = L"GET";
};

struct WebResourceResponse : Object {
    WebResourceResponse();
    ShellRef content;  // the shell's stream
    int status = 0;
    std::wstring reason;
    std::wstring headers;
};

struct WebResourceRequestedArgs : Object {
    WebResourceRequestedArgs();
    WebResourceRequest* request = nullptr;    // owned
    WebResourceResponse* response = nullptr;  // held
    int context = 0;
    Deferral* deferral = nullptr;  // held, once asked for
};

struct NewWindowArgs : Object {
    NewWindowArgs();
    std::wstring uri;
    BOOL handled = FALSE;
    ShellRef new_window;
    Deferral* deferral = nullptr;
};

struct PermissionArgs : Object {
    PermissionArgs();
    std::wstring uri;
    int kind = 0;
    int state = 0;
    Deferral* deferral = nullptr;
};

struct CertificateErrorArgs : Object {
    CertificateErrorArgs();
    std::wstring uri;
    int status = 5;  // CERTIFICATE_IS_INVALID
    int action = certificate_action_default;
    Deferral* deferral = nullptr;
};

struct ProcessFailedArgs : Object {
    ProcessFailedArgs();
    int kind = 0;
};

struct WebMessageArgs : Object {
    WebMessageArgs();
    std::wstring source;
    std::wstring json;
};

// A key that the page did not take, as the runtime reports it to the controller's handlers.
struct AcceleratorKeyArgs : Object {
    AcceleratorKeyArgs();
    int kind = 0;  // KEY_DOWN
    UINT virtual_key = 0;
    INT lparam = 0;
    BOOL handled = FALSE;
};

struct ContentLoadingArgs : Object {
    ContentLoadingArgs();
    std::uint64_t navigation = 0;
};

struct FrameCreatedArgs : Object {
    FrameCreatedArgs();
    Frame* frame = nullptr;  // held
};

// Whether the shell may call the controller now: not after Close (accessors.hpp).
bool may_call(Controller* self);

// Every object of the current web view's page is reached from here.
struct Page {
    Controller* controller = nullptr;  // the newest, held
};
Page& page();

// A copy of `text` that the shell frees with CoTaskMemFree.
LPWSTR task_text(std::wstring_view text);

template <class T>
void release(T* object) {
    if (object != nullptr) call_slot<ULONG>(object, 2);
}

// The page's side (page.cpp): the scripted page that plays the scenario.
void start_loading(WebView& web_view, std::wstring uri);
void load_html(WebView& web_view, std::wstring html);
void page_ready(WebView& web_view);
void process_replaced();  // a new environment was made after a browser-process failure
// Moves the scenario on to its next step, from the loop.
void advance();
// The shell's window that the current web view fills.
HWND shell_window();

// What the user does with the shell's windows (user_input.cpp): a key that the page does not
// take, a command of the window's menu bar, a choice in the context menu that opens next, the
// use of a tray icon.
void press_key(WebView& web_view, const Json& step);
void choose_menu_command(WebView& web_view, const Json& step);
void choose_in_context_menu(WebView& web_view, const Json& step);
void use_tray_icon(WebView& web_view, const Json& step);

// The scenario, read once (scenario.cpp).
const Json& scenario();

}  // namespace test_runtime
