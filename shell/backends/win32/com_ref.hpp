#pragma once
// One owner of a COM reference: released when the owner goes, added to when it is copied.
// Everything here runs on the UI thread, where the runtime's objects live.

#include <unknwn.h>

#include <utility>

namespace vitrail::win32 {

template <class Interface>
class ComRef {
public:
    ComRef() noexcept = default;
    ComRef(const ComRef& other) noexcept : pointer_(other.pointer_) { add(); }
    ComRef(ComRef&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComRef& operator=(ComRef other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~ComRef() { release(); }

    // Takes over the reference the caller holds (an out-parameter's, a new object's).
    static ComRef adopt(Interface* pointer) noexcept {
        ComRef ref;
        ref.pointer_ = pointer;
        return ref;
    }
    // Adds a reference of its own (an argument lent for a call).
    static ComRef share(Interface* pointer) noexcept {
        ComRef ref = adopt(pointer);
        ref.add();
        return ref;
    }

    Interface* get() const noexcept { return pointer_; }
    Interface* operator->() const noexcept { return pointer_; }
    explicit operator bool() const noexcept { return pointer_ != nullptr; }

    // Empties the owner and gives the slot for an out-parameter.
    Interface** put() noexcept {
        release();
        return &pointer_;
    }
    void reset() noexcept { release(); }
    // The same slot for calls that take it untyped (CoCreateInstance, QueryInterface).
    void** put_void() noexcept { return reinterpret_cast<void**>(put()); }

private:
    void add() noexcept {
        if (pointer_ != nullptr) pointer_->AddRef();
    }
    void release() noexcept {
        if (pointer_ != nullptr) std::exchange(pointer_, nullptr)->Release();
    }

    Interface* pointer_ = nullptr;
};

// The object's `To` interface (by To::iid), or nothing where it has none (an older runtime).
template <class To, class From>
ComRef<To> query(From* from) noexcept {
    ComRef<To> to;
    if (from != nullptr) {
        from->QueryInterface(To::iid, reinterpret_cast<void**>(to.put()));
    }
    return to;
}

}  // namespace vitrail::win32
