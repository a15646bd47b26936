#pragma once
// Error texts and made-up names built from pieces: texts as they are, whole numbers in decimal.
//     message("resource ", id, " is ", kind_text)

#include <concepts>
#include <string>
#include <string_view>

namespace vitrail::modules {

namespace detail {
inline void append_piece(std::string& out, std::string_view piece) { out += piece; }
inline void append_piece(std::string& out, char piece) { out += piece; }
template <std::integral Number>
requires(!std::same_as<Number, char> &&
         !std::same_as<Number, bool>) void append_piece(std::string& out, Number piece) {
    out += std::to_string(piece);
}
}  // namespace detail

template <class... Pieces>
std::string message(const Pieces&... pieces) {
    std::string out;
    (detail::append_piece(out, pieces), ...);
    return out;
}

}  // namespace vitrail::modules
