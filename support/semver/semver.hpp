#pragma once
// Semantic Versioning 2.0.0: the version record, its parser and its text form.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace lumi::semver {

struct SemanticVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string pre_release;     // dot-separated identifiers after '-', empty when absent
    std::string build_metadata;  // dot-separated identifiers after '+', empty when absent
    friend bool operator==(const SemanticVersion&, const SemanticVersion&) = default;
};

enum class SemverErrorKind {
    empty,                 // the text holds nothing
    unexpected_character,  // a character that cannot stand at this place ("v0.1.0" at 0)
    missing_minor,         // the text ends before the minor number ("1", "1.")
    missing_patch,         // the text ends before the patch number ("0.1", "0.1.")
    leading_zero,          // a number or numeric pre-release identifier with a leading zero
    number_too_large,      // major, minor or patch beyond 2^64 - 1
    empty_identifier,      // an empty pre-release or build identifier ("1.2.3-", "1.2.3-a..b")
};

struct SemverError {
    SemverErrorKind kind = SemverErrorKind::empty;
    std::size_t position = 0;  // byte offset in `text` where the fault was found
    std::string text;          // the whole text that was parsed
    friend bool operator==(const SemverError&, const SemverError&) = default;
};

std::string_view to_string(SemverErrorKind kind) noexcept;

// One line: SemverError { kind: MissingPatch, position: 3, text: "0.1" }
std::string debug_form(const SemverError& error);

std::expected<SemanticVersion, SemverError> parse_semantic_version(std::string_view text);

// The canonical text: "major.minor.patch", then "-pre_release" and "+build_metadata" when present.
std::string to_string(const SemanticVersion& version);

}  // namespace lumi::semver
