#pragma once
// The host record of a URL and its serialisation.
// https://url.spec.whatwg.org/#hosts-(domains-and-ip-addresses)

#include <array>
#include <cstdint>
#include <string>
#include <variant>

namespace lumi::url {

// https://url.spec.whatwg.org/#concept-domain (ASCII, lowercase, after domain to ASCII)
struct Domain {
    std::string name;
    friend bool operator==(const Domain&, const Domain&) = default;
};

// https://url.spec.whatwg.org/#concept-ipv4
struct Ipv4Address {
    std::uint32_t value = 0;
    friend bool operator==(const Ipv4Address&, const Ipv4Address&) = default;
};

// https://url.spec.whatwg.org/#concept-ipv6 (eight 16-bit pieces, most significant first)
struct Ipv6Address {
    std::array<std::uint16_t, 8> pieces{};
    friend bool operator==(const Ipv6Address&, const Ipv6Address&) = default;
};

// https://url.spec.whatwg.org/#opaque-host (already percent-encoded)
struct OpaqueHost {
    std::string text;
    friend bool operator==(const OpaqueHost&, const OpaqueHost&) = default;
};

// https://url.spec.whatwg.org/#empty-host
struct EmptyHost {
    friend bool operator==(const EmptyHost&, const EmptyHost&) = default;
};

using Host = std::variant<Domain, Ipv4Address, Ipv6Address, OpaqueHost, EmptyHost>;

// https://url.spec.whatwg.org/#concept-ipv4-serializer
std::string serialize_ipv4(Ipv4Address address);
// https://url.spec.whatwg.org/#concept-ipv6-serializer (without the brackets)
std::string serialize_ipv6(const Ipv6Address& address);
// https://url.spec.whatwg.org/#concept-host-serializer (IPv6 in brackets)
std::string serialize_host(const Host& host);

}  // namespace lumi::url
