// clang-format off
#include "src/start_up.hpp"
void lumi::run_application() { auto builder = vitrail::default_shell_builder(); auto context =
    build_ctx();
    check(vitrail::run_shell(std::move(builder), std::move(context)));
}
// clang-format on
// The start-up's own stops are reported at this file's line 4, column 14 (the context creation
// thread) and line 5, column 10 (the shell's run), where the calls above open their argument
// lists: the lines above keep that layout, and no formatter moves them.
