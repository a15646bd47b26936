// Domain to ASCII's ToASCII step on Windows, label by label, with the system's nameprep for the
// mapping and our own Punycode.
//
// How this differs from UTS 46 as ICU does it on Linux:
// - The mapping is the system's nameprep (IDNA2003), kept off the four deviation characters
//   (U+00DF, U+03C2, U+200C, U+200D), which nontransitional processing keeps as they are. Code
//   points that nameprep does not know (newer than its Unicode version) are refused.
// - U+200C and U+200D follow the joiner rules only roughly: after a virama, or (U+200C) between
//   two right-to-left letters, as the system's classes tell no joining types.
// - The bidi rule is checked on the labels that hold right-to-left or Arabic-number code points
//   (conditions 1 to 4), with the system's bidi classes, which do not tell marks from neutrals;
//   left-to-right labels are not checked.
// - A label that starts with a combining mark is not refused.

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/idna.hpp"
#include "support/text/ascii.hpp"
#include "support/text/utf8.hpp"
#include "support/url/idna.hpp"
#include "support/url/punycode.hpp"

namespace lumi::url::detail {

namespace {

using rt::BidiClass;

// UTS 46 maps these full stops to U+002E before it splits a domain into labels.
std::string unify_full_stops(std::string_view domain) {
    constexpr std::string_view stops[] = {"\xE3\x80\x82", "\xEF\xBC\x8E", "\xEF\xBD\xA1"};
    std::string out;
    out.reserve(domain.size());
    for (std::size_t i = 0; i < domain.size();) {
        const auto stop = std::ranges::find_if(
            stops, [&](std::string_view s) { return domain.substr(i).starts_with(s); });
        if (stop != std::end(stops)) {
            out += '.';
            i += stop->size();
        } else {
            out += domain[i++];
        }
    }
    return out;
}

std::vector<std::string_view> labels_of(std::string_view domain) {
    std::vector<std::string_view> labels;
    std::size_t start = 0;
    for (std::size_t dot = domain.find('.'); dot != std::string_view::npos;
         dot = domain.find('.', start)) {
        labels.push_back(domain.substr(start, dot - start));
        start = dot + 1;
    }
    labels.push_back(domain.substr(start));
    return labels;
}

bool is_deviation(char32_t c) { return c == 0xDF || c == 0x3C2 || c == 0x200C || c == 0x200D; }

// Nameprep of a run of code points. The system refuses texts longer than a DNS label, so a long
// run goes in pieces, cut before ASCII code points, where normalisation never joins across.
bool nameprep_into(std::u32string_view run, std::u32string& out) {
    constexpr std::size_t piece = 32;
    while (!run.empty()) {
        std::size_t cut = std::min(run.size(), piece);
        while (cut < run.size() && run[cut] >= 0x80) ++cut;
        const std::string piece_text = text::encode_utf8(run.substr(0, cut));
        auto mapped = rt::os_idn_nameprep(piece_text);
        if (!mapped) {
            // The system refuses a text that maps to nothing (only ignored code points), but
            // not the same text after a letter.
            mapped = rt::os_idn_nameprep("a" + piece_text);
            if (!mapped || !mapped->starts_with('a')) return false;
            mapped->erase(0, 1);
        }
        out += text::decode_utf8(*mapped);
        run.remove_prefix(cut);
    }
    return true;
}

// The UTS 46 mapping of a label, through nameprep between the deviation characters.
std::optional<std::u32string> map_label(std::u32string_view label) {
    std::u32string out;
    std::u32string run;
    const auto flush = [&] {
        const bool mapped = nameprep_into(run, out);
        run.clear();
        return mapped;
    };
    for (const char32_t c : label) {
        if (!is_deviation(c)) {
            run += c;
            continue;
        }
        if (!flush()) return std::nullopt;
        out += c;
    }
    if (!flush()) return std::nullopt;
    return out;
}

// Viramas (canonical combining class 9), after which a joiner may stand.
constexpr char32_t viramas[] = {
    0x094D,  0x09CD,  0x0A4D,  0x0ACD,  0x0B4D,  0x0BCD,  0x0C4D,  0x0CCD,  0x0D3B,
    0x0D3C,  0x0D4D,  0x0DCA,  0x0E3A,  0x0EBA,  0x0F84,  0x1039,  0x103A,  0x1714,
    0x1715,  0x1734,  0x17D2,  0x1A60,  0x1B44,  0x1BAA,  0x1BAB,  0x1BF2,  0x1BF3,
    0x2D7F,  0xA806,  0xA82C,  0xA8C4,  0xA953,  0xA9C0,  0xAAF6,  0xABED,  0x10A3F,
    0x11046, 0x11070, 0x1107F, 0x110B9, 0x11133, 0x11134, 0x111C0, 0x11235, 0x112EA,
    0x1134D, 0x11442, 0x114C2, 0x115BF, 0x1163F, 0x116B6, 0x1172B, 0x11839, 0x1193D,
    0x1193E, 0x119E0, 0x11A34, 0x11A47, 0x11A99, 0x11C3F, 0x11D44, 0x11D45, 0x11D97,
};

// https://www.rfc-editor.org/rfc/rfc5892#appendix-A.1 and A.2: a joiner follows a virama; a
// zero width non-joiner may also stand between two joining letters, which here means two
// right-to-left letters, as the system's classes tell no joining types.
bool passes_joiner_rules(std::u32string_view label) {
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] != 0x200C && label[i] != 0x200D) continue;
        if (i > 0 && std::ranges::find(viramas, label[i - 1]) != std::end(viramas)) continue;
        if (label[i] == 0x200D || i == 0 || i + 1 == label.size()) return false;
        const auto neighbours =
            rt::os_bidi_classes(text::encode_utf8(std::u32string{label[i - 1], label[i + 1]}));
        if (!neighbours || neighbours->size() != 2 ||
            (*neighbours)[0] != BidiClass::right_to_left ||
            (*neighbours)[1] != BidiClass::right_to_left) {
            return false;
        }
    }
    return true;
}

// https://www.rfc-editor.org/rfc/rfc5893#section-2 (conditions 1 to 4, right-to-left labels)
bool passes_bidi_rule(std::u32string_view label) {
    const auto classes = rt::os_bidi_classes(text::encode_utf8(label));
    if (!classes) return false;
    const auto has = [&](BidiClass c) { return std::ranges::find(*classes, c) != classes->end(); };
    if (!has(BidiClass::right_to_left) && !has(BidiClass::arabic_number)) return true;
    if (classes->front() != BidiClass::right_to_left || has(BidiClass::left_to_right)) return false;
    if (has(BidiClass::european_number) && has(BidiClass::arabic_number)) return false;
    const auto last = std::ranges::find_if(classes->rbegin(), classes->rend(),
                                           [](BidiClass c) { return c != BidiClass::other; });
    return last != classes->rend() &&
           (*last == BidiClass::right_to_left || *last == BidiClass::european_number ||
            *last == BidiClass::arabic_number);
}

// A Punycode label is valid when it decodes to non-ASCII code points that the mapping leaves
// as they are.
bool is_valid_punycode_label(std::string_view label) {
    const auto decoded = punycode_decode(label.substr(4));
    if (!decoded || decoded->empty() || text::is_ascii(*decoded)) return false;
    const auto mapped = map_label(*decoded);
    return mapped && *mapped == *decoded && passes_joiner_rules(*decoded) &&
           passes_bidi_rule(*decoded);
}

std::optional<std::string> label_to_ascii(std::string_view label) {
    if (text::is_ascii(label)) {
        std::string lower = text::ascii_lowercase(label);
        if (lower.starts_with("xn--") && !is_valid_punycode_label(lower)) return std::nullopt;
        return lower;
    }
    const auto mapped = map_label(text::decode_utf8(label));
    if (!mapped) return std::nullopt;
    if (text::is_ascii(*mapped)) return text::encode_utf8(*mapped);
    // A label that reads as Punycode must be Punycode, which non-ASCII text never is.
    if (text::encode_utf8(*mapped).starts_with("xn--")) return std::nullopt;
    if (!passes_joiner_rules(*mapped) || !passes_bidi_rule(*mapped)) return std::nullopt;
    const auto encoded = punycode_encode(*mapped);
    if (!encoded) return std::nullopt;
    return "xn--" + *encoded;
}

// CheckHyphens, UseSTD3ASCIIRules and VerifyDnsLength on the converted domain.
bool passes_strict_rules(std::string_view ascii) {
    std::string_view domain = ascii;
    if (domain.ends_with('.')) domain.remove_suffix(1);
    if (domain.empty() || domain.size() > 253) return false;
    for (const std::string_view label : labels_of(domain)) {
        if (label.empty() || label.size() > 63) return false;
        if (label.front() == '-' || label.back() == '-') return false;
        if (label.size() >= 4 && label.substr(2, 2) == "--" && !label.starts_with("xn")) {
            return false;
        }
        const auto std3 = [](char c) {
            return text::is_ascii_lower_alpha(c) || text::is_ascii_digit(c) || c == '-';
        };
        if (!std::ranges::all_of(label, std3)) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> unicode_to_ascii(std::string_view domain, bool be_strict) {
    const std::string unified = unify_full_stops(domain);
    std::string out;
    bool first = true;
    for (const std::string_view label : labels_of(unified)) {
        const auto ascii = label_to_ascii(label);
        if (!ascii) return std::nullopt;
        if (!first) out += '.';
        out += *ascii;
        first = false;
    }
    if (be_strict && !passes_strict_rules(out)) return std::nullopt;
    return out;
}

}  // namespace lumi::url::detail
