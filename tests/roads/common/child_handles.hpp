#pragma once
// What each system's implementation gives the shared runner: starting the child, its streams
// one read or write at a time, and waiting for its end.

#include <cstddef>
#include <string>
#include <string_view>

#include "tests/roads/common/child_process.hpp"

namespace lumi::roads::detail {

ChildHandlesPointer start_child(const ChildRequest& request);
int child_pid(const ChildHandles& child);
// Up to `size` bytes of standard output; 0 at its end.
std::size_t read_output(ChildHandles& child, char* buffer, std::size_t size);
// The bytes that standard input took; 0 once the child has gone.
std::size_t write_input(ChildHandles& child, std::string_view text);
void close_input(ChildHandles& child);
void kill_child(ChildHandles& child);
// Waits for the child's end, with its standard error read to the end; standard output has been
// read to its end before.
Ending wait_for_end(ChildHandles& child, std::string& standard_error);
// Standard output as the child meant it, from the bytes it wrote.
void output_as_text(std::string& output);

}  // namespace lumi::roads::detail
