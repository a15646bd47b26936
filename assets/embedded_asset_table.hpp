#pragma once
// The application's one built-in table, generated when the executable is built
// (target assets_embedded).

#include "assets/asset_table.hpp"

namespace lumi::assets {

// The table over the generated constant data; building it allocates nothing.
EmbeddedAssetTable embedded_asset_table() noexcept;

}  // namespace lumi::assets
