/*
 * Parses a host string into a Host or a ParseError. parse_host sends bracketed input to the IPv6
 * parser and opaque hosts to the opaque parser; everything else takes the domain road. That road
 * percent-decodes the input, repairs the UTF-8, converts it with domain_to_ascii, and then parses
 * it as IPv4 when its last label looks numeric. The IPv6 parser hands a dotted tail to
 * parse_ipv4_in_ipv6, which writes into the same address. An inner parser's error is passed up
 * unchanged.
 */
#include "support/url/host_parser.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "support/text/ascii.hpp"
#include "support/text/utf8.hpp"
#include "support/url/idna.hpp"
#include "support/url/percent_encoding.hpp"

namespace lumi::url {

namespace {

std::unexpected<ParseError> fail(ErrorKind kind) { return std::unexpected(ParseError{kind}); }

using text::hex_digit_value;
using text::is_ascii_digit;
using text::is_ascii_hex_digit;

// https://url.spec.whatwg.org/#forbidden-host-code-point
bool is_forbidden_host_code_point(char c) noexcept {
    // The length is given explicitly because the set starts with a NUL; built from the bare
    // literal, the view would stop at that NUL and be empty.
    constexpr std::string_view forbidden{"\0\t\n\r #/:<>?@[\\]^|", 17};
    return forbidden.find(c) != std::string_view::npos;
}

// https://url.spec.whatwg.org/#forbidden-domain-code-point
bool is_forbidden_domain_code_point(char c) noexcept {
    const auto b = static_cast<unsigned char>(c);
    // Forbidden domain code points are the forbidden host code points plus C0 controls, '%' and
    // DEL.
    return is_forbidden_host_code_point(c) || b <= 0x1F || c == '%' || b == 0x7F;
}

bool has_punycode_label(std::string_view domain) {
    // Looks for a label that begins with "xn--". ORing 0x20 folds the case of x and n, so
    // "a.XN--b" matches at offset 2.
    for (std::size_t at = 0; at + 4 <= domain.size(); ++at) {
        const bool label_start = at == 0 || domain[at - 1] == '.';
        if (label_start && (domain[at] | 0x20) == 'x' && (domain[at + 1] | 0x20) == 'n' &&
            domain[at + 2] == '-' && domain[at + 3] == '-') {
            return true;
        }
    }
    return false;
}

// https://infra.spec.whatwg.org/#strictly-split
std::vector<std::string_view> split_on_dots(std::string_view input) {
    // This is a strict split: "a..b" gives "a", "", "b"; "1.2." ends with an empty part; and ""
    // gives one empty part, so the result is never empty.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = input.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(input.substr(start));
            return parts;
        }
        parts.push_back(input.substr(start, dot - start));
        start = dot + 1;
    }
}

struct Ipv4Number {
    // A capped value still exceeds every limit parse_ipv4 checks, since the largest limit is 2^32.
    std::uint64_t value = 0;  // saturates far above 2^32, which is enough to compare
    bool non_decimal = false;
};

// https://url.spec.whatwg.org/#ipv4-number-parser
std::optional<Ipv4Number> parse_ipv4_number(std::string_view input) {
    if (input.empty()) return std::nullopt;
    Ipv4Number result;
    int radix = 10;
    // "0x" or "0X" selects hex. A leading '0' followed by more characters selects octal. A lone
    // "0" stays decimal.
    if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
        result.non_decimal = true;
        input.remove_prefix(2);
        radix = 16;
    } else if (input.size() >= 2 && input[0] == '0') {
        result.non_decimal = true;
        input.remove_prefix(1);
        radix = 8;
    }
    // A bare "0x" reads as zero.
    if (input.empty()) return result;
    // With the value capped at 2^40, value * 16 + 15 stays far below 2^64, so the loop cannot
    // overflow.
    constexpr std::uint64_t saturated = std::uint64_t{1} << 40;
    for (const char c : input) {
        // In octal, 8 and 9 are rejected, so "09" is not a number.
        const bool digit =
            radix == 16 ? is_ascii_hex_digit(c) : (is_ascii_digit(c) && c - '0' < radix);
        if (!digit) return std::nullopt;
        result.value = std::min(saturated, result.value * radix + hex_digit_value(c));
    }
    return result;
}

// https://url.spec.whatwg.org/#concept-host-parser (steps 4 to 9: the domain road)
std::expected<Host, ParseError> parse_domain_host(std::string_view input) {
    // Steps 5-6: percent-decode, then read the bytes as UTF-8 (bad sequences become U+FFFD,
    // which domain to ASCII then rejects). Input without "%" is well formed already.
    const std::string domain = input.find('%') == std::string_view::npos
                                   ? std::string(input)
                                   : text::to_well_formed_utf8(percent_decode(input));
    // The domain road always uses the non-strict conversion.
    auto ascii_domain = domain_to_ascii(domain, false);
    if (!ascii_domain) return std::unexpected(ascii_domain.error());
    // Step 8.
    if (ends_in_a_number(*ascii_domain)) {
        // Once the last label looks numeric, the host must be a valid IPv4 address. "example.123"
        // fails here with IPv4-non-numeric-part rather than becoming a domain.
        auto ipv4 = parse_ipv4(*ascii_domain);
        if (!ipv4) return std::unexpected(ipv4.error());
        return Host{*ipv4};
    }
    return Host{Domain{std::move(*ascii_domain)}};
}

// The IPv4 part at the end of an IPv6 address, "1.2.3.4" of "::1.2.3.4", written into two
// pieces from `piece_index` on.
// https://url.spec.whatwg.org/#concept-ipv6-parser (step 6.5)
std::expected<std::size_t, ParseError> parse_ipv4_in_ipv6(std::string_view input, std::size_t p,
                                                          Ipv6Address& address,
                                                          std::size_t piece_index) {
    // The IPv4 tail fills two pieces, so at most six may come before it.
    if (piece_index > 6) return fail(ErrorKind::ipv4_in_ipv6_too_many_pieces);
    int numbers_seen = 0;
    while (p < input.size()) {
        std::optional<int> ipv4_piece;
        if (numbers_seen > 0) {
            // A dot is allowed only between numbers, and at most three times, so a fifth number
            // can never start.
            if (input[p] == '.' && numbers_seen < 4) {
                ++p;
            } else {
                return fail(ErrorKind::ipv4_in_ipv6_invalid_code_point);
            }
        }
        if (p >= input.size() || !is_ascii_digit(input[p])) {
            return fail(ErrorKind::ipv4_in_ipv6_invalid_code_point);
        }
        while (p < input.size() && is_ascii_digit(input[p])) {
            const int number = input[p] - '0';
            if (!ipv4_piece) {
                ipv4_piece = number;
            } else if (*ipv4_piece == 0) {
                return fail(ErrorKind::ipv4_in_ipv6_invalid_code_point);
            } else {
                ipv4_piece = *ipv4_piece * 10 + number;
            }
            if (*ipv4_piece > 255) return fail(ErrorKind::ipv4_in_ipv6_out_of_range_part);
            ++p;
        }
        address.pieces[piece_index] =
            static_cast<std::uint16_t>(address.pieces[piece_index] * 0x100 + *ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece_index;
    }
    // On success, returns the index after the two pieces written, which the caller's compression
    // step uses.
    if (numbers_seen != 4) return fail(ErrorKind::ipv4_in_ipv6_too_few_parts);
    return piece_index;
}

}  // namespace

// https://url.spec.whatwg.org/#concept-host-parser
std::expected<Host, ParseError> parse_host(std::string_view input, bool is_opaque) {
    // Step 1.
    if (input.starts_with('[')) {
        // A lone "[" fails here. "[]" passes an empty text on, and parse_ipv6 then fails it as too
        // few pieces.
        if (input.size() < 2 || !input.ends_with(']')) return fail(ErrorKind::ipv6_unclosed);
        auto ipv6 = parse_ipv6(input.substr(1, input.size() - 2));
        if (!ipv6) return std::unexpected(ipv6.error());
        return Host{*ipv6};
    }
    // Step 2.
    if (is_opaque) return parse_opaque_host(input);
    // Step 3 asserts a non-empty input; the parser never gives an empty one here.
    if (input.empty()) return fail(ErrorKind::domain_empty);
    return parse_domain_host(input);
}

// https://url.spec.whatwg.org/#concept-opaque-host-parser
std::expected<Host, ParseError> parse_opaque_host(std::string_view input) {
    // Forbidden code points are checked before emptiness, so an empty input becomes EmptyHost only
    // after passing that check.
    if (std::ranges::any_of(input, is_forbidden_host_code_point)) {
        return fail(ErrorKind::host_invalid_code_point);
    }
    if (input.empty()) return Host{EmptyHost{}};
    // The text is repaired to well-formed UTF-8 before percent-encoding. '%' is not a forbidden
    // host code point, so existing escapes pass through as written.
    return Host{
        OpaqueHost{utf8_percent_encode(text::to_well_formed_utf8(input), EncodeSet::c0_control)}};
}

// https://url.spec.whatwg.org/#ends-in-a-number-checker
bool ends_in_a_number(std::string_view input) {
    // Steps 2-4 without splitting: the last label, before one trailing dot if there is one.
    if (input.ends_with('.')) input.remove_suffix(1);
    // Only the last label is inspected. "1.2.3.4." and "foo.0x" count as numeric, while "foo.bar"
    // and "foo.." do not, because an empty label is no number.
    const std::size_t dot = input.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? input : input.substr(dot + 1);
    if (!last.empty() && std::ranges::all_of(last, is_ascii_digit)) return true;
    return parse_ipv4_number(last).has_value();
}

// https://url.spec.whatwg.org/#concept-ipv4-parser
std::expected<Ipv4Address, ParseError> parse_ipv4(std::string_view input) {
    // The split is never empty, so back() is valid. Only one trailing empty part is dropped, so
    // "1.2.3.4." keeps four parts.
    auto parts = split_on_dots(input);
    // Step 2.
    if (parts.back().empty() && parts.size() > 1) parts.pop_back();
    // Step 4.
    if (parts.size() > 4) return fail(ErrorKind::ipv4_too_many_parts);
    // Step 6.
    std::vector<std::uint64_t> numbers;
    for (const std::string_view part : parts) {
        const auto number = parse_ipv4_number(part);
        if (!number) return fail(ErrorKind::ipv4_non_numeric_part);
        numbers.push_back(number->value);
    }
    // Steps 8-9.
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        // Every part except the last must fit in one byte.
        if (numbers[i] > 255) return fail(ErrorKind::ipv4_out_of_range_part);
    }
    // The last part may fill every byte not taken by the earlier parts, so its limit is 256 to the
    // power of (5 - n). For "1.65536", the limit is 2^24 and the result is 1.1.0.0.
    if (numbers.back() >= (std::uint64_t{1} << (8 * (5 - numbers.size())))) {
        return fail(ErrorKind::ipv4_out_of_range_part);
    }
    // Steps 10-14.
    std::uint64_t ipv4 = numbers.back();
    // The earlier part at position counter goes into byte 3 - counter, counting from the least
    // significant byte.
    for (std::size_t counter = 0; counter + 1 < numbers.size(); ++counter) {
        ipv4 += numbers[counter] << (8 * (3 - counter));
    }
    // The checks above keep the sum below 2^32, so the narrowing cast loses nothing.
    return Ipv4Address{static_cast<std::uint32_t>(ipv4)};
}

// https://url.spec.whatwg.org/#concept-ipv6-parser
std::expected<Ipv6Address, ParseError> parse_ipv6(std::string_view input) {
    Ipv6Address address;
    std::size_t piece_index = 0;
    std::optional<std::size_t> compress;
    std::size_t p = 0;
    const auto eof = [&] { return p >= input.size(); };
    // Step 5.
    if (input.starts_with(':')) {
        // A single leading ':' that is not part of "::" fails.
        if (!input.starts_with("::")) return fail(ErrorKind::ipv6_invalid_compression);
        p += 2;
        compress = ++piece_index;
    }
    // Step 6.
    while (!eof()) {
        // All eight pieces are already filled, yet input remains.
        if (piece_index == 8) return fail(ErrorKind::ipv6_too_many_pieces);
        if (input[p] == ':') {
            // Only one "::" is allowed per address.
            if (compress) return fail(ErrorKind::ipv6_multiple_compression);
            ++p;
            // The previous piece already consumed its own ':', so a ':' here is the second half of
            // "::".
            compress = ++piece_index;
            continue;
        }
        std::uint16_t value = 0;
        std::size_t length = 0;
        // At most four hex digits are read; a fifth digit is caught below as an invalid code
        // point.
        while (length < 4 && !eof() && is_ascii_hex_digit(input[p])) {
            value = static_cast<std::uint16_t>(value * 0x10 + hex_digit_value(input[p]));
            ++p;
            ++length;
        }
        if (!eof() && input[p] == '.') {
            if (length == 0) return fail(ErrorKind::ipv4_in_ipv6_invalid_code_point);
            // The digits just read as hex are re-read from their start as decimal. That is why
            // "a.b" fails inside the IPv4 tail parser.
            auto next = parse_ipv4_in_ipv6(input, p - length, address, piece_index);
            if (!next) return std::unexpected(next.error());
            piece_index = *next;
            break;
        }
        if (!eof() && input[p] == ':') {
            ++p;
            // A trailing single ':' fails.
            if (eof()) return fail(ErrorKind::ipv6_invalid_code_point);
        } else if (!eof()) {
            return fail(ErrorKind::ipv6_invalid_code_point);
        }
        address.pieces[piece_index] = value;
        ++piece_index;
    }
    // Steps 7-8.
    if (compress) {
        // The pieces written after the compress index move to the end of the address, leaving
        // zeros between. For "1::2", piece 2 moves to index 7, giving 1,0,0,0,0,0,0,2.
        std::size_t swaps = piece_index - *compress;
        piece_index = 7;
        while (piece_index != 0 && swaps > 0) {
            std::swap(address.pieces[piece_index], address.pieces[*compress + swaps - 1]);
            --piece_index;
            --swaps;
        }
    } else if (piece_index != 8) {
        // Without compression, exactly eight pieces are required.
        return fail(ErrorKind::ipv6_too_few_pieces);
    }
    return address;
}

// https://url.spec.whatwg.org/#concept-domain-to-ascii
std::expected<std::string, ParseError> domain_to_ascii(std::string_view domain, bool be_strict) {
    // Steps 1-3: the strict result counts only when asked for; otherwise it would only record
    // a validation error, which is not reported.
    if (be_strict) {
        // In strict mode the strict ToASCII result is returned directly, so the emptiness and
        // forbidden code point checks below do not run.
        auto strict = detail::unicode_to_ascii(domain, true);
        if (!strict) return fail(ErrorKind::domain_to_ascii);
        return std::move(*strict);
    }
    // Steps 5-6. The standard lowercases an ASCII domain without ToASCII, for the web's sake.
    // A Punycode label ("xn--") still goes through ToASCII here, as the standard had it before:
    // a host whose Punycode no IDNA reader accepts must not name a page. For every other ASCII
    // domain, ToASCII with these options would only lowercase.
    std::string result;
    // An ASCII domain with no "xn--" label is only lowercased, which avoids a call into the IDNA
    // library.
    if (text::is_ascii(domain) && !has_punycode_label(domain)) {
        result = text::ascii_lowercase(domain);
    } else {
        auto relaxed = detail::unicode_to_ascii(domain, false);
        if (!relaxed) return fail(ErrorKind::domain_to_ascii);
        result = std::move(*relaxed);
    }
    // Steps 7-8.
    if (result.empty()) return fail(ErrorKind::domain_empty);
    // Any forbidden code point in the result fails; for example, "a b" keeps its space and is
    // rejected.
    if (std::ranges::any_of(result, is_forbidden_domain_code_point)) {
        return fail(ErrorKind::domain_forbidden_code_point);
    }
    return result;
}

}  // namespace lumi::url
