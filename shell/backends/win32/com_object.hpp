#pragma once
// The IUnknown of a COM object the shell implements for the runtime: it answers IUnknown and its
// interfaces (each a base of its own, with a vtable of its own), counts its references (from any
// thread) and deletes itself with the last.

#include <unknwn.h>

#include <atomic>

#include "shell/backends/win32/webview2.hpp"

namespace vitrail::win32 {

// Written here rather than linked from the system's GUID library, which brings every GUID it has.
inline constexpr IID iid_unknown = iid_of("00000000-0000-0000-C000-000000000046");

// The interfaces' destructors are not virtual (COM's); this one is, past their slots.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

template <class First, class... Rest>
class ComObject : public First, public Rest... {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID wanted, void** out) noexcept override {
        if (out == nullptr) return E_POINTER;
        *out = wanted == iid_unknown ? static_cast<First*>(this)
                                     : interface_for<First, Rest...>(wanted);
        if (*out == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() noexcept override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    ComObject() = default;
    // Its slot comes after every slot of the interfaces, where the runtime never calls.
    virtual ~ComObject() = default;

private:
    template <class Interface, class... More>
    void* interface_for(REFIID wanted) noexcept {
        if (wanted == Interface::iid) return static_cast<Interface*>(this);
        if constexpr (sizeof...(More) > 0) {
            return interface_for<More...>(wanted);
        } else {
            return nullptr;
        }
    }

    std::atomic<ULONG> references_{1};
};

#pragma GCC diagnostic pop

}  // namespace vitrail::win32
