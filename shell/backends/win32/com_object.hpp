#pragma once
// The IUnknown of a COM object the shell implements for the runtime: it answers IUnknown and
// its one interface, counts its references (from any thread) and deletes itself with the last.

#include <unknwn.h>

#include <atomic>

#include "shell/backends/win32/webview2.hpp"

namespace vitrail::win32 {

// Written here rather than linked from the system's GUID library, which brings every GUID it has.
inline constexpr IID iid_unknown = iid_of("00000000-0000-0000-C000-000000000046");

// The interfaces' destructors are not virtual (COM's); this one is, past their slots.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

template <class Interface>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID wanted, void** out) noexcept override {
        if (out == nullptr) return E_POINTER;
        if (wanted == iid_unknown || wanted == Interface::iid) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() noexcept override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    ComObject() = default;
    // Its slot comes after every slot of the interface, where the runtime never calls.
    virtual ~ComObject() = default;

private:
    std::atomic<ULONG> references_{1};
};

#pragma GCC diagnostic pop

}  // namespace vitrail::win32
