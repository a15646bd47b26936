// Threads on Windows.

#include <windows.h>

#include "runtime/os.hpp"
#include "runtime/report.hpp"
#include "runtime/win32/wide_text.hpp"

namespace lumi::rt::os {
namespace {

using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
using GetDescription = HRESULT(WINAPI*)(HANDLE, PWSTR*);

// Looked up once: older systems have no thread descriptions, and nothing is named there.
template <class F>
F kernel32_function(const char* name) {
    // This only finds a module that is already loaded. A missing module or export gives null,
    // which the callers take as having no thread descriptions.
    HMODULE kernel32 = GetModuleHandleA("kernel32");
    if (kernel32 == nullptr) return nullptr;
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(kernel32, name)));
}

// Adapts the system's entry signature to the runtime's start, and the thread's exit code is always
// 0.
DWORD WINAPI windows_thread_entry(LPVOID argument) {
    detail::native_thread_start(argument);
    return 0;
}

void describe_current_thread(std::string_view name) noexcept {
    static const SetDescription set = kernel32_function<SetDescription>("SetThreadDescription");
    if (set == nullptr) return;
    // The conversion is the lenient one, so ill-formed bytes in the name show as U+FFFD instead of
    // the name being dropped.
    const std::wstring wide = win32::utf8_to_utf16(name);
    (void)set(GetCurrentThread(), wide.c_str());
}

}  // namespace

std::expected<CreatedThread, std::int32_t> create_thread(std::uint64_t stack_size,
                                                         void* argument) noexcept {
    // The size is the stack's reservation, not its commit, and is used unchanged.
    HANDLE thread = CreateThread(nullptr, static_cast<SIZE_T>(stack_size), windows_thread_entry,
                                 argument, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    // The refusal's system code goes back to the caller, and since nothing was started there is no
    // handle to close.
    if (thread == nullptr) return std::unexpected(static_cast<std::int32_t>(GetLastError()));
    return CreatedThread{reinterpret_cast<std::uintptr_t>(thread)};
}

std::int32_t wait_for_thread(std::uintptr_t handle) noexcept {
    HANDLE thread = reinterpret_cast<HANDLE>(handle);
    // A failed wait returns its code and leaves the handle open. A finished wait closes it, after
    // which that value must not be waited on again.
    if (WaitForSingleObject(thread, INFINITE) == WAIT_FAILED) {
        return static_cast<std::int32_t>(GetLastError());
    }
    CloseHandle(thread);
    return 0;
}

void set_current_thread_name(std::string_view name) noexcept { describe_current_thread(name); }

void name_main_thread() noexcept { describe_current_thread("main"); }

std::string current_thread_system_name() {
    static const GetDescription get = kernel32_function<GetDescription>("GetThreadDescription");
    if (get == nullptr) return {};
    wchar_t* wide = nullptr;
    // A failed call or a null text gives an empty name, and the system's text is freed with
    // LocalFree after the conversion.
    if (FAILED(get(GetCurrentThread(), &wide)) || wide == nullptr) return {};
    std::string name = win32::utf16_to_utf8(wide);
    LocalFree(wide);
    return name;
}

std::uint64_t current_thread_stack_size() noexcept {
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    // This is the span of the whole reservation: limits 0x1000 and 0x201000 give 0x200000 bytes.
    return high - low;
}

}  // namespace lumi::rt::os
