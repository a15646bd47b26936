#pragma once
// The base directories from the system's known folders. The application's directories are below
// the roaming or the local application data under the application identifier; a folder that
// Windows has no counterpart of (runtime, state) has no answer.

#include <string>

#include "shell/modules/host/directories.hpp"

namespace vitrail::win32 {

class Win32Directories final : public host::Directories {
public:
    explicit Win32Directories(std::string identifier) : identifier_(std::move(identifier)) {}
    std::optional<std::string> resolve(host::BaseDirectory directory) override;

private:
    std::string identifier_;
};

}  // namespace vitrail::win32
