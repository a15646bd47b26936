/*
 * Turns a Host variant into its text. serialize_host dispatches on the alternative: domains and
 * opaque hosts come back as stored, IPv4 as four dotted decimal bytes, and IPv6 as bracketed
 * lowercase hex pieces. Within an IPv6 address, the longest run of at least two zero pieces is
 * written as "::". compressed_piece_index finds that run, and append_hex writes each piece without
 * leading zeros.
 */
#include "support/url/host.hpp"

#include <optional>

#include "support/text/ascii.hpp"

namespace lumi::url {

namespace {

// https://url.spec.whatwg.org/#find-the-ipv6-address-compressed-piece-index
std::optional<std::size_t> compressed_piece_index(const Ipv6Address& address) {
    std::optional<std::size_t> longest_index;
    // Starting the best size at 1 means a lone zero piece is never compressed. Because the
    // comparison is strict, the earlier of two equal runs wins.
    std::size_t longest_size = 1;
    std::optional<std::size_t> found_index;
    std::size_t found_size = 0;
    for (std::size_t i = 0; i < address.pieces.size(); ++i) {
        if (address.pieces[i] != 0) {
            if (found_size > longest_size) {
                longest_index = found_index;
                longest_size = found_size;
            }
            found_index.reset();
            found_size = 0;
        } else {
            if (!found_index) found_index = i;
            ++found_size;
        }
    }
    // A run that reaches the last piece is never closed by a nonzero piece, so it is compared
    // here. For 1,0,0,2,0,0,0,3, the run at index 1 has size 2 and the run at index 4 has size 3,
    // so 4 is returned.
    if (found_size > longest_size) return found_index;
    return longest_index;
}

void append_hex(std::string& out, std::uint16_t value) {
    bool started = false;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const int digit = (value >> shift) & 0xF;
        // Leading zero digits are skipped, but the last digit is always written, so 0 gives "0"
        // and 0x00AB gives "ab".
        if (digit != 0 || started || shift == 0) {
            out += text::lower_hex_digits[digit];
            started = true;
        }
    }
}

}  // namespace

// https://url.spec.whatwg.org/#concept-ipv4-serializer
std::string serialize_ipv4(Ipv4Address address) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += std::to_string((address.value >> shift) & 0xFF);
        if (shift != 0) out += '.';
    }
    return out;
}

// https://url.spec.whatwg.org/#concept-ipv6-serializer
std::string serialize_ipv6(const Ipv6Address& address) {
    std::string out;
    const auto compress = compressed_piece_index(address);
    bool ignore0 = false;
    for (std::size_t i = 0; i < address.pieces.size(); ++i) {
        // Inside the compressed run, zero pieces are dropped; the first nonzero piece ends the
        // run.
        if (ignore0 && address.pieces[i] == 0) continue;
        ignore0 = false;
        if (compress == i) {
            // At index 0 nothing has written a ':' yet, so both colons go here. Elsewhere the
            // previous piece already ended with ':'. Tracing 1,0,0,2,0,0,0,3 with the run at 4
            // gives "1:0:0:2::3".
            out += i == 0 ? "::" : ":";
            ignore0 = true;
            continue;
        }
        append_hex(out, address.pieces[i]);
        // No colon is written after the eighth piece.
        if (i != 7) out += ':';
    }
    return out;
}

// https://url.spec.whatwg.org/#concept-host-serializer
std::string serialize_host(const Host& host) {
    struct Visitor {
        std::string operator()(const Domain& d) const { return d.name; }
        std::string operator()(Ipv4Address a) const { return serialize_ipv4(a); }
        // Brackets are added only here; serialize_ipv6 itself writes none.
        std::string operator()(const Ipv6Address& a) const { return '[' + serialize_ipv6(a) + ']'; }
        std::string operator()(const OpaqueHost& o) const { return o.text; }
        std::string operator()(EmptyHost) const { return {}; }
    };
    return std::visit(Visitor{}, host);
}

}  // namespace lumi::url
