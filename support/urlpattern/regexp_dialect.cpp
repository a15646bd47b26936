/*
 * Rewrites an ECMAScript "v"-flag expression for PCRE2 in one left-to-right pass, with a single
 * cursor at_ over the source. run copies text outside classes, sending escapes through copy_escape
 * so that their bodies are never read as syntax. Each "[" goes to nested_class, which parses
 * operands with class_operand and class_escape, recursing for nested classes, then folds them with
 * combine. Every parsing method leaves at_ past what it consumed, and fail reports the offset at_
 * has reached. A class comes back as an Operand: a simple one can merge into an outer class, and
 * any other is an expression matching one code point.
 */
#include "support/urlpattern/regexp_dialect.hpp"

#include <vector>

namespace lumi::urlpattern {
namespace {

// One operand of a class: a PCRE2 class item (a character, a range or a class escape) when
// `simple`, otherwise an expression that matches one code point.
struct Operand {
    std::string text;
    // The text holds no brackets when simple, e.g. "a-z" or "\d"; it becomes a class only once
    // as_expression wraps it.
    bool simple = true;
};

class ClassRewriter {
public:
    explicit ClassRewriter(std::string_view source) : source_(source) {}

    std::expected<std::string, UrlPatternError> run() {
        std::string out;
        while (at_ < source_.size()) {
            char c = source_[at_];
            if (c == '\\') {
                copy_escape(out);
            } else if (c == '.') {
                out += pcre2_any_but_line_terminator;
                ++at_;
            } else if (at("(?C")) {
                return fail("callouts are no ECMAScript syntax");
            } else if (c == '[') {
                ++at_;
                auto rewritten = nested_class();
                if (!rewritten) return std::unexpected(std::move(rewritten.error()));
                // A simple class is put back in brackets, so "[a-z]" stays "[a-z]"; a set
                // operation goes in as its lookahead expression.
                out += as_expression(*rewritten);
            } else {
                out += c;
                ++at_;
            }
        }
        return out;
    }

private:
    using Result = std::expected<Operand, UrlPatternError>;

    std::unexpected<UrlPatternError> fail(std::string_view why) const {
        return std::unexpected(UrlPatternError{UrlPatternErrorKind::invalid_regexp,
                                               "\"" + std::string(source_) +
                                                   "\": " + std::string(why) + " at offset " +
                                                   std::to_string(at_)});
    }

    // substr clamps at the end of the source, so near the end the shorter text compares unequal
    // and the test gives false.
    bool at(std::string_view text) const { return source_.substr(at_, text.size()) == text; }

    // An escape outside classes, copied whole ("\u{...}", "\p{...}" and "\k<...>" included).
    void copy_escape(std::string& out) {
        std::size_t start = at_;
        // at_ is on the backslash; this steps over it and the escape letter, and the clamp below
        // handles a lone trailing backslash.
        at_ += 2;
        if (start + 1 < source_.size()) {
            char kind = source_[start + 1];
            char close = (kind == 'k') ? '>' : '}';
            bool braced = (kind == 'u' || kind == 'p' || kind == 'P') && at("{");
            if (braced || (kind == 'k' && at("<"))) {
                std::size_t end = source_.find(close, at_);
                at_ = end == std::string_view::npos ? source_.size() : end + 1;
            } else if (kind == 'u' || kind == 'x' || kind == 'c') {
                // "\uHHHH", "\xHH" and "\cX" stay one character.
                std::size_t digits = kind == 'u' ? 4 : kind == 'x' ? 2 : 1;
                at_ = std::min(at_ + digits, source_.size());
            }
        }
        at_ = std::min(at_, source_.size());
        out += source_.substr(start, at_ - start);
    }

    static std::string as_expression(const Operand& operand) {
        // For example, {"^a", true} becomes "[^a]".
        return operand.simple ? "[" + operand.text + "]" : operand.text;
    }

    // After "[": "ClassContents ]", with an optional leading "^".
    Result nested_class() {
        const bool negated = at("^");
        if (negated) ++at_;
        std::vector<Operand> operands;
        enum class Kind { union_, intersection, subtraction } kind = Kind::union_;
        while (true) {
            if (at_ >= source_.size()) return fail("unterminated class");
            if (at("]")) {
                ++at_;
                break;
            }
            if (at("&&") || at("--")) {
                Kind next = at("&&") ? Kind::intersection : Kind::subtraction;
                // The first operator must follow exactly one operand, and any later operator must
                // be of the same kind. So "[a&&b--c]" and "[ab&&c]" both fail, while "[a&&b&&c]"
                // passes.
                if (operands.size() != 1 && kind != next) return fail("mixed class operators");
                if (operands.empty()) return fail("class operator without an operand");
                kind = next;
                at_ += 2;
                auto operand = class_operand();
                if (!operand) return operand;
                operands.push_back(std::move(*operand));
                continue;
            }
            // After an operator, every operand needs its own operator, so "[a&&bc]" is refused.
            if (kind != Kind::union_) return fail("class operator without an operand");
            auto operand = class_operand();
            if (!operand) return operand;
            // A range joins two simple operands, and the "--" test keeps "a--b" a subtraction. For
            // example, "a-z" becomes the single item "a-z".
            if (operand->simple && at("-") && !at("--")) {
                ++at_;
                auto last = class_operand();
                if (!last) return last;
                if (!last->simple) return fail("class range to a class");
                operand->text += "-" + last->text;
            }
            operands.push_back(std::move(*operand));
        }
        // Maps the kind to the integer code that combine expects.
        return combine(operands,
                       kind == Kind::union_         ? 0
                       : kind == Kind::intersection ? 1
                                                    : 2,
                       negated);
    }

    // `op`: 0 union, 1 intersection, 2 subtraction.
    static Operand combine(const std::vector<Operand>& operands, int op, bool negated) {
        Operand result;
        if (op == 0) {
            std::string items;
            std::vector<std::string> others;
            for (const Operand& operand : operands) {
                if (operand.simple)
                    items += operand.text;
                else
                    others.push_back(operand.text);
            }
            // An all-simple union stays one class item list, with "^" in front when negated:
            // "[^a\d]" gives {"^a\d", true}.
            if (others.empty()) return {(negated ? "^" : "") + items, true};
            // A mixed union becomes alternatives, the simple items forming one class first. For
            // example, "a" and "[^b]" give "(?:[a]|[^b])".
            std::string alternatives = items.empty() ? std::string() : "[" + items + "]";
            for (const std::string& other : others)
                alternatives += (alternatives.empty() ? "" : "|") + other;
            result = {"(?:" + alternatives + ")", false};
        } else {
            std::string tests;
            // Lookaheads test operands after the first at the same position, then the first
            // operand consumes the code point. "[\d&&[0-4]]" gives "(?:(?=[0-4])[\d])" and
            // "[\w--_]" gives "(?:(?![_])[\w])".
            for (std::size_t i = 1; i < operands.size(); ++i)
                tests += (op == 1 ? "(?=" : "(?!") + as_expression(operands[i]) + ")";
            result = {"(?:" + tests + as_expression(operands[0]) + ")", false};
        }
        // Only non-simple results get here, since negated simple unions returned above. This
        // matches one code point at which the expression does not match.
        if (negated) result = {"(?:(?!" + result.text + ")[\\s\\S])", false};
        return result;
    }

    // A ClassSetOperand: a nested class, a class escape or one character.
    Result class_operand() {
        if (at_ >= source_.size()) return fail("unterminated class");
        char c = source_[at_];
        if (c == '[') {
            ++at_;
            auto inner = nested_class();
            if (!inner) return inner;
            // A plain nested class joins the items of the class around it.
            if (inner->simple && !inner->text.starts_with("^")) return inner;
            return Operand{as_expression(*inner), false};
        }
        if (c == '\\') return class_escape();
        // These characters must be escaped inside a "v"-flag class, so a bare one is a syntax
        // error.
        static constexpr std::string_view syntax = "()[]{}/-|";
        if (syntax.find(c) != std::string_view::npos)
            return fail("unescaped class syntax character");
        static constexpr std::string_view doubled = "&!#$%*+,.:;<=>?@^`~";
        if (doubled.find(c) != std::string_view::npos && at_ + 1 < source_.size() &&
            source_[at_ + 1] == c)
            return fail("reserved double punctuator in class");
        ++at_;
        return Operand{literal(c), true};
    }

    // "\" inside a class.
    Result class_escape() {
        if (at_ + 1 >= source_.size()) return fail("escape at the end");
        char kind = source_[at_ + 1];
        if (kind == 'q') return fail("class string disjunctions are not supported");
        if (kind == 'b') {
            at_ += 2;
            // Inside a class "\b" is backspace, U+0008, spelled so that PCRE2 reads it the same
            // way.
            return Operand{"\\x08", true};
        }
        std::string text;
        // Every other escape is copied whole as a class item, e.g. "\d" or "\p{L}".
        copy_escape(text);
        // "\-" and the other escaped punctuators are plain characters to PCRE2 as well.
        return Operand{text, true};
    }

    // A class item for one ASCII character, escaped where PCRE2 gives it a meaning (":", "."
    // and "=" after "[" open its POSIX classes).
    static std::string literal(char c) {
        static constexpr std::string_view special = "\\]^-[:.=";
        // For example, "]" becomes "\]" and "-" becomes "\-".
        if (special.find(c) != std::string_view::npos) return std::string("\\") + c;
        return std::string(1, c);
    }

    std::string_view source_;
    std::size_t at_ = 0;
};

}  // namespace

std::expected<std::string, UrlPatternError> rewrite_for_pcre2(std::string_view regexp) {
    return ClassRewriter(regexp).run();
}

}  // namespace lumi::urlpattern
