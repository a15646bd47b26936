// Backtraces on POSIX systems: the return addresses from the unwinder, symbols and source lines
// from the modules' ELF and DWARF data through elfutils.

#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <unistd.h>

#include "runtime/os.hpp"

namespace lumi::rt::os {
namespace {

// Made once, on the first backtrace (reports write backtraces under the report lock).
Dwfl* session() {
    static Dwfl* dwfl = [] {
        static char* debuginfo_path = nullptr;
        static const Dwfl_Callbacks callbacks = {
            dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr, &debuginfo_path};
        Dwfl* made = dwfl_begin(&callbacks);
        if (made == nullptr) return made;
        if (dwfl_linux_proc_report(made, getpid()) != 0 ||
            dwfl_report_end(made, nullptr, nullptr) != 0) {
            dwfl_end(made);
            return static_cast<Dwfl*>(nullptr);
        }
        return made;
    }();
    return dwfl;
}

}  // namespace

std::size_t capture_frames(void** out, std::size_t capacity) noexcept {
    const int count = ::backtrace(out, static_cast<int>(capacity));
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

FrameSymbol describe_frame(void* address, bool is_return_address) {
    FrameSymbol symbol;
    Dwfl* dwfl = session();
    if (dwfl == nullptr) return symbol;
    auto pc = reinterpret_cast<Dwarf_Addr>(address);
    if (is_return_address && pc != 0) pc -= 1;
    Dwfl_Module* module = dwfl_addrmodule(dwfl, pc);
    if (module == nullptr) return symbol;
    if (const char* name = dwfl_module_addrname(module, pc)) symbol.name = name;
    if (Dwfl_Line* line = dwfl_module_getsrc(module, pc)) {
        int number = 0;
        if (const char* file = dwfl_lineinfo(line, nullptr, &number, nullptr, nullptr, nullptr)) {
            symbol.file = file;
            symbol.line = static_cast<std::uint32_t>(number);
        }
    }
    return symbol;
}

}  // namespace lumi::rt::os
