/*
 * Parses text into a SemanticVersion and writes a version back as text. Parser keeps a single
 * cursor: run reads major, minor and patch, then an optional '-' pre-release part and '+' build
 * part. A failing step returns an error kind, which run wraps into a SemverError at the cursor's
 * current offset. Steps that reject a whole number or identifier first move the cursor back to its
 * first byte, so the reported position points there.
 */
#include "support/semver/semver.hpp"

#include <limits>

#include "support/text/ascii.hpp"
#include "support/text/enumerator_names.hpp"
#include "support/text/quoted.hpp"

namespace lumi::semver {
namespace {

using text::is_ascii_digit;

bool is_identifier_char(char c) noexcept { return text::is_ascii_alphanumeric(c) || c == '-'; }

// Walks the text once, left to right; every rule failure stops at the byte where it shows.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::expected<SemanticVersion, SemverError> run() {
        if (text_.empty()) return fail(SemverErrorKind::empty);
        SemanticVersion version;
        // The text is known to be non-empty here, so the `empty` kind passed for a missing number
        // is never returned from this call.
        if (auto r = number(version.major, SemverErrorKind::empty); !r) return fail(r.error());
        if (auto r = separator('.', SemverErrorKind::missing_minor); !r) return fail(r.error());
        if (auto r = number(version.minor, SemverErrorKind::missing_minor); !r)
            return fail(r.error());
        if (auto r = separator('.', SemverErrorKind::missing_patch); !r) return fail(r.error());
        if (auto r = number(version.patch, SemverErrorKind::missing_patch); !r)
            return fail(r.error());
        if (at_end()) return version;
        if (peek() == '-') {
            ++pos_;
            auto r = identifiers(true);
            if (!r) return fail(r.error());
            version.pre_release = std::string(*r);
        }
        // The build part may follow the core directly or come after a pre-release part.
        if (!at_end() && peek() == '+') {
            ++pos_;
            auto r = identifiers(false);
            if (!r) return fail(r.error());
            version.build_metadata = std::string(*r);
        }
        // Whatever neither part consumed fails at its first byte: "1.2.3x" fails at 5, and
        // "1.2.3+a+b" at 7, since build identifiers stop at the second '+'.
        if (!at_end()) return fail(SemverErrorKind::unexpected_character);
        return version;
    }

private:
    using Step = std::expected<void, SemverErrorKind>;

    bool at_end() const noexcept { return pos_ == text_.size(); }
    char peek() const noexcept { return text_[pos_]; }

    // Takes pos_ as it stands, which is why number and identifiers reset it before returning some
    // errors.
    std::unexpected<SemverError> fail(SemverErrorKind kind) const {
        return std::unexpected(SemverError{kind, pos_, std::string(text_)});
    }

    // A core number: digits without a leading zero, within 64 bits. `missing` names the fault
    // when the text has ended where the number should begin.
    Step number(std::uint64_t& out, SemverErrorKind missing) {
        if (at_end()) return std::unexpected(missing);
        if (!is_ascii_digit(peek())) return std::unexpected(SemverErrorKind::unexpected_character);
        const std::size_t start = pos_;
        std::uint64_t value = 0;
        constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
        bool overflow = false;
        for (; !at_end() && is_ascii_digit(peek()); ++pos_) {
            const auto digit = static_cast<std::uint64_t>(peek() - '0');
            // True when value * 10 + digit would exceed 2^64 - 1: with value 1844674407370955161,
            // digit 5 gives exactly the maximum and digit 6 overflows. Scanning goes on, so the
            // whole run of digits is consumed.
            if (value > (max - digit) / 10) overflow = true;
            value = value * 10 + digit;
        }
        const std::size_t end = pos_;
        // The leading-zero test comes before the overflow test, so "01" and an overlong "0123..."
        // both report leading_zero at the first digit; a lone "0" passes.
        if (text_[start] == '0' && end - start > 1) {
            pos_ = start;
            return std::unexpected(SemverErrorKind::leading_zero);
        }
        if (overflow) {
            pos_ = start;
            return std::unexpected(SemverErrorKind::number_too_large);
        }
        out = value;
        return {};
    }

    Step separator(char expected, SemverErrorKind missing) {
        if (at_end()) return std::unexpected(missing);
        if (peek() != expected) return std::unexpected(SemverErrorKind::unexpected_character);
        ++pos_;
        return {};
    }

    // Dot-separated identifiers up to '+' (pre-release only) or the end. Numeric pre-release
    // identifiers take no leading zero; build identifiers may.
    std::expected<std::string_view, SemverErrorKind> identifiers(bool pre_release) {
        const std::size_t start = pos_;
        while (true) {
            const std::size_t first = pos_;
            bool numeric = true;
            // Identifier bytes are ASCII letters, digits and '-'; '+' is not one, so a pre-release
            // run stops there and run takes over the build part.
            while (!at_end() && is_identifier_char(peek())) {
                numeric = numeric && is_ascii_digit(peek());
                ++pos_;
            }
            if (pos_ == first) {
                // An empty identifier, or a character no identifier may hold.
                const bool ends_here = at_end() || peek() == '.' || (pre_release && peek() == '+');
                return std::unexpected(ends_here ? SemverErrorKind::empty_identifier
                                                 : SemverErrorKind::unexpected_character);
            }
            // Only all-digit pre-release identifiers are checked: "1.2.3-01" fails at 6, while
            // "1.2.3-0a" and "1.2.3+01" pass.
            if (pre_release && numeric && pos_ - first > 1 && text_[first] == '0') {
                pos_ = first;
                return std::unexpected(SemverErrorKind::leading_zero);
            }
            if (at_end() || peek() != '.') break;
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

constexpr text::EnumeratorNames<SemverErrorKind, SemverErrorKind::empty_identifier> kind_names{
    "Empty",       "UnexpectedCharacter", "MissingMinor",   "MissingPatch",
    "LeadingZero", "NumberTooLarge",      "EmptyIdentifier"};

}  // namespace

std::string_view to_string(SemverErrorKind kind) noexcept { return kind_names[kind]; }

std::string debug_form(const SemverError& error) {
    return text::positioned_error_form("SemverError", to_string(error.kind), error.position, "text",
                                       error.text);
}

std::expected<SemanticVersion, SemverError> parse_semantic_version(std::string_view text) {
    return Parser(text).run();
}

// For any text the parser accepts, this gives that text back, since numbers carry no leading zeros
// and both parts are copied verbatim. The parser never yields an empty part, so empty can stand
// for absent.
std::string to_string(const SemanticVersion& version) {
    std::string out = std::to_string(version.major);
    out += '.';
    out += std::to_string(version.minor);
    out += '.';
    out += std::to_string(version.patch);
    if (!version.pre_release.empty()) {
        out += '-';
        out += version.pre_release;
    }
    if (!version.build_metadata.empty()) {
        out += '+';
        out += version.build_metadata;
    }
    return out;
}

}  // namespace lumi::semver
