// Standard streams, system errors and the end of the process on Windows.

#include <windows.h>

#include <cstdio>

#include "runtime/os.hpp"
#include "runtime/win32/wide_text.hpp"

namespace lumi::rt::os {
namespace {

struct ErrorKind {
    DWORD code;
    std::string_view kind;
};

// The kind words an operating-system error's debug form names.
constexpr ErrorKind error_kinds[] = {
    {ERROR_FILE_NOT_FOUND, "not_found"},
    {ERROR_PATH_NOT_FOUND, "not_found"},
    {ERROR_ACCESS_DENIED, "permission_denied"},
    {ERROR_INVALID_HANDLE, "invalid_handle"},
    {ERROR_NOT_ENOUGH_MEMORY, "out_of_memory"},
    {ERROR_OUTOFMEMORY, "out_of_memory"},
    {ERROR_INVALID_PARAMETER, "invalid_argument"},
    {ERROR_BROKEN_PIPE, "broken_pipe"},
    {ERROR_NO_DATA, "broken_pipe"},
    {ERROR_DISK_FULL, "no_space"},
    {ERROR_BUSY, "resource_busy"},
    {ERROR_MAX_THRDS_REACHED, "resource_busy"},
    {WAIT_TIMEOUT, "timed_out"},
    {ERROR_OPERATION_ABORTED, "interrupted"},
};

// Writes UTF-8 as UTF-16 to a console, in pieces that fit a buffer on the stack.
DWORD write_console(HANDLE console, std::string_view bytes) noexcept {
    wchar_t wide[1024];
    while (!bytes.empty()) {
        const std::size_t piece = bytes.size() < 1024 ? bytes.size() : 1024;
        std::size_t take = piece;
        // Never split a UTF-8 sequence: back up to the start of the last one that was cut.
        while (take < bytes.size() && take > 0 && (bytes[take] & 0xC0) == 0x80) --take;
        // Continuation bytes only, which no sequence starts: the whole piece, or no progress.
        if (take == 0) take = piece;
        const int count =
            MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(take), wide, 1024);
        DWORD done = 0;
        if (count > 0 && !WriteConsoleW(console, wide, static_cast<DWORD>(count), &done, nullptr)) {
            return GetLastError();
        }
        bytes.remove_prefix(take);
    }
    return 0;
}

// The lock that the C runtime's own stream functions take. The import library's _lock_file
// computes the lock's number itself, which is not the one every msvcrt.dll uses, so the DLL's own
// export is taken.
using StreamLock = void(__cdecl*)(FILE*);
struct StreamLocks {
    StreamLock lock = _lock_file;
    StreamLock unlock = _unlock_file;
};

StreamLocks c_runtime_stream_locks() {
    StreamLocks locks;
    if (HMODULE msvcrt = GetModuleHandleW(L"msvcrt.dll")) {
        const auto lock = GetProcAddress(msvcrt, "_lock_file");
        const auto unlock = GetProcAddress(msvcrt, "_unlock_file");
        if (lock != nullptr && unlock != nullptr) {
            locks.lock = reinterpret_cast<StreamLock>(reinterpret_cast<void*>(lock));
            locks.unlock = reinterpret_cast<StreamLock>(reinterpret_cast<void*>(unlock));
        }
    }
    return locks;
}

// The C runtime has no way to try a stream's lock, so a helper thread takes standard output's
// lock and flushes it while the caller waits a short while. One state decides who goes on: the
// helper flushes only when it got the lock before the caller gave up on it; then the caller waits
// for the flush to end, as a flush of its own would. Otherwise another thread holds the stream:
// the caller goes on at once, and the helper, should it ever get the lock, leaves the bytes alone.
constexpr LONG flush_waiting = 0;
constexpr LONG flush_running = 1;
constexpr LONG flush_abandoned = 2;
// Long enough for a started thread to take a free lock on a loaded machine.
constexpr DWORD lock_grace_ms = 50;
constexpr DWORD start_limit_ms = 5000;

struct FlushHandoff {
    volatile LONG state = flush_waiting;
    HANDLE started = nullptr;
    StreamLocks locks;
};

// Whether standard output holds bytes not written yet, read from the stream's fields without its
// lock: a stream that was never written to starts no helper thread. A writer that holds the lock
// at this moment may be moving the fields; the clean-up leaves its stream alone either way.
bool holds_unwritten_output() noexcept {
    const volatile FILE* out = stdout;
    return out->_base != nullptr && out->_ptr > out->_base;
}

DWORD WINAPI flush_when_unheld(LPVOID argument) {
    auto* handoff = static_cast<FlushHandoff*>(argument);
    SetEvent(handoff->started);
    handoff->locks.lock(stdout);
    // The lock is held again by the same thread inside the flush, which it allows.
    if (InterlockedCompareExchange(&handoff->state, flush_running, flush_waiting) ==
        flush_waiting) {
        std::fflush(stdout);
    }
    handoff->locks.unlock(stdout);
    return 0;
}

}  // namespace

std::int32_t write_standard_error(std::string_view bytes) noexcept {
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode) && GetConsoleOutputCP() != CP_UTF8) {
        return static_cast<std::int32_t>(write_console(handle, bytes));
    }
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
            const DWORD code = GetLastError();
            if (code == ERROR_OPERATION_ABORTED) continue;  // interrupted: again
            return static_cast<std::int32_t>(code);
        }
        bytes.remove_prefix(written);
    }
    return 0;
}

bool is_missing_stream_error(std::int32_t code) noexcept { return code == ERROR_INVALID_HANDLE; }

void flush_standard_output() noexcept {
    if (!holds_unwritten_output()) return;
    // Runs once a process; the helper may outlive this call, so what it reads outlives it too.
    static FlushHandoff handoff;
    handoff.locks = c_runtime_stream_locks();
    handoff.started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (handoff.started == nullptr) return;
    HANDLE helper = CreateThread(nullptr, 64 * 1024, flush_when_unheld, &handoff,
                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (helper == nullptr) return;
    WaitForSingleObject(handoff.started, start_limit_ms);
    if (WaitForSingleObject(helper, lock_grace_ms) == WAIT_TIMEOUT &&
        InterlockedCompareExchange(&handoff.state, flush_abandoned, flush_waiting) ==
            flush_running) {
        WaitForSingleObject(helper, INFINITE);
    }
    CloseHandle(helper);
}

std::uint64_t current_thread_system_id() noexcept { return GetCurrentThreadId(); }

std::int32_t last_error() noexcept { return static_cast<std::int32_t>(GetLastError()); }

std::string system_message(std::int32_t code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) return "Unknown error";
    std::string message = win32::utf16_to_utf8(std::wstring_view(text, length));
    LocalFree(text);
    // The system's texts end in a line break.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    return message;
}

std::string_view error_kind(std::int32_t code) noexcept {
    for (const ErrorKind& entry : error_kinds) {
        if (entry.code == static_cast<DWORD>(code)) return entry.kind;
    }
    return "other";
}

void fail_fast() noexcept {
    // The fail-fast request (what the compiler intrinsic emits): code 7, FAST_FAIL_FATAL_APP_EXIT.
    __asm__ volatile("int $0x29" : : "c"(7) : "memory");
    TerminateProcess(GetCurrentProcess(), 0xC0000409);
    __builtin_unreachable();
}

void exit_now(std::int32_t status) noexcept { ExitProcess(static_cast<UINT>(status)); }

void apply_signal_mode(std::uint8_t) noexcept {}

}  // namespace lumi::rt::os
