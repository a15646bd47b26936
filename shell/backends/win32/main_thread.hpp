#pragma once
// Whether the caller runs on the thread that started the process.

namespace vitrail::win32 {

bool on_main_thread() noexcept;

}  // namespace vitrail::win32
