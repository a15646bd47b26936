/*
 * Runs the road executable with fork and exec and feeds its output and error through pipes. The
 * child applies the environment changes and redirections before exec. The parent reads standard
 * error on a second thread while it reads standard output, then waits for the child and records
 * either the signal or the exit status.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "tests/roads/runtime/child_process.hpp"

namespace lumi::roads {
namespace {

std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

}  // namespace

bool running_under_wine() { return false; }

ChildOutcome run_road(const std::string& mode, const EnvironmentChanges& environment,
                      ErrorStream error_stream) {
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
    // With reader_gone the read end is closed before fork, so neither process holds a reader of
    // the child's standard error.
    if (error_stream == ErrorStream::reader_gone) ::close(err[0]);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        for (const auto& [name, value] : environment) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        ::dup2(out[1], 1);
        if (error_stream == ErrorStream::closed) {
            ::close(2);
        } else {
            ::dup2(err[1], 2);
        }
        ::execl(RUNTIME_ROAD_PATH, RUNTIME_ROAD_PATH, mode.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    ChildOutcome outcome;
    std::thread error_reader;
    if (error_stream != ErrorStream::reader_gone) {
        // Reading both pipes at once means a full error pipe cannot block the child while the
        // parent waits on standard output.
        error_reader = std::thread([&] { outcome.standard_error = read_all(err[0]); });
    }
    // Each read ends at end of file, which needs every write end closed; the parent closes its own
    // copies before it starts reading.
    outcome.standard_output = read_all(out[0]);
    if (error_reader.joinable()) error_reader.join();
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        outcome.ending = {true, static_cast<std::uint32_t>(WTERMSIG(status))};
    } else {
        outcome.ending = {false, static_cast<std::uint32_t>(WEXITSTATUS(status))};
    }
    return outcome;
}

}  // namespace lumi::roads
