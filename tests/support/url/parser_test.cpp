// The parser's interface beyond the conformance data: the window address and look-alikes, failure
// kinds, origins, the state-override entry that URL Pattern uses, and malformed UTF-8.

#include <gtest/gtest.h>

#include <string>

#include "support/url/url.hpp"

namespace lumi::url {
namespace {

// Records a failure when parsing fails but still returns an empty Url, so the calling test goes on
// and checks that empty record.
Url parsed(std::string_view input, const Url* base = nullptr) {
    auto result = parse_url(input, base);
    EXPECT_TRUE(result.has_value()) << input << ": " << debug_form(result.error());
    return result.value_or(Url{});
}

TEST(UrlParser, WindowAddressComponents) {
    // The test works for whatever host the macro names.
    const std::string host_name = LUMIDRAFT_HOST;
    const Url url = parsed("https://" + host_name + "/lumidraft.php");
    EXPECT_EQ(href(url), "https://" + host_name + "/lumidraft.php");
    EXPECT_EQ(protocol(url), "https:");
    EXPECT_EQ(hostname(url), host_name);
    EXPECT_EQ(host(url), host_name);
    // No port was written, so the port is empty.
    EXPECT_EQ(port(url), "");
    EXPECT_EQ(pathname(url), "/lumidraft.php");
    EXPECT_EQ(search(url), "");
    EXPECT_EQ(hash(url), "");
    EXPECT_EQ(origin(url), "https://" + host_name);
    EXPECT_FALSE(is_opaque_origin(url));
    // The host is held as a Domain, and the path as segments rather than an opaque path, so code
    // can branch on these alternatives.
    EXPECT_EQ(url.host, Host{Domain{host_name}});
    EXPECT_EQ(url.path, UrlPath{PathSegments{"lumidraft.php"}});
}

// Addresses built to pass for the maker's host; the host the parser gives is what decides.
TEST(UrlParser, LookAlikeAddressesNameTheirRealHost) {
    // Text before "@" is credentials, so the host is what follows it. In a special scheme, a
    // backslash, "#" or "?" ends the authority first, so a later "@" belongs to the path, query or
    // fragment. Backslashes count as slashes, and "https:" without slashes still reads an
    // authority. Leading spaces and tabs are stripped, letters are lowered, "%2E" becomes a dot,
    // and a final dot is kept.
    const struct {
        std::string_view input;
        std::string_view hostname;
    } cases[] = {
        {"https://quorvane.example.evil.test/", "quorvane.example.evil.test"},
        {"https://quorvane.example@evil.test/", "evil.test"},
        {"https://quorvane.example:x@evil.test/", "evil.test"},
        {"https://evil.test\\@quorvane.example/", "evil.test"},
        {"https://evil.test#@quorvane.example/", "evil.test"},
        {"https://evil.test?@quorvane.example/", "evil.test"},
        {"https:\\\\evil.test/quorvane.example", "evil.test"},
        {"https:evil.test/quorvane.example", "evil.test"},
        {" https://QUORVANE.example\t/", "quorvane.example"},
        {"https://quorvane%2Eexample/", "quorvane.example"},
        {"https://quorvane.example./", "quorvane.example."},
    };
    // Each case carries its input in the message, so one failing address does not hide the others.
    for (const auto& c : cases) EXPECT_EQ(hostname(parsed(c.input)), c.hostname) << c.input;
}

// Each malformed input must fail with exactly this error kind, not merely fail.
TEST(UrlParser, FailuresNameTheirKind) {
    const struct {
        std::string_view input;
        ErrorKind kind;
    } cases[] = {
        {"lumidraft.php", ErrorKind::missing_scheme_non_relative_url},
        {"https://", ErrorKind::host_missing},
        {"https://user@/", ErrorKind::host_missing},
        {"https://h:65536/", ErrorKind::port_out_of_range},
        {"https://h:8o/", ErrorKind::port_invalid},
        {"https://[::1/", ErrorKind::ipv6_unclosed},
        {"https://[1::2::3]/", ErrorKind::ipv6_multiple_compression},
        {"https://[::1.2.3]/", ErrorKind::ipv4_in_ipv6_too_few_parts},
        {"https://1.2.3.4.5/", ErrorKind::ipv4_too_many_parts},
        {"https://256.1.1.1/", ErrorKind::ipv4_out_of_range_part},
        {"https://1.2.3.09/", ErrorKind::ipv4_non_numeric_part},
        {"https://a%25b/", ErrorKind::domain_forbidden_code_point},
        {"https://a b/", ErrorKind::domain_forbidden_code_point},
        {"https://%C2%AD/", ErrorKind::domain_empty},
        {"https://\xEF\xBF\xBD/", ErrorKind::domain_to_ascii},
        {"https://xn--a/", ErrorKind::domain_to_ascii},
        {"foo://a<b/", ErrorKind::host_invalid_code_point},
    };
    for (const auto& c : cases) {
        const auto result = parse_url(c.input);
        // The message, and with it the dereference of result, is built only when the assertion
        // fails, which is when result holds a Url. ASSERT ends the test at the first input that
        // parses.
        ASSERT_FALSE(result.has_value()) << c.input << " parsed as " << href(*result);
        EXPECT_EQ(result.error().kind, c.kind) << c.input << ": " << debug_form(result.error());
    }
}

TEST(UrlParser, DebugFormNamesTheKind) {
    // Kinds print as lower-case hyphenated names inside a fixed prefix.
    EXPECT_EQ(debug_form(ParseError{ErrorKind::host_missing}), "url::ParseError(host-missing)");
    EXPECT_EQ(debug_form(ParseError{ErrorKind::state_override_rejected}),
              "url::ParseError(state-override-rejected)");
    // to_string keeps the upper-case IPv4 and IPv6 spellings rather than lower-casing the whole
    // name.
    EXPECT_EQ(to_string(ErrorKind::ipv4_in_ipv6_too_few_parts), "IPv4-in-IPv6-too-few-parts");
}

// The expected path has one replacement for the lone byte, one for the truncated prefix, two for
// the overlong pair and three for the surrogate. Each U+FFFD is written as %EF%BF%BD, and the "|"
// separators stay unencoded.
TEST(UrlParser, IllFormedUtf8ReadsAsReplacementCharacters) {
    // A lone continuation byte, a truncated sequence, an overlong form and a surrogate.
    EXPECT_EQ(pathname(parsed("https://h/\x80|\xE2\x82|\xC0\xAF|\xED\xA0\x80")),
              "/%EF%BF%BD|%EF%BF%BD|%EF%BF%BD%EF%BF%BD|%EF%BF%BD%EF%BF%BD%EF%BF%BD");
}

TEST(UrlParser, RelativeReferencesResolveAgainstTheBase) {
    // Credentials, a non-default port, a query and a fragment on the base show which parts each
    // relative form keeps.
    const Url base = parsed("https://u:p@h:8443/a/b/c?q#f");
    // An empty input keeps the base's query but drops its fragment, and surplus ".." segments stop
    // at the root. "//" or two backslashes replace the authority. A scheme equal to the base's is
    // read as relative, while "http:d" against an https base starts a new URL with host "d".
    const struct {
        std::string_view input;
        std::string_view href;
    } cases[] = {
        {"", "https://u:p@h:8443/a/b/c?q"},
        {"d", "https://u:p@h:8443/a/b/d"},
        {"../../../../d", "https://u:p@h:8443/d"},
        {"?x", "https://u:p@h:8443/a/b/c?x"},
        {"#g", "https://u:p@h:8443/a/b/c?q#g"},
        {"//other/p", "https://other/p"},
        {"\\\\other\\p", "https://other/p"},
        {"https:d", "https://u:p@h:8443/a/b/d"},
        {"http:d", "http://d/"},
    };
    for (const auto& c : cases) EXPECT_EQ(href(parsed(c.input, &base)), c.href) << c.input;
}

TEST(UrlOrigin, TupleAndOpaqueOrigins) {
    // Default ports are dropped and schemes lower-cased. A blob URL takes the origin of an inner
    // https URL. An inner ftp URL, an unparsable one, file, data and an unknown scheme all give
    // "null".
    const struct {
        std::string_view input;
        std::string_view origin;
    } cases[] = {
        {"https://h:443/x", "https://h"},
        {"HTTP://[::1]:81/", "http://[::1]:81"},
        {"wss://h/", "wss://h"},
        {"ftp://h:21/", "ftp://h"},
        {"blob:https://h:8/uuid", "https://h:8"},
        {"blob:ftp://h/uuid", "null"},
        {"blob:not a url", "null"},
        {"file:///etc/hosts", "null"},
        {"data:text/plain,x", "null"},
        {"lumidraft://localhost/index.html", "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(origin(parsed(c.input)), c.origin) << c.input;
}

TEST(UrlOrigin, SameOriginComparesTuplesAndNeverOpaqueOnes) {
    // Each call parses afresh and takes the Origin of the result.
    const auto origin_for = [](std::string_view input) { return origin_of(parsed(input)); };
    // Host case and an explicit default port do not affect the comparison.
    EXPECT_TRUE(same_origin(origin_for("https://h/a"), origin_for("https://H:443/b?c")));
    EXPECT_FALSE(same_origin(origin_for("https://h/"), origin_for("http://h/")));
    EXPECT_FALSE(same_origin(origin_for("https://h/"), origin_for("https://h:8443/")));
    EXPECT_FALSE(same_origin(origin_for("https://h/"), origin_for("https://h.example/")));
    const Origin opaque = origin_for("data:,x");
    EXPECT_TRUE(opaque.is_opaque());
    // An opaque origin compares unequal even to the same Origin value.
    EXPECT_FALSE(same_origin(opaque, opaque));
}

// The basic URL parser run from a given state over a given record, as URL Pattern's
// canonicalisation runs it.
TEST(UrlStateOverride, CanonicalisesOneComponent) {
    // A default-constructed record, so the scheme override starts from nothing.
    Url url;
    // The trailing ":" ends the scheme state, and the scheme is stored lower-cased.
    ASSERT_TRUE(basic_url_parse("Web+Demo:", url, ParserState::scheme_start));
    EXPECT_EQ(url.scheme, "web+demo");
    ASSERT_TRUE(basic_url_parse("EXAMPLE.com", url, ParserState::hostname));
    // Under a non-special scheme, the host stays an opaque host with its case as given.
    EXPECT_EQ(url.host, Host{OpaqueHost{"EXAMPLE.com"}});

    url = parsed("https://h/");
    // Under https, the same text becomes a lower-cased domain.
    ASSERT_TRUE(basic_url_parse("EXAMPLE.com", url, ParserState::hostname));
    EXPECT_EQ(url.host, Host{Domain{"example.com"}});

    // Setting the scheme's default port clears the port rather than storing 443.
    ASSERT_TRUE(basic_url_parse("443", url, ParserState::port));
    EXPECT_EQ(url.port, std::nullopt);
    // Digits up to the first other character are taken and the rest ignored, so "8080abc" succeeds
    // with 8080.
    ASSERT_TRUE(basic_url_parse("8080abc", url, ParserState::port));
    EXPECT_EQ(url.port, 8080);

    // The path is emptied first so that the segments parsed here make up the whole path.
    url.path = PathSegments{};
    // Under a state override, "?" does not start a query and is encoded as %3F. "." and "b/.." are
    // removed, leaving "/a/c%20d%3F".
    ASSERT_TRUE(basic_url_parse("/a/./b/../c d?", url, ParserState::path_start));
    EXPECT_EQ(pathname(url), "/a/c%20d%3F");

    url.query = "";
    // Under the override, "#" does not start a fragment. With this https record the quote is in
    // the special-query set and is encoded too.
    ASSERT_TRUE(basic_url_parse("a b'#", url, ParserState::query));
    EXPECT_EQ(url.query, "a%20b%27%23");

    url.fragment = "";
    ASSERT_TRUE(basic_url_parse("x y`", url, ParserState::fragment));
    // The backtick is in the fragment percent-encode set.
    EXPECT_EQ(url.fragment, "x%20y%60");
}

TEST(UrlStateOverride, RefusesWhatTheComponentCannotHold) {
    Url url;
    // A scheme must start with an ASCII letter, so the override is rejected.
    EXPECT_EQ(basic_url_parse("1http:", url, ParserState::scheme_start).error().kind,
              ErrorKind::state_override_rejected);
    // A colon would begin a port, which the hostname override refuses.
    EXPECT_EQ(basic_url_parse("h:1", url, ParserState::hostname).error().kind,
              ErrorKind::state_override_rejected);
    url.scheme = "https";
    // The scheme is set first so that the port is read against a special scheme. A value above
    // 65535 reports its own range error rather than a rejection.
    EXPECT_EQ(basic_url_parse("99999", url, ParserState::port).error().kind,
              ErrorKind::port_out_of_range);
    // A port with no leading digit is rejected.
    EXPECT_EQ(basic_url_parse("x", url, ParserState::port).error().kind,
              ErrorKind::state_override_rejected);
    // Host errors found once the override is under way keep their own kind.
    EXPECT_EQ(basic_url_parse("a b", url, ParserState::hostname).error().kind,
              ErrorKind::domain_forbidden_code_point);
}

TEST(UrlStateOverride, SchemeKeepsItsKind) {
    Url special = parsed("https://h/");
    // Switching from a special to a non-special scheme returns success yet leaves the scheme
    // unchanged.
    ASSERT_TRUE(basic_url_parse("foo:", special, ParserState::scheme_start));
    EXPECT_EQ(special.scheme, "https");  // special schemes stay special
    ASSERT_TRUE(basic_url_parse("wss:", special, ParserState::scheme_start));
    EXPECT_EQ(special.scheme, "wss");

    Url with_port = parsed("http://h:443/");
    // Switching to the scheme whose default port equals the stored port drops that port.
    ASSERT_TRUE(basic_url_parse("https:", with_port, ParserState::scheme_start));
    EXPECT_EQ(href(with_port), "https://h/");  // the port became the default one

    Url with_user = parsed("http://u@h/");
    // A record with a username cannot become file; the call still succeeds and the scheme stays
    // http.
    ASSERT_TRUE(basic_url_parse("file:", with_user, ParserState::scheme_start));
    EXPECT_EQ(with_user.scheme, "http");
}

}  // namespace
}  // namespace lumi::url
