#pragma once
// The objects the test runtime hands the shell. Each is laid out as a COM object whose vtable is
// built by slot number from the reference tables: IUnknown's three slots, the slots the runtime
// implements, and everywhere else a stub that records the call as a violation ("unexpected slot
// 7 of ICoreWebView2"). The shell calls through its own declarations, so a declaration in the
// wrong slot lands in a stub or in the wrong method, and the scenario fails.
//
// The shell's objects (handlers, the options object) are called the same way: by slot number.

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/windows/test_runtime/interfaces.hpp"

namespace test_runtime {

struct Object;

struct Kind {
    std::string name;           // the interface it is best known by, for the transcript
    std::vector<GUID> answers;  // what QueryInterface hands this object out as
    std::vector<const void*> vtable;
    void (*destroy)(Object*) = nullptr;
};

// Every object starts with its vtable, as COM wants; no C++ virtual function anywhere.
struct Object {
    explicit Object(const Kind& of) noexcept : vtable(of.vtable.data()), kind(&of) {}
    const void* const* vtable;
    const Kind* kind;
    std::atomic<ULONG> references{1};
};

template <class Function>
const void* slot_entry(Function* function) noexcept {
    return reinterpret_cast<const void*>(function);
}

// A kind of `slots` entries answering `interfaces` (by reference name), with `implemented` by
// slot number.
Kind make_kind(std::string name, std::initializer_list<const char*> interfaces, std::size_t slots,
               std::map<std::size_t, const void*> implemented, void (*destroy)(Object*));

void report_foreign(const char* what);

template <class T>
void destroy_as(Object* object) {
    delete static_cast<T*>(object);
}

// The runtime's own object behind a pointer the shell handed back, or null (and a violation)
// when it is not one of `kind`.
template <class T>
T* own(void* pointer, const Kind& kind, const char* what) {
    auto* object = static_cast<Object*>(pointer);
    if (object == nullptr || object->kind != &kind) {
        report_foreign(what);
        return nullptr;
    }
    return static_cast<T*>(object);
}

// A call into one of the shell's objects, by slot.
template <class Result, class... Arguments>
Result call_slot(void* object, std::size_t slot, Arguments... arguments) {
    using Entry = Result(STDMETHODCALLTYPE*)(void*, Arguments...);
    const auto* const* vtable = *static_cast<const void* const* const*>(object);
    return reinterpret_cast<Entry>(const_cast<void*>(vtable[slot]))(object, arguments...);
}

// A reference to one of the shell's objects.
class ShellRef {
public:
    ShellRef() = default;
    explicit ShellRef(void* object) noexcept : object_(object) { add(); }
    ShellRef(const ShellRef& other) noexcept : object_(other.object_) { add(); }
    ShellRef& operator=(ShellRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~ShellRef() {
        if (object_ != nullptr) call_slot<ULONG>(object_, 2);
    }
    void* get() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

private:
    void add() noexcept {
        if (object_ != nullptr) call_slot<ULONG>(object_, 1);
    }
    void* object_ = nullptr;
};

// Whether the shell's object answers QueryInterface for `name`; a violation when it does not.
bool answers(void* object, const char* name);

// A reference the runtime adds to its own object before handing it out.
template <class T>
T* handed_out(T* object) noexcept {
    ++object->references;
    return object;
}

}  // namespace test_runtime
