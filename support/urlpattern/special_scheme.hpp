/*
 * Declares the test of a protocol component against the special scheme names.
 */
#pragma once
// https://urlpattern.spec.whatwg.org/#protocol-component-matches-a-special-scheme

#include "support/urlpattern/component.hpp"

namespace lumi::urlpattern {

bool protocol_component_matches_special_scheme(const Component& protocol);

}  // namespace lumi::urlpattern
