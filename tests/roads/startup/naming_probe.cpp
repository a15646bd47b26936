// Linked into a test build with --wrap=pthread_setname_np. The context creation thread has ended
// before the shell is entered, so a test cannot look it up; instead, each time the runtime names a
// thread, this writes to standard output what the system then records for the calling thread:
//   thread "<name as /proc shows it>" stack <reserved bytes>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <string>

extern "C" int __real_pthread_setname_np(pthread_t thread, const char* name);

namespace {

std::string recorded_name() {
    char text[64] = {};
    const int fd = ::open("/proc/thread-self/comm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "?";
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    std::string name(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

std::size_t reserved_stack() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    std::size_t size = 0;
    pthread_attr_getstacksize(&attributes, &size);
    pthread_attr_destroy(&attributes);
    return size;
}

}  // namespace

extern "C" int __wrap_pthread_setname_np(pthread_t thread, const char* name) {
    const int code = __real_pthread_setname_np(thread, name);
    std::printf("thread \"%s\" stack %zu\n", recorded_name().c_str(), reserved_stack());
    std::fflush(stdout);
    return code;
}
