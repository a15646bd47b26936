#pragma once
// The parts of a run that a backend makes once, when its run starts (the delivery of events,
// the host's facets, the bridge...), with this run's invoke key. A system whose random source
// cannot be read gets no shell, rather than one whose key could be guessed.

#include <expected>
#include <memory>
#include <utility>

#include "shell/bridge/invoke_key.hpp"
#include "shell/shell.hpp"

namespace vitrail {

// `Parts(application, key)`, or the set-up error.
template <class Parts, class Application>
std::expected<std::unique_ptr<Parts>, ShellError> make_run_parts(Application& application) {
    auto key = bridge::InvokeKey::generate();
    if (!key) return std::unexpected(ShellError{ShellErrorKind::bridge_setup, key.error()});
    return std::make_unique<Parts>(application, std::move(*key));
}

}  // namespace vitrail
