// The committed front-end page and the template the build renders it from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/read_file.hpp"

namespace {

using lumi::tests::read_file;

// Replaces each occurrence of the placeholder with the host, searching again from the start after
// each replacement, so a template with two placeholders takes two rounds before find returns npos.
std::string render(std::string page, std::string_view host) {
    const std::string placeholder = "@LUMIDRAFT_HOST@";
    for (std::size_t at; (at = page.find(placeholder)) != std::string::npos;) {
        page.replace(at, placeholder.size(), host);
    }
    return page;
}

// The source tree root, given by the build; the committed page is read from under it, while the
// rendered page is read from under the binary directory.
const std::string source_dir = LUMIDRAFT_SOURCE_DIR;

// The committed page must equal the template rendered for the default host, byte for byte, and its
// size of 631 matches the length that the embedded table test expects for that host.
TEST(RedirectPage, CommittedPageIsTheTemplateForTheDefaultHost) {
    const std::string page = read_file(source_dir + "/dist/index.html");
    EXPECT_EQ(page, render(read_file(source_dir + "/tools/asset_table/index.html.in"),
                           "quorvane.example"));
    EXPECT_EQ(page.size(), 631u);
}

// Whatever host the build is configured for, its rendered page must differ from the template only
// where the placeholder stood.
TEST(RedirectPage, BuildRendersTheConfiguredHost) {
    EXPECT_EQ(read_file(std::string(LUMIDRAFT_BINARY_DIR) + "/assets/dist/index.html"),
              render(read_file(source_dir + "/tools/asset_table/index.html.in"), LUMIDRAFT_HOST));
}

// The parts in document order, each on a line of its own.
TEST(RedirectPage, HoldsItsPartsInOrder) {
    const std::string page = read_file(source_dir + "/dist/index.html");
    const std::vector<std::string> parts{
        "<!doctype html>\n",
        "<html lang=\"fr\">",
        "<head>",
        "<meta charset=\"utf-8\">",
        "<title>Lumidraft Quorvane</title>",
        "<style>",
        "html, body {",
        "margin: 0;",
        "height: 100%;",
        "background: #2a1008;",
        "color: #fff;",
        "font-family: system-ui, sans-serif;",
        "display: flex;",
        "align-items: center;",
        "justify-content: center;",
        "}",
        "</style>",
        "<script>",
        "// ",
        "app > windows > url",
        "fichier de configuration du build",
        "window.location.replace('https://quorvane.example/lumidraft.php');\n",
        "</script>",
        "</head>",
        "<body>",
        "<div>Redirection vers Lumidraft Quorvane\xE2\x80\xA6</div>",
        "</body>",
        "</html>\n",
    };
    // Each part is searched for from the end of the previous match, so the order is enforced while
    // the blanks and newlines between parts are skipped; the first part, 16 bytes long, is found
    // at 0 and moves the offset to 16.
    std::size_t at = 0;
    for (const std::string& part : parts) {
        const std::size_t found = page.find(part, at);
        ASSERT_NE(found, std::string::npos) << "after offset " << at << ": " << part;
        at = found + part.size();
    }
    // The last part ends with a newline, and the offset must reach the end of the page, so nothing
    // may follow it.
    EXPECT_EQ(at, page.size());
}

TEST(RedirectPage, IndentsWithBlanksAndHasOneNonAsciiCharacter) {
    const std::string page = read_file(source_dir + "/dist/index.html");
    EXPECT_EQ(page.find('\t'), std::string::npos);
    EXPECT_EQ(page.find('\r'), std::string::npos);
    EXPECT_EQ(page.find("\n\n"), std::string::npos);
    ASSERT_TRUE(page.ends_with("\n"));
    std::string non_ascii;
    // The cast matters because char may be signed, which would make bytes of 0x80 and above
    // compare as negative.
    for (char c : page) {
        if (static_cast<unsigned char>(c) >= 0x80) non_ascii += c;
    }
    EXPECT_EQ(non_ascii, "\xE2\x80\xA6");
    // The text must use the single non-ASCII character rather than three separate dots.
    EXPECT_EQ(page.find("..."), std::string::npos);
}

}  // namespace
