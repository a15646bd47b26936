#pragma once
// COM on the calling thread for as long as a scope needs it.

#include <objbase.h>

namespace vitrail::win32 {

// Joins the thread to a single-threaded apartment, or uses the apartment it is in already (the
// window thread's, or a multithreaded one); leaves it on destruction where it joined.
class ComApartment {
public:
    ComApartment() noexcept : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    // False when COM cannot be used on this thread at all.
    bool usable() const noexcept { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

}  // namespace vitrail::win32
