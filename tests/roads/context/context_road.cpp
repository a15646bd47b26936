// A test build of the context whose built-in texts are malformed: its construction stops, under
// the runtime's start routine or caught, as the shared road main runs it.

#include "context/build_application_context.hpp"
#include "tests/roads/common/construction_road.hpp"

namespace {

lumi::assets::EmbeddedAssetTable empty_table() { return {}; }

void application_main() {
    // The driver expects the stop to be reported at this call, in this file.
    auto context = lumi::context::build_application_context(empty_table());
    (void)context;
}

}  // namespace

int main(int argc, char** argv) {
    return lumi::roads::run_construction_road(argc, argv, &application_main);
}
