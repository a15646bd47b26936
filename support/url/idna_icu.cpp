#include <unicode/uidna.h>

#include <cstdint>

#include "support/url/idna.hpp"

namespace lumi::url::detail {

namespace {

// ICU checks hyphens and DNS lengths always and reports them among its errors; the relaxed
// conversion ignores exactly these.
constexpr std::uint32_t strict_only_errors =
    UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG | UIDNA_ERROR_DOMAIN_NAME_TOO_LONG |
    UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;

// One converter per option set, opened once: opening loads ICU's mapping data. ICU's UTS 46
// converter is immutable once open, so threads share it.
class Converter {
public:
    explicit Converter(bool strict) {
        UErrorCode status = U_ZERO_ERROR;
        std::uint32_t options =
            UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII;
        if (strict) options |= UIDNA_USE_STD3_RULES;
        handle_ = uidna_openUTS46(options, &status);
        if (U_FAILURE(status)) handle_ = nullptr;
    }
    ~Converter() {
        if (handle_ != nullptr) uidna_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    const UIDNA* get() const noexcept { return handle_; }

private:
    UIDNA* handle_ = nullptr;
};

const UIDNA* converter(bool strict) {
    static const Converter relaxed(false);
    static const Converter checked(true);
    return strict ? checked.get() : relaxed.get();
}

}  // namespace

std::optional<std::string> unicode_to_ascii(std::string_view domain, bool be_strict) {
    const UIDNA* idna = converter(be_strict);
    if (idna == nullptr) return std::nullopt;
    std::string out(domain.size() * 2 + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        UIDNAInfo info = UIDNA_INFO_INITIALIZER;
        const std::int32_t length = uidna_nameToASCII_UTF8(
            idna, domain.data(), static_cast<std::int32_t>(domain.size()), out.data(),
            static_cast<std::int32_t>(out.size()), &info, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(static_cast<std::size_t>(length), '\0');
            continue;
        }
        if (U_FAILURE(status)) return std::nullopt;
        std::uint32_t errors = info.errors;
        if (!be_strict) errors &= ~strict_only_errors;
        if (errors != 0) return std::nullopt;
        out.resize(static_cast<std::size_t>(length));
        return out;
    }
    return std::nullopt;
}

}  // namespace lumi::url::detail
