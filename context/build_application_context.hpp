#pragma once
// Builds the application context in one straight pass. A malformed built-in text (the window
// address, the version text, a pattern of the command grants) is a fatal stop reported at the
// caller's location; what was built until then is released on the way out.

#include <source_location>

#include "assets/asset_table.hpp"
#include "context/application_context.hpp"

namespace lumi::context {

// Takes the table over as the context's asset source; calls none of its operations.
ApplicationContext build_application_context(
    lumi::assets::EmbeddedAssetTable table,
    std::source_location where = std::source_location::current());

}  // namespace lumi::context
