#pragma once
// The UTS 46 ToASCII step of domain to ASCII, done by the platform's IDNA library: ICU on Linux,
// the system's IdnToAscii on Windows (see idna_win32.cpp for how it differs).

#include <optional>
#include <string>
#include <string_view>

namespace lumi::url::detail {

// Unicode ToASCII of the well-formed UTF-8 `domain` with CheckBidi, CheckJoiners and
// nontransitional processing; CheckHyphens, UseSTD3ASCIIRules and VerifyDnsLength are
// `be_strict`. Nothing when ToASCII records an error.
std::optional<std::string> unicode_to_ascii(std::string_view domain, bool be_strict);

}  // namespace lumi::url::detail
