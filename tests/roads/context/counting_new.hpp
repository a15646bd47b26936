#pragma once
// The road builds count the heap blocks that are alive, so that a road can tell whether a failed
// construction released everything it had built.

namespace lumi::roads {

long live_blocks() noexcept;

}  // namespace lumi::roads
