#include "shell/backends/win32/web_view_host.hpp"

#include <cstdio>
#include <cwchar>
#include <utility>

#include "runtime/win32/wide_text.hpp"
#include "shell/backends/win32/application.hpp"
#include "shell/backends/win32/com_handler.hpp"
#include "shell/backends/win32/environment_options.hpp"
#include "shell/backends/win32/host/win32_menus.hpp"
#include "shell/backends/win32/loop_tasks.hpp"
#include "shell/backends/win32/own_pages_requests.hpp"
#include "shell/backends/win32/web_view_policies.hpp"
#include "shell/backends/win32/window.hpp"
#include "shell/error_page_background.hpp"
#include "shell/own_pages/error_page.hpp"

namespace vitrail::win32 {
namespace {

using lumi::rt::win32::utf16_to_utf8;
using lumi::rt::win32::utf8_to_utf16;

constexpr const wchar_t* browser_failed_text =
    L"The page cannot be shown: the Microsoft Edge WebView2 runtime stopped several times in a "
    L"row.";

std::string hresult_text(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

RECT client_rect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

// Read once by the runtime, before any controller paints: the first frame is already the
// window's colour. A value the user set is left alone.
void announce_default_background(const std::optional<COREWEBVIEW2_COLOR>& colour) {
    constexpr const wchar_t* variable = L"WEBVIEW2_DEFAULT_BACKGROUND_COLOR";
    if (!colour || GetEnvironmentVariableW(variable, nullptr, 0) != 0) return;
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%02X%02X%02X%02X", colour->A, colour->R, colour->G,
                  colour->B);
    SetEnvironmentVariableW(variable, text);
}

std::uint64_t now_ms() { return GetTickCount64(); }

// The runtime has no editing call of its own: the page's document does the command, on its
// selection, as the same keys would.
const wchar_t* editing_script(host::PredefinedItem command) {
    using host::PredefinedItem;
    struct Script {
        PredefinedItem command;
        const wchar_t* script;
    };
    static constexpr Script scripts[] = {
        {PredefinedItem::copy, L"document.execCommand('copy')"},
        {PredefinedItem::cut, L"document.execCommand('cut')"},
        {PredefinedItem::paste, L"document.execCommand('paste')"},
        {PredefinedItem::select_all, L"document.execCommand('selectAll')"},
        {PredefinedItem::undo, L"document.execCommand('undo')"},
        {PredefinedItem::redo, L"document.execCommand('redo')"},
    };
    for (const Script& entry : scripts)
        if (entry.command == command) return entry.script;
    return nullptr;
}

// A text the runtime allocated, taken over; nothing when the call failed.
std::optional<std::string> taken_text(HRESULT result, LPWSTR text) {
    std::optional<std::string> taken;
    if (SUCCEEDED(result) && text != nullptr) taken = lumi::rt::win32::utf16_to_utf8(text);
    CoTaskMemFree(text);
    return taken;
}

// What the runtime says of a posted message: the address of the document that posted it, and
// the text it posted (the bridge script posts texts only).
struct PostedText {
    std::string source;
    std::optional<std::string> text;
};

PostedText read_message(ICoreWebView2WebMessageReceivedEventArgs* args) {
    LPWSTR source = nullptr;
    LPWSTR text = nullptr;
    HRESULT result = args->get_Source(&source);
    PostedText posted{taken_text(result, source).value_or(""), std::nullopt};
    result = args->TryGetWebMessageAsString(&text);
    posted.text = taken_text(result, text);
    return posted;
}

}  // namespace

WebViewHost::WebViewHost(Application& application, HWND window,
                         const config::WindowSettings& settings, bridge::Bridge& bridge,
                         Win32Menus& menus)
    : application_(application),
      window_(window),
      menus_(menus),
      settings_(settings),
      environment_settings_(
          environment_settings_of(settings, application.context.configuration.identifier,
                                  application.local_app_data, application.user_data_override)),
      first_address_(first_address_of(settings)),
      own_pages_origin_(own_pages_origin_of(settings)),
      bridge_(bridge, settings.label, own_pages_origin_) {}

std::shared_ptr<WebViewHost> WebViewHost::Ref::lock() const {
    auto self = host.lock();
    return self && self->generation_ == generation && !self->closed_ ? self : nullptr;
}

void WebViewHost::start() { make_environment(); }

void WebViewHost::make_environment() {
    ++generation_;
    auto handler = make_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
        [host = ref()](HRESULT result, ICoreWebView2Environment* environment) {
            if (const auto self = host.lock()) self->environment_made(result, environment);
            return S_OK;
        });
    const auto options = make_environment_options(environment_settings_.browser_arguments,
                                                  environment_settings_.browser_extensions);
    announce_default_background(default_background_of(settings_));
    const RuntimeLibrary& runtime = application_.runtime;
    const HRESULT result = runtime.create_environment(
        true, runtime.runtime_type, environment_settings_.user_data_folder.c_str(), options.get(),
        handler.get());
    if (FAILED(result)) fail("make its environment", result);
}

void WebViewHost::environment_made(HRESULT result, ICoreWebView2Environment* environment) {
    if (FAILED(result) || environment == nullptr) return fail("make its environment", result);
    environment_ = ComRef<ICoreWebView2Environment>::share(environment);
    make_controller();
}

void WebViewHost::make_controller() {
    auto handler = make_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
        [host = ref()](HRESULT result, ICoreWebView2Controller* controller) {
            if (const auto self = host.lock()) {
                self->controller_made(result, controller);
            } else if (controller != nullptr) {
                controller->Close();  // its window, or its environment, has gone meanwhile
            }
            return S_OK;
        });
    HRESULT result = S_OK;
    if (environment_settings_.in_private) {
        // An InPrivate profile needs the controller options of ICoreWebView2Environment10.
        const auto newer = query<ICoreWebView2Environment10>(environment_.get());
        ComRef<ICoreWebView2ControllerOptions> options;
        result = !newer ? E_NOINTERFACE : newer->CreateCoreWebView2ControllerOptions(options.put());
        if (SUCCEEDED(result)) result = options->put_IsInPrivateModeEnabled(TRUE);
        if (SUCCEEDED(result)) {
            result = newer->CreateCoreWebView2ControllerWithOptions(window_, options.get(),
                                                                    handler.get());
        }
    } else {
        result = environment_->CreateCoreWebView2Controller(window_, handler.get());
    }
    if (FAILED(result)) fail("make the web view of the window '" + settings_.label + "'", result);
}

void WebViewHost::controller_made(HRESULT result, ICoreWebView2Controller* controller) {
    if (SUCCEEDED(result) && controller != nullptr) {
        controller_ = ComRef<ICoreWebView2Controller>::share(controller);
        result = controller->get_CoreWebView2(web_view_.put());
    }
    if (FAILED(result) || !web_view_) {
        return fail("make the web view of the window '" + settings_.label + "'", result);
    }
    configure_controller();
    apply_page_settings();
    wire_events();
    serve_own_pages();
    start_bridge();
}

// The script runs in every document from the first one: the page is loaded once the runtime has
// taken it.
void WebViewHost::start_bridge() {
    bridge_.attach(web_view_);
    const auto registered =
        make_handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
            [host = ref()](HRESULT result, LPCWSTR) {
                const auto self = host.lock();
                if (!self) return S_OK;
                if (FAILED(result)) {
                    self->fail(self->bridge_script_failure(), result);
                } else {
                    self->web_view_->Navigate(utf8_to_utf16(self->first_address_).c_str());
                }
                return S_OK;
            });
    const HRESULT result =
        web_view_->AddScriptToExecuteOnDocumentCreated(bridge_.script().c_str(), registered.get());
    if (FAILED(result)) fail(bridge_script_failure(), result);
}

std::string WebViewHost::bridge_script_failure() const {
    return "add the bridge's script to the web view of the window '" + settings_.label + "'";
}

// The web view fills the client area, in the window's colour until the page paints.
void WebViewHost::configure_controller() {
    controller_->put_Bounds(client_rect(window_));
    controller_->put_IsVisible(minimized_ ? FALSE : TRUE);
    if (const auto colour = default_background_of(settings_)) {
        if (const auto newer = query<ICoreWebView2Controller2>(controller_.get())) {
            newer->put_DefaultBackgroundColor(*colour);
        }
    }
}

void WebViewHost::apply_page_settings() {
    ComRef<ICoreWebView2Settings> runtime_settings;
    if (FAILED(web_view_->get_Settings(runtime_settings.put())) || !runtime_settings) return;
    const PageSettings page = page_settings_of(settings_);
    runtime_settings->put_AreDevToolsEnabled(page.devtools ? TRUE : FALSE);
    runtime_settings->put_IsScriptEnabled(page.scripts ? TRUE : FALSE);
    runtime_settings->put_IsZoomControlEnabled(page.zoom_control ? TRUE : FALSE);
    if (page.user_agent) {
        if (const auto newer = query<ICoreWebView2Settings2>(runtime_settings.get())) {
            newer->put_UserAgent(page.user_agent->c_str());
        }
    }
    // The runtime's default is on, as the setting's is: only an off needs telling.
    if (!page.general_autofill) {
        if (const auto newer = query<ICoreWebView2Settings4>(runtime_settings.get())) {
            newer->put_IsGeneralAutofillEnabled(FALSE);
        }
    }
}

// Every event of the runtime that the shell takes, in one place.
void WebViewHost::wire_events() {
    const Ref host = ref();
    EventRegistrationToken token{};

    // The top document's messages: only it raises the web view's own message event.
    web_view_->add_WebMessageReceived(
        make_handler<ICoreWebView2WebMessageReceivedEventHandler>(
            [host](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
                if (auto self = host.lock()) {
                    auto [source, text] = read_message(args);
                    self->bridge_.received(self->bridge_.top(), source, std::move(text));
                }
                return S_OK;
            })
            .get(),
        &token);

    // A new top document: what the one before held in the bridge must not reach it.
    web_view_->add_ContentLoading(
        make_handler<ICoreWebView2ContentLoadingEventHandler>(
            [host](ICoreWebView2*, ICoreWebView2ContentLoadingEventArgs*) {
                if (auto self = host.lock()) self->bridge_.page_replaced();
                return S_OK;
            })
            .get(),
        &token);

    // Each iframe's messages come through its own frame object, which names their sender.
    if (const auto newer = query<ICoreWebView2_4>(web_view_.get())) {
        newer->add_FrameCreated(
            make_handler<ICoreWebView2FrameCreatedEventHandler>(
                [host](ICoreWebView2*, ICoreWebView2FrameCreatedEventArgs* args) {
                    ComRef<ICoreWebView2Frame> frame;
                    const auto self = host.lock();
                    if (self && SUCCEEDED(args->get_Frame(frame.put())) && frame) {
                        self->wire_frame(frame.get());
                    }
                    return S_OK;
                })
                .get(),
            &token);
    }

    web_view_->add_ProcessFailed(
        make_handler<ICoreWebView2ProcessFailedEventHandler>(
            [host](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
                COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
                if (auto self = host.lock();
                    self && SUCCEEDED(args->get_ProcessFailedKind(&kind))) {
                    self->process_failed(kind);
                }
                return S_OK;
            })
            .get(),
        &token);

    // The keys of the page that it does not take itself.
    controller_->add_AcceleratorKeyPressed(
        make_handler<ICoreWebView2AcceleratorKeyPressedEventHandler>(
            [host](ICoreWebView2Controller*, ICoreWebView2AcceleratorKeyPressedEventArgs* args) {
                if (auto self = host.lock()) self->key_pressed(args);
                return S_OK;
            })
            .get(),
        &token);

    apply_web_view_policies(web_view_.get());
}

// While the page has the focus its keys go to the runtime's window, never through the loop: the
// ones it does not take itself come here first, and a shortcut of the window's menu becomes its
// item's command instead of reaching the page.
void WebViewHost::key_pressed(ICoreWebView2AcceleratorKeyPressedEventArgs* args) {
    COREWEBVIEW2_KEY_EVENT_KIND kind{};
    UINT key = 0;
    INT lparam = 0;
    if (FAILED(args->get_KeyEventKind(&kind)) || FAILED(args->get_VirtualKey(&key)) ||
        FAILED(args->get_KeyEventLParam(&lparam)))
        return;
    const bool system = kind == COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN;
    if (kind != COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN && !system) return;
    if (menus_.translate_key(window_, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, lparam))
        args->put_Handled(TRUE);
}

// The frame's record holds the frame object; the frame's handlers hold the record only weakly,
// so that no reference runs in a circle through the runtime.
void WebViewHost::wire_frame(ICoreWebView2Frame* frame) {
    auto messaging = query<ICoreWebView2Frame2>(frame);
    if (!messaging) return;
    const std::shared_ptr<BridgedFrame> record = bridge_.add_frame(messaging);
    const std::weak_ptr<BridgedFrame> weak = record;
    EventRegistrationToken token{};
    messaging->add_WebMessageReceived(
        make_handler<ICoreWebView2FrameWebMessageReceivedEventHandler>(
            [host = ref(), weak](ICoreWebView2Frame*,
                                 ICoreWebView2WebMessageReceivedEventArgs* args) {
                const auto self = host.lock();
                const auto sender = weak.lock();
                if (self && sender) {
                    auto [source, text] = read_message(args);
                    self->bridge_.received(*sender, source, std::move(text));
                }
                return S_OK;
            })
            .get(),
        &token);
    frame->add_Destroyed(
        make_handler<ICoreWebView2FrameDestroyedEventHandler>([host = ref(), weak](
                                                                  ICoreWebView2Frame*, IUnknown*) {
            const auto self = host.lock();
            if (self) self->bridge_.remove_frame(weak.lock().get());
            return S_OK;
        }).get(),
        &token);
}

void WebViewHost::serve_own_pages() {
    const lumi::context::ApplicationContext& context = application_.context;
    win32::serve_own_pages(
        web_view_.get(), environment_,
        OwnPages{context.asset_source.get(), context.configuration.app.content_security_policy,
                 own_pages_origin_});
}

void WebViewHost::open_devtools() const {
    if (web_view_) web_view_->OpenDevToolsWindow();
}

void WebViewHost::run_editing_command(host::PredefinedItem command) const {
    if (!web_view_) return;
    if (const wchar_t* script = editing_script(command)) web_view_->ExecuteScript(script, nullptr);
}

void WebViewHost::process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
    // The page is brought back from the loop, after the runtime's handler has returned.
    const auto act = [host = ref()](void (WebViewHost::*action)()) {
        post_to_loop([host, action] {
            if (const auto self = host.lock()) ((*self).*action)();
        });
    };
    if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED) {
        act(&WebViewHost::reload_after_crash);
    } else if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED) {
        act(&WebViewHost::remake_after_browser_failure);
    }
}

void WebViewHost::reload_after_crash() {
    if (!web_view_) return;
    if (render_restarts_.take(now_ms())) {
        web_view_->Reload();
        return;
    }
    // The shell's own error page, on the window's colour, with a Retry of the page it showed.
    LPWSTR source = nullptr;
    const HRESULT result = web_view_->get_Source(&source);
    const std::string html = error_page_html({.failure = PageFailure::crashed,
                                              .address = taken_text(result, source).value_or(""),
                                              .background = error_page_background_of(settings_)});
    web_view_->NavigateToString(utf8_to_utf16(html).c_str());
}

void WebViewHost::remake_after_browser_failure() {
    // The old environment's objects are dead either way; they are let go first.
    let_go();
    if (browser_restarts_.take(now_ms())) return make_environment();
    ++generation_;  // nothing of the old environment may act any more
    const std::wstring title = utf8_to_utf16(settings_.title);
    MessageBoxW(window_, browser_failed_text, title.c_str(), MB_OK | MB_ICONERROR);
    end_loop(application_, 1);
}

void WebViewHost::fail(const std::string& what, HRESULT result) {
    fail_run(application_, ShellError{ShellErrorKind::web_view_creation,
                                      "the Microsoft Edge WebView2 runtime cannot " + what +
                                          " (HRESULT " + hresult_text(result) + ")"});
}

void WebViewHost::window_resized(bool minimized) {
    minimized_ = minimized;
    if (!controller_) return;
    if (minimized) {
        controller_->put_IsVisible(FALSE);
        return;
    }
    controller_->put_Bounds(client_rect(window_));
    controller_->put_IsVisible(TRUE);
}

void WebViewHost::window_moved() {
    if (controller_) controller_->NotifyParentWindowPositionChanged();
}

void WebViewHost::window_focused() {
    if (controller_) controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
}

void WebViewHost::close() {
    if (closed_) return;
    closed_ = true;
    let_go();
}

void WebViewHost::let_go() {
    bridge_.detach();
    if (controller_) controller_->Close();
    web_view_.reset();
    controller_.reset();
    environment_.reset();
}

}  // namespace vitrail::win32
