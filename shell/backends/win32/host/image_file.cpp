/*
 * Reads an image file into memory and accepts only a regular disk file. The UTF-8 path is widened
 * strictly and made full, then screened by its name for device namespaces, pipes and mailslots.
 * After that it is checked by its attributes, opened for shared reading, and checked once more
 * through the handle before its bytes are read. Each failure becomes a modules::FileProblem.
 */
#include "shell/backends/win32/host/image_file.hpp"

#include <windows.h>

#include <cwctype>
#include <optional>
#include <string>

#include "runtime/win32/wide_text.hpp"
#include "shell/modules/host/images.hpp"

namespace vitrail::win32 {
namespace {

using modules::FileProblem;

// Compares case-insensitively with towlower, one character at a time; only the first prefix.size()
// characters of text count.
bool starts_with_folded(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
    return true;
}

// A drive-letter path such as "C:\..."; after a device prefix, this names an ordinary file.
bool drive_path(std::wstring_view path) {
    return path.size() >= 3 && std::iswalpha(path[0]) && path[1] == L':' && path[2] == L'\\';
}

// A UNC path's server and share: "\\server\pipe\..." and "\\server\mailslot\..." are a server's
// pipes and mailslots, not files.
std::optional<FileProblem> unc_problem(std::wstring_view rest) {
    // rest begins at the server name; with no backslash after it there is no share to judge.
    // Example: for "srv\pipe\x", name is "pipe\x" and is a pipe, while "srv\pipes" is not, because
    // the character after "pipe" is not a backslash.
    const std::size_t share = rest.find(L'\\');
    if (share == std::wstring_view::npos) return std::nullopt;
    const std::wstring_view name = rest.substr(share + 1);
    auto is_share = [&](std::wstring_view wanted) {
        return starts_with_folded(name, wanted) &&
               (name.size() == wanted.size() || name[wanted.size()] == L'\\');
    };
    if (is_share(L"pipe")) return FileProblem::fifo;
    if (is_share(L"mailslot")) return FileProblem::device;
    return std::nullopt;
}

// What the full path (GetFullPathNameW's, which turns a reserved name into "\\.\NUL") names, as
// far as its name tells.
std::optional<FileProblem> device_problem(std::wstring_view full) {
    // Under either prefix, a drive path is a file. Only under "\\?\" is "UNC\server\share" judged
    // as a UNC path. Any other name is a pipe if it starts with "pipe\", and a device otherwise.
    for (std::wstring_view prefix : {L"\\\\.\\", L"\\\\?\\"}) {
        if (!full.starts_with(prefix)) continue;
        const std::wstring_view rest = full.substr(prefix.size());
        if (drive_path(rest)) return std::nullopt;
        if (prefix == L"\\\\?\\" && starts_with_folded(rest, L"UNC\\"))
            return unc_problem(rest.substr(4));
        if (starts_with_folded(rest, L"pipe\\")) return FileProblem::fifo;
        return FileProblem::device;
    }
    // A plain "\\server\share\..." path is refused only for the pipe and mailslot shares.
    if (full.starts_with(L"\\\\")) return unc_problem(full.substr(2));
    return std::nullopt;
}

std::optional<std::wstring> full_path(const std::wstring& path) {
    // With a zero buffer, the call returns the size needed including the terminating null; the
    // second call returns the length without it. An answer of length or more means the path grew
    // in between and is refused; the resize drops the null.
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return std::nullopt;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return std::nullopt;
    full.resize(written);
    return full;
}

// Errors meaning that the name leads nowhere count as missing; any error not listed is unopenable.
FileProblem problem_of(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_DIRECTORY:
            return FileProblem::missing;
        case ERROR_ACCESS_DENIED:
            return FileProblem::denied;
        case ERROR_FILENAME_EXCED_RANGE:
            return FileProblem::too_long;
        case ERROR_CANT_RESOLVE_FILENAME:
            return FileProblem::link_loop;
        default:
            return FileProblem::unopenable;
    }
}

FileProblem not_on_disk(DWORD type) {
    if (type == FILE_TYPE_PIPE) return FileProblem::fifo;
    if (type == FILE_TYPE_CHAR) return FileProblem::device;
    return FileProblem::not_regular;
}

// Closes the handle when it goes out of scope; INVALID_HANDLE_VALUE, CreateFileW's failure value,
// is never closed.
class Handle {
public:
    explicit Handle(HANDLE handle) noexcept : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    HANDLE get() const noexcept { return handle_; }

private:
    HANDLE handle_;
};

std::expected<std::vector<std::uint8_t>, FileProblem> read_whole(HANDLE file) {
    // What was opened is checked again: the path may name something else by now.
    const DWORD type = GetFileType(file);
    if (type != FILE_TYPE_DISK) return std::unexpected(not_on_disk(type));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information))
        return std::unexpected(FileProblem::unreadable);
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return std::unexpected(FileProblem::directory);
    // The 64-bit size is built from its two halves and checked against the limit before anything
    // is allocated.
    const std::uint64_t size =
        std::uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow;
    if (size > host::max_image_file_bytes) return std::unexpected(FileProblem::too_large);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file, bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled), &got,
                      nullptr))
            return std::unexpected(FileProblem::unreadable);
        if (got == 0) break;  // it got shorter meanwhile
        filled += got;
    }
    // A file that shrank keeps only the bytes read; one that grew is cut at the first size, since
    // the loop stops when the buffer is full.
    bytes.resize(filled);
    return bytes;
}

}  // namespace

std::expected<std::vector<std::uint8_t>, FileProblem> read_image_file(std::string_view path) {
    // A path that is not UTF-8 names no file: Windows' names are Unicode.
    const std::optional<std::wstring> wide = lumi::rt::win32::utf8_to_utf16_strict(path);
    // A path that is not valid UTF-8 is reported as missing.
    if (!wide) return std::unexpected(FileProblem::missing);
    const std::optional<std::wstring> full = full_path(*wide);
    if (!full) return std::unexpected(FileProblem::missing);
    // The name checks run before GetFileAttributesExW, so nothing whose name marks a device or
    // pipe is touched.
    if (auto problem = device_problem(*full)) return std::unexpected(*problem);
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(full->c_str(), GetFileExInfoStandard, &attributes))
        return std::unexpected(problem_of(GetLastError()));
    if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return std::unexpected(FileProblem::directory);
    // The attributes catch directories and devices that the name did not give away.
    if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)
        return std::unexpected(FileProblem::device);
    // Sharing excludes writers, so a file that someone holds open for writing fails here with a
    // sharing violation, which problem_of reports as unopenable.
    const Handle file(CreateFileW(full->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    // GetLastError is read at once, before anything else can change it.
    if (file.get() == INVALID_HANDLE_VALUE) return std::unexpected(problem_of(GetLastError()));
    return read_whole(file.get());
}

}  // namespace vitrail::win32
