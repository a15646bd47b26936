#pragma once
// Slots that only read or write one field of a runtime object: a getter copies the field out (a
// text as a copy the shell frees), a setter stores what it is given. Which objects the shell may
// call, and when, is may_call's to say.

#include "tests/windows/test_runtime/runtime.hpp"

namespace test_runtime {

template <class>
struct FieldOf;
template <class Owner_, class Value_>
struct FieldOf<Value_ Owner_::*> {
    using Owner = Owner_;
    using Value = Value_;
};

template <auto Member>
using OwnerOf = typename FieldOf<decltype(Member)>::Owner;
template <auto Member>
using ValueOf = typename FieldOf<decltype(Member)>::Value;

// Any object: only from the UI thread.
inline bool may_call(Object* self) {
    check_thread(self->kind->name.c_str());
    return true;
}

template <auto Member>
HRESULT STDMETHODCALLTYPE get_field(OwnerOf<Member>* self, ValueOf<Member>* out) {
    if (!may_call(self)) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    if (out == nullptr) return E_POINTER;
    *out = self->*Member;
    return S_OK;
}

template <auto Member>
HRESULT STDMETHODCALLTYPE get_text_field(OwnerOf<Member>* self, LPWSTR* out) {
    if (!may_call(self)) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    if (out == nullptr) return E_POINTER;
    *out = task_text(self->*Member);
    return S_OK;
}

template <auto Member>
HRESULT STDMETHODCALLTYPE put_field(OwnerOf<Member>* self, ValueOf<Member> value) {
    if (!may_call(self)) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    self->*Member = value;
    return S_OK;
}

template <auto Member>
HRESULT STDMETHODCALLTYPE put_text_field(OwnerOf<Member>* self, LPCWSTR value) {
    if (!may_call(self)) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    self->*Member = value != nullptr ? value : L"";
    return S_OK;
}

// A constant answer, for flags the shell may read but the runtime does not vary.
template <class Owner, BOOL Value>
HRESULT STDMETHODCALLTYPE get_constant(Owner* self, BOOL* out) {
    if (!may_call(self)) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    if (out == nullptr) return E_POINTER;
    *out = Value;
    return S_OK;
}

}  // namespace test_runtime
