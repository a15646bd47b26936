// Standard streams, system errors and the end of the process on POSIX systems.

#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/os.hpp"

namespace lumi::rt::os {
namespace {

struct ErrorKind {
    int code;
    std::string_view kind;
};

// The kind words an operating-system error's debug form names.
constexpr ErrorKind error_kinds[] = {
    {EPERM, "not_permitted"},  {ENOENT, "not_found"},         {EINTR, "interrupted"},
    {EIO, "input_output"},     {EBADF, "invalid_handle"},     {EAGAIN, "resource_busy"},
    {ENOMEM, "out_of_memory"}, {EACCES, "permission_denied"}, {EINVAL, "invalid_argument"},
    {ENOSPC, "no_space"},      {EPIPE, "broken_pipe"},        {EDEADLK, "deadlock"},
    {ESRCH, "no_such_thread"}, {ETIMEDOUT, "timed_out"},
};

}  // namespace

std::int32_t write_standard_error(std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

bool is_missing_stream_error(std::int32_t code) noexcept { return code == EBADF; }

void flush_standard_output() noexcept {
    // A thread that holds standard output now keeps it; its bytes stay where they are.
    if (ftrylockfile(stdout) != 0) return;
    std::fflush(stdout);
    funlockfile(stdout);
}

std::uint64_t current_thread_system_id() noexcept {
    return static_cast<std::uint64_t>(::syscall(SYS_gettid));
}

std::int32_t last_error() noexcept { return errno; }

std::string system_message(std::int32_t code) {
    char buffer[256] = {};
    // The GNU form gives back a pointer that may or may not be the buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return text != nullptr ? std::string(text) : std::string("Unknown error");
}

std::string_view error_kind(std::int32_t code) noexcept {
    for (const ErrorKind& entry : error_kinds) {
        if (entry.code == code) return entry.kind;
    }
    return "other";
}

void fail_fast() noexcept {
    // SIGABRT with its default action, whatever handler or mask was set before.
    ::signal(SIGABRT, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGABRT);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGABRT);
    ::_exit(134);
}

void exit_now(std::int32_t status) noexcept { ::_exit(status); }

void apply_signal_mode(std::uint8_t mode) noexcept {
    // The default mode: a write to a pipe whose reader has gone is an error value (EPIPE).
    if (mode == 0) ::signal(SIGPIPE, SIG_IGN);
}

// The system name of the main thread, as the reports give it. Refusal is ignored.
void name_main_thread() noexcept { ::pthread_setname_np(::pthread_self(), "main"); }

}  // namespace lumi::rt::os
