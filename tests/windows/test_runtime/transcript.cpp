/*
 * Writes the transcript. Each record is serialised as one JSON line and appended, under a lock, to
 * the file that an environment variable names; the file is opened once. With no such variable the
 * lines are dropped. The file also converts text between UTF-16 and UTF-8 for the transcript.
 */
#include "tests/windows/test_runtime/transcript.hpp"

#include <cstdio>
#include <mutex>

namespace test_runtime {
namespace {

// Serialises writers, so that lines from different threads never interleave.
std::mutex lock;

FILE* transcript() {
    static FILE* file = [] {
        wchar_t path[MAX_PATH];
        const DWORD length = GetEnvironmentVariableW(L"LUMIDRAFT_TEST_RUNTIME_LOG", path, MAX_PATH);
        return length > 0 && length < MAX_PATH ? _wfopen(path, L"ab") : nullptr;
    }();
    return file;
}

}  // namespace

void record(Json line) {
    // With an indent of -1 the record stays on one line, and invalid UTF-8 in any string is
    // replaced instead of throwing.
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    const std::lock_guard guard(lock);
    if (FILE* file = transcript()) {
        std::fwrite(text.data(), 1, text.size(), file);
        // The shell ends the process with ExitProcess: every line must be out by then.
        std::fflush(file);
    }
}

void violation(std::string text) { record(Json{{"violation", std::move(text)}}); }

std::string utf8(std::wstring_view text) {
    if (text.empty()) return {};
    // The first call, made with no buffer, only measures. The second fills a string of exactly
    // that length, so no terminator ends up inside the result.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length,
                        nullptr, nullptr);
    return out;
}

std::string utf8(LPCWSTR text) {
    return text == nullptr ? std::string() : utf8(std::wstring_view(text));
}

std::wstring wide(std::string_view text) {
    if (text.empty()) return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
    return out;
}

}  // namespace test_runtime
