#include "tests/roads/common/child_process.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace lumi::roads {
namespace {

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe make_pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    return {ends[0], ends[1]};
}

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

void append_all(int fd, std::string& text) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// The parent's environment with the changes applied, made before the fork: the child may not
// allocate.
std::vector<std::string> child_environment(const EnvironmentChanges& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
    for (const auto& [name, value] : changes) {
        std::erase_if(entries, [&](const std::string& entry) {
            return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
                   entry[name.size()] == '=';
        });
        if (value) entries.push_back(name + "=" + *value);
    }
    return entries;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

RunningChild::RunningChild(const ChildRequest& request) {
    // A child that ends early must not take the caller down when it writes to its input.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> arguments = request.arguments;
    std::vector<std::string> environment = child_environment(request.environment);
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(environment);

    Pipe input = make_pipe();
    Pipe output = make_pipe();
    Pipe error = make_pipe();
    if (request.error_stream == ErrorStream::reader_gone) close_fd(error.read);

    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        ::dup2(input.read, 0);
        ::dup2(output.write, 1);
        if (request.error_stream == ErrorStream::closed) {
            ::close(2);
        } else {
            ::dup2(error.write, 2);
        }
        if (request.before_exec) request.before_exec();
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(exec_failed_status);
    }
    close_fd(input.read);
    close_fd(output.write);
    close_fd(error.write);
    input_ = input.write;
    output_ = output.read;
    error_ = error.read;
    if (error_ >= 0) {
        error_reader_ = std::thread([this] { append_all(error_, error_text_); });
    }
}

RunningChild::~RunningChild() {
    if (finished_) return;
    ::kill(pid_, SIGKILL);
    finish();
}

std::optional<std::string> RunningChild::read_output_line() {
    for (;;) {
        if (const auto end = output_buffer_.find('\n'); end != std::string::npos) {
            std::string line = output_buffer_.substr(0, end);
            output_buffer_.erase(0, end + 1);
            return line;
        }
        char buffer[512];
        const ssize_t got = ::read(output_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        output_buffer_.append(buffer, static_cast<std::size_t>(got));
    }
}

void RunningChild::write_input(std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = ::write(input_, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return;  // the child has gone; finish() tells how it ended
        text.remove_prefix(static_cast<std::size_t>(put));
    }
}

ChildOutcome RunningChild::finish() {
    finished_ = true;
    close_fd(input_);
    ChildOutcome outcome;
    outcome.standard_output = std::move(output_buffer_);
    append_all(output_, outcome.standard_output);
    close_fd(output_);
    if (error_reader_.joinable()) error_reader_.join();
    close_fd(error_);
    outcome.standard_error = std::move(error_text_);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        outcome.ending = {true, static_cast<std::uint32_t>(WTERMSIG(status))};
    } else {
        outcome.ending = exit_status(static_cast<std::uint32_t>(WEXITSTATUS(status)));
    }
    return outcome;
}

}  // namespace lumi::roads
