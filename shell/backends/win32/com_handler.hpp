#pragma once
// The shell's side of the runtime's handler interfaces: a COM object that answers one handler
// interface (and IUnknown) and hands Invoke's arguments to a function. The runtime calls it on
// the UI thread, from the message loop.

#include <functional>
#include <utility>

#include "shell/backends/win32/com_object.hpp"
#include "shell/backends/win32/com_ref.hpp"

namespace vitrail::win32 {
namespace detail {

template <class Interface, class Invoke = decltype(&Interface::Invoke)>
class Handler;

template <class Interface, class... Arguments>
class Handler<Interface, HRESULT (Interface::*)(Arguments...)> final : public ComObject<Interface> {
public:
    using Function = std::function<HRESULT(Arguments...)>;
    explicit Handler(Function function) : function_(std::move(function)) {}

    // No exception may cross into the runtime's frames.
    HRESULT STDMETHODCALLTYPE Invoke(Arguments... arguments) noexcept override {
        return function_(arguments...);
    }

private:
    Function function_;
};

}  // namespace detail

// A new handler object for `Interface` that calls `function` with Invoke's arguments.
template <class Interface, class Function>
ComRef<Interface> make_handler(Function function) {
    return ComRef<Interface>::adopt(new detail::Handler<Interface>(std::move(function)));
}

}  // namespace vitrail::win32
