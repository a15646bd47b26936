#pragma once
// The base directories from GLib, which reads the XDG settings: the XDG_*_HOME variables, and
// user-dirs.dirs for the user's desktop, documents, downloads and the rest. The application's
// directories are the user's with the application identifier below them.

#include <string>

#include "shell/modules/host/directories.hpp"

namespace vitrail::gtk {

class GtkDirectories final : public host::Directories {
public:
    explicit GtkDirectories(std::string identifier) : identifier_(std::move(identifier)) {}
    std::optional<std::string> resolve(host::BaseDirectory directory) override;

private:
    std::string identifier_;
};

}  // namespace vitrail::gtk
