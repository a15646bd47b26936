// A test build of the allowed-command table whose host the URL parser accepts and the URL pattern
// compiler rejects: building the table stops, under the runtime's start routine or caught, as the
// shared road main runs it.

#include <source_location>

#include "context/authority/allowed_commands.hpp"
#include "tests/roads/common/construction_road.hpp"

namespace {

void application_main() {
    // The driver expects the stop to be reported at this call, in this file.
    const auto table = lumi::context::build_allowed_command_table(std::source_location::current());
    (void)table;
}

}  // namespace

int main(int argc, char** argv) {
    return lumi::roads::run_construction_road(argc, argv, &application_main);
}
