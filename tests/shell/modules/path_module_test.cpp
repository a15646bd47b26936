// The path module: each command over a table of names by the platform's rules, its argument
// errors, and base directories from the host.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/modules/module_harness.hpp"

namespace vitrail::tests {
namespace {

// One table row: the command, its arguments and the JSON answer that `value` must return.
struct PathCase {
    std::string command;
    json args;
    json answer;
};

// Found by gtest through argument-dependent lookup, so a failing row is named by its command and
// argument dump instead of raw bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.command << " " << c.args.dump(); }

// The fixture holds no state; each row builds a fresh harness in the test body.
class PathCommands : public testing::TestWithParam<PathCase> {};

// `value` records a failure when the command errors, so an error answer fails the row instead of
// being compared.
TEST_P(PathCommands, AnswerByThePlatformsRules) {
    ModuleHarness harness("path");
    EXPECT_EQ(harness.value(GetParam().command, GetParam().args), GetParam().answer);
}

// `path` builds {"path": text}; `paths` builds {"paths": [...]}, where an empty vector becomes an
// empty JSON list.
json path(std::string_view text) { return {{"path", text}}; }
json paths(std::vector<std::string> texts) { return {{"paths", texts}}; }

#ifndef _WIN32
// In these rows trailing slashes are ignored by basename, dirname and extname, while normalize
// keeps them ("a/b/" stays "a/b/"). Leading ".." survives in a relative path ("../a/../.." gives
// "../.."), but cannot climb above the root ("/../a" gives "/a"). Join skips empty parts and
// treats a later absolute part as just another part ("a", "/b" gives "a/b"), whereas resolve
// restarts at the last absolute part ("/a", "b", "/c", "d/" gives "/c/d"). An ext equal to the
// whole basename is kept (".txt" stays ".txt").
INSTANTIATE_TEST_SUITE_P(
    Posix, PathCommands,
    testing::Values(
        PathCase{"basename", path("/a/b/c.txt"), "c.txt"}, PathCase{"basename", path("/a/b/"), "b"},
        PathCase{"basename", path("/"), ""}, PathCase{"basename", path(""), ""},
        PathCase{"basename", {{"path", "/a/c.txt"}, {"ext", ".txt"}}, "c"},
        PathCase{"basename", {{"path", "/a/.txt"}, {"ext", ".txt"}}, ".txt"},
        PathCase{"basename", {{"path", "/a/c.txt"}, {"ext", ".md"}}, "c.txt"},
        PathCase{"dirname", path("/a/b/c.txt"), "/a/b"}, PathCase{"dirname", path("/a/b//"), "/a"},
        PathCase{"dirname", path("/a"), "/"}, PathCase{"dirname", path("/"), "/"},
        PathCase{"dirname", path("a"), "."}, PathCase{"dirname", path(""), "."},
        PathCase{"dirname", path("a/.."), "a"}, PathCase{"extname", path("index.html"), ".html"},
        PathCase{"extname", path("archive.tar.gz"), ".gz"},
        PathCase{"extname", path("a/b.c/"), ".c"}, PathCase{"extname", path(".bashrc"), ""},
        PathCase{"extname", path("name."), "."}, PathCase{"extname", path("README"), ""},
        PathCase{"extname", path(".."), ""}, PathCase{"is_absolute", path("/a"), true},
        PathCase{"is_absolute", path("a/b"), false}, PathCase{"is_absolute", path("C:\\a"), false},
        PathCase{"is_absolute", path(""), false},
        PathCase{"normalize", path("/a//b/./c/../d"), "/a/b/d"},
        PathCase{"normalize", path("a/b/"), "a/b/"}, PathCase{"normalize", path("a/b/.."), "a"},
        PathCase{"normalize", path("a/.."), "."},
        PathCase{"normalize", path("../a/../.."), "../.."},
        PathCase{"normalize", path("/../a"), "/a"}, PathCase{"normalize", path("//"), "/"},
        PathCase{"normalize", path(""), "."}, PathCase{"join", paths({"/a", "b", "../c"}), "/a/c"},
        PathCase{"join", paths({"a", "/b"}), "a/b"},
        PathCase{"join", paths({"a", "", "b/"}), "a/b/"}, PathCase{"join", paths({}), "."},
        PathCase{"join", paths({"", ""}), "."},
        PathCase{"resolve", paths({"/a", "b", "/c", "d/"}), "/c/d"},
        PathCase{"resolve", paths({"/a/b", "../.."}), "/"},
        PathCase{"resolve", paths({"/a", ""}), "/a"}));
#else
// Drive letters, UNC shares (whose root is "\\server\share"), both separators on the way in and
// the backslash on the way out.
INSTANTIATE_TEST_SUITE_P(
    Windows, PathCommands,
    testing::Values(
        PathCase{"basename", path("C:\\a\\b.txt"), "b.txt"},
        PathCase{"basename", path("C:/a/b/"), "b"}, PathCase{"basename", path("a\\b/c"), "c"},
        PathCase{"basename", path("C:\\"), ""}, PathCase{"basename", path("C:"), ""},
        PathCase{"basename", path("C:foo"), "foo"},
        PathCase{"basename", path("\\\\server\\share"), ""},
        PathCase{"basename", path("\\\\server\\share\\a.txt"), "a.txt"},
        PathCase{"basename", {{"path", "C:\\a\\c.TXT"}, {"ext", ".TXT"}}, "c"},
        PathCase{"dirname", path("C:\\a\\b.txt"), "C:\\a"},
        PathCase{"dirname", path("C:/a/b/"), "C:/a"}, PathCase{"dirname", path("C:\\"), "C:\\"},
        PathCase{"dirname", path("C:"), "C:"}, PathCase{"dirname", path("C:foo"), "C:"},
        PathCase{"dirname", path("\\a"), "\\"}, PathCase{"dirname", path("a/b"), "a"},
        PathCase{"dirname", path("a"), "."},
        PathCase{"dirname", path("\\\\server\\share\\a"), "\\\\server\\share\\"},
        PathCase{"dirname", path("\\\\server\\share"), "\\\\server\\share"},
        PathCase{"extname", path("C:\\a\\b.tar.gz"), ".gz"},
        PathCase{"extname", path("C:\\a.b\\c"), ""}, PathCase{"extname", path("C:.txt"), ""},
        PathCase{"is_absolute", path("C:\\a"), true}, PathCase{"is_absolute", path("C:/a"), true},
        PathCase{"is_absolute", path("\\\\server\\share"), true},
        // Rooted on the current drive: never relative to the current directory.
        PathCase{"is_absolute", path("\\a"), true}, PathCase{"is_absolute", path("/a"), true},
        PathCase{"is_absolute", path("C:a"), false}, PathCase{"is_absolute", path("C:"), false},
        PathCase{"is_absolute", path("a\\b"), false}, PathCase{"is_absolute", path(""), false},
        PathCase{"normalize", path("C:/a//b/../c"), "C:\\a\\c"},
        PathCase{"normalize", path("C:\\a\\..\\.."), "C:\\"},
        PathCase{"normalize", path("C:a\\..\\b"), "C:b"},
        PathCase{"normalize", path("C:\\a\\b\\"), "C:\\a\\b\\"},
        PathCase{"normalize", path("a/b/"), "a\\b\\"}, PathCase{"normalize", path("a\\.."), "."},
        PathCase{"normalize", path("/a/b"), "\\a\\b"},
        // ".." never climbs out of a share.
        PathCase{"normalize", path("\\\\server\\share\\a\\.."), "\\\\server\\share\\"},
        PathCase{"normalize", path("//server/share/../x"), "\\\\server\\share\\x"},
        PathCase{"normalize", path(""), "."},
        PathCase{"join", paths({"C:\\a", "b", "..\\c"}), "C:\\a\\c"},
        PathCase{"join", paths({"\\\\server", "share", "a"}), "\\\\server\\share\\a"},
        PathCase{"join", paths({"a/", "b\\"}), "a\\b\\"}, PathCase{"join", paths({}), "."},
        PathCase{"resolve", paths({"C:\\a", "D:\\b", "c"}), "D:\\b\\c"},
        PathCase{"resolve", paths({"C:\\a", "\\b"}), "C:\\b"},
        PathCase{"resolve", paths({"C:\\a", "C:b"}), "C:\\a\\b"},
        PathCase{"resolve", paths({"C:/a/", ""}), "C:\\a"},
        PathCase{"resolve", paths({"\\\\server\\share\\a", "..\\..\\b"}), "\\\\server\\share\\b"},
        // A drive of its own, whose current directory is its root here.
        PathCase{"resolve", paths({"C:\\a", "Q:x"}), "Q:\\x"}));
#endif

// With no parts, or only ".", resolve answers the process's current directory.
TEST(PathModule, ResolvesFromTheCurrentDirectory) {
    ModuleHarness harness("path");
    // The u8string's bytes are copied unchanged into a std::string, so the expected text carries
    // the same UTF-8 bytes as the JSON string the module answers.
    std::u8string current = std::filesystem::current_path().u8string();
    std::string expected(current.begin(), current.end());
    EXPECT_EQ(harness.value("resolve", paths({})), expected);
    EXPECT_EQ(harness.value("resolve", paths({"."})), expected);
}

// A missing argument and one of the wrong type give different messages, and each message names the
// argument.
TEST(PathModule, NamesTheArgumentThatIsWrong) {
    ModuleHarness harness("path");
    EXPECT_EQ(harness.error("basename"), "the argument 'path' is missing");
    EXPECT_EQ(harness.error("dirname", {{"path", 3}}), "the argument 'path' must be a text");
    EXPECT_EQ(harness.error("basename", {{"path", "a"}, {"ext", 1}}),
              "the argument 'ext' must be a text");
    EXPECT_EQ(harness.error("join", {{"paths", "a"}}),
              "the argument 'paths' must be a list of texts");
    // A list holding a single non-text entry, here null, is refused as a whole.
    EXPECT_EQ(harness.error("resolve", {{"paths", {"a", nullptr}}}),
              "the argument 'paths' must be a list of texts");
}

// Only the base directories placed in the fake's `known` map exist for these calls.
TEST(PathModule, ResolvesBaseDirectoriesThroughTheHost) {
    ModuleHarness harness("path");
    harness.directories.known = {{host::BaseDirectory::app_config, "/home/u/.config/app"},
                                 {host::BaseDirectory::public_share, "/home/u/Public"}};
    // The page-side names "appConfig" and "public" select the host's `app_config` and
    // `public_share` directories.
    EXPECT_EQ(harness.value("resolve_directory", {{"directory", "appConfig"}}),
              "/home/u/.config/app");
    EXPECT_EQ(harness.value("resolve_directory", {{"directory", "public"}}), "/home/u/Public");
#ifdef _WIN32
    // Assigning `known` replaces the whole map, so only `app_config` is known from here on.
    harness.directories.known = {{host::BaseDirectory::app_config, "C:\\Users\\u\\AppData\\app"}};
    // The relative path is joined to the base directory and normalised, and the forward slashes
    // come out as backslashes.
    EXPECT_EQ(harness.value("resolve_directory",
                            {{"directory", "appConfig"}, {"path", "a/./b/../settings.json"}}),
              "C:\\Users\\u\\AppData\\app\\a\\settings.json");
    // ".." is allowed to climb out of the base directory; the answer is the normalised result.
    EXPECT_EQ(harness.value("resolve_directory", {{"directory", "appConfig"}, {"path", "..\\x"}}),
              "C:\\Users\\u\\AppData\\x");
    // Every rooted form is refused: drive-absolute, drive-relative, rooted on the current drive
    // with either slash, and a UNC share.
    for (const char* rooted : {"C:\\x", "C:x", "\\x", "/x", "\\\\server\\share\\x"})
        EXPECT_EQ(
            harness.error("resolve_directory", {{"directory", "appConfig"}, {"path", rooted}}),
            "the path must be relative")
            << rooted;
#else
    // "." and "b/.." drop out, leaving "a/settings.json" under the base directory.
    EXPECT_EQ(harness.value("resolve_directory",
                            {{"directory", "appConfig"}, {"path", "a/./b/../settings.json"}}),
              "/home/u/.config/app/a/settings.json");
    // The answer names a path, whether or not it stays inside the directory.
    EXPECT_EQ(harness.value("resolve_directory", {{"directory", "appConfig"}, {"path", "../../x"}}),
              "/home/u/x");
    // An absolute path is refused, not joined.
    EXPECT_EQ(harness.error("resolve_directory", {{"directory", "appConfig"}, {"path", "/etc"}}),
              "the path must be relative");
#endif
    // "music" is an accepted name, but it is absent from `known`, so the error says it is not
    // known on this system rather than calling the argument wrong.
    EXPECT_EQ(harness.error("resolve_directory", {{"directory", "music"}}),
              "the directory 'music' is not known on this system");
    // "Music" differs from "music" only in case and is refused as a name, so the error lists the
    // accepted names instead.
    std::string unknown = harness.error("resolve_directory", {{"directory", "Music"}});
    // Only the first and last names of that list are checked, so names may be added in between
    // without breaking the test.
    EXPECT_TRUE(unknown.starts_with("the argument 'directory' must be one of appData, "))
        << unknown;
    EXPECT_TRUE(unknown.ends_with(", localData, state")) << unknown;

    // Nulling the facet pointer in the host, not changing the fake, stands for a shell without
    // base directories; the refusal comes even for "home".
    harness.host.directories = nullptr;
    EXPECT_EQ(harness.error("resolve_directory", {{"directory", "home"}}),
              "this shell has no base directories");
}

}  // namespace
}  // namespace vitrail::tests
