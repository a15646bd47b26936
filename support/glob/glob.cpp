/*
 * Compiles a glob pattern into atoms, byte sets and star-separated segments, and matches labels
 * against that form. Compiler walks the text once, adding one atom per byte position and a 256-bit
 * set per bracket, and closing a segment at each run of stars. A malformed construct stops it with
 * a GlobError holding the offset and the text. GlobPattern keeps both the source and the compiled
 * form; matches anchors the first segment at the label's start, the last at its end, and places
 * the middle ones leftmost in between.
 */
#include "support/glob/glob.hpp"

#include <utility>

#include "support/text/enumerator_names.hpp"
#include "support/text/quoted.hpp"

namespace lumi::glob {
namespace {

constexpr text::EnumeratorNames<GlobErrorKind, GlobErrorKind::unsupported_class> kind_names{
    "UnclosedClass", "TrailingEscape", "ReversedRange", "UnsupportedClass"};

}  // namespace

std::string_view to_string(GlobErrorKind kind) noexcept { return kind_names[kind]; }

std::string debug_form(const GlobError& error) {
    return text::positioned_error_form("GlobError", to_string(error.kind), error.position,
                                       "pattern", error.pattern);
}

using detail::Atom;
using detail::ByteSet;
using detail::CompiledGlob;
using detail::Segment;

bool GlobPattern::atom_matches(const Atom& atom, unsigned char c) const noexcept {
    switch (atom.kind) {
        case Atom::Kind::byte:
            return atom.byte == c;
        case Atom::Kind::any:
            return true;
        case Atom::Kind::set:
            // Bit c of the set lives in word c >> 6 at bit c & 63: for 'a' (97) that is word 1,
            // bit 33.
            return (compiled_.sets[atom.set][c >> 6] >> (c & 63)) & 1;
    }
    return false;
}

bool GlobPattern::segment_matches_at(const Segment& segment, std::string_view label,
                                     std::size_t at) const noexcept {
    // The caller must ensure that at + segment.size is no more than label.size(); this loop does
    // not check it.
    for (std::uint32_t i = 0; i < segment.size; ++i)
        if (!atom_matches(compiled_.atoms[segment.first + i],
                          static_cast<unsigned char>(label[at + i])))
            return false;
    return true;
}

bool GlobPattern::matches(std::string_view label) const noexcept {
    const auto& segments = compiled_.segments;
    const Segment& head = segments.front();
    // Without a star there is one segment, so "a?c" matches "abc" but rejects "abcd" on length
    // alone.
    if (!compiled_.has_star) return label.size() == head.size && segment_matches_at(head, label, 0);

    // The first segment is anchored at the start and the last at the end; the ones between are
    // placed leftmost in what remains, since a later place never leaves more room for the rest.
    const Segment& tail = segments.back();
    // Head and tail must not overlap: "ab*ba" against "aba" fails here, though each would match at
    // its anchored place.
    if (label.size() < std::size_t{head.size} + tail.size) return false;
    if (!segment_matches_at(head, label, 0)) return false;
    const std::size_t tail_at = label.size() - tail.size;
    if (!segment_matches_at(tail, label, tail_at)) return false;

    std::size_t at = head.size;
    for (std::size_t s = 1; s + 1 < segments.size(); ++s) {
        const Segment& middle = segments[s];
        while (true) {
            // A middle segment must end before the tail begins, so no byte is used twice.
            if (at + middle.size > tail_at) return false;
            if (segment_matches_at(middle, label, at)) break;
            ++at;
        }
        at += middle.size;
    }
    return true;
}

namespace {

// Builds the compiled form in one pass over the text.
class Compiler {
public:
    explicit Compiler(std::string_view text) : text_(text) {}

    std::expected<CompiledGlob, GlobError> run() {
        CompiledGlob out;
        // A default CompiledGlob starts with one empty segment for the empty pattern; without
        // clearing it, every compiled pattern would carry an extra segment at the front.
        out.segments.clear();
        std::uint32_t segment_first = 0;
        auto close_segment = [&] {
            const auto end = static_cast<std::uint32_t>(out.atoms.size());
            out.segments.push_back({segment_first, end - segment_first});
            segment_first = end;
        };
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '*') {
                out.has_star = true;
                // The segment before the star is closed even when empty, so "*ab" has an empty
                // head that anchors nothing.
                close_segment();
                while (pos_ < text_.size() && text_[pos_] == '*') ++pos_;  // "**" is "*"
            } else if (c == '?') {
                ++pos_;
                out.atoms.push_back({Atom::Kind::any, 0, 0});
            } else if (c == '[') {
                auto set = bracket();
                if (!set) return std::unexpected(std::move(set.error()));
                out.atoms.push_back(
                    {Atom::Kind::set, 0, static_cast<std::uint32_t>(out.sets.size())});
                out.sets.push_back(*set);
            } else {
                auto byte = literal();
                if (!byte) return std::unexpected(std::move(byte.error()));
                out.atoms.push_back({Atom::Kind::byte, *byte, 0});
            }
        }
        // Closes the segment after the last star, or the whole pattern when there is none, so
        // segments number one more than the runs of stars.
        close_segment();
        return out;
    }

private:
    GlobError error(GlobErrorKind kind, std::size_t position) const {
        return GlobError{kind, position, std::string(text_)};
    }

    // One byte, taking a backslash escape into account.
    std::expected<std::uint8_t, GlobError> literal() {
        if (text_[pos_] == '\\') {
            if (pos_ + 1 == text_.size())
                return std::unexpected(error(GlobErrorKind::trailing_escape, pos_));
            ++pos_;
        }
        return static_cast<std::uint8_t>(text_[pos_++]);
    }

    static void add_range(ByteSet& set, unsigned lo, unsigned hi) noexcept {
        for (unsigned b = lo; b <= hi; ++b) set[b >> 6] |= std::uint64_t{1} << (b & 63);
    }

    bool at_named_class() const noexcept {
        return text_[pos_] == '[' && pos_ + 1 < text_.size() &&
               (text_[pos_ + 1] == ':' || text_[pos_ + 1] == '=' || text_[pos_ + 1] == '.');
    }

    // From '[' to its ']'. A ']' right after "[" or "[!" is a member, not the end.
    std::expected<ByteSet, GlobError> bracket() {
        const std::size_t open = pos_++;
        const bool negated = pos_ < text_.size() && text_[pos_] == '!';
        if (negated) ++pos_;
        ByteSet set{};
        for (bool first = true;; first = false) {
            if (pos_ >= text_.size())
                return std::unexpected(error(GlobErrorKind::unclosed_class, open));
            // On the first pass a ']' is a member, so "[]a]" holds ']' and 'a'.
            if (text_[pos_] == ']' && !first) break;
            // Checked at the start of every member, so "[[:alpha:]]" fails at offset 1.
            if (at_named_class())
                return std::unexpected(error(GlobErrorKind::unsupported_class, pos_));
            const std::size_t member_at = pos_;
            auto lo = literal();
            // A trailing backslash inside a set is reported as an unclosed class at the '[', not
            // as a trailing escape: "[a\" fails at 0.
            if (!lo) return std::unexpected(error(GlobErrorKind::unclosed_class, open));
            // A '-' between two members makes a range; before the closing ']' it is itself.
            if (pos_ + 1 < text_.size() && text_[pos_] == '-' && text_[pos_ + 1] != ']') {
                ++pos_;
                auto hi = literal();
                if (!hi) return std::unexpected(error(GlobErrorKind::unclosed_class, open));
                // The position is that of the range's low member, e.g. offset 1 for "[z-a]".
                if (*hi < *lo)
                    return std::unexpected(error(GlobErrorKind::reversed_range, member_at));
                add_range(set, *lo, *hi);
            } else {
                add_range(set, *lo, *lo);
            }
        }
        ++pos_;  // the closing ']'
        // Negation flips all 256 bits only after every member and range is in.
        if (negated)
            for (auto& word : set) word = ~word;
        return set;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::expected<GlobPattern, GlobError> compile_glob_pattern(std::string_view text) {
    auto compiled = Compiler(text).run();
    if (!compiled) return std::unexpected(std::move(compiled.error()));
    // The source text is kept for source() and for equality, which compares patterns by their text
    // alone.
    return GlobPattern(std::string(text), std::move(*compiled));
}

}  // namespace lumi::glob
