// The runtime's entry point and its environment: what the shell's loader calls, the options it
// reads, and the controllers it makes on the shell's windows.

#include <objbase.h>

#include "tests/windows/test_runtime/accessors.hpp"

namespace test_runtime {
namespace {

// The fixed text that get_BrowserVersionString hands back.
constexpr const wchar_t* browser_version = L"120.0.2210.91";
// Class name registered once for the controllers' child windows.
constexpr const wchar_t* child_class = L"TestRuntimeWebView";

const Kind& environment_kind();
const Kind& controller_options_kind();

// Maps each live child window to its controller, so the window procedure can tell whether a
// destroyed window's controller was closed first; a function-local static, built on first use.
std::map<HWND, Controller*>& controllers_by_window() {
    static std::map<HWND, Controller*> table;
    return table;
}

LRESULT CALLBACK child_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // On WM_DESTROY, an unclosed controller means the shell destroyed its window before Close; the
    // entry is erased either way, so the table keeps only windows not yet destroyed.
    if (message == WM_DESTROY) {
        auto& table = controllers_by_window();
        if (const auto found = table.find(window); found != table.end()) {
            if (!found->second->closed) {
                violation("the shell's window was destroyed before Controller::Close");
            }
            table.erase(found);
        }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

HWND make_child(HWND parent) {
    // The class is registered on the first call only; the result is not checked, so a failed
    // registration shows up as CreateWindowExW returning null.
    static const bool registered = [] {
        WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof window_class;
        window_class.lpfnWndProc = child_procedure;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = child_class;
        return RegisterClassExW(&window_class) != 0;
    }();
    (void)registered;
    // Visible but empty at the origin until put_Bounds sizes and places it.
    return CreateWindowExW(0, child_class, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// A scripted failure code for `what`, read from the scenario as a hexadecimal string: "80004005"
// becomes 0x80004005. No entry gives nullopt, and the call goes on normally.
std::optional<HRESULT> scripted_failure(const char* what) {
    const Json& failures = scenario();
    if (!failures.contains(what)) return std::nullopt;
    return static_cast<HRESULT>(std::stoul(failures[what].get<std::string>(), nullptr, 16));
}

// The controller, made when the shell asks; the real runtime adds its window to the parent
// before the call returns and hands the controller over later.
HRESULT make_controller(Environment* self, HWND parent, void* handler, bool in_private,
                        const char* method) {
    check_thread(method);
    // Recorded before any refusal, with whether parent was a window at call time.
    record(Json{{"call", method},
                {"in_private", in_private},
                {"parent_is_window", IsWindow(parent) != FALSE}});
    // An environment marked dead refuses new controllers with ERROR_INVALID_STATE.
    if (self->dead) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    if (!IsWindow(parent) || handler == nullptr) return E_INVALIDARG;
    if (!answers(handler, "ICoreWebView2CreateCoreWebView2ControllerCompletedHandler")) {
        return E_NOINTERFACE;
    }
    // The posted tasks capture the completion as a ShellRef, so they can call it after this method
    // returns.
    const ShellRef completion(handler);
    // A scripted failure returns S_OK now and reports the failure only through the completion,
    // with a null controller and no window made.
    if (const auto failure = scripted_failure("controller_result")) {
        post([completion, failure] {
            invoke(completion, "controller completion", *failure, static_cast<void*>(nullptr));
        });
        return S_OK;
    }
    // The child window exists and is in controllers_by_window before this returns; the controller
    // itself reaches the shell only when the posted task runs.
    auto* controller = new Controller();
    controller->environment = handed_out(self);
    controller->parent = parent;
    controller->child = make_child(parent);
    controller->in_private = in_private;
    controllers_by_window()[controller->child] = controller;
    auto* web_view = new WebView();
    web_view->environment = self;
    web_view->controller = controller;
    controller->web_view = web_view;
    // page() gets its own handed-out reference to the controller.
    page().controller = handed_out(controller);
    post([completion, controller] {
        invoke(completion, "controller completion", S_OK, static_cast<void*>(controller));
        // After the completion, the task releases the controller once, leaving it to the
        // references handed out.
        release(controller);
    });
    return S_OK;
}

HRESULT STDMETHODCALLTYPE create_controller(Environment* self, HWND parent, void* handler) {
    return make_controller(self, parent, handler, false, "CreateCoreWebView2Controller");
}

HRESULT STDMETHODCALLTYPE create_response(Environment* self, IStream* content, int status,
                                          LPCWSTR reason, LPCWSTR headers, void** out) {
    // Self is unused: the response keeps the stream as a ShellRef and the texts as copies, with
    // null ones becoming empty.
    check_thread("CreateWebResourceResponse");
    if (out == nullptr) return E_POINTER;
    (void)self;
    auto* response = new WebResourceResponse();
    response->content = ShellRef(content);
    response->status = status;
    response->reason = reason != nullptr ? reason : L"";
    response->headers = headers != nullptr ? headers : L"";
    *out = response;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE get_browser_version(Environment*, LPWSTR* out) {
    check_thread("get_BrowserVersionString");
    if (out == nullptr) return E_POINTER;
    *out = task_text(browser_version);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE create_controller_options(Environment*, void** out) {
    check_thread("CreateCoreWebView2ControllerOptions");
    if (out == nullptr) return E_POINTER;
    *out = new ControllerOptions();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE create_controller_with_options(Environment* self, HWND parent,
                                                         void* options, void* handler) {
    // The options pass through own, checked against controller_options_kind; when own gives null,
    // the controller is made with in_private false.
    const auto* given =
        own<ControllerOptions>(options, controller_options_kind(), "controller options");
    return make_controller(self, parent, handler, given != nullptr && given->in_private != FALSE,
                           "CreateCoreWebView2ControllerWithOptions");
}

HRESULT STDMETHODCALLTYPE put_in_private(ControllerOptions* self, BOOL value) {
    // Unlike the profile-name setter, this one is logged, so tests see InPrivate being asked for.
    record(Json{{"call", "put_IsInPrivateModeEnabled"}, {"value", value != FALSE}});
    self->in_private = value;
    return S_OK;
}

const Kind& environment_kind() {
    static const Kind kind = make_kind(
        "ICoreWebView2Environment",
        {"ICoreWebView2Environment", "ICoreWebView2Environment2", "ICoreWebView2Environment3",
         "ICoreWebView2Environment4", "ICoreWebView2Environment5", "ICoreWebView2Environment6",
         "ICoreWebView2Environment7", "ICoreWebView2Environment8", "ICoreWebView2Environment9",
         "ICoreWebView2Environment10"},
        23,
        {{3, slot_entry(&create_controller)},
         {4, slot_entry(&create_response)},
         {5, slot_entry(&get_browser_version)},
         {20, slot_entry(&create_controller_options)},
         {21, slot_entry(&create_controller_with_options)}},
        destroy_as<Environment>);
    return kind;
}

const Kind& controller_options_kind() {
    static const Kind kind =
        make_kind("ICoreWebView2ControllerOptions", {"ICoreWebView2ControllerOptions"}, 7,
                  {{3, slot_entry(&get_text_field<&ControllerOptions::profile_name>)},
                   {4, slot_entry(&put_text_field<&ControllerOptions::profile_name>)},
                   {5, slot_entry(&get_field<&ControllerOptions::in_private>)},
                   {6, slot_entry(&put_in_private)}},
                  destroy_as<ControllerOptions>);
    return kind;
}

// What the options object gives for the getter in `slot`: a text the runtime frees.
std::optional<std::wstring> option_text(void* options, std::size_t slot) {
    // Calls the getter at `slot` with an out text. A failed HRESULT gives nullopt and a null text
    // an empty string; the memory is freed with CoTaskMemFree, as its receiver must.
    LPWSTR text = nullptr;
    if (FAILED(call_slot<HRESULT>(options, slot, &text))) return std::nullopt;
    std::wstring value = text != nullptr ? text : L"";
    CoTaskMemFree(text);
    return value;
}

const char* apartment_name(APTTYPE type) {
    // Apartment names for the log; any other value reads as unknown.
    switch (type) {
        case APTTYPE_STA:
            return "STA";
        case APTTYPE_MAINSTA:
            return "main STA";
        case APTTYPE_MTA:
            return "MTA";
        case APTTYPE_NA:
            return "NA";
        default:
            return "unknown";
    }
}

// The process's DPI awareness as the system reports it: 2 is per monitor; and whether it is the
// second version of that. Looked up, as the shell does.
Json dpi_awareness() {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    using Current = DPI_AWARENESS_CONTEXT(WINAPI*)();
    using Awareness = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    using Equal = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT);
    const auto current = reinterpret_cast<Current>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    const auto awareness = reinterpret_cast<Awareness>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    const auto equal = reinterpret_cast<Equal>(
        reinterpret_cast<void*>(GetProcAddress(user32, "AreDpiAwarenessContextsEqual")));
    // If any of the three exports is missing, the log gets a JSON null under dpi.
    if (current == nullptr || awareness == nullptr || equal == nullptr) return nullptr;
    return Json{
        {"awareness", static_cast<int>(awareness(current()))},
        {"version_2", equal(current(), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != FALSE}};
}

std::string environment_variable(const wchar_t* name) {
    wchar_t value[256];
    // GetEnvironmentVariableW gives 0 when the variable is unset and the needed size when the
    // buffer is too small, so only values of 1 to 255 characters are kept; an unset value and a
    // 300-character value both log as an empty string.
    const DWORD length = GetEnvironmentVariableW(name, value, 256);
    return length > 0 && length < 256 ? utf8(std::wstring_view(value, length)) : std::string();
}

// Counts the environments made in this process; from the second on, process_replaced is called.
int environments_made = 0;

}  // namespace

Environment::Environment() : Object(environment_kind()) {}
ControllerOptions::ControllerOptions() : Object(controller_options_kind()) {}

LPWSTR task_text(std::wstring_view text) {
    // Room for the text plus a terminating null: "ab" takes three wchar_t, and an empty text gives
    // a buffer holding only the null. Allocation failure gives null.
    auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (copy == nullptr) return nullptr;
    text.copy(copy, text.size());
    copy[text.size()] = L'\0';
    return copy;
}

}  // namespace test_runtime

using namespace test_runtime;

// The entry point, as the runtime's client library exports it. Its first parameter is a one-byte
// bool: only the low byte of its register counts.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
CreateWebViewEnvironmentWithOptionsInternal(bool check_running_instance, int runtime_type,
                                            PCWSTR user_data_folder, void* options, void* handler) {
    adopt_ui_thread();
    check_thread("CreateWebViewEnvironmentWithOptionsInternal");
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    // The apartment is queried before any refusal, so the log line carries it even when the call
    // fails.
    const HRESULT apartment = CoGetApartmentType(&type, &qualifier);
    Json line{{"call", "CreateWebViewEnvironmentWithOptionsInternal"},
              {"check_running_instance", check_running_instance},
              {"runtime_type", runtime_type},
              {"user_data_folder", utf8(user_data_folder)},
              {"apartment", SUCCEEDED(apartment) ? apartment_name(type) : "none"},
              {"dpi", dpi_awareness()},
              {"default_background_variable",
               environment_variable(L"WEBVIEW2_DEFAULT_BACKGROUND_COLOR")}};
    // With no apartment the call fails with CO_E_NOTINITIALIZED. Both refusals record the line
    // first, then the violation.
    if (FAILED(apartment)) {
        record(line);
        violation("the environment was asked for outside a COM apartment");
        return CO_E_NOTINITIALIZED;
    }
    if (type == APTTYPE_MTA) {
        record(line);
        violation("the environment was asked for from a multi-threaded apartment");
        return RPC_E_CHANGED_MODE;
    }
    // Read only when the options answer ICoreWebView2EnvironmentOptions. A failed getter logs "?"
    // for arguments and language but an empty target version, which the check below refuses.
    if (options != nullptr && answers(options, "ICoreWebView2EnvironmentOptions")) {
        // As the real runtime reads them: the target version twice.
        line["additional_browser_arguments"] = utf8(option_text(options, 3).value_or(L"?"));
        line["language"] = utf8(option_text(options, 5).value_or(L"?"));
        line["target_version"] = utf8(option_text(options, 7).value_or(L""));
        line["target_version_again"] = utf8(option_text(options, 7).value_or(L""));
        // Starts TRUE, so a failing getter logs single sign-on as on.
        BOOL single_sign_on = TRUE;
        call_slot<HRESULT>(options, 9, &single_sign_on);
        line["single_sign_on"] = single_sign_on != FALSE;
        // A runtime that knows the browser extensions' switch asks for it.
        void* extensions = nullptr;
        // Slot 0 is QueryInterface: the getter at slot 3 is read only when the options give
        // ICoreWebView2EnvironmentOptions6, and then slot 2, Release, drops the reference the
        // query added.
        if (SUCCEEDED(call_slot<HRESULT>(options, 0, &iid("ICoreWebView2EnvironmentOptions6"),
                                         &extensions))) {
            BOOL enabled = TRUE;
            call_slot<HRESULT>(extensions, 3, &enabled);
            line["browser_extensions"] = enabled != FALSE;
            call_slot<ULONG>(extensions, 2);
        }
    }
    record(line);
    // Checked after record, so even a call with no options leaves its line before being refused.
    if (!line.contains("target_version") || line["target_version"].get<std::string>().empty()) {
        violation("the options give no target version");
        return E_INVALIDARG;
    }
    // A missing or wrong handler fails without a violation.
    if (handler == nullptr ||
        !answers(handler, "ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler")) {
        return E_INVALIDARG;
    }
    const ShellRef completion(handler);
    // As for controllers, a scripted failure returns S_OK and reaches the shell only through the
    // completion.
    if (const auto failure = scripted_failure("environment_result")) {
        post([completion, failure] {
            invoke(completion, "environment completion", *failure, static_cast<void*>(nullptr));
        });
        return S_OK;
    }
    auto* environment = new Environment();
    // Numbered from 1: the first environment is 1 and calls nothing more, while the second and
    // later ones call process_replaced.
    environment->number = ++environments_made;
    if (environment->number > 1) process_replaced();
    // The environment reaches the shell only when the posted task runs, and the task then releases
    // it once.
    post([completion, environment] {
        invoke(completion, "environment completion", S_OK, static_cast<void*>(environment));
        release(environment);
    });
    return S_OK;
}

// Objects of this library outlive every count of the shell's: it is never unloaded.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() { return S_FALSE; }
