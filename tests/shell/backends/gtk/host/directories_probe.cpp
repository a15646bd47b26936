// Prints every base directory as GtkDirectories resolves it, one a line in the order of
// host::BaseDirectory ("-" for none), for a test that sets the XDG variables of this process:
// GLib reads them once, so each setting needs a process of its own.

#include <cstdio>

#include "shell/backends/gtk/host/gtk_directories.hpp"

int main() {
    vitrail::gtk::GtkDirectories directories("com.quorvane.lumidraft");
    for (int i = 0; i <= static_cast<int>(vitrail::host::BaseDirectory::state); ++i) {
        auto path = directories.resolve(static_cast<vitrail::host::BaseDirectory>(i));
        std::printf("%s\n", path ? path->c_str() : "-");
    }
}
