/*
 * Runs posted and repeated tasks on the UI thread through one message-only window. A posted task
 * travels as a function pointer and its data in a custom message's two parameters. A repeated task
 * is a timer on that window whose id picks its entry in a list. The window must exist first; every
 * call fails while it does not, and starting twice keeps the first window.
 */
#include "shell/backends/win32/loop_tasks.hpp"

#include <windows.h>

#include <atomic>
#include <memory>
#include <vector>

namespace vitrail::win32 {
namespace {

constexpr UINT task_message = WM_APP + 1;
constexpr const wchar_t* class_name = L"VitrailLoopTasks";

// Made once on the UI thread before any worker exists; read from every thread.
std::atomic<HWND> loop_window{nullptr};

struct RepeatedTask {
    void (*run)(void*);
    void* data;
};
// The UI thread's alone; a timer's id is its place here and one.
std::vector<RepeatedTask> repeated_tasks;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == task_message) {
        auto* run = reinterpret_cast<void (*)(void*)>(wparam);
        run(reinterpret_cast<void*>(lparam));
        return 0;
    }
    if (message == WM_TIMER && wparam >= 1 && wparam <= repeated_tasks.size()) {
        // A copy is taken before running, so a task that adds another repeated task, and so grows
        // the list, cannot leave this reading a moved entry. Ids outside 1..size fall through to
        // the default procedure.
        const RepeatedTask task = repeated_tasks[wparam - 1];
        task.run(task.data);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Owns the heap function that the posting overload made, so it is deleted once it has run, even if
// it throws.
void run_function(void* data) {
    const std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(data));
    (*task)();
}

}  // namespace

bool start_loop_tasks() noexcept {
    if (loop_window != nullptr) return true;
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = class_name;
    if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        return false;
    }
    loop_window = CreateWindowExW(0, class_name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    return loop_window != nullptr;
}

bool post_to_loop(void (*run)(void*), void* data) noexcept {
    return loop_window != nullptr &&
           PostMessageW(loop_window, task_message, reinterpret_cast<WPARAM>(run),
                        reinterpret_cast<LPARAM>(data)) != FALSE;
}

bool repeat_on_loop(std::chrono::milliseconds interval, void (*run)(void*), void* data) noexcept {
    if (loop_window == nullptr) return false;
    // Pushed first so that the id given to SetTimer, the new size, is the entry's place plus one.
    // On failure it is removed again, so later ids stay in line with their places.
    repeated_tasks.push_back({run, data});
    if (SetTimer(loop_window, repeated_tasks.size(), static_cast<UINT>(interval.count()),
                 nullptr) != 0) {
        return true;
    }
    repeated_tasks.pop_back();
    return false;
}

bool post_to_loop(std::function<void()> task) {
    auto held = std::make_unique<std::function<void()>>(std::move(task));
    if (!post_to_loop(run_function, held.get())) return false;
    (void)held.release();  // the loop's now
    return true;
}

}  // namespace vitrail::win32
