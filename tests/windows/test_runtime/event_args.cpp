// The arguments of the events the runtime raises, their deferrals, the web-resource request and
// response, the frames, and the list of an event's handlers.

#include "tests/windows/test_runtime/accessors.hpp"

namespace test_runtime {
namespace {

// Shared by every HandlerList, so tokens count up across lists: the first handler added anywhere
// gets 1 and the next gets 2, whichever list each joins.
std::int64_t next_token = 0;

// The deferral is made on first request and kept in the args; later requests hand out the same
// one, so two GetDeferral calls share a single Complete.
HRESULT give_deferral(Deferral*& held, void** out) {
    if (out == nullptr) return E_POINTER;
    if (held == nullptr) held = new Deferral();
    *out = handed_out(held);
    return S_OK;
}

// GetDeferral for any args type whose deferral field is Member, with the same thread check as the
// other accessors.
template <auto Member>
HRESULT STDMETHODCALLTYPE deferral_of(OwnerOf<Member>* self, void** out) {
    if (!may_call(self)) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    return give_deferral(self->*Member, out);
}

// Drops the args' hold on its deferral before deleting the args.
template <class Args>
void destroy_with_deferral(Object* object) {
    auto* args = static_cast<Args*>(object);
    release(args->deferral);
    delete args;
}

// Deferral
HRESULT STDMETHODCALLTYPE complete(Deferral* self) {
    check_thread("ICoreWebView2Deferral::Complete");
    // A second Complete is a violation and fails with ERROR_INVALID_STATE, leaving the first
    // completion's effects alone.
    if (self->done) {
        violation("a deferral was completed twice");
        return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    }
    self->done = true;
    // std::exchange empties the callback before calling it, so it runs at most once even if it
    // reaches this deferral again.
    if (self->completed) std::exchange(self->completed, nullptr)();
    return S_OK;
}

const Kind& deferral_kind() {
    // Only Complete is bound, at slot 3.
    static const Kind kind = make_kind("ICoreWebView2Deferral", {"ICoreWebView2Deferral"}, 4,
                                       {{3, slot_entry(&complete)}}, destroy_as<Deferral>);
    return kind;
}

// WebResourceRequest
const Kind& request_kind() {
    // Only the URI and method getters are bound.
    static const Kind kind =
        make_kind("ICoreWebView2WebResourceRequest", {"ICoreWebView2WebResourceRequest"}, 10,
                  {{3, slot_entry(&get_text_field<&WebResourceRequest::uri>)},
                   {5, slot_entry(&get_text_field<&WebResourceRequest::method>)}},
                  destroy_as<WebResourceRequest>);
    return kind;
}

const Kind& response_kind() {
    // No slots are bound: the response only carries what CreateWebResourceResponse gave, and
    // put_Response checks against this kind.
    static const Kind kind =
        make_kind("ICoreWebView2WebResourceResponse", {"ICoreWebView2WebResourceResponse"}, 10, {},
                  destroy_as<WebResourceResponse>);
    return kind;
}

// WebResourceRequestedEventArgs
HRESULT STDMETHODCALLTYPE resource_request(WebResourceRequestedArgs* self, void** out) {
    // These three use check_thread directly, with no may_call.
    check_thread("get_Request");
    if (out == nullptr) return E_POINTER;
    *out = handed_out(self->request);
    return S_OK;
}
HRESULT STDMETHODCALLTYPE resource_response(WebResourceRequestedArgs* self, void** out) {
    check_thread("get_Response");
    if (out == nullptr) return E_POINTER;
    *out = self->response != nullptr ? handed_out(self->response) : nullptr;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE put_resource_response(WebResourceRequestedArgs* self, void* response) {
    check_thread("put_Response");
    auto* given = own<WebResourceResponse>(response, response_kind(), "a response");
    // When own gives no response of this kind, the call fails with E_INVALIDARG and the old
    // response stays.
    if (given == nullptr) return E_INVALIDARG;
    // A response given after Complete is recorded as a violation but still stored.
    if (self->deferral != nullptr && self->deferral->done) {
        violation("a response was given after its deferral completed");
    }
    // The old response is released before the new one is taken, so repeated put_Response calls
    // hold one response at a time.
    release(self->response);
    self->response = handed_out(given);
    return S_OK;
}
// Releases all three holdings before deleting the args.
void destroy_resource_args(Object* object) {
    auto* args = static_cast<WebResourceRequestedArgs*>(object);
    release(args->request);
    release(args->response);
    release(args->deferral);
    delete args;
}

const Kind& resource_args_kind() {
    static const Kind kind =
        make_kind("ICoreWebView2WebResourceRequestedEventArgs",
                  {"ICoreWebView2WebResourceRequestedEventArgs"}, 8,
                  {{3, slot_entry(&resource_request)},
                   {4, slot_entry(&resource_response)},
                   {5, slot_entry(&put_resource_response)},
                   {6, slot_entry(&deferral_of<&WebResourceRequestedArgs::deferral>)},
                   {7, slot_entry(&get_field<&WebResourceRequestedArgs::context>)}},
                  destroy_resource_args);
    return kind;
}

// NewWindowRequestedEventArgs
HRESULT STDMETHODCALLTYPE put_new_window(NewWindowArgs* self, void* web_view) {
    check_thread("put_NewWindow");
    // The shell's web view is held, but get_NewWindow below gives null whatever was put.
    self->new_window = ShellRef(web_view);
    return S_OK;
}
HRESULT STDMETHODCALLTYPE get_new_window(NewWindowArgs* self, void** out) {
    check_thread("get_NewWindow");
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    (void)self;
    return S_OK;
}

const Kind& new_window_kind() {
    // Handled reads back what was put; slot 8 answers TRUE whatever happens.
    static const Kind kind = make_kind("ICoreWebView2NewWindowRequestedEventArgs",
                                       {"ICoreWebView2NewWindowRequestedEventArgs"}, 11,
                                       {{3, slot_entry(&get_text_field<&NewWindowArgs::uri>)},
                                        {4, slot_entry(&put_new_window)},
                                        {5, slot_entry(&get_new_window)},
                                        {6, slot_entry(&put_field<&NewWindowArgs::handled>)},
                                        {7, slot_entry(&get_field<&NewWindowArgs::handled>)},
                                        {8, slot_entry(&get_constant<NewWindowArgs, TRUE>)},
                                        {9, slot_entry(&deferral_of<&NewWindowArgs::deferral>)}},
                                       destroy_with_deferral<NewWindowArgs>);
    return kind;
}

// PermissionRequestedEventArgs

const Kind& permission_kind_() {
    // State is read and written through the plain field accessors; slot 5 answers TRUE.
    static const Kind kind = make_kind("ICoreWebView2PermissionRequestedEventArgs",
                                       {"ICoreWebView2PermissionRequestedEventArgs"}, 9,
                                       {{3, slot_entry(&get_text_field<&PermissionArgs::uri>)},
                                        {4, slot_entry(&get_field<&PermissionArgs::kind>)},
                                        {5, slot_entry(&get_constant<PermissionArgs, TRUE>)},
                                        {6, slot_entry(&get_field<&PermissionArgs::state>)},
                                        {7, slot_entry(&put_field<&PermissionArgs::state>)},
                                        {8, slot_entry(&deferral_of<&PermissionArgs::deferral>)}},
                                       destroy_with_deferral<PermissionArgs>);
    return kind;
}

// ServerCertificateErrorDetectedEventArgs

const Kind& certificate_kind() {
    // Slot 5 is left unbound; action is read and written through the plain field accessors.
    static const Kind kind =
        make_kind("ICoreWebView2ServerCertificateErrorDetectedEventArgs",
                  {"ICoreWebView2ServerCertificateErrorDetectedEventArgs"}, 9,
                  {{3, slot_entry(&get_field<&CertificateErrorArgs::status>)},
                   {4, slot_entry(&get_text_field<&CertificateErrorArgs::uri>)},
                   {6, slot_entry(&get_field<&CertificateErrorArgs::action>)},
                   {7, slot_entry(&put_field<&CertificateErrorArgs::action>)},
                   {8, slot_entry(&deferral_of<&CertificateErrorArgs::deferral>)}},
                  destroy_with_deferral<CertificateErrorArgs>);
    return kind;
}

// ProcessFailedEventArgs
const Kind& process_failed_kind() {
    // Only the failure kind is bound.
    static const Kind kind = make_kind(
        "ICoreWebView2ProcessFailedEventArgs", {"ICoreWebView2ProcessFailedEventArgs"}, 4,
        {{3, slot_entry(&get_field<&ProcessFailedArgs::kind>)}}, destroy_as<ProcessFailedArgs>);
    return kind;
}

// WebMessageReceivedEventArgs
HRESULT STDMETHODCALLTYPE message_string(WebMessageArgs* self, LPWSTR* out) {
    check_thread("TryGetWebMessageAsString");
    if (out == nullptr) return E_POINTER;
    // Parsed without exceptions, and only a JSON string is handed back, unquoted: a stored "hi" in
    // quotes gives hi, while {"a":1} or unparsable text gives null with E_INVALIDARG.
    const Json parsed = Json::parse(utf8(self->json), nullptr, false);
    if (!parsed.is_string()) {
        *out = nullptr;
        return E_INVALIDARG;
    }
    *out = task_text(wide(parsed.get<std::string>()));
    return S_OK;
}

const Kind& message_kind() {
    // Slot 4 gives the JSON text as stored, and slot 5 its string form.
    static const Kind kind = make_kind("ICoreWebView2WebMessageReceivedEventArgs",
                                       {"ICoreWebView2WebMessageReceivedEventArgs"}, 6,
                                       {{3, slot_entry(&get_text_field<&WebMessageArgs::source>)},
                                        {4, slot_entry(&get_text_field<&WebMessageArgs::json>)},
                                        {5, slot_entry(&message_string)}},
                                       destroy_as<WebMessageArgs>);
    return kind;
}

// ContentLoadingEventArgs: never an error page here.
const Kind& content_loading_kind() {
    static const Kind kind = make_kind(
        "ICoreWebView2ContentLoadingEventArgs", {"ICoreWebView2ContentLoadingEventArgs"}, 5,
        {{3, slot_entry(&get_constant<ContentLoadingArgs, FALSE>)},
         {4, slot_entry(&get_field<&ContentLoadingArgs::navigation>)}},
        destroy_as<ContentLoadingArgs>);
    return kind;
}

// AcceleratorKeyPressedEventArgs
const Kind& accelerator_key_kind() {
    // handled can be put and read back; slot 6 is unbound.
    static const Kind kind =
        make_kind("ICoreWebView2AcceleratorKeyPressedEventArgs",
                  {"ICoreWebView2AcceleratorKeyPressedEventArgs"}, 9,
                  {{3, slot_entry(&get_field<&AcceleratorKeyArgs::kind>)},
                   {4, slot_entry(&get_field<&AcceleratorKeyArgs::virtual_key>)},
                   {5, slot_entry(&get_field<&AcceleratorKeyArgs::lparam>)},
                   {7, slot_entry(&get_field<&AcceleratorKeyArgs::handled>)},
                   {8, slot_entry(&put_field<&AcceleratorKeyArgs::handled>)}},
                  destroy_as<AcceleratorKeyArgs>);
    return kind;
}

// FrameCreatedEventArgs
HRESULT STDMETHODCALLTYPE created_frame(FrameCreatedArgs* self, void** out) {
    check_thread("get_Frame");
    if (out == nullptr) return E_POINTER;
    *out = handed_out(self->frame);
    return S_OK;
}

void destroy_frame_created(Object* object) {
    auto* args = static_cast<FrameCreatedArgs*>(object);
    release(args->frame);
    delete args;
}

const Kind& frame_created_kind() {
    static const Kind kind =
        make_kind("ICoreWebView2FrameCreatedEventArgs", {"ICoreWebView2FrameCreatedEventArgs"}, 4,
                  {{3, slot_entry(&created_frame)}}, destroy_frame_created);
    return kind;
}

// Frame, Frame2
HRESULT STDMETHODCALLTYPE frame_add_destroyed(Frame* self, void* handler, std::int64_t* token) {
    check_thread("ICoreWebView2Frame::add_Destroyed");
    // Destroyed handlers are added without a log line, unlike message handlers.
    return self->destroyed_handlers.add(handler, "ICoreWebView2FrameDestroyedEventHandler", token);
}
HRESULT STDMETHODCALLTYPE frame_remove_destroyed(Frame* self, std::int64_t token) {
    check_thread("ICoreWebView2Frame::remove_Destroyed");
    return self->destroyed_handlers.remove(token);
}
HRESULT STDMETHODCALLTYPE frame_post_json(Frame* self, LPCWSTR json) {
    check_thread("ICoreWebView2Frame::PostWebMessageAsJson");
    // Messages to a frame are only logged, with the frame's name, and always succeed.
    record(Json{{"call", "ICoreWebView2Frame::PostWebMessageAsJson"},
                {"frame", utf8(self->name)},
                {"json", utf8(json)}});
    return S_OK;
}
HRESULT STDMETHODCALLTYPE frame_post_string(Frame* self, LPCWSTR text) {
    check_thread("ICoreWebView2Frame::PostWebMessageAsString");
    // Plain text is logged as given, under "text" rather than "json".
    record(Json{{"call", "ICoreWebView2Frame::PostWebMessageAsString"},
                {"frame", utf8(self->name)},
                {"text", utf8(text)}});
    return S_OK;
}
HRESULT STDMETHODCALLTYPE frame_add_message(Frame* self, void* handler, std::int64_t* token) {
    check_thread("ICoreWebView2Frame::add_WebMessageReceived");
    // Subscribing is logged; Controller::Close later empties these lists for every frame of the
    // web view.
    record(
        Json{{"call", "ICoreWebView2Frame::add_WebMessageReceived"}, {"frame", utf8(self->name)}});
    return self->message_handlers.add(handler, "ICoreWebView2FrameWebMessageReceivedEventHandler",
                                      token);
}
HRESULT STDMETHODCALLTYPE frame_remove_message(Frame* self, std::int64_t token) {
    check_thread("ICoreWebView2Frame::remove_WebMessageReceived");
    // Removing an unknown token succeeds, as for every HandlerList.
    return self->message_handlers.remove(token);
}

const Kind& frame_kind() {
    // Slot 10 answers FALSE whatever the frame.
    static const Kind kind =
        make_kind("ICoreWebView2Frame", {"ICoreWebView2Frame", "ICoreWebView2Frame2"}, 24,
                  {{3, slot_entry(&get_text_field<&Frame::name>)},
                   {8, slot_entry(&frame_add_destroyed)},
                   {9, slot_entry(&frame_remove_destroyed)},
                   {10, slot_entry(&get_constant<Frame, FALSE>)},
                   {20, slot_entry(&frame_post_json)},
                   {21, slot_entry(&frame_post_string)},
                   {22, slot_entry(&frame_add_message)},
                   {23, slot_entry(&frame_remove_message)}},
                  destroy_as<Frame>);
    return kind;
}

}  // namespace

Deferral::Deferral() : Object(deferral_kind()) {}
WebResourceRequest::WebResourceRequest() : Object(request_kind()) {}
WebResourceResponse::WebResourceResponse() : Object(response_kind()) {}
WebResourceRequestedArgs::WebResourceRequestedArgs()
    : Object(resource_args_kind()), request(new WebResourceRequest()) {}
NewWindowArgs::NewWindowArgs() : Object(new_window_kind()) {}
PermissionArgs::PermissionArgs() : Object(permission_kind_()) {}
CertificateErrorArgs::CertificateErrorArgs() : Object(certificate_kind()) {}
ProcessFailedArgs::ProcessFailedArgs() : Object(process_failed_kind()) {}
WebMessageArgs::WebMessageArgs() : Object(message_kind()) {}
ContentLoadingArgs::ContentLoadingArgs() : Object(content_loading_kind()) {}
AcceleratorKeyArgs::AcceleratorKeyArgs() : Object(accelerator_key_kind()) {}
FrameCreatedArgs::FrameCreatedArgs() : Object(frame_created_kind()) {}
Frame::Frame() : Object(frame_kind()) {}

HRESULT HandlerList::add(void* handler, const char* handler_interface, std::int64_t* token) {
    // A null handler or token gives E_POINTER, and a handler that does not answer the interface
    // gives E_NOINTERFACE; neither uses up a token.
    if (handler == nullptr || token == nullptr) return E_POINTER;
    if (!answers(handler, handler_interface)) return E_NOINTERFACE;
    *token = ++next_token;
    entries_.emplace_back(*token, ShellRef(handler));
    return S_OK;
}

HRESULT HandlerList::remove(std::int64_t token) {
    // Every entry with the token goes; no match still returns S_OK, so removing twice, or after
    // Close emptied the list, is not an error.
    std::erase_if(entries_, [token](const auto& entry) { return entry.first == token; });
    return S_OK;
}

std::vector<ShellRef> HandlerList::handlers() const {
    // A copy, so a handler that adds or removes entries while the copy is walked cannot change
    // what is being walked.
    std::vector<ShellRef> copy;
    for (const auto& entry : entries_) copy.push_back(entry.second);
    return copy;
}

Page& page() {
    // One page per process, made on first use; make_controller stores the newest controller in it.
    static Page the_page;
    return the_page;
}

}  // namespace test_runtime
