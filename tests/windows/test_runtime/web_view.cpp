// The web view (ICoreWebView2 up to ICoreWebView2_14) and its settings: navigation, the scripts
// and web messages of the page, web-resource filters, and the registration of every event the
// shell may take.

#include "tests/windows/test_runtime/accessors.hpp"

namespace test_runtime {
namespace {

// The events a web view raises: the slots of their add_ and remove_ methods, and the handler
// interface the shell's handler must answer.
struct EventSlots {
    // The slot of add_<name>. remove_<name> always takes the very next slot, as add_event_slots
    // assumes.
    std::size_t add;
    // This is both the key into WebView::events and the suffix of the recorded method names.
    const char* name;
    // The interface that HandlerList::add checks the shell's handler against.
    const char* handler;
};
// A position in this table, not a slot, picks the add_event and remove_event instantiation. For
// example, index 2 fills slots 25 and 26 for ProcessFailed.
constexpr EventSlots event_slots[] = {
    {9, "ContentLoading", "ICoreWebView2ContentLoadingEventHandler"},
    {23, "PermissionRequested", "ICoreWebView2PermissionRequestedEventHandler"},
    {25, "ProcessFailed", "ICoreWebView2ProcessFailedEventHandler"},
    {34, "WebMessageReceived", "ICoreWebView2WebMessageReceivedEventHandler"},
    {44, "NewWindowRequested", "ICoreWebView2NewWindowRequestedEventHandler"},
    {55, "WebResourceRequested", "ICoreWebView2WebResourceRequestedEventHandler"},
    {73, "FrameCreated", "ICoreWebView2FrameCreatedEventHandler"},
    {106, "ServerCertificateErrorDetected",
     "ICoreWebView2ServerCertificateErrorDetectedEventHandler"},
};

// The thread is checked first. A call made after the controller closed is a violation and fails. A
// dead web view fails quietly, with no violation. Callers turn either refusal into invalid_state.
bool usable(WebView* self, const char* method) {
    check_thread(method);
    if (self->controller == nullptr || self->controller->closed) {
        violation(std::string("the shell called ICoreWebView2::") + method +
                  " after its controller was closed");
        return false;
    }
    return !self->dead;
}

constexpr HRESULT invalid_state = HRESULT_FROM_WIN32(ERROR_INVALID_STATE);

template <std::size_t Index>
HRESULT STDMETHODCALLTYPE add_event(WebView* self, void* handler, std::int64_t* token) {
    const EventSlots& event = event_slots[Index];
    const std::string method = std::string("add_") + event.name;
    if (!usable(self, method.c_str())) return invalid_state;
    record(Json{{"call", method}});
    // operator[] creates the event's list on its first registration.
    return self->events[event.name].add(handler, event.handler, token);
}

template <std::size_t Index>
HRESULT STDMETHODCALLTYPE remove_event(WebView* self, std::int64_t token) {
    const EventSlots& event = event_slots[Index];
    const std::string method = std::string("remove_") + event.name;
    check_thread(method.c_str());
    record(Json{{"call", method}});
    // Removal is not gated by usable, so the shell may unregister after close or after the process
    // died. An unknown token is left to HandlerList::remove.
    return self->events[event.name].remove(token);
}

// A fold over the table: each event fills its add slot and the following remove slot.
template <std::size_t... Index>
void add_event_slots(std::map<std::size_t, const void*>& slots, std::index_sequence<Index...>) {
    ((slots[event_slots[Index].add] = slot_entry(&add_event<Index>),
      slots[event_slots[Index].add + 1] = slot_entry(&remove_event<Index>)),
     ...);
}

// Hands out the owned settings with an extra reference for the shell to release; the web view
// keeps its own reference.
HRESULT STDMETHODCALLTYPE get_settings(WebView* self, void** out) {
    if (!usable(self, "get_Settings")) return invalid_state;
    if (out == nullptr) return E_POINTER;
    *out = handed_out(self->settings);
    return S_OK;
}

// The source is copied into task memory, which the shell frees with CoTaskMemFree.
HRESULT STDMETHODCALLTYPE get_source(WebView* self, LPWSTR* out) {
    if (!usable(self, "get_Source")) return invalid_state;
    if (out == nullptr) return E_POINTER;
    *out = task_text(self->source);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE navigate(WebView* self, LPCWSTR uri) {
    if (!usable(self, "Navigate")) return invalid_state;
    // Recorded before the null check, so a rejected call still appears in the transcript; utf8
    // writes "" for null.
    record(Json{{"call", "Navigate"}, {"uri", utf8(uri)}});
    if (uri == nullptr) return E_INVALIDARG;
    // Hands the load to the page's side, which plays the scenario.
    start_loading(*self, uri);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE navigate_to_string(WebView* self, LPCWSTR html) {
    if (!usable(self, "NavigateToString")) return invalid_state;
    record(Json{{"call", "NavigateToString"}, {"html", utf8(html)}});
    if (html == nullptr) return E_INVALIDARG;
    load_html(*self, html);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE add_script(WebView* self, LPCWSTR script, void* handler) {
    if (!usable(self, "AddScriptToExecuteOnDocumentCreated")) return invalid_state;
    record(Json{{"call", "AddScriptToExecuteOnDocumentCreated"},
                {"length", script != nullptr ? std::wcslen(script) : 0}});
    // A null script is kept as an empty one so the count still grows. The completion's id is that
    // count: the third script added gets "3".
    self->scripts.emplace_back(script != nullptr ? script : L"");
    // answers records a violation when the handler is not a completion handler, and in that case
    // no completion is posted.
    if (handler != nullptr &&
        answers(handler, "ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler")) {
        const ShellRef completion(handler);
        const std::wstring id = std::to_wstring(self->scripts.size());
        // The extra reference keeps the web view alive until the posted completion has run, even
        // if the shell releases it meanwhile.
        WebView* held = handed_out(self);
        // The completion comes later from the loop, never inside this call.
        post([completion, id, held] {
            // Counted before the shell's handler is invoked.
            ++held->scripts_completed;
            invoke(completion, "script completion", S_OK, static_cast<LPCWSTR>(id.c_str()));
            release(held);
        });
    }
    return S_OK;
}

// The page's scripts are not run: the call is written down, and the result is JSON's null.
HRESULT STDMETHODCALLTYPE execute_script(WebView* self, LPCWSTR script, void* handler) {
    if (!usable(self, "ExecuteScript")) return invalid_state;
    record(Json{{"call", "ExecuteScript"}, {"script", utf8(script)}});
    if (script == nullptr) return E_INVALIDARG;
    if (handler != nullptr && answers(handler, "ICoreWebView2ExecuteScriptCompletedHandler")) {
        const ShellRef completion(handler);
        post([completion] {
            // Every result is the JSON text null, whatever the script was.
            invoke(completion, "script result", S_OK, static_cast<LPCWSTR>(L"null"));
        });
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE reload(WebView* self) {
    if (!usable(self, "Reload")) return invalid_state;
    record(Json{{"call", "Reload"}, {"uri", utf8(self->source)}});
    // Loads the current source again along the same path as Navigate.
    start_loading(*self, self->source);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE post_json(WebView* self, LPCWSTR json) {
    if (!usable(self, "PostWebMessageAsJson")) return invalid_state;
    record(Json{{"call", "PostWebMessageAsJson"}, {"json", utf8(json)}});
    // Messages to the page are only recorded; nothing is delivered to it.
    return S_OK;
}

HRESULT STDMETHODCALLTYPE post_string(WebView* self, LPCWSTR text) {
    if (!usable(self, "PostWebMessageAsString")) return invalid_state;
    record(Json{{"call", "PostWebMessageAsString"}, {"text", utf8(text)}});
    return S_OK;
}

HRESULT STDMETHODCALLTYPE add_filter(WebView* self, LPCWSTR uri, int context) {
    if (!usable(self, "AddWebResourceRequestedFilter")) return invalid_state;
    record(
        Json{{"call", "AddWebResourceRequestedFilter"}, {"uri", utf8(uri)}, {"context", context}});
    if (uri == nullptr) return E_INVALIDARG;
    // Filters are kept as given, duplicates included. The context is recorded but not stored.
    self->filters.emplace_back(uri);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE remove_filter(WebView* self, LPCWSTR uri, int context) {
    check_thread("RemoveWebResourceRequestedFilter");
    record(Json{
        {"call", "RemoveWebResourceRequestedFilter"}, {"uri", utf8(uri)}, {"context", context}});
    // std::erase drops every equal entry, so a filter added twice goes with a single call,
    // whatever the context.
    std::erase(self->filters, std::wstring(uri != nullptr ? uri : L""));
    return S_OK;
}

// Releases the settings and frames this object owns before deleting it. The environment and
// controller are not released here.
void destroy_web_view(Object* object) {
    auto* web_view = static_cast<WebView*>(object);
    release(web_view->settings);
    for (auto& [name, frame] : web_view->frames) release(frame);
    delete web_view;
}

const Kind& web_view_kind() {
    static const Kind kind = [] {
        // These fixed entries cover the methods; each event's slot pair comes from event_slots
        // instead.
        std::map<std::size_t, const void*> slots{
            {3, slot_entry(&get_settings)},   {4, slot_entry(&get_source)},
            {5, slot_entry(&navigate)},       {6, slot_entry(&navigate_to_string)},
            {27, slot_entry(&add_script)},    {29, slot_entry(&execute_script)},
            {31, slot_entry(&reload)},        {32, slot_entry(&post_json)},
            {33, slot_entry(&post_string)},   {57, slot_entry(&add_filter)},
            {58, slot_entry(&remove_filter)},
        };
        add_event_slots(slots, std::make_index_sequence<std::size(event_slots)>());
        // 109 slots reach ICoreWebView2_14. Every listed version answers QueryInterface with this
        // same object.
        return make_kind(
            "ICoreWebView2",
            {"ICoreWebView2", "ICoreWebView2_2", "ICoreWebView2_3", "ICoreWebView2_4",
             "ICoreWebView2_5", "ICoreWebView2_6", "ICoreWebView2_7", "ICoreWebView2_8",
             "ICoreWebView2_9", "ICoreWebView2_10", "ICoreWebView2_11", "ICoreWebView2_12",
             "ICoreWebView2_13", "ICoreWebView2_14"},
            109, std::move(slots), destroy_web_view);
    }();
    return kind;
}

// The settings' flags, by the slot of their getter; every one starts true.
struct FlagSlots {
    // The getter's slot and the key in Settings::flags; the setter takes the next slot.
    std::size_t get;
    const char* name;
};
// Slots 21 and 22 are missing from this table because the user agent's getter and setter take
// them.
constexpr FlagSlots flag_slots[] = {
    {3, "IsScriptEnabled"},
    {5, "IsWebMessageEnabled"},
    {7, "AreDefaultScriptDialogsEnabled"},
    {9, "IsStatusBarEnabled"},
    {11, "AreDevToolsEnabled"},
    {13, "AreDefaultContextMenusEnabled"},
    {15, "AreHostObjectsAllowed"},
    {17, "IsZoomControlEnabled"},
    {19, "IsBuiltInErrorPageEnabled"},
    {23, "AreBrowserAcceleratorKeysEnabled"},
    {25, "IsPasswordAutosaveEnabled"},
    {27, "IsGeneralAutofillEnabled"},
};

template <std::size_t Index>
HRESULT STDMETHODCALLTYPE get_flag(Settings* self, BOOL* out) {
    // Getters are only thread-checked, not recorded.
    check_thread(flag_slots[Index].name);
    if (out == nullptr) return E_POINTER;
    *out = self->flags[flag_slots[Index].get];
    return S_OK;
}

template <std::size_t Index>
HRESULT STDMETHODCALLTYPE put_flag(Settings* self, BOOL value) {
    const std::string method = std::string("put_") + flag_slots[Index].name;
    check_thread(method.c_str());
    record(Json{{"call", method}, {"value", value != FALSE}});
    // The BOOL is stored as given, so a nonzero value other than TRUE reads back unchanged while
    // the transcript shows true.
    self->flags[flag_slots[Index].get] = value;
    return S_OK;
}

template <std::size_t... Index>
void add_flag_slots(std::map<std::size_t, const void*>& slots, std::index_sequence<Index...>) {
    ((slots[flag_slots[Index].get] = slot_entry(&get_flag<Index>),
      slots[flag_slots[Index].get + 1] = slot_entry(&put_flag<Index>)),
     ...);
}

// A null value stores an empty user agent.
HRESULT STDMETHODCALLTYPE put_user_agent(Settings* self, LPCWSTR value) {
    check_thread("put_UserAgent");
    record(Json{{"call", "put_UserAgent"}, {"value", utf8(value)}});
    self->user_agent = value != nullptr ? value : L"";
    return S_OK;
}

const Kind& settings_kind() {
    static const Kind kind = [] {
        // Slot 21 returns Settings::user_agent through the shared text getter.
        std::map<std::size_t, const void*> slots{
            {21, slot_entry(&get_text_field<&Settings::user_agent>)},
            {22, slot_entry(&put_user_agent)}};
        add_flag_slots(slots, std::make_index_sequence<std::size(flag_slots)>());
        // 29 slots reach ICoreWebView2Settings4. Settings own nothing, so plain delete destroys
        // them.
        return make_kind("ICoreWebView2Settings",
                         {"ICoreWebView2Settings", "ICoreWebView2Settings2",
                          "ICoreWebView2Settings3", "ICoreWebView2Settings4"},
                         29, std::move(slots), destroy_as<Settings>);
    }();
    return kind;
}

}  // namespace

// Each web view makes its own settings when constructed, and destroy_web_view releases them.
WebView::WebView() : Object(web_view_kind()), settings(new Settings()) {}

Settings::Settings() : Object(settings_kind()) {
    // Every flag starts TRUE, keyed by its getter's slot.
    for (const FlagSlots& flag : flag_slots) flags[flag.get] = TRUE;
}

}  // namespace test_runtime
