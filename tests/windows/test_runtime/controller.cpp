// The controller: the web view's place in the shell's window, its visibility, focus and
// background, and its end.

#include "tests/windows/test_runtime/accessors.hpp"

namespace test_runtime {

// Most methods fail once the controller is closed; the shell has no reason to call them.
bool may_call(Controller* self) {
    // Checks the thread under the interface's name, then, once closed, records a violation and
    // refuses. For a Controller, the accessor templates' getters resolve to this overload rather
    // than the Object one.
    check_thread("ICoreWebView2Controller");
    if (!self->closed) return true;
    violation("the shell called the controller after Close");
    return false;
}

namespace {

// Same rule as may_call, but the thread check and the violation text name the method, e.g. "the
// shell called Controller::put_Bounds after Close".
bool usable(Controller* self, const char* method) {
    check_thread(method);
    if (!self->closed) return true;
    violation(std::string("the shell called Controller::") + method + " after Close");
    return false;
}

// Four numbers in the order left, top, right, bottom, as the log lines hold them.
Json rect_json(const RECT& rect) {
    return Json::array({rect.left, rect.top, rect.right, rect.bottom});
}

HRESULT STDMETHODCALLTYPE put_is_visible(Controller* self, BOOL visible) {
    if (!usable(self, "put_IsVisible")) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    // Recorded only after usable passes, so a call after Close leaves a violation but no call
    // line.
    record(Json{{"call", "put_IsVisible"}, {"value", visible != FALSE}});
    self->visible = visible;
    // SW_SHOWNA shows the child without activating it, so a visibility change does not move the
    // shell's focus.
    ShowWindow(self->child, visible ? SW_SHOWNA : SW_HIDE);
    return S_OK;
}

// The RECT comes by value: the ABI hands a copy over.
HRESULT STDMETHODCALLTYPE put_bounds(Controller* self, RECT bounds) {
    if (!usable(self, "put_Bounds")) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    record(Json{{"call", "put_Bounds"}, {"bounds", rect_json(bounds)}});
    self->bounds = bounds;
    // Size comes from the corners: bounds {10, 20, 110, 70} place the child at (10, 20), 100 wide
    // and 50 high; TRUE asks for a repaint.
    MoveWindow(self->child, bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, TRUE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE put_zoom(Controller* self, double zoom) {
    if (!usable(self, "put_ZoomFactor")) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    record(Json{{"call", "put_ZoomFactor"}, {"value", zoom}});
    // Stored for the getter only; the child window is not rescaled.
    self->zoom = zoom;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE move_focus(Controller* self, int reason) {
    if (!usable(self, "MoveFocus")) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    record(Json{{"call", "MoveFocus"}, {"reason", reason}});
    return S_OK;
}

HRESULT STDMETHODCALLTYPE add_key_handler(Controller* self, void* handler, std::int64_t* token) {
    if (!usable(self, "add_AcceleratorKeyPressed")) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    record(Json{{"call", "add_AcceleratorKeyPressed"}});
    return self->key_handlers.add(handler, "ICoreWebView2AcceleratorKeyPressedEventHandler", token);
}

HRESULT STDMETHODCALLTYPE remove_key_handler(Controller* self, std::int64_t token) {
    // No closed check: Close empties the list, and removing an unknown token still succeeds, so
    // the shell may unsubscribe after Close.
    check_thread("remove_AcceleratorKeyPressed");
    return self->key_handlers.remove(token);
}

HRESULT STDMETHODCALLTYPE notify_position(Controller* self) {
    if (!usable(self, "NotifyParentWindowPositionChanged")) {
        return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    }
    record(Json{{"call", "NotifyParentWindowPositionChanged"}});
    return S_OK;
}

HRESULT STDMETHODCALLTYPE close(Controller* self) {
    check_thread("Close");
    // Logged before the repeat check, with whether the parent was still shown and whether this is
    // a second Close.
    record(Json{{"call", "Close"},
                {"parent_shown", IsWindow(self->parent) && IsWindowVisible(self->parent)},
                {"again", self->closed}});
    // A second Close succeeds and changes nothing.
    if (self->closed) return S_OK;
    self->closed = true;
    // closed is set before the child is destroyed, so child_procedure sees a closed controller and
    // records no violation.
    DestroyWindow(self->child);
    self->key_handlers = HandlerList();
    // The runtime lets go of every handler of the web view.
    if (WebView* web_view = self->web_view) {
        web_view->events.clear();
        // Each frame's message handlers go too, like the web view's event handlers above.
        for (auto& [name, frame] : web_view->frames) frame->message_handlers = HandlerList();
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE get_core_web_view(Controller* self, void** out) {
    if (!usable(self, "get_CoreWebView2")) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    if (out == nullptr) return E_POINTER;
    *out = handed_out(self->web_view);
    return S_OK;
}

// The colour comes by value, four bytes in a register: alpha, red, green, blue.
HRESULT STDMETHODCALLTYPE put_background(Controller* self, Color colour) {
    if (!usable(self, "put_DefaultBackgroundColor")) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    record(Json{{"call", "put_DefaultBackgroundColor"},
                {"argb", Json::array({colour.A, colour.R, colour.G, colour.B})}});
    // Only alpha 0 or 255 is taken: a colour with alpha 128 is still recorded, then refused with
    // E_INVALIDARG, leaving the stored background as it was.
    if (colour.A != 0 && colour.A != 255) return E_INVALIDARG;
    self->background = colour;
    return S_OK;
}

void destroy_controller(Object* object) {
    auto* controller = static_cast<Controller*>(object);
    // The web view's back pointer is cleared before the web view is released, so a web view still
    // held elsewhere does not point at the deleted controller.
    if (controller->web_view != nullptr) controller->web_view->controller = nullptr;
    release(controller->web_view);
    release(controller->environment);
    delete controller;
}

const Kind& controller_kind() {
    // Each pair binds a slot index to its function; the plain getters are get_field instantiations
    // over Controller's fields.
    static const Kind kind = make_kind("ICoreWebView2Controller",
                                       {"ICoreWebView2Controller", "ICoreWebView2Controller2"}, 28,
                                       {{3, slot_entry(&get_field<&Controller::visible>)},
                                        {4, slot_entry(&put_is_visible)},
                                        {5, slot_entry(&get_field<&Controller::bounds>)},
                                        {6, slot_entry(&put_bounds)},
                                        {7, slot_entry(&get_field<&Controller::zoom>)},
                                        {8, slot_entry(&put_zoom)},
                                        {12, slot_entry(&move_focus)},
                                        {19, slot_entry(&add_key_handler)},
                                        {20, slot_entry(&remove_key_handler)},
                                        {21, slot_entry(&get_field<&Controller::parent>)},
                                        {23, slot_entry(&notify_position)},
                                        {24, slot_entry(&close)},
                                        {25, slot_entry(&get_core_web_view)},
                                        {26, slot_entry(&get_field<&Controller::background>)},
                                        {27, slot_entry(&put_background)}},
                                       destroy_controller);
    return kind;
}

}  // namespace

Controller::Controller() : Object(controller_kind()) {}

}  // namespace test_runtime
