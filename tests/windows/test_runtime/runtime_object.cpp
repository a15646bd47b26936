/*
 * Builds the vtables behind every runtime object. Each kind starts from one shared table of stubs,
 * one per slot up to the longest interface, and each stub records a violation that names its slot.
 * The three IUnknown entries and the kind's implemented slots are then laid over the stubs.
 * QueryInterface answers only the GUIDs the kind lists, handing back the same object with one more
 * reference, and Release destroys the object through its kind once the count reaches zero.
 */
#include "tests/windows/test_runtime/runtime_object.hpp"

#include <array>
#include <utility>

#include "tests/windows/test_runtime/loop.hpp"
#include "tests/windows/test_runtime/transcript.hpp"

namespace test_runtime {
namespace {

// The longest vtable any kind has: ICoreWebView2_14's 109 slots.
constexpr std::size_t most_slots = 109;

// Each slot number gets its own instantiation, so the violation can name the exact slot the shell
// reached.
template <std::size_t Slot>
HRESULT STDMETHODCALLTYPE unexpected(Object* self) {
    violation("unexpected slot " + std::to_string(Slot) + " of " + self->kind->name);
    return E_NOTIMPL;
}

template <std::size_t... Slots>
std::array<const void*, sizeof...(Slots)> stubs(std::index_sequence<Slots...>) {
    return {slot_entry(&unexpected<Slots>)...};
}

HRESULT STDMETHODCALLTYPE query_interface(Object* self, const GUID* wanted, void** out) {
    check_thread("QueryInterface");
    if (out == nullptr || wanted == nullptr) return E_POINTER;
    for (const GUID& answer : self->kind->answers) {
        if (IsEqualGUID(*wanted, answer)) {
            ++self->references;
            *out = self;
            return S_OK;
        }
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE add_ref(Object* self) { return ++self->references; }

ULONG STDMETHODCALLTYPE release(Object* self) {
    const ULONG left = --self->references;
    if (left == 0) self->kind->destroy(self);
    return left;
}

}  // namespace

Kind make_kind(std::string name, std::initializer_list<const char*> interfaces, std::size_t slots,
               std::map<std::size_t, const void*> implemented, void (*destroy)(Object*)) {
    // Built once for all kinds, and each kind copies the first `slots` stubs from it, so `slots`
    // must not exceed most_slots.
    static const auto all_stubs = stubs(std::make_index_sequence<most_slots>());
    Kind kind{std::move(name), {iid("IUnknown")}, {}, destroy};
    for (const char* answered : interfaces) kind.answers.push_back(iid(answered));
    kind.vtable.assign(all_stubs.begin(), all_stubs.begin() + static_cast<std::ptrdiff_t>(slots));
    kind.vtable[0] = slot_entry(&query_interface);
    kind.vtable[1] = slot_entry(&add_ref);
    kind.vtable[2] = slot_entry(&release);
    // at() throws for an implemented slot at or beyond `slots`, so a mis-numbered entry fails
    // while the kind is built.
    for (const auto& [slot, entry] : implemented) kind.vtable.at(slot) = entry;
    return kind;
}

void report_foreign(const char* what) {
    violation(std::string("the shell passed ") + what + " that the runtime did not make");
}

bool answers(void* object, const char* name) {
    void* out = nullptr;
    const HRESULT result = call_slot<HRESULT>(object, 0, &iid(name), &out);
    if (FAILED(result) || out == nullptr) {
        violation(std::string("the shell's object does not answer QueryInterface for ") + name);
        return false;
    }
    // Drops the reference that QueryInterface added, so the check leaves the shell's count as it
    // was.
    call_slot<ULONG>(out, 2);
    return true;
}

}  // namespace test_runtime
