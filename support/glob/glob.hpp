#pragma once
// Glob patterns over labels (window and web-view labels). A pattern must match the whole label,
// byte by byte and case-sensitively:
//   *       any run of bytes, the empty run included
//   ?       any one byte
//   [...]   one byte of the set; ranges as a-z; ']' first or '-' first or last stand for themselves
//   [!...]  one byte not in the set
//   \c      the byte c itself, inside a set too
// Slashes and leading dots are ordinary bytes. A malformed pattern is an error, never a literal.

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumi::glob {

enum class GlobErrorKind {
    unclosed_class,     // a '[' without its ']'
    trailing_escape,    // a '\' with nothing after it
    reversed_range,     // a range whose end comes before its start ("[z-a]")
    unsupported_class,  // "[:", "[=" or "[." inside a set: named classes are not supported
};

struct GlobError {
    GlobErrorKind kind = GlobErrorKind::unclosed_class;
    std::size_t position = 0;  // byte offset in `pattern` of the construct at fault
    std::string pattern;
    friend bool operator==(const GlobError&, const GlobError&) = default;
};

std::string_view to_string(GlobErrorKind kind) noexcept;

// One line: GlobError { kind: UnclosedClass, position: 0, pattern: "[ab" }
std::string debug_form(const GlobError& error);

namespace detail {

// One byte position of a pattern: a literal byte, any byte, or a set of bytes.
struct Atom {
    enum class Kind : std::uint8_t { byte, any, set } kind = Kind::byte;
    std::uint8_t byte = 0;
    std::uint32_t set = 0;  // index into the pattern's sets
};
// A run of atoms between stars, as a range of the pattern's atoms.
struct Segment {
    std::uint32_t first = 0;
    std::uint32_t size = 0;
};
using ByteSet = std::array<std::uint64_t, 4>;  // bit b set: byte b is a member

struct CompiledGlob {
    std::vector<Atom> atoms;
    std::vector<ByteSet> sets;
    std::vector<Segment> segments{Segment{}};  // with stars: one more than the stars, else one
    bool has_star = false;
};

}  // namespace detail

class GlobPattern {
public:
    // The pattern "", which matches only the empty label.
    GlobPattern() = default;

    std::string_view source() const noexcept { return source_; }

    // Allocates nothing. Each segment between two stars is sought at its leftmost place, which
    // is enough for a glob, so no work is ever retried: at most label x pattern steps.
    bool matches(std::string_view label) const noexcept;

    friend bool operator==(const GlobPattern& a, const GlobPattern& b) noexcept {
        return a.source_ == b.source_;
    }

private:
    friend std::expected<GlobPattern, GlobError> compile_glob_pattern(std::string_view text);

    GlobPattern(std::string source, detail::CompiledGlob compiled)
        : source_(std::move(source)), compiled_(std::move(compiled)) {}

    bool atom_matches(const detail::Atom& atom, unsigned char c) const noexcept;
    bool segment_matches_at(const detail::Segment& segment, std::string_view label,
                            std::size_t at) const noexcept;

    std::string source_;
    detail::CompiledGlob compiled_;
};

std::expected<GlobPattern, GlobError> compile_glob_pattern(std::string_view text);

}  // namespace lumi::glob
