#pragma once
// The test runtime's own view of the runtime's ABI: the IIDs by interface name and the constants
// it uses, written from the reference tables again rather than taken from the shell's
// declarations. The runtime's objects are laid out by slot number (runtime_object.hpp), so a slot
// or an IID that the shell's declarations got wrong shows up here as an unexpected call or a
// refused QueryInterface.

#include <windows.h>

#include <string_view>

namespace test_runtime {

GUID guid_of(std::string_view text);  // "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX"

// The IID of an interface or handler by its reference name; stops the test for a name it lacks.
const GUID& iid(std::string_view name);

inline constexpr int move_focus_programmatic = 0;
inline constexpr int permission_state_deny = 2;
inline constexpr int certificate_action_cancel = 1;
inline constexpr int certificate_action_default = 2;
inline constexpr int process_failed_browser = 0;
inline constexpr int process_failed_render = 1;
inline constexpr int resource_context_all = 0;
inline constexpr int resource_context_document = 1;
inline constexpr int key_event_key_down = 0;
inline constexpr int key_event_system_key_down = 2;

}  // namespace test_runtime
