#include "tests/windows/product/debugged_run.hpp"

#include "tests/roads/common/child_process.hpp"

#include <windows.h>
#include <winternl.h>

#include <stdexcept>
#include <thread>

namespace lumi::windows_tests {
namespace {

struct Handle {
    HANDLE value = nullptr;
    Handle() = default;
    explicit Handle(HANDLE handle) : value(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (value != nullptr && value != INVALID_HANDLE_VALUE) CloseHandle(value);
    }
};

// The child starts with no standard streams; only its debug events are read.
PROCESS_INFORMATION start_debugged(const std::wstring& program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    std::wstring command = L"\"" + program + L"\"";
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE,
                        DEBUG_ONLY_THIS_PROCESS, nullptr, nullptr, &startup, &process)) {
        throw std::runtime_error("CreateProcessW refused the child");
    }
    return process;
}

// The description as the system keeps it; the function is looked up because older systems and
// the toolchain's headers lack it.
std::wstring description_of(HANDLE thread) {
    using Getter = HRESULT(WINAPI*)(HANDLE, PWSTR*);
    static const auto get = reinterpret_cast<Getter>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32"), "GetThreadDescription")));
    if (get == nullptr) return L"<no GetThreadDescription>";
    PWSTR text = nullptr;
    if (FAILED(get(thread, &text)) || text == nullptr) return L"";
    std::wstring description(text);
    LocalFree(text);
    return description;
}

struct BasicThreadInformation {
    NTSTATUS exit_status;
    PVOID teb;
    CLIENT_ID client;
    KAFFINITY affinity;
    LONG priority;
    LONG base_priority;
};

// The size of the region that the thread's stack was reserved as: from the base of its
// allocation up to the stack's top, as the thread's information block gives it.
std::uint64_t stack_reservation_of(HANDLE process, HANDLE thread) {
    BasicThreadInformation basic{};
    if (!NT_SUCCESS(NtQueryInformationThread(thread, static_cast<THREADINFOCLASS>(0), &basic,
                                             sizeof basic, nullptr))) {
        return 0;
    }
    NT_TIB block{};
    SIZE_T got = 0;
    if (!ReadProcessMemory(process, basic.teb, &block, sizeof block, &got)) return 0;
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQueryEx(process, block.StackLimit, &region, sizeof region) == 0) return 0;
    return reinterpret_cast<std::uintptr_t>(block.StackBase) -
           reinterpret_cast<std::uintptr_t>(region.AllocationBase);
}

}  // namespace

DebuggedOutcome run_debugged(const std::string& program) {
    // Paths of the build tree are ASCII: each byte is a character.
    const std::string native = roads::native_build_path(program);
    const PROCESS_INFORMATION process = start_debugged(std::wstring(native.begin(), native.end()));
    CloseHandle(process.hThread);
    DebuggedOutcome outcome;
    std::map<DWORD, HANDLE> threads;
    HANDLE main_thread = nullptr;
    // A started thread is read the first time it stops the process while it still runs (an
    // exception) or, failing that, as it ends; the system may have let go of its description by
    // then.
    const auto record = [&](DWORD id) {
        if (!threads.contains(id) || outcome.started_threads.contains(id)) return;
        Handle query(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, id));
        outcome.started_threads[id] = {description_of(query.value),
                                       stack_reservation_of(process.hProcess, threads[id])};
        outcome.main_description = description_of(main_thread);
    };
    for (bool running = true; running;) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, INFINITE)) throw std::runtime_error("WaitForDebugEvent");
        DWORD answer = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
            case CREATE_PROCESS_DEBUG_EVENT:
                main_thread = event.u.CreateProcessInfo.hThread;
                if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
                break;
            case LOAD_DLL_DEBUG_EVENT:
                if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
                break;
            case CREATE_THREAD_DEBUG_EVENT:
                threads[event.dwThreadId] = event.u.CreateThread.hThread;
                break;
            case EXIT_THREAD_DEBUG_EVENT:
                record(event.dwThreadId);
                break;
            case EXCEPTION_DEBUG_EVENT:
                record(event.dwThreadId);
                // Only the loader's first breakpoint is the debugger's; the rest are the child's.
                if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
                    answer = DBG_EXCEPTION_NOT_HANDLED;
                }
                break;
            case EXIT_PROCESS_DEBUG_EVENT:
                outcome.status = event.u.ExitProcess.dwExitCode;
                running = false;
                break;
            default:
                break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, answer);
    }
    CloseHandle(process.hProcess);
    return outcome;
}

}  // namespace lumi::windows_tests
