#pragma once
// Which code points a group name may hold: those of an ECMAScript identifier.

namespace lumi::urlpattern {

// https://urlpattern.spec.whatwg.org/#is-a-valid-name-code-point
bool is_valid_name_code_point(char32_t code_point, bool first);

}  // namespace lumi::urlpattern
