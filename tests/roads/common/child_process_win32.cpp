/*
 * Implements the child functions on Windows with CreateProcessW. start_child makes pipes whose
 * child ends alone are inheritable, or a delete-on-close file when standard error goes to a file,
 * and builds a command line quoted for the C runtime's parser. The requested environment is set
 * only for the moment of creation. As on POSIX, a thread drains a piped standard error while
 * standard output is read; wait_for_end joins it, waits for the process and reads a file error
 * stream back. Build paths are mapped to Wine's drive Z:.
 */
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "runtime/win32/wide_text.hpp"
#include "tests/roads/common/child_handles.hpp"

namespace lumi::roads {
namespace detail {

// The process and thread handles from CreateProcessW and the parent's ends of the streams, nullptr
// once closed.
struct ChildHandles {
    PROCESS_INFORMATION process{};
    HANDLE input = nullptr;
    HANDLE output = nullptr;
    HANDLE error = nullptr;
    bool error_is_file = false;
    std::string error_text;
    std::thread error_reader;
};

}  // namespace detail

namespace {

using rt::win32::utf8_to_utf16;

// An argument as the C runtime's command-line parser gives it back: quoted when it holds blanks
// or quotes, backslashes doubled only before a quote.
std::wstring quoted(const std::wstring& argument) {
    // A plain argument goes as it is; an empty one must still be quoted, or it would vanish from
    // the command line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring result = L"\"";
    for (auto at = argument.begin();; ++at) {
        std::size_t backslashes = 0;
        for (; at != argument.end() && *at == L'\\'; ++at) ++backslashes;
        if (at == argument.end()) {
            result.append(backslashes * 2, L'\\');
            break;
        }
        result.append(*at == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        result.push_back(*at);
    }
    return result + L"\"";
}

void close_handle(HANDLE& handle) {
    // INVALID_HANDLE_VALUE also counts as no handle.
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    handle = nullptr;
}

void append_all(HANDLE from, std::string& text) {
    char buffer[4096];
    DWORD got = 0;
    // ReadFile fails once every writer has closed its end of the pipe, which ends the loop.
    while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
}

struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
};

// A pipe whose end `kept` stays with the parent only; the other end is the child's to inherit.
Pipe make_pipe(HANDLE Pipe::* kept) {
    // Both ends start inheritable; clearing the flag on the kept end means the child inherits only
    // its own end, so the parent sees the pipe close when the child ends.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Pipe pipe;
    if (!CreatePipe(&pipe.read, &pipe.write, &inherit, 0)) throw std::runtime_error("CreatePipe");
    SetHandleInformation(pipe.*kept, HANDLE_FLAG_INHERIT, 0);
    return pipe;
}

// A file for the child's standard error that the system deletes once the last handle is gone;
// the child shares this handle's file position, so the text is read back from the start.
HANDLE temporary_file() {
    wchar_t folder[MAX_PATH];
    wchar_t name[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // A unique number of 0 makes GetTempFileNameW create the file; CREATE_ALWAYS then opens it
    // again with delete-on-close.
    GetTempFileNameW(folder, L"lmd", 0, name);
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // The handle is inheritable so that the child writes into this same open file.
    const HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                    CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateFileW");
    return file;
}

// Sets the variables for the child and puts the old values back once it has started.
class EnvironmentScope {
public:
    // CreateProcessW with no environment block gives the child a copy of the parent's environment,
    // so changing the parent's own variables around that call sets the child's.
    explicit EnvironmentScope(const EnvironmentChanges& changes) {
        for (const auto& [name, value] : changes) {
            const std::wstring wide_name = utf8_to_utf16(name);
            // 32767 characters is the size limit for a variable's value.
            std::wstring old(32767, L'\0');
            SetLastError(ERROR_SUCCESS);
            const DWORD n = GetEnvironmentVariableW(wide_name.c_str(), old.data(), 32767);
            old.resize(n);
            // GetEnvironmentVariableW returns 0 both for a missing variable and for an empty one;
            // only ERROR_ENVVAR_NOT_FOUND marks it missing, which is why the last error is cleared
            // first.
            const bool present = n > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
            saved_.push_back({wide_name, present ? std::optional(old) : std::nullopt});
            // A null value deletes the variable.
            SetEnvironmentVariableW(wide_name.c_str(),
                                    value ? utf8_to_utf16(*value).c_str() : nullptr);
        }
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;
    // Each saved value is put back, and a variable that was missing is deleted.
    ~EnvironmentScope() {
        for (const auto& [name, value] : saved_) {
            SetEnvironmentVariableW(name.c_str(), value ? value->c_str() : nullptr);
        }
    }

private:
    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> saved_;
};

}  // namespace

namespace detail {

void ChildHandlesDeleter::operator()(ChildHandles* child) const noexcept {
    close_handle(child->input);
    close_handle(child->output);
    close_handle(child->error);
    close_handle(child->process.hThread);
    close_handle(child->process.hProcess);
    delete child;
}

ChildHandlesPointer start_child(const ChildRequest& request) {
    // Windows has no fork, so a request with before_exec is refused.
    if (request.before_exec) throw std::logic_error("a Windows child has no step before exec");
    Pipe input = make_pipe(&Pipe::write);
    Pipe output = make_pipe(&Pipe::read);
    Pipe error;
    if (request.error_stream == ErrorStream::file) {
        error.write = temporary_file();
    } else if (request.error_stream != ErrorStream::closed) {
        error = make_pipe(&Pipe::read);
    }
    if (request.error_stream == ErrorStream::reader_gone) close_handle(error.read);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // STARTF_USESTDHANDLES makes the child use these three handles; with ErrorStream::closed,
    // hStdError stays null.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.read;
    startup.hStdOutput = output.write;
    startup.hStdError = error.write;
    // A build-tree path becomes a Wine Z: path, and it is also the first word of the command line,
    // in plain quotes.
    const std::wstring program = utf8_to_utf16(native_build_path(request.arguments.at(0)));
    std::wstring command = L"\"" + program + L"\"";
    for (std::size_t i = 1; i < request.arguments.size(); ++i) {
        command += L" " + quoted(utf8_to_utf16(request.arguments[i]));
    }
    ChildHandlesPointer child(new ChildHandles);
    BOOL created = FALSE;
    {
        // The scope ends right after creation, so the parent's environment is back before anything
        // else runs.
        EnvironmentScope scope(request.environment);
        created = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                 nullptr, nullptr, &startup, &child->process);
    }
    // The parent drops the child's ends whether or not creation worked and moves its own ends into
    // child, whose deleter closes them even when the throw below is taken.
    close_handle(input.read);
    close_handle(output.write);
    child->input = input.write;
    child->output = output.read;
    if (request.error_stream == ErrorStream::file) {
        // The file is read back through the handle the child shared.
        child->error = error.write;
        child->error_is_file = true;
    } else {
        close_handle(error.write);
        child->error = error.read;
    }
    if (!created) throw std::runtime_error("CreateProcessW refused the child");
    // reader_gone leaves error null, so no thread starts.
    if (!child->error_is_file && child->error != nullptr) {
        child->error_reader =
            std::thread([&state = *child] { append_all(state.error, state.error_text); });
    }
    return child;
}

int child_pid(const ChildHandles& child) { return static_cast<int>(child.process.dwProcessId); }

std::size_t read_output(ChildHandles& child, char* buffer, std::size_t size) {
    DWORD got = 0;
    // A failed read, as when the child has closed its output, counts as the end.
    if (!ReadFile(child.output, buffer, static_cast<DWORD>(size), &got, nullptr)) return 0;
    return got;
}

std::size_t write_input(ChildHandles& child, std::string_view text) {
    DWORD put = 0;
    // A failed write, as when the child has gone, reports 0 bytes taken.
    if (!WriteFile(child.input, text.data(), static_cast<DWORD>(text.size()), &put, nullptr)) {
        return 0;
    }
    return put;
}

void close_input(ChildHandles& child) { close_handle(child.input); }

// A child killed here ends with status 1.
void kill_child(ChildHandles& child) { TerminateProcess(child.process.hProcess, 1); }

Ending wait_for_end(ChildHandles& child, std::string& standard_error) {
    if (child.error_reader.joinable()) child.error_reader.join();
    WaitForSingleObject(child.process.hProcess, INFINITE);
    DWORD code = 0;
    // The exit code is kept in full, all 32 bits.
    GetExitCodeProcess(child.process.hProcess, &code);
    // SetFilePointer returns the new position, which is 0 when the move back to the start
    // succeeded.
    if (child.error_is_file && SetFilePointer(child.error, 0, nullptr, FILE_BEGIN) == 0) {
        append_all(child.error, child.error_text);
    }
    close_handle(child.error);
    standard_error = std::move(child.error_text);
    return exit_status(code);
}

// The child's C runtime writes standard output in text mode.
void output_as_text(std::string& output) {
    // Each "\r\n" loses its '\r', and the search resumes at the '\n'; "a\r\nb" gives "a\nb", and a
    // lone '\r' stays.
    for (std::size_t at = output.find("\r\n"); at != std::string::npos;
         at = output.find("\r\n", at)) {
        output.erase(at, 1);
    }
}

}  // namespace detail

// Only absolute paths are mapped: /tmp/x becomes Z:\tmp\x.
std::string native_build_path(const std::string& path) {
    if (path.empty() || path.front() != '/') return path;
    std::string native = "Z:" + path;
    std::replace(native.begin(), native.end(), '/', '\\');
    return native;
}

bool running_under_wine() {
    // Wine's ntdll exports wine_get_version and the system's ntdll does not, so that export marks
    // Wine.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace lumi::roads
