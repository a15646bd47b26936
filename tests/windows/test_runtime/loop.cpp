/*
 * Records which thread is the UI thread and keeps a message-only window on it. Tasks run later
 * from that thread's loop, either posted at once or after a timer. Each task travels as a
 * heap-allocated std::function whose pointer rides in a message parameter; the window procedure
 * takes ownership back, runs it and frees it. enter_handler and leave_handler keep a depth count
 * and a name stack around each handler call, so a task that arrives while a handler is running is
 * reported. adopt_ui_thread must run before post or after, because both target task_window.
 */
#include "tests/windows/test_runtime/loop.hpp"

#include <memory>
#include <vector>

namespace test_runtime {
namespace {

// A private message number; the WM_APP range is reserved for an application's own use.
constexpr UINT task_message = WM_APP + 7;

// Zero means no thread has been adopted yet, and check_thread stays silent until one has.
DWORD ui_thread = 0;
HWND task_window = nullptr;
// Kept in step with handler_names: the depth always equals the stack's size.
int handler_depth = 0;
std::vector<std::string> handler_names;

// The unique_ptr frees the task once it returns, or if it throws.
void run(std::unique_ptr<std::function<void()>> task) { (*task)(); }

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == task_message || message == WM_TIMER) {
        // The shell's handler that is running has started a message loop of its own.
        if (handler_depth > 0) {
            // Names the innermost handler that is running; the task still runs afterwards.
            violation("a message loop ran inside the shell's " + handler_names.back());
        }
        if (message == WM_TIMER) {
            // The timer id is the task's pointer. Killing the timer first makes it fire once;
            // otherwise it would fire again with a pointer that run has already freed.
            KillTimer(window, wparam);
            run(std::unique_ptr<std::function<void()>>(
                reinterpret_cast<std::function<void()>*>(wparam)));
        } else {
            run(std::unique_ptr<std::function<void()>>(
                reinterpret_cast<std::function<void()>*>(lparam)));
        }
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

// Idempotent: only the first caller becomes the UI thread.
void adopt_ui_thread() {
    if (ui_thread != 0) return;
    ui_thread = GetCurrentThreadId();
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"TestRuntimeTasks";
    RegisterClassExW(&window_class);
    // The HWND_MESSAGE parent makes the window message-only: it is invisible and only receives
    // messages sent or posted to it.
    task_window = CreateWindowExW(0, L"TestRuntimeTasks", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
}

void check_thread(const char* method) {
    if (ui_thread != 0 && GetCurrentThreadId() != ui_thread) {
        violation(std::string("the shell called ") + method + " off the UI thread");
    }
}

void post(std::function<void()> task) {
    auto held = std::make_unique<std::function<void()>>(std::move(task));
    // Ownership passes to the message only if the post succeeded; otherwise `held` frees the task
    // and it never runs.
    if (PostMessageW(task_window, task_message, 0, reinterpret_cast<LPARAM>(held.get()))) {
        (void)held.release();
    } else {
        violation("the runtime could not post to the UI thread");
    }
}

void after(UINT ms, std::function<void()> task) {
    auto held = std::make_unique<std::function<void()>>(std::move(task));
    // The timer id is the pointer itself, so each pending task has its own timer. If SetTimer
    // fails, `held` frees the task, and no violation is reported.
    if (SetTimer(task_window, reinterpret_cast<UINT_PTR>(held.get()), ms, nullptr) != 0) {
        (void)held.release();
    }
}

namespace detail {

void enter_handler(const char* name) {
    ++handler_depth;
    handler_names.emplace_back(name);
}

void leave_handler() {
    --handler_depth;
    handler_names.pop_back();
}

}  // namespace detail

}  // namespace test_runtime
