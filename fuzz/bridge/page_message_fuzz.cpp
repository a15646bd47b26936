// Reads arbitrary bytes as a bridge message. Whatever comes in, the reader answers a message or
// an error text, and a message it accepts holds what the format promises.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/bridge/page_message.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto message = vitrail::bridge::read_page_message(text);
    if (!message) {
        if (message.error().empty()) std::abort();
        return 0;
    }
    if (!message->args.is_object()) std::abort();
    // Writing the arguments out again must not recurse without bound nor throw.
    (void)message->args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
