// Host parsing and serialisation, percent-encoding, and the Punycode that the Windows build's
// domain to ASCII relies on.

#include <gtest/gtest.h>

#include <string>

#include "support/url/punycode.hpp"
#include "support/url/url.hpp"

namespace lumi::url {
namespace {

// "!" followed by the error's name when parsing fails.
std::string host_result(std::string_view input, bool is_opaque) {
    // is_opaque picks opaque-host parsing over domain parsing. Folding errors into "!" and the
    // kind lets every table compare success and failure as one string.
    const auto host = parse_host(input, is_opaque);
    return host ? serialize_host(*host) : "!" + std::string(to_string(host.error().kind));
}

// The standard's own parse-and-serialise table, both ways.
TEST(HostParser, DomainsAndOpaqueHosts) {
    const struct {
        std::string_view input;
        std::string_view special;
        std::string_view opaque;
    } cases[] = {
        {"EXAMPLE.COM", "example.com", "EXAMPLE.COM"},
        {"example%2Ecom", "example.com", "example%2Ecom"},
        {"fa\xC3\x9F.example", "xn--fa-hia.example", "fa%C3%9F.example"},
        {"0", "0.0.0.0", "0"},
        {"%30", "0.0.0.0", "%30"},
        {"0x", "0.0.0.0", "0x"},
        {"0xffffffff", "255.255.255.255", "0xffffffff"},
        {"[0:0::1]", "[::1]", "[::1]"},
        {"[0:0::1%5D", "!IPv6-unclosed", "!IPv6-unclosed"},
        {"[0:0::%31]", "!IPv6-invalid-code-point", "!IPv6-invalid-code-point"},
        {"09", "!IPv4-non-numeric-part", "09"},
        {"example.255", "!IPv4-non-numeric-part", "example.255"},
        {"example^example", "!domain-forbidden-code-point", "!host-invalid-code-point"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host_result(c.input, false), c.special) << c.input;
        EXPECT_EQ(host_result(c.input, true), c.opaque) << c.input;
    }
}

TEST(HostParser, Ipv4NumberForms) {
    const struct {
        std::string_view input;
        std::string_view result;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"0x7f.1", "127.0.0.1"},
        {"0177.0.0.01", "127.0.0.1"},
        {"017700000001", "127.0.0.1"},
        {"2130706433", "127.0.0.1"},
        {"127.1", "127.0.0.1"},
        {"127.0.1", "127.0.0.1"},
        {"1.2.3.4.", "1.2.3.4"},
        {"0X1.0x.00.0", "1.0.0.0"},
        {"4294967295", "255.255.255.255"},
        {"4294967296", "!IPv4-out-of-range-part"},
        {"1.16777216", "!IPv4-out-of-range-part"},
        {"1.2.65536", "!IPv4-out-of-range-part"},
        {"99999999999999999999999", "!IPv4-out-of-range-part"},
        {"1.2.3.4.5", "!IPv4-too-many-parts"},
        {"1..2", "!IPv4-non-numeric-part"},
        {"0x1g", "0x1g"},  // not a number at all: a domain
        {"08", "!IPv4-non-numeric-part"},
        {"1.2.3.4..", "1.2.3.4.."},  // the last part is empty: a domain, not an address
        {"1.2.3.a", "1.2.3.a"},
    };
    // A bare "0x" part reads as zero, so "0X1.0x.00.0" gives 1.0.0.0. "08" fails because the
    // leading 0 makes it octal.
    for (const auto& c : cases) EXPECT_EQ(host_result(c.input, false), c.result) << c.input;
}

// Serialisation lowercases each piece, drops its leading zeros and turns an IPv4 tail into two hex
// pieces: 192.168 gives c0a8, and 0.1 gives 1.
TEST(HostParser, Ipv6ParsingAndCompression) {
    const struct {
        std::string_view input;
        std::string_view result;
    } cases[] = {
        {"[1:0:1:0:1:0:1:0]", "[1:0:1:0:1:0:1:0]"},  // no run of one zero is compressed
        {"[1:0:0:1:0:0:0:1]", "[1:0:0:1::1]"},       // the longest run
        {"[0:0:1:0:0:1:0:0]", "[::1:0:0:1:0:0]"},    // the first of equal runs
        {"[0:0:0:0:0:0:0:0]", "[::]"},
        {"[ABCD:0000:00:0::0:00ff]", "[abcd::ff]"},
        {"[::ffff:192.168.0.1]", "[::ffff:c0a8:1]"},
        {"[::1:2:3:4:5:6:7]", "[0:1:2:3:4:5:6:7]"},
        {"[1:2:3:4:5:6:7:8:9]", "!IPv6-too-many-pieces"},
        {"[1:2:3]", "!IPv6-too-few-pieces"},
        {"[:1]", "!IPv6-invalid-compression"},
        {"[1:]", "!IPv6-invalid-code-point"},
        {"[12345::]", "!IPv6-invalid-code-point"},
        {"[1:2:3:4:5:6:7:1.2.3.4]", "!IPv4-in-IPv6-too-many-pieces"},
        {"[::1.2.3.256]", "!IPv4-in-IPv6-out-of-range-part"},
        {"[::1.02.3.4]", "!IPv4-in-IPv6-invalid-code-point"},
        {"[::.1.2.3]", "!IPv4-in-IPv6-invalid-code-point"},
    };
    for (const auto& c : cases) EXPECT_EQ(host_result(c.input, false), c.result) << c.input;
}

// The second argument turns on the strict DNS checks. Underscores, a label starting with a hyphen
// and a label of 64 characters are refused, while a non-ASCII label still converts to its xn--
// form.
TEST(HostParser, StrictDomainToAsciiAppliesTheDnsRules) {
    EXPECT_EQ(domain_to_ascii("a_b.example").value_or("!"), "a_b.example");
    EXPECT_FALSE(domain_to_ascii("a_b.example", true).has_value());
    EXPECT_FALSE(domain_to_ascii("-a.example", true).has_value());
    EXPECT_FALSE(domain_to_ascii(std::string(64, 'a') + ".example", true).has_value());
    // The literal is split because \xBC followed directly by c would continue the hex escape.
    EXPECT_EQ(domain_to_ascii("B\xC3\xBC"
                              "cher.example",
                              true)
                  .value_or("!"),
              "xn--bcher-kva.example");
}

// Each row pins one character's membership where two related sets disagree; for example, the
// apostrophe is in special_query but not in query.
TEST(PercentEncoding, SetsDifferWhereTheyShould) {
    const struct {
        char c;
        EncodeSet set;
        bool encoded;
    } cases[] = {
        {'\'', EncodeSet::query, false},
        {'\'', EncodeSet::special_query, true},
        {'`', EncodeSet::fragment, true},
        {'`', EncodeSet::query, false},
        {'^', EncodeSet::path, true},
        {'#', EncodeSet::fragment, false},
        {'@', EncodeSet::path, false},
        {'@', EncodeSet::userinfo, true},
        {'%', EncodeSet::userinfo, false},
        {'%', EncodeSet::component, true},
        {'~', EncodeSet::component, false},
        {'~', EncodeSet::form_urlencoded, true},
        {'*', EncodeSet::form_urlencoded, false},
        {'\x7F', EncodeSet::c0_control, true},
        {'~', EncodeSet::c0_control, false},
    };
    for (const auto& c : cases) {
        // The cast through unsigned char passes each byte as 0..255 rather than as a char that may
        // be negative.
        EXPECT_EQ(in_encode_set(static_cast<unsigned char>(c.c), c.set), c.encoded)
            << c.c << " in set " << static_cast<int>(c.set);
    }
    // 0x80 is in c0_control, like 0x7F above, so bytes past ASCII are encoded even under the
    // smallest set shown.
    EXPECT_TRUE(in_encode_set(0x80, EncodeSet::c0_control));
}

TEST(PercentEncoding, EncodeAndDecode) {
    EXPECT_EQ(utf8_percent_encode("Say what\xE2\x80\xBD", EncodeSet::userinfo),
              "Say%20what%E2%80%BD");
    // With the third argument true, a space becomes "+" and "+" itself is encoded, so "1+1 = 2%"
    // gives 1%2B1+%3D+2%25.
    EXPECT_EQ(utf8_percent_encode("1+1 = 2%", EncodeSet::form_urlencoded, true), "1%2B1+%3D+2%25");
    // Only a "%" followed by two hex digits decodes. "%s", "%1G", non-ASCII bytes and a final lone
    // "%" are copied unchanged.
    EXPECT_EQ(percent_decode("%25%s%1G"), "%%s%1G");
    EXPECT_EQ(percent_decode("\xE2\x80\xBD%25%2E%"), "\xE2\x80\xBD%.%");
}

TEST(Punycode, EncodesAndDecodesLabels) {
    const struct {
        std::u32string_view unicode;
        std::string_view punycode;
    } cases[] = {
        {U"b\u00FCcher", "bcher-kva"}, {U"\u2615", "53h"},
        {U"fa\u00DF", "fa-hia"},       {U"\u4F60\u597D\u4F60\u597D", "6qqa088eba"},
        {U"-\u2020", "--xhn"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detail::punycode_encode(c.unicode).value_or("!"), c.punycode);
        EXPECT_EQ(detail::punycode_decode(c.punycode).value_or(U"!"), c.unicode);
    }
    EXPECT_FALSE(detail::punycode_decode("99999999999").has_value());  // overflows
    EXPECT_FALSE(detail::punycode_decode("a\xC3\xA9-x").has_value());  // non-ASCII basic part
}

}  // namespace
}  // namespace lumi::url
