// Linked into a test build with --wrap=malloc and --wrap=_ZN4lumi15run_applicationEv (the mangled
// lumi::run_application). From the moment the application main enters the start-up sequence, the
// next request that the program's allocator makes of the system gets nothing, as if the system had
// no memory left; every other request is served. The runtime's own allocation-failure stop then
// reports the size that the start-up's first allocation asked for.

#include <atomic>
#include <cstddef>

extern "C" void* __real_malloc(std::size_t size);
extern "C" void __real__ZN4lumi15run_applicationEv();

namespace {
std::atomic<bool> armed{false};
}  // namespace

extern "C" void* __wrap_malloc(std::size_t size) {
    if (armed.exchange(false)) return nullptr;
    return __real_malloc(size);
}

extern "C" void __wrap__ZN4lumi15run_applicationEv() {
    armed.store(true);
    __real__ZN4lumi15run_applicationEv();
}
