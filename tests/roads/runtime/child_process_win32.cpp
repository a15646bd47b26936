/*
 * Starts runtime_road.exe from this executable's directory with CreateProcessW and gives it
 * inheritable pipe ends as standard output and error. The environment changes are made in this
 * process only around that call, so the child inherits them. Standard error is read on a second
 * thread while standard output is read and its CRLF pairs become LF. The exit code is always
 * reported as a status, never as a signal.
 */
#include <windows.h>

#include <stdexcept>
#include <thread>

#include "tests/roads/runtime/child_process.hpp"

namespace lumi::roads {
namespace {

std::wstring widened(const std::string& text) {
    // The wide buffer starts as long as the byte count, which the UTF-16 length of UTF-8 text
    // never exceeds, and then shrinks to the converted length.
    std::wstring wide(text.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(n));
    return wide;
}

std::string read_all(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(pipe);
    return text;
}

std::wstring road_path() {
    wchar_t own[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, own, MAX_PATH);
    std::wstring path(own, n);
    // Keeps everything up to the last separator. With no separator, npos + 1 wraps to 0 and leaves
    // an empty directory.
    path.resize(path.find_last_of(L"\\/") + 1);
    return path + L"runtime_road.exe";
}

// Sets the variables for the child and puts the old values back when it is gone.
class EnvironmentScope {
public:
    explicit EnvironmentScope(const EnvironmentChanges& changes) {
        for (const auto& [name, value] : changes) {
            const std::wstring wide_name = widened(name);
            wchar_t old[32767];
            const DWORD n = GetEnvironmentVariableW(wide_name.c_str(), old, 32767);
            // A zero result with ERROR_ENVVAR_NOT_FOUND marks an absent variable, which is saved
            // as nullopt so that the destructor deletes it again through a null value.
            saved_.push_back({wide_name, n > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND
                                             ? std::optional<std::wstring>(std::wstring(old, n))
                                             : std::nullopt});
            SetEnvironmentVariableW(wide_name.c_str(), value ? widened(*value).c_str() : nullptr);
        }
    }
    ~EnvironmentScope() {
        for (const auto& [name, value] : saved_) {
            SetEnvironmentVariableW(name.c_str(), value ? value->c_str() : nullptr);
        }
    }

private:
    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> saved_;
};

}  // namespace

bool running_under_wine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

ChildOutcome run_road(const std::string& mode, const EnvironmentChanges& environment,
                      ErrorStream error_stream) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out_read = nullptr, out_write = nullptr, err_read = nullptr, err_write = nullptr;
    if (!CreatePipe(&out_read, &out_write, &inherit, 0) ||
        !CreatePipe(&err_read, &err_write, &inherit, 0)) {
        throw std::runtime_error("CreatePipe");
    }
    // Only the write ends are inherited, so with reader_gone no process holds a read end of the
    // error pipe.
    SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
    if (error_stream == ErrorStream::reader_gone) {
        CloseHandle(err_read);
        err_read = nullptr;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out_write;
    startup.hStdError = error_stream == ErrorStream::closed ? nullptr : err_write;
    std::wstring command = L"\"" + road_path() + L"\" " + widened(mode);
    PROCESS_INFORMATION process{};
    BOOL created = FALSE;
    {
        EnvironmentScope scope(environment);
        created = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 nullptr, &startup, &process);
    }
    // Once the parent has closed its write ends, the reads end when the child's copies close.
    CloseHandle(out_write);
    CloseHandle(err_write);
    if (!created) throw std::runtime_error("CreateProcessW");
    ChildOutcome outcome;
    std::thread error_reader;
    if (err_read != nullptr) {
        error_reader = std::thread([&] { outcome.standard_error = read_all(err_read); });
    }
    // The child's C runtime writes standard output in text mode.
    outcome.standard_output = read_all(out_read);
    // Each pass erases the carriage return and searches on from the same position, which now holds
    // the line feed.
    for (std::size_t at = outcome.standard_output.find("\r\n"); at != std::string::npos;
         at = outcome.standard_output.find("\r\n", at)) {
        outcome.standard_output.erase(at, 1);
    }
    if (error_reader.joinable()) error_reader.join();
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    outcome.ending = {false, code};
    return outcome;
}

}  // namespace lumi::roads
