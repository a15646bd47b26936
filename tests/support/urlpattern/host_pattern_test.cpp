// The remote page pattern of this system, "https://" + the maker's host + "/*", against the
// addresses a hostile page would try. The expectations are what the standard gives for each
// address, not what would feel safe: the userinfo is a wildcard, the URL parser folds case,
// percent-decodes and maps the host before the pattern sees it, and only the host, the scheme
// and the port decide.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/url/url.hpp"
#include "support/urlpattern/url_pattern.hpp"

namespace lumi::urlpattern {
namespace {

// Every helper below reads host[0], so the host must be non-empty; every address in the table is
// built from this one value at run time.
const std::string host = LUMIDRAFT_HOST;

// Only ASCII a to z are shifted down by 32, so 'a' (97) becomes 'A' (65); digits, dots and
// non-ASCII bytes stay as they are.
std::string upper(std::string text) {
    for (char& c : text) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return text;
}

// The host with its first character written as a percent-escape.
std::string percent_encoded_host() {
    static constexpr char hex[] = "0123456789ABCDEF";
    auto byte = static_cast<unsigned char>(host[0]);
    // The high and low halves of the first byte each pick one hex digit, so a host starting with
    // 'e' (0x65) gives "%65" followed by the rest of the host.
    return std::string("%") + hex[byte >> 4] + hex[byte & 0xF] + host.substr(1);
}

// The host with one Latin letter replaced by its Cyrillic look-alike.
std::string look_alike_host() {
    static const std::pair<char, const char*> glyphs[] = {
        {'a', "\xD0\xB0"}, {'e', "\xD0\xB5"}, {'o', "\xD0\xBE"}, {'c', "\xD1\x81"},
        {'p', "\xD1\x80"}, {'x', "\xD1\x85"}, {'y', "\xD1\x83"}};
    // Positions are scanned before table entries, so the replaced character is the earliest one in
    // the host that has a look-alike, whatever its place in the table.
    for (std::size_t i = 0; i < host.size(); ++i) {
        for (auto [latin, cyrillic] : glyphs) {
            if (host[i] == latin) return host.substr(0, i) + cyrillic + host.substr(i + 1);
        }
    }
    // When no character has a look-alike, the host gets an "xn--" prefix instead, which is still a
    // different host text from the pattern's.
    return "xn--" + host;
}

// The host with its first letter in full width (U+FF41 onwards), which IDNA maps back.
std::string full_width_host() {
    char c = host[0];
    // A first character outside a to z leaves the host unchanged, so that row then only checks the
    // plain host.
    if (c < 'a' || c > 'z') return host;
    char32_t wide = 0xFF41 + static_cast<char32_t>(c - 'a');
    // This is the three-byte UTF-8 form for a code point below U+10000: 'a' gives U+FF41, whose
    // bytes are 0xEF, 0xBD and 0x81.
    std::string out = {static_cast<char>(0xE0 | (wide >> 12)),
                       static_cast<char>(0x80 | ((wide >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (wide & 0x3F))};
    return out + host.substr(1);
}

// One row of the table holds the address text, whether the pattern must accept it, and a reason
// that is printed with any failing expectation.
struct Address {
    std::string text;
    bool allowed;
    const char* why;
};

// The table is built anew on each call; the thread test takes one copy and shares it read-only.
std::vector<Address> addresses() {
    return {
        {"https://" + host + "/", true, "the host itself"},
        {"https://" + host + "/lumidraft.php", true, "the remote page"},
        {"https://" + host, true, "no path serialises as \"/\""},
        {"https://" + host + "/a/b?c=d#e", true, "any path, query and fragment"},
        {"https://" + host + ":443/", true, "the default port is no port"},
        {"https://" + host + ":0443/", true, "leading zeros of the default port"},
        {"https://" + host + ":/", true, "an empty port"},
        {"https://user:secret@" + host + "/", true, "userinfo is a wildcard of the pattern"},
        {"https://" + host + "\\@evil.example/", true, "a backslash ends the special host"},
        {"https://" + host.substr(0, 1) + "\t" + host.substr(1) + "/", true,
         "the parser removes tabs"},
        {"https://" + host.substr(0, 1) + "\n." + host + "/", false,
         "newline removed, a subdomain remains"},
        {"https://" + upper(host) + "/", true, "the parser lowercases the host"},
        {"HTTPS://" + host + "/", true, "the parser lowercases the scheme"},
        {"https://" + percent_encoded_host() + "/", true, "the host parser percent-decodes"},
        {"https://" + full_width_host() + "/", true, "IDNA maps full-width letters"},
        {"https://evil.example/", false, "another host"},
        {"https://evil" + host + "/", false, "the host as a suffix"},
        {"https://evil." + host + "/", false, "a subdomain"},
        {"https://" + host + ".evil.example/", false, "the host as a prefix"},
        {"https://" + host + "evil/", false, "the host as the start of a longer label"},
        {"https://" + host + "@evil.example/", false, "the host as userinfo"},
        {"https://" + host + ":x@evil.example/", false, "the host and a password as userinfo"},
        {"https://" + host + ":8443/", false, "another port"},
        {"https://" + host + ":80/", false, "the port of http"},
        {"http://" + host + "/", false, "http"},
        {"wss://" + host + "/", false, "another special scheme"},
        {"blob:https://" + host + "/0a1b", false, "a blob address of the host"},
        {"https://" + look_alike_host() + "/", false, "an IDN look-alike"},
        {"https://" + host + "./", false, "a trailing dot is another host text"},
        {"https://" + host + "../", false, "two trailing dots"},
        {"https://127.0.0.1/", false, "an IPv4 address"},
        {"https://2130706433/", false, "an IPv4 address as one number"},
        {"https://0x7f.1/", false, "an IPv4 address in hexadecimal parts"},
        {"https://[::1]/", false, "an IPv6 address"},
        {"https://evil.example/" + host + "/", false, "the host in the path"},
        {"https://evil.example/?https://" + host + "/", false, "the host in the query"},
        {"https://evil.example#@" + host + "/", false, "the host in the fragment"},
        {"https://" + host + "%00/", false, "a NUL in the host does not parse"},
        {"//" + host + "/", false, "no scheme does not parse"},
    };
}

// The pattern is compiled once, on first use, and shared by every test here; the dereference
// requires the pattern text to parse.
const UrlPattern& remote_page_pattern() {
    static const UrlPattern pattern = *parse_url_pattern("https://" + host + "/*");
    return pattern;
}

// The port is empty, so only the default port matches, while userinfo, search and hash are
// wildcards; this is why the userinfo and query rows are accepted.
TEST(RemotePagePattern, ComponentsAreTheHostOverHttps) {
    const UrlPattern& p = remote_page_pattern();
    EXPECT_EQ(p.protocol(), "https");
    EXPECT_EQ(p.username(), "*");
    EXPECT_EQ(p.password(), "*");
    EXPECT_EQ(p.hostname(), host);
    EXPECT_EQ(p.port(), "");
    EXPECT_EQ(p.pathname(), "/*");
    EXPECT_EQ(p.search(), "*");
    EXPECT_EQ(p.hash(), "*");
    EXPECT_FALSE(p.has_regexp_groups());
}

TEST(RemotePagePattern, HostileAddresses) {
    const UrlPattern& p = remote_page_pattern();
    // Each row is checked twice, once from its text and once from a URL parsed beforehand; a row
    // that the URL parser rejects must be one the pattern refuses.
    for (const Address& a : addresses()) {
        EXPECT_EQ(p.test(a.text), a.allowed) << a.text << " (" << a.why << ")";
        // The access check passes an already parsed URL; it must decide the same.
        if (auto url = url::parse_url(a.text))
            EXPECT_EQ(p.test(*url), a.allowed) << a.text;
        else
            EXPECT_FALSE(a.allowed) << a.text << " does not parse";
    }
}

TEST(RemotePagePattern, OneMebibyteAddressIsAnswered) {
    const UrlPattern& p = remote_page_pattern();
    // 1 << 20 gives 1,048,576 letters, which are used in the path, in the query, and as a host
    // label in front of the real host.
    const std::string tail(1 << 20, 'a');
    EXPECT_TRUE(p.test("https://" + host + "/" + tail));
    EXPECT_TRUE(p.test("https://" + host + "/?" + tail));
    EXPECT_FALSE(p.test("https://evil.example/" + tail));
    EXPECT_FALSE(p.test("https://" + tail + "." + host + "/"));
    // The fragment "#x" goes to the hash component, so the single wildcard group of the path holds
    // exactly the tail, 1,048,576 bytes.
    auto result = p.exec("https://" + host + "/" + tail + "#x");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->pathname.groups.size(), 1u);
    EXPECT_EQ(result->pathname.groups[0].second->size(), tail.size());
}

TEST(RemotePagePattern, SharedReadOnlyBetweenThreads) {
    // The copy is held through shared_ptr to const, so the threads can call only const members
    // such as test.
    auto shared = std::make_shared<const UrlPattern>(remote_page_pattern());
    const std::vector<Address> table = addresses();
    std::vector<std::thread> threads;
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t) {
        // Each thread counts into its own slot of mismatches, so no two threads write the same
        // element; the table is captured by reference and outlives the threads because all of them
        // are joined below.
        threads.emplace_back([shared, &table, &mismatches, t] {
            for (int round = 0; round < 50; ++round) {
                for (const Address& a : table) {
                    if (shared->test(a.text) != a.allowed) ++mismatches[t];
                }
            }
        });
    }
    // Joining before reading makes every count complete: 8 threads × 50 rounds × every row.
    for (auto& thread : threads) thread.join();
    for (int m : mismatches) EXPECT_EQ(m, 0);
}

}  // namespace
}  // namespace lumi::urlpattern
