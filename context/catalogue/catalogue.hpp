#pragma once
// The permission catalogue: "core" first, then one manifest per built-in module in ascending key
// order, "core:window" last. Every record is generated from the module tables.

#include "context/catalogue/permission_records.hpp"

namespace lumi::context {

ManifestMap build_permission_catalogue();

}  // namespace lumi::context
