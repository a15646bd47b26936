// Backtraces on Windows: the return addresses from RtlCaptureStackBackTrace, names and lines from
// the symbol handler (dbghelp), set up once on first use.

#include <windows.h>

#include <dbghelp.h>

#include "runtime/os.hpp"

namespace lumi::rt::os {
namespace {

// The static's initializer runs the set-up once per process. A failed SymInitialize is remembered
// and never retried, so every later describe_frame returns an empty symbol.
bool symbols_ready() {
    static const bool ready = [] {
        // Without line loading, SymGetLineFromAddr64 finds no file or line.
        SymSetOptions(SymGetOptions() | SYMOPT_LOAD_LINES);
        return SymInitialize(GetCurrentProcess(), nullptr, TRUE) != FALSE;
    }();
    return ready;
}

}  // namespace

std::size_t capture_frames(void** out, std::size_t capacity) noexcept {
    // The count is capped at 62 frames: a capacity of 100 captures at most 62, and a capacity of
    // 10 at most 10.
    const DWORD limit = capacity > 62 ? 62 : static_cast<DWORD>(capacity);
    return RtlCaptureStackBackTrace(0, limit, out, nullptr);
}

FrameSymbol describe_frame(void* address, bool is_return_address) {
    FrameSymbol symbol;
    if (!symbols_ready()) return symbol;
    auto pc = reinterpret_cast<DWORD64>(address);
    // A return address points just past its call. One byte back lands inside the call instruction,
    // so the line named is the caller's own.
    if (is_return_address && pc != 0) pc -= 1;
    alignas(SYMBOL_INFO) char storage[sizeof(SYMBOL_INFO) + 1024] = {};
    auto* info = reinterpret_cast<SYMBOL_INFO*>(storage);
    info->SizeOfStruct = sizeof(SYMBOL_INFO);
    info->MaxNameLen = 1024;
    DWORD64 displacement = 0;
    HANDLE process = GetCurrentProcess();
    if (SymFromAddr(process, pc, &displacement, info)) {
        symbol.name.assign(info->Name, info->NameLen);
    }
    IMAGEHLP_LINE64 line = {};
    line.SizeOfStruct = sizeof line;
    DWORD line_displacement = 0;
    if (SymGetLineFromAddr64(process, pc, &line_displacement, &line) && line.FileName != nullptr) {
        symbol.file = line.FileName;
        symbol.line = line.LineNumber;
    }
    return symbol;
}

}  // namespace lumi::rt::os
