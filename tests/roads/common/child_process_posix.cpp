/*
 * Implements the child functions on POSIX with fork and execve. start_child builds argv and the
 * environment before the fork and wires pipes or an unlinked file to descriptors 0, 1 and 2. The
 * parent keeps only its own ends, so its reads see end of file once the child's ends are closed. A
 * thread drains a piped standard error while the caller reads standard output; wait_for_end joins
 * that thread before reaping the child, and reads a file error stream back only after the end.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "tests/roads/common/child_handles.hpp"

extern char** environ;

namespace lumi::roads {
namespace detail {

// The parent's ends of the child's streams, -1 once closed; error_reader fills error_text from a
// piped standard error, and error_is_file marks a file that is read back after the end.
struct ChildHandles {
    pid_t pid = -1;
    int input = -1;
    int output = -1;
    int error = -1;
    bool error_is_file = false;
    std::string error_text;
    std::thread error_reader;
};

}  // namespace detail

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe make_pipe() {
    int ends[2];
    // O_CLOEXEC keeps these ends out of the executed program; dup2 onto 0, 1 and 2 gives the child
    // copies without the flag.
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    return {ends[0], ends[1]};
}

// Resetting to -1 lets the deleter and later closes run on a descriptor that is already closed.
void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Retries a read cut short by a signal; end of file and errors both give 0, which ends the
// callers' loops.
std::size_t read_some(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got < 0 && errno == EINTR) continue;
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }
}

void append_all(int fd, std::string& text) {
    char buffer[4096];
    while (const std::size_t got = read_some(fd, buffer, sizeof buffer)) text.append(buffer, got);
}

// An unnamed file for the child's standard error: made in the temporary folder and unlinked at
// once, so that nothing is left behind whatever happens to the test.
int unnamed_file() {
    std::string name = (std::filesystem::temp_directory_path() / "lumidraft-child-XXXXXX").string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("mkostemp failed");
    ::unlink(name.c_str());
    return fd;
}

// The parent's environment with the changes applied, made before the fork: the child may not
// allocate.
std::vector<std::string> child_environment(const EnvironmentChanges& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
    for (const auto& [name, value] : changes) {
        // Removes each NAME=value entry for the name, whatever its value; the '=' check keeps HOME
        // from matching HOMEDIR=x. A nullopt change ends here, with the variable gone.
        std::erase_if(entries, [&](const std::string& entry) {
            return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
                   entry[name.size()] == '=';
        });
        if (value) entries.push_back(name + "=" + *value);
    }
    return entries;
}

// The pointers go into the strings' buffers, so the strings must outlive the exec and stay
// unchanged; the closing null is the end marker that execve needs.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

namespace detail {

void ChildHandlesDeleter::operator()(ChildHandles* child) const noexcept {
    close_fd(child->input);
    close_fd(child->output);
    close_fd(child->error);
    delete child;
}

ChildHandlesPointer start_child(const ChildRequest& request) {
    // A child that ends early must not take the caller down when it writes to its input.
    std::signal(SIGPIPE, SIG_IGN);
    // The copies give the mutable char buffers that execve's arrays point into.
    std::vector<std::string> arguments = request.arguments;
    std::vector<std::string> environment = child_environment(request.environment);
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(environment);

    Pipe input = make_pipe();
    Pipe output = make_pipe();
    Pipe error;
    if (request.error_stream == ErrorStream::file) {
        error.write = unnamed_file();
    } else if (request.error_stream != ErrorStream::closed) {
        error = make_pipe();
    }
    // The child then gets a pipe with no reader, so its first write to standard error fails.
    if (request.error_stream == ErrorStream::reader_gone) close_fd(error.read);

    ChildHandlesPointer child(new ChildHandles);
    child->pid = ::fork();
    if (child->pid < 0) throw std::runtime_error("fork failed");
    if (child->pid == 0) {
        // An ignored SIGPIPE would be inherited across exec, so the child gets the default back.
        std::signal(SIGPIPE, SIG_DFL);
        ::dup2(input.read, 0);
        ::dup2(output.write, 1);
        // With ErrorStream::closed there is no descriptor, and the child starts with 2 closed.
        if (error.write < 0) {
            ::close(2);
        } else {
            ::dup2(error.write, 2);
        }
        if (request.before_exec) request.before_exec();
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(exec_failed_status);
    }
    // Dropping the child's ends here lets the parent see end of file on output, and lets the child
    // see it on input once close_input runs.
    close_fd(input.read);
    close_fd(output.write);
    child->input = input.write;
    child->output = output.read;
    if (request.error_stream == ErrorStream::file) {
        // The file is read back through the descriptor the child shared.
        child->error = error.write;
        child->error_is_file = true;
        return child;
    }
    close_fd(error.write);
    child->error = error.read;
    // For reader_gone and closed no read end is left, so no thread starts.
    if (child->error >= 0) {
        // The thread holds a reference into the heap ChildHandles, which keeps its address while
        // the pointer moves. Draining standard error here keeps a child that fills that pipe from
        // stalling while the caller waits on standard output.
        child->error_reader =
            std::thread([&state = *child] { append_all(state.error, state.error_text); });
    }
    return child;
}

int child_pid(const ChildHandles& child) { return child.pid; }

std::size_t read_output(ChildHandles& child, char* buffer, std::size_t size) {
    return read_some(child.output, buffer, size);
}

std::size_t write_input(ChildHandles& child, std::string_view text) {
    for (;;) {
        const ssize_t put = ::write(child.input, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        return put > 0 ? static_cast<std::size_t>(put) : 0;
    }
}

void close_input(ChildHandles& child) { close_fd(child.input); }

void kill_child(ChildHandles& child) { ::kill(child.pid, SIGKILL); }

Ending wait_for_end(ChildHandles& child, std::string& standard_error) {
    // The reader stops at end of file, once the child and anything that inherited its standard
    // error have closed it.
    if (child.error_reader.joinable()) child.error_reader.join();
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The child's writes left the shared file offset at the end, so it is moved back to the start
    // before the read.
    if (child.error_is_file && ::lseek(child.error, 0, SEEK_SET) == 0) {
        append_all(child.error, child.error_text);
    }
    close_fd(child.error);
    standard_error = std::move(child.error_text);
    // A signal ending reports the signal number, so a child ended by kill_child reads as signal 9.
    if (WIFSIGNALED(status)) return {true, static_cast<std::uint32_t>(WTERMSIG(status))};
    return exit_status(static_cast<std::uint32_t>(WEXITSTATUS(status)));
}

// The bytes as they come: there is no text mode here.
void output_as_text(std::string&) {}

}  // namespace detail

// Paths pass unchanged: the child sees the build tree as the build names it.
std::string native_build_path(const std::string& path) { return path; }

bool running_under_wine() { return false; }

}  // namespace lumi::roads
