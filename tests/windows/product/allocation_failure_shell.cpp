// A shell for the fail-fast road: its run asks for more memory than any system gives, so the
// allocation-failure stop ends the process with the system's fail-fast status.
#include <cstdint>
#include <vector>

#include "shell/shell.hpp"

namespace vitrail {

std::optional<ShellError> run_shell(ShellBuilder, lumi::context::ApplicationContext) {
    std::vector<std::uint8_t> block(std::size_t{1} << 62);
    return ShellError{ShellErrorKind::test_error, std::to_string(block.size())};
}

}  // namespace vitrail
