#include "shell/backends/win32/web_view_policies.hpp"

#include <shellapi.h>

#include "runtime/win32/wide_text.hpp"
#include "shell/backends/win32/com_handler.hpp"
#include "shell/backends/win32/loop_tasks.hpp"
#include "support/url/url.hpp"

namespace vitrail::win32 {
namespace {

using lumi::rt::win32::utf16_to_utf8;
using lumi::rt::win32::utf8_to_utf16;

// Started from the loop, not from the handler: the system may pump messages while it starts the
// browser. Whether the browser came up is its own affair.
void hand_to_browser(std::string address) {
    post_to_loop([address = utf8_to_utf16(address)] {
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    });
}

HRESULT on_new_window(ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
    // Handled, and no web view given: the runtime opens nothing, and the page gets no window.
    args->put_Handled(TRUE);
    LPWSTR uri = nullptr;
    if (SUCCEEDED(args->get_Uri(&uri)) && uri != nullptr) {
        if (auto address = browser_address_of(utf16_to_utf8(uri))) {
            hand_to_browser(std::move(*address));
        }
        CoTaskMemFree(uri);
    }
    return S_OK;
}

HRESULT on_permission(ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* args) {
    args->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
    return S_OK;
}

HRESULT on_certificate_error(ICoreWebView2*,
                             ICoreWebView2ServerCertificateErrorDetectedEventArgs* args) {
    args->put_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL);
    return S_OK;
}

}  // namespace

std::optional<std::string> browser_address_of(std::string_view address) {
    const auto url = lumi::url::parse_url(address);
    if (!url || (url->scheme != "https" && url->scheme != "http")) return std::nullopt;
    return lumi::url::href(*url);
}

void apply_web_view_policies(ICoreWebView2* web_view) {
    EventRegistrationToken token{};
    web_view->add_NewWindowRequested(
        make_handler<ICoreWebView2NewWindowRequestedEventHandler>(on_new_window).get(), &token);
    web_view->add_PermissionRequested(
        make_handler<ICoreWebView2PermissionRequestedEventHandler>(on_permission).get(), &token);
    if (const auto newer = query<ICoreWebView2_14>(web_view)) {
        newer->add_ServerCertificateErrorDetected(
            make_handler<ICoreWebView2ServerCertificateErrorDetectedEventHandler>(
                on_certificate_error)
                .get(),
            &token);
    }
}

}  // namespace vitrail::win32
