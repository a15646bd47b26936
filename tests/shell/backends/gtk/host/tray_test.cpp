// Tray icons over the status notifier library, with no tray host on the bus (as under Xvfb): the
// icon exists, says it is not shown, and writes its picture where it should, one file at a time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shell/backends/gtk/host/gtk_images.hpp"
#include "shell/backends/gtk/host/gtk_tray.hpp"
#include "tests/shell/backends/gtk/host/window_shell_fake.hpp"

namespace vitrail::gtk {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> pictures_in(const fs::path& directory) {
    std::vector<fs::path> found;
    if (!fs::exists(directory)) return found;
    for (const auto& entry : fs::directory_iterator(directory)) found.push_back(entry.path());
    return found;
}

class GtkTrayTest : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(chosen); }
    void TearDown() override { fs::remove_all(root); }

    RecordedActivations activations;
    FakeWindowShell windows;
    MenuWidgets widgets{windows, activations};
    GtkTray tray{widgets, "com.quorvane.lumidraft"};
    // The test's environment points XDG_RUNTIME_DIR here.
    fs::path root = fs::path(TRAY_TEST_RUNTIME_DIR);
    fs::path own = root / "com.quorvane.lumidraft" / "tray-icons";
    fs::path chosen = root / "chosen";
    host::Image red{1, 2, {255, 0, 0, 255, 255, 0, 0, 128}};
};

TEST_F(GtkTrayTest, AnIconWithoutATrayHostExistsAndSaysItIsNotShown) {
    auto icon = tray.create({"main", "status"});
    EXPECT_FALSE(icon->shown());
    EXPECT_FALSE(tray.host_present());
    icon->set_title("Lumi");
    icon->set_tooltip("Synced");
    icon->set_visible(false);
    icon->set_menu(
        std::make_shared<host::MenuNode>(host::MenuNode{.kind = host::MenuItemKind::menu}));
    icon->set_menu(nullptr);
}

TEST_F(GtkTrayTest, ThePictureIsOneFileOfItsOwnThatFollowsTheIcon) {
    auto icon = tray.create({"main", "status"});
    ASSERT_TRUE(icon->set_icon(&red));
    auto first = pictures_in(own);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].extension(), ".png");
    auto decoded = GtkImages().decode_file(first[0].string());
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->rgba, red.rgba);
    EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);

    // A new picture gets a new name, so that no host shows a cached one; the old file goes.
    ASSERT_TRUE(icon->set_icon(&red));
    auto second = pictures_in(own);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0], first[0]);

    ASSERT_TRUE(icon->set_temp_dir(chosen.string()));
    EXPECT_TRUE(pictures_in(own).empty());
    EXPECT_EQ(pictures_in(chosen).size(), 1u);

    ASSERT_TRUE(icon->set_icon(nullptr));
    EXPECT_TRUE(pictures_in(chosen).empty());
    ASSERT_TRUE(icon->set_icon(&red));
    icon.reset();
    EXPECT_TRUE(pictures_in(chosen).empty());
}

TEST_F(GtkTrayTest, APictureDirectoryMustBeAnExistingAbsoluteOne) {
    auto icon = tray.create({"main", "status"});
    const std::string refusal =
        "the tray icon directory must be the absolute path of an existing directory";
    for (const std::string& path : {std::string("relative/dir"), (root / "missing").string(),
                                    (root / "chosen" / "..." / "x").string()}) {
        auto set = icon->set_temp_dir(path);
        ASSERT_FALSE(set) << path;
        EXPECT_EQ(set.error(), refusal);
    }
    // A file written over by nothing: the picture's name is new whatever is there.
    std::ofstream(chosen / "tray-keep.png") << "kept";
    ASSERT_TRUE(icon->set_temp_dir(chosen.string()));
    ASSERT_TRUE(icon->set_icon(&red));
    EXPECT_EQ(pictures_in(chosen).size(), 2u);
    ASSERT_TRUE(icon->set_temp_dir(""));  // back to the shell's own
    EXPECT_EQ(pictures_in(chosen).size(), 1u);
    EXPECT_EQ(pictures_in(own).size(), 1u);
}

}  // namespace
}  // namespace vitrail::gtk
