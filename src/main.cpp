// The process entry: the C runtime calls main, which lends the application main to the runtime's
// start routine. Neither the arguments nor the environment are read here.
#include <cstdint>

#include "runtime/process.hpp"
#include "src/run_application.hpp"

namespace {

void application_main() { lumi::run_application(); }

}  // namespace

int main(int argc, char** argv) {
    const lumi::rt::MainEntryClosure closure{&application_main};
    return static_cast<int>(
        lumi::rt::runtime_start(closure, argc, argv, lumi::rt::default_signal_mode));
}
