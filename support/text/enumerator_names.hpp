#pragma once
// The names of an enumeration's enumerators, in one constexpr table in their order: the form
// behind every `to_string(Kind)` of the tree's error kinds.

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace lumi::text {

// `Last` is the enumeration's last enumerator; the enumerators count from 0 without gaps. A table
// with more or fewer names than enumerators does not compile.
template <class Enum, Enum Last>
class EnumeratorNames {
public:
    static constexpr std::size_t count = static_cast<std::size_t>(std::to_underlying(Last)) + 1;

    consteval EnumeratorNames(std::initializer_list<std::string_view> names) {
        if (names.size() != count) throw "one name for each enumerator, in their order";
        std::ranges::copy(names, names_.begin());
    }

    // "unknown" for a value outside the enumeration.
    constexpr std::string_view operator[](Enum value) const noexcept {
        const auto index = static_cast<std::size_t>(std::to_underlying(value));
        return index < count ? names_[index] : std::string_view("unknown");
    }

private:
    std::array<std::string_view, count> names_{};
};

}  // namespace lumi::text
