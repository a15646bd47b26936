#pragma once
// The test program's own operator new and delete, which count before they allocate as usual: a
// test can show that a call allocates nothing, a road build that a failed construction gave back
// every block it took, and a benchmark the blocks one operation asks for beside its time. Linked
// as objects, so that the replacements are always taken.

#include <cstddef>

namespace lumi::tests {

// The calls of operator new made so far by the calling thread.
std::size_t allocations_on_this_thread() noexcept;

// The blocks of the whole process that operator new gave and delete has not taken back yet.
long live_blocks() noexcept;

}  // namespace lumi::tests
