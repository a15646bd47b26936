/*
 * Implements the environment options object handed to the WebView2 runtime as a reference-counted
 * COM object that answers two options interfaces. Construction sets the extra browser arguments,
 * the extensions switch and the fixed target version. Each text getter returns a fresh
 * CoTaskMemAlloc copy, the BOOL getters write their field, and every setter only stores its value.
 * make_environment_options hands the caller the object's initial reference.
 */
#include "shell/backends/win32/environment_options.hpp"

#include <cstring>

#include "shell/backends/win32/com_object.hpp"

namespace vitrail::win32 {
namespace {

// A copy the caller frees with CoTaskMemFree, as every out-text of the runtime's interfaces.
HRESULT task_memory_copy(const std::wstring& text, LPWSTR* out) {
    if (out == nullptr) return E_POINTER;
    // Copies the terminator too: for L"ab" that is (2 + 1) * 2 = 6 bytes, with the two-byte
    // wchar_t of Windows.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (*out == nullptr) return E_OUTOFMEMORY;
    std::memcpy(*out, text.c_str(), bytes);
    return S_OK;
}

HRESULT store(std::wstring& field, LPCWSTR value) {
    // A null value is stored as empty, so the getters never meet a null text.
    field = value != nullptr ? value : L"";
    return S_OK;
}

// The numbered options interfaces do not extend the first: each is a base of its own, and
// QueryInterface hands out the one asked for.
class EnvironmentOptions final
    : public ComObject<ICoreWebView2EnvironmentOptions, ICoreWebView2EnvironmentOptions6> {
public:
    EnvironmentOptions(std::wstring arguments, bool extensions)
        : arguments_(std::move(arguments)),
          target_version_(target_browser_version),
          extensions_(extensions ? TRUE : FALSE) {}

    HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) noexcept override {
        return task_memory_copy(arguments_, value);
    }
    HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) noexcept override {
        return store(arguments_, value);
    }
    HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) noexcept override {
        return task_memory_copy(language_, value);
    }
    HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) noexcept override {
        return store(language_, value);
    }
    HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) noexcept override {
        return task_memory_copy(target_version_, value);
    }
    HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) noexcept override {
        // An empty version would leave the runtime without one to go by.
        if (value == nullptr || *value == L'\0') return E_INVALIDARG;
        return store(target_version_, value);
    }
    HRESULT STDMETHODCALLTYPE
    get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) noexcept override {
        if (allow == nullptr) return E_POINTER;
        *allow = single_sign_on_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE
    put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) noexcept override {
        single_sign_on_ = allow;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_AreBrowserExtensionsEnabled(BOOL* value) noexcept override {
        if (value == nullptr) return E_POINTER;
        *value = extensions_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_AreBrowserExtensionsEnabled(BOOL value) noexcept override {
        extensions_ = value;
        return S_OK;
    }

private:
    std::wstring arguments_;
    std::wstring language_;  // empty: the system's language
    std::wstring target_version_;
    // Starts FALSE; only put_AllowSingleSignOnUsingOSPrimaryAccount changes it.
    BOOL single_sign_on_ = FALSE;
    BOOL extensions_ = FALSE;
};

}  // namespace

ComRef<ICoreWebView2EnvironmentOptions> make_environment_options(
    std::wstring additional_browser_arguments, bool browser_extensions) {
    // adopt takes over the count of 1 that the new object starts with, so no extra AddRef is made,
    // and the ComRef's release gives up the shell's hold.
    return ComRef<ICoreWebView2EnvironmentOptions>::adopt(
        new EnvironmentOptions(std::move(additional_browser_arguments), browser_extensions));
}

}  // namespace vitrail::win32
