// Base directories from the XDG settings, in a child process whose environment sets them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/roads/common/child_process.hpp"

namespace vitrail::gtk {
namespace {

// Splits the probe's output into one entry per directory. getline drops the final newline, so no
// empty trailing entry appears.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) found.push_back(line);
    return found;
}

TEST(GtkDirectories, FollowTheXdgSettings) {
    // The process id keeps test processes running at the same time from sharing one tree.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("gtk-directories-test-" + std::to_string(::getpid()));
    std::string home = root / "home";
    // Only the config folder is made, to hold user-dirs.dirs. The other folders named in the
    // environment never exist, yet the expected paths still name them.
    std::filesystem::create_directories(root / "config");
    // As xdg-user-dirs writes it; an entry left out has no directory.
    std::ofstream(root / "config" / "user-dirs.dirs")
        << "XDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
           "XDG_DOWNLOAD_DIR=\"$HOME/Down\"\nXDG_PICTURES_DIR=\"$HOME/Pics\"\n"
           "XDG_VIDEOS_DIR=\"$HOME/Vids\"\nXDG_TEMPLATES_DIR=\"$HOME/Tmpl\"\n"
           "XDG_PUBLICSHARE_DIR=\"$HOME/Pub\"\n";
    // The probe runs as a child because GLib reads the XDG variables once per process. HOME, the
    // XDG base variables and TMPDIR all point inside root.
    auto outcome = lumi::roads::run_child(
        lumi::roads::ChildRequest({DIRECTORIES_PROBE}, {{"HOME", home},
                                                        {"XDG_CONFIG_HOME", root / "config"},
                                                        {"XDG_DATA_HOME", root / "data"},
                                                        {"XDG_CACHE_HOME", root / "cache"},
                                                        {"XDG_STATE_HOME", root / "state"},
                                                        {"XDG_RUNTIME_DIR", root / "run"},
                                                        {"TMPDIR", root / "tmp"}}));
    // The tree is removed before any assertion, so a failing child cannot leave it behind. The
    // paths are already printed, so nothing after this needs the files.
    std::filesystem::remove_all(root);
    ASSERT_EQ(outcome.ending, lumi::roads::exit_status(0)) << outcome.standard_error;

    const std::string r = root.string();
    const std::string id = "com.quorvane.lumidraft";
    // One line for each host::BaseDirectory value, in order. App entries append the identifier
    // given to the probe, and app_log adds /logs under state. Music is "-" because the file has no
    // XDG_MUSIC_DIR line, and fonts sits under the data base.
    const std::vector<std::string> expected = {
        r + "/data/" + id,             // app_data
        r + "/data/" + id,             // app_local_data
        r + "/config/" + id,           // app_config
        r + "/cache/" + id,            // app_cache
        r + "/state/" + id + "/logs",  // app_log
        home,                          // home
        home + "/Desk",                // desktop
        home + "/Docs",                // documents
        home + "/Down",                // downloads
        home + "/Pics",                // pictures
        "-",                           // music: not set
        home + "/Vids",                // videos
        home + "/Tmpl",                // templates
        home + "/Pub",                 // public
        r + "/run",                    // runtime
        r + "/tmp",                    // temp
        r + "/data/fonts",             // fonts
        r + "/cache",                  // cache
        r + "/config",                 // config
        r + "/data",                   // data
        r + "/data",                   // local_data
        r + "/state",                  // state
    };
    // Comparing the whole vector checks count and order at once, so an added or reordered
    // directory kind fails here.
    EXPECT_EQ(lines(outcome.standard_output), expected);
}

}  // namespace
}  // namespace vitrail::gtk
