// clang-format off: the start-up's own stops are reported at lines 4 and 5 of this file.
#include "src/start_up.hpp"
void lumi::run_application() { auto builder = vitrail::default_shell_builder(); auto context =
    build_ctx();
    check(vitrail::run_shell(std::move(builder), std::move(context)));
}
