#include "context/catalogue/permission_identifier.hpp"

#include <algorithm>

namespace lumi::context {

std::string permission_identifier(PermissionKind kind, std::string_view command) {
    const std::string_view prefix = identifier_prefix(kind);
    // Sized once, so the text's buffer is made at exactly its length.
    std::string identifier(prefix.size() + command.size(), '\0');
    auto at = std::copy(prefix.begin(), prefix.end(), identifier.begin());
    std::transform(command.begin(), command.end(), at, identifier_char);
    return identifier;
}

}  // namespace lumi::context
