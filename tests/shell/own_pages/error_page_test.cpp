// The application's error page: what it says of each failure and of which host, in both
// languages; its Retry; its colours; and the outside text it shows, escaped.

#include <gtest/gtest.h>

#include <string>

#include "shell/own_pages/error_page.hpp"

namespace vitrail {
namespace {

constexpr std::string_view address = "https://quorvane.example/lumidraft.php";

std::string page_of(PageFailure failure, std::string_view at = address, Rgb background = white) {
    return error_page_html(
        {.failure = failure, .address = std::string(at), .background = background});
}

std::size_t count(const std::string& html, std::string_view part) {
    std::size_t found = 0;
    for (auto at = html.find(part); at != std::string::npos; at = html.find(part, at + 1)) ++found;
    return found;
}

TEST(ErrorPage, SaysWhatFailedForWhichHostInFrenchAndEnglish) {
    struct Case {
        PageFailure failure;
        std::string_view french;
        std::string_view english;
        bool back_by_itself;
    };
    const Case cases[] = {
        {PageFailure::unreachable, "Impossible de joindre quorvane.example",
         "quorvane.example cannot be reached", true},
        {PageFailure::name_not_found, "Adresse introuvable&nbsp;: quorvane.example",
         "quorvane.example cannot be found", true},
        {PageFailure::timed_out, "quorvane.example met trop de temps à répondre",
         "quorvane.example took too long to answer", true},
        {PageFailure::certificate_refused, "Connexion non sécurisée à quorvane.example",
         "The connection to quorvane.example is not secure", false},
        {PageFailure::load_failed, "La page de quorvane.example n’a pas pu être chargée",
         "The page from quorvane.example could not be loaded", false},
        {PageFailure::crashed, "La page de quorvane.example a cessé de fonctionner",
         "The page from quorvane.example stopped working", false},
    };
    for (const Case& c : cases) {
        const std::string html = page_of(c.failure);
        SCOPED_TRACE(c.english);
        EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"fr\">"));
        EXPECT_EQ(count(html, "<h1>" + std::string(c.french) + "</h1>"), 1U);
        EXPECT_EQ(count(html, "<h1>" + std::string(c.english) + "</h1>"), 1U);
        EXPECT_EQ(count(html, "once the network is back"), c.back_by_itself ? 1U : 0U);
        EXPECT_EQ(count(html, "dès que le réseau revient"), c.back_by_itself ? 1U : 0U);
        EXPECT_EQ(waits_for_network(c.failure), c.back_by_itself);
        // Nothing but the one link back to the address that failed: no script that could call
        // the shell, and for a refused certificate no way past it.
        EXPECT_EQ(count(html, "<script"), 0U);
        EXPECT_EQ(count(html, "<a "), 1U);
        EXPECT_EQ(count(html, "<a class=\"retry\" href=\"" + std::string(address) + "\">"), 1U);
        EXPECT_EQ(count(html, "<form"), 0U);
    }
}

TEST(ErrorPage, EscapesTheAddressItShowsAndLoads) {
    const std::string hostile = "https://quorvane.example/a?q=\"><script>x()</script>&b='c'";
    const std::string html = page_of(PageFailure::unreachable, hostile);
    EXPECT_EQ(count(html, "<script"), 0U);
    EXPECT_EQ(count(html,
                    "<p class=\"address\">https://quorvane.example/a?q=&quot;&gt;&lt;"
                    "script&gt;x()&lt;/script&gt;&amp;b=&#39;c&#39;</p>"),
              1U);
    // Retry loads the address as the URL standard writes it, escaped for its attribute.
    EXPECT_EQ(count(html,
                    "href=\"https://quorvane.example/a?q=%22%3E%3Cscript%3Ex()%3C/"
                    "script%3E&amp;b=%27c%27\""),
              1U);
}

TEST(ErrorPage, OffersRetryForWebAddressesAlone) {
    // A page under no origin may not open the own pages, nor should it run a script address.
    for (const std::string_view other :
         {"lumidraft://localhost/index.html", "javascript:alert(1)", "not an <address>"}) {
        const std::string html = page_of(PageFailure::crashed, other);
        SCOPED_TRACE(other);
        EXPECT_EQ(count(html, "<a "), 0U);
        EXPECT_EQ(count(html, "<script"), 0U);
    }
    EXPECT_EQ(count(page_of(PageFailure::crashed, "lumidraft://localhost/index.html"),
                    "<h1>The page from localhost stopped working</h1>"),
              1U);
    // Without a host, the address stands for it.
    EXPECT_EQ(count(page_of(PageFailure::crashed, "not an <address>"),
                    "<h1>The page from not an &lt;address&gt; stopped working</h1>"),
              1U);
    EXPECT_EQ(
        count(page_of(PageFailure::timed_out, "http://[::1]:8080/"), "href=\"http://[::1]:8080/\""),
        1U);
}

TEST(ErrorPage, TextOnTheWindowsBackgroundInTheColourThatReadsBest) {
    const std::string dark = page_of(PageFailure::unreachable, address, {0x2a, 0x10, 0x08});
    EXPECT_EQ(count(dark, "html{background:#2a1008;color:#ffffff;"), 1U);
    EXPECT_EQ(count(dark, "background:#ffffff;color:#2a1008}"), 1U);  // Retry, the other way
    const std::string light = page_of(PageFailure::unreachable, address, {0xf3, 0xef, 0xe6});
    EXPECT_EQ(count(light, "html{background:#f3efe6;color:#1f1f1f;"), 1U);
}

}  // namespace
}  // namespace vitrail
