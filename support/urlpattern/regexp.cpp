#include "support/urlpattern/regexp.hpp"

#include "support/urlpattern/regexp_dialect.hpp"

#if LUMIDRAFT_HAVE_PCRE2
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#endif

namespace lumi::urlpattern {

#if LUMIDRAFT_HAVE_PCRE2
namespace {

// Bounds for one match: backtracking steps and heap for the backtracking frames.
constexpr std::uint32_t match_limit = 10'000'000;
constexpr std::uint32_t heap_limit_kib = 64 * 1024;

pcre2_code* code_of(void* code) { return static_cast<pcre2_code*>(code); }

// ECMAScript's reading of the syntax where PCRE2 differs by default: "\u{...}" and "\uHHHH"
// escapes, "$" only at the very end, back references to unset groups matching empty, "[^]" as
// any code point and "[]" as none (the segment wildcard of a component without a delimiter is
// "[^]+?"), and no "\C" that could split a code point.
constexpr std::uint32_t compile_options = PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_DOLLAR_ENDONLY |
                                          PCRE2_MATCH_UNSET_BACKREF | PCRE2_ALLOW_EMPTY_CLASS |
                                          PCRE2_NEVER_BACKSLASH_C;

std::string compile_error_text(int code, PCRE2_SIZE offset) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(code, message, sizeof message);
    return std::string(reinterpret_cast<const char*>(message)) + " at offset " +
           std::to_string(offset);
}

// ECMAScript refuses an iteration of a quantified group that matched the empty text, and goes on
// with the group's other choices, then without it: a positive answer makes PCRE2 do the same.
int refuse_empty_iteration(pcre2_callout_block* block, void*) {
    if (block->callout_number != pcre2_empty_iteration_callout) return 0;
    const std::uint32_t group = block->capture_last;
    return block->offset_vector[2 * group] == block->offset_vector[2 * group + 1] ? 1 : 0;
}

}  // namespace

bool Regexp::available() noexcept { return true; }

std::expected<std::shared_ptr<const Regexp>, UrlPatternError> Regexp::compile(
    const std::string& source, bool ignore_case, std::size_t groups) {
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    pcre2_set_compile_extra_options(context, PCRE2_EXTRA_ALT_BSUX);
    int error_code = 0;
    PCRE2_SIZE error_offset = 0;
    std::uint32_t options = compile_options | (ignore_case ? PCRE2_CASELESS : 0);
    // A quantifier made possessive would skip the check of an iteration that it keeps.
    if (source.find(pcre2_empty_iteration_check) != std::string::npos)
        options |= PCRE2_NO_AUTO_POSSESS;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
                                     options, &error_code, &error_offset, context);
    pcre2_compile_context_free(context);
    if (!code) {
        return std::unexpected(
            UrlPatternError{UrlPatternErrorKind::invalid_regexp,
                            "\"" + source + "\": " + compile_error_text(error_code, error_offset)});
    }
    return std::shared_ptr<const Regexp>(new Regexp(code, groups));
}

Regexp::~Regexp() { pcre2_code_free(code_of(code_)); }

Regexp::Outcome Regexp::run(std::string_view input) const {
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(context, match_limit);
    pcre2_set_heap_limit(context, heap_limit_kib);
    pcre2_set_callout(context, refuse_empty_iteration, nullptr);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_of(code_), nullptr);
    int rc = pcre2_match(code_of(code_), reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(),
                         0, PCRE2_ANCHORED, data, context);
    Outcome result;
    result.limit_hit = rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
                       rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_NOMEMORY;
    if (rc >= 0) {
        const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data);
        const std::uint32_t pairs = pcre2_get_ovector_count(data);
        GroupSpans groups(groups_);
        for (std::size_t i = 0; i < groups_ && i + 1 < pairs; ++i) {
            PCRE2_SIZE begin = vector[2 * (i + 1)];
            PCRE2_SIZE end = vector[2 * (i + 1) + 1];
            if (begin != PCRE2_UNSET && end != PCRE2_UNSET) groups[i] = GroupSpan{begin, end};
        }
        result.groups = std::move(groups);
    }
    pcre2_match_data_free(data);
    pcre2_match_context_free(context);
    return result;
}

#else

bool Regexp::available() noexcept { return false; }

std::expected<std::shared_ptr<const Regexp>, UrlPatternError> Regexp::compile(
    const std::string& source, bool, std::size_t) {
    return std::unexpected(
        UrlPatternError{UrlPatternErrorKind::regexp_unavailable,
                        "\"" + source + "\": this build has no engine for custom regexp groups"});
}

Regexp::~Regexp() = default;

Regexp::Outcome Regexp::run(std::string_view) const { return {}; }

#endif

}  // namespace lumi::urlpattern
