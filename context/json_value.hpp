#pragma once
// A JSON value (the RFC 8259 data model), kept as its text. The records of the context hold such
// values (plugin settings, the scope fields of the permission records) but never look inside
// them: the code that reads one (a plugin reading its settings, a module its scope) parses the
// text with the JSON library there. So the library stays out of the headers that the context,
// the start-up and the shell's backends include.

#include <string>

namespace lumi::context {

struct JsonValue {
    std::string text;  // one JSON text in its compact form, e.g. {"allow":["$HOME/*"]}
    friend bool operator==(const JsonValue&, const JsonValue&) = default;
};

}  // namespace lumi::context
