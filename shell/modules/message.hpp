#pragma once
// Error texts and made-up names built from pieces: texts as they are, whole numbers in decimal.
//     message("resource ", id, " is ", kind_text)
// An error text goes back only to the page whose call failed and is never logged, so a text that
// came from that page may go in as it stands, between '...'; a page can mislead only itself.
// Labels and event names go in as lumi::text::quoted(text) instead, escaped in double quotes,
// which reads back as one unambiguous piece whatever bytes the text holds.

#include <concepts>
#include <functional>
#include <string>
#include <string_view>

namespace vitrail::modules {

namespace detail {
inline void append_piece(std::string& out, std::string_view piece) { out += piece; }
inline void append_piece(std::string& out, char piece) { out += piece; }
template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>)
void append_piece(std::string& out, Number piece) {
    out += std::to_string(piece);
}
}  // namespace detail

template <class... Pieces>
std::string message(const Pieces&... pieces) {
    std::string out;
    (detail::append_piece(out, pieces), ...);
    return out;
}

// The names of a table's rows, one after another with `separator` between them:
//     joined(directory_names, ", ", &DirectoryName::name)   "appData, appLocalData, ..."
template <class Rows, class Name = std::identity>
std::string joined(const Rows& rows, std::string_view separator, Name name = {}) {
    std::string out;
    bool first = true;
    for (const auto& row : rows) {
        if (!first) out += separator;
        out += std::string_view(std::invoke(name, row));
        first = false;
    }
    return out;
}

}  // namespace vitrail::modules
