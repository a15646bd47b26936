/*
 * Starts the product as a child process, either with its standard error piped or sent to a
 * temporary file, or under the debugger, and returns the whole 32-bit exit status with what was
 * captured. Every start goes through `start`, which passes the child only a standard error handle,
 * and every plain run ends in `wait_for_status`, which closes the child's handles. The debugged
 * run instead reads each debug event until the process exits. It records each started thread's
 * description and stack reservation through `description_of` and `stack_reservation_of`.
 */
#include "tests/windows/product/child_process.hpp"

#include <windows.h>
#include <winternl.h>

#include <stdexcept>
#include <thread>

namespace lumi::windows_tests {
namespace {

// Owns one handle and closes it when it goes out of scope. Both null and INVALID_HANDLE_VALUE
// count as "no handle", because CreateFileW reports failure with the latter and the other calls
// with the former.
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

// Reads until ReadFile fails or returns zero bytes. For a pipe this happens only once every write
// end is closed, so the loop ends when the child and all copies of the write handle are gone.
std::string read_all(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    return text;
}

std::wstring temporary_file_name() {
    wchar_t folder[MAX_PATH];
    wchar_t name[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"lmd", 0, name);
    return name;
}

// Only hStdError is set under STARTF_USESTDHANDLES, so the child's standard input and output are
// null handles. The program path is quoted in the command line, and `arguments` is appended
// unchanged.
PROCESS_INFORMATION start(const std::wstring& program, const std::wstring& arguments, HANDLE error,
                          DWORD flags) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = error;
    std::wstring command = L"\"" + program + L"\"";
    if (!arguments.empty()) command += L" " + arguments;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, flags, nullptr,
                        nullptr, &startup, &process)) {
        throw std::runtime_error("CreateProcessW refused the child");
    }
    return process;
}

// Closes both handles from `process`, so that PROCESS_INFORMATION must not be used afterwards.
std::uint32_t wait_for_status(const PROCESS_INFORMATION& process) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

Outcome run_with_pipe(const std::wstring& program, const std::wstring& arguments) {
    // Both pipe ends are created inheritable; the read end is then made non-inheritable so that
    // the child holds only the write end.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) throw std::runtime_error("CreatePipe");
    Handle reader(read_end);
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    PROCESS_INFORMATION process{};
    {
        // The parent's copy of the write end is closed right after the child starts, also when
        // `start` throws. Without this, read_all would never see the end of the pipe.
        Handle writer(write_end);
        process = start(program, arguments, write_end, 0);
    }
    Outcome outcome;
    // Standard error is drained before waiting. A child that fills the pipe's buffer would
    // otherwise block, and the wait would never end.
    outcome.standard_error = read_all(read_end);
    outcome.status = wait_for_status(process);
    return outcome;
}

Outcome run_with_file(const std::wstring& program, const std::wstring& arguments) {
    const std::wstring name = temporary_file_name();
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Outcome outcome;
    {
        // The file is opened inheritable for the child. The parent's handle is closed once the
        // child has ended, and only then is the file reopened for reading.
        Handle file(CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.value == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateFileW");
        outcome.status = wait_for_status(start(program, arguments, file.value, 0));
    }
    Handle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    outcome.standard_error = read_all(file.value);
    DeleteFileW(name.c_str());
    return outcome;
}

// The description as the system keeps it; the function is looked up because older systems and
// the toolchain's headers lack it.
std::wstring description_of(HANDLE thread) {
    using Getter = HRESULT(WINAPI*)(HANDLE, PWSTR*);
    static const auto get = reinterpret_cast<Getter>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32"), "GetThreadDescription")));
    if (get == nullptr) return L"<no GetThreadDescription>";
    PWSTR text = nullptr;
    // A failed call or a null text gives an empty description, distinct from the placeholder
    // returned when the function is absent.
    if (FAILED(get(thread, &text)) || text == nullptr) return L"";
    std::wstring description(text);
    LocalFree(text);
    return description;
}

// Laid out as the reply to information class 0 (basic information); only `teb` is used.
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
    // The TEB address belongs to the child's address space, so its leading NT_TIB is copied out
    // with ReadProcessMemory. Any failed step yields 0.
    if (!ReadProcessMemory(process, basic.teb, &block, sizeof block, &got)) return 0;
    MEMORY_BASIC_INFORMATION region{};
    // StackLimit lies inside the stack's reserved region, so the region query gives that
    // reservation's AllocationBase. For example, a base of 0x10000 and a StackBase of 0x810000
    // give 0x800000 bytes.
    if (VirtualQueryEx(process, block.StackLimit, &region, sizeof region) == 0) return 0;
    return reinterpret_cast<std::uintptr_t>(block.StackBase) -
           reinterpret_cast<std::uintptr_t>(region.AllocationBase);
}

}  // namespace

Outcome run_child(const std::wstring& program, const std::wstring& arguments, ErrorStream stream) {
    return stream == ErrorStream::pipe ? run_with_pipe(program, arguments)
                                       : run_with_file(program, arguments);
}

DebuggedOutcome run_debugged(const std::wstring& program) {
    // The child gets no standard streams. Its main thread handle is closed at once, because the
    // debugger receives its own handle in CREATE_PROCESS_DEBUG_EVENT.
    const PROCESS_INFORMATION process = start(program, L"", nullptr, DEBUG_ONLY_THIS_PROCESS);
    CloseHandle(process.hThread);
    DebuggedOutcome outcome;
    std::map<DWORD, HANDLE> threads;
    HANDLE main_thread = nullptr;
    // A started thread is read the first time it stops the process while it still runs (an
    // exception) or, failing that, as it ends; the system may have let go of its description by
    // then.
    const auto record = [&](DWORD id) {
        // Only threads announced by CREATE_THREAD_DEBUG_EVENT are recorded, so the main thread
        // never enters started_threads, and each thread is recorded only once. main_description is
        // overwritten on each record, so it reflects the last recorded moment.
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
                // The image file handles passed with these events are closed here so that they do
                // not stay open for the whole run.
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
        // Every event, including the process exit, is continued; the child stays stopped until
        // this call.
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, answer);
    }
    CloseHandle(process.hProcess);
    return outcome;
}

// Prefixes "Z:" and turns each '/' into '\', widening each byte to one character; for example,
// "/b/out" becomes "Z:\b/out" with both slashes turned, giving "Z:\b\out".
std::wstring build_path(const std::string& unix_path) {
    std::wstring path = L"Z:";
    for (const char c : unix_path) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return path;
}

}  // namespace lumi::windows_tests
