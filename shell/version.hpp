#pragma once
// Vitrail's own version, which pages read through plugin:app|shell_version. It changes with the
// shell, not with the application it runs.

#include <string_view>

namespace vitrail {

inline constexpr std::string_view shell_version = "0.1.0";

}  // namespace vitrail
