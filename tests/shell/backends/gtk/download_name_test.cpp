// The name a download is first offered under: whatever the server or the page suggests, one plain
// file name that stays inside the folder the person chooses and shows as itself. And the language
// of the shell's download words.

#include <gtest/gtest.h>

#include <string>

#include "shell/backends/gtk/download_name.hpp"
#include "shell/backends/gtk/download_words.hpp"

namespace vitrail::gtk {
namespace {

struct Hostile {
    std::string suggested;
    std::string offered;
};

TEST(SafeDownloadName, MakesEveryHostileNameOnePlainName) {
    using namespace std::string_literals;
    const Hostile cases[] = {
        {"report.pdf", "report.pdf"},
        {"Relevé de compte.pdf", "Relevé de compte.pdf"},
        // Out of the chosen folder, or hidden in it.
        {"../../.bashrc", "bashrc"},
        {"/etc/passwd", "passwd"},
        {"..\\..\\AppData\\evil.bat", "evil.bat"},
        {"a/b\\c.txt", "c.txt"},
        {".profile", "profile"},
        {"...", "download"},
        {"..", "download"},
        {"folder/", "download"},
        {" . .hidden", "hidden"},
        {"name.txt   ", "name.txt"},
        // Control characters, which would garble the dialog or a terminal listing.
        {"line\nbreak.txt", "line_break.txt"},
        {"\x1b[31mred.sh", "_[31mred.sh"},
        {"tab\there", "tab_here"},
        {"del\x7f.txt", "del_.txt"},
        {"c1\xc2\x85next.txt", "c1_next.txt"},
        {"nul\0.txt"s, "nul_.txt"},
        {"\r\n", "__"},
        // Not UTF-8: each bad byte becomes the replacement character.
        {"bad\xff.txt", "bad\xef\xbf\xbd.txt"},
        {"", "download"},
    };
    for (const Hostile& entry : cases) {
        EXPECT_EQ(safe_download_name(entry.suggested), entry.offered) << entry.suggested;
    }
}

TEST(SafeDownloadName, CutsALongNameBeforeItsExtensionBetweenCharacters) {
    const std::string ascii = safe_download_name(std::string(300, 'a') + ".tar.gz");
    EXPECT_EQ(ascii, std::string(252, 'a') + ".gz");

    // Two bytes a character: the cut never splits one.
    std::string accents;
    for (int i = 0; i < 200; ++i) accents += "é";
    const std::string cut = safe_download_name(accents + ".pdf");
    EXPECT_LE(cut.size(), 255U);
    EXPECT_TRUE(cut.ends_with("é.pdf")) << cut;
    EXPECT_EQ(cut.size() % 2, 0U);  // whole characters and the four bytes of ".pdf"

    // An "extension" too long to be one is cut with the rest.
    const std::string dotted = safe_download_name("x." + std::string(300, 'b'));
    EXPECT_EQ(dotted, "x." + std::string(253, 'b'));
}

TEST(DownloadWords, FrenchForAFrenchDesktopEnglishElsewhere) {
    struct Case {
        const char* first;
        const DownloadWords* words;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", &french_download_words}, {"fr_CA", &french_download_words},
        {"fr", &french_download_words},          {"fr.UTF-8", &french_download_words},
        {"fr@euro", &french_download_words},     {"fur_IT", &english_download_words},
        {"frr_DE", &english_download_words},     {"de_DE.UTF-8", &english_download_words},
        {"C", &english_download_words},
    };
    for (const Case& entry : cases) {
        const char* languages[] = {entry.first, "C", nullptr};
        EXPECT_EQ(&download_words_for(languages), entry.words) << entry.first;
    }
    const char* none[] = {nullptr};
    EXPECT_EQ(&download_words_for(none), &english_download_words);
}

}  // namespace
}  // namespace vitrail::gtk
