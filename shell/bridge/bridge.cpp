/*
 * Turns a page's text message into a reply. dispatch reads the message, checks this run's invoke
 * key and resolves the calling frame. It then either serves a channel fetch or looks up the
 * command's access. A granted command runs in its module through invoke_guarded, so an exception
 * becomes an error reply. reply_with answers small JSON inline; bytes and large JSON go into a
 * channel that the same frame then fetches by id. forget_webview drops a web view's listeners,
 * channels and resources together.
 */
#include "shell/bridge/bridge.hpp"

#include <exception>
#include <utility>

#include "context/authority/access_check.hpp"
#include "context/authority/command_keys.hpp"
#include "shell/bridge/caller.hpp"
#include "shell/bridge/page_message.hpp"
#include "shell/bridge/page_reply.hpp"
#include "shell/modules/arguments.hpp"
#include "shell/modules/json_text.hpp"
#include "shell/modules/message.hpp"
#include "support/base64/base64.hpp"

namespace vitrail::bridge {
namespace {

using lumi::context::AccessDecision;

std::string command_text(std::string_view key, std::string_view what) {
    return modules::message("Command ", key, what);
}

std::string not_allowed(std::string_view key) { return command_text(key, " not allowed by ACL"); }

// The application's command handler. The application sets none, so it knows no command.
std::string application_command_answer(std::string_view key) {
    return command_text(key, " not found");
}

// A module's failure is the call's error, never the shell's: whatever a module throws (a JSON
// value of an unexpected kind, say) becomes the answer. The runtime's fatal stop is not an
// std::exception and goes on unwinding.
modules::Answer invoke_guarded(modules::Module& module, host::Facets& host,
                               const modules::Call& call, std::string_view key) {
    try {
        return module.invoke(host, call);
    } catch (const std::exception& error) {
        return std::unexpected(command_text(key, " failed: ") + error.what());
    }
}

}  // namespace

// Refers to the message and the caller, so it is valid only during one dispatch call.
struct Bridge::Request {
    const PageMessage& message;
    const modules::Caller& caller;
};

// facets_ is given references to menu_events_ and tray_events_, which report through hub_.
Bridge::Bridge(const lumi::context::ApplicationContext& context, host::EventDelivery& delivery,
               InvokeKey invoke_key, const FacetMaker& make_facets,
               std::span<const modules::ModuleEntry> modules, Clock clock)
    : authority_(context.command_authority),
      invoke_key_(std::move(invoke_key)),
      hub_(delivery),
      menu_events_(hub_),
      tray_events_(hub_),
      modules_({context, hub_}, modules),
      facets_(make_facets(host::Reports{.menus = menu_events_, .tray = tray_events_})),
      channels_(std::move(clock)) {}

void Bridge::forget_webview(std::string_view webview_label) {
    hub_.forget_webview(webview_label);
    channels_.close_webview(webview_label);
    resources_.release_webview(webview_label);
}

std::string Bridge::dispatch(const CallingFrame& frame, std::string_view text) {
    const auto message = read_page_message(text);
    if (!message) return error_reply(message.error());
    // A message without this run's key is refused before any caller is resolved or command looked
    // up.
    if (!invoke_key_.matches(message->invoke_key)) {
        return error_reply("The bridge message does not carry this run's invoke key");
    }
    const std::string_view key = message->command;
    const auto caller = resolve_caller(frame);
    if (!caller) return error_reply(command_text(key, " refused: ") + caller.error());

    const Request request{*message, *caller};
    // Fetching skips the access check; channels_.take still returns only the calling web view and
    // frame's own channels.
    if (key == channel_fetch_command) return fetch_channel(request);

    // Only a granted decision runs anything; application commands and refusals both end in an
    // error reply.
    const auto access = lumi::context::resolve_command_access(authority_, key, *caller);
    switch (access.decision) {
        case AccessDecision::application_command:
            return error_reply(application_command_answer(key));
        case AccessDecision::granted:
            return run_granted(request, access.grants);
        case AccessDecision::refused:
            break;
    }
    return error_reply(not_allowed(key));
}

std::string Bridge::run_granted(const Request& request,
                                const lumi::context::CommandGrantList& grants) {
    const std::string_view key = request.message.command;
    const auto name = lumi::context::split_module_key(key);
    // A key that does not split into module and command is refused the same way.
    if (!name) return error_reply(not_allowed(key));
    // A key that names no command of a module is refused as if no grant held it.
    modules::Module* module = modules_.find(name->module);
    if (module == nullptr || !module->has_command(name->command)) {
        return error_reply(not_allowed(key));
    }

    const modules::Call call{
        name->command, request.message.args, request.message.body, request.caller, grants,
        resources_};
    auto answer = invoke_guarded(*module, facets_, call, key);
    if (!answer) return error_reply(answer.error());
    return reply_with(request, std::move(*answer));
}

std::string Bridge::reply_with(const Request& request, modules::Reply reply) {
    ChannelData data;
    // Bytes always go through a channel, whatever their size.
    if (auto* bytes = std::get_if<modules::Bytes>(&reply)) {
        data.bytes = std::move(bytes->data);
    } else {
        std::string text = modules::json_text(std::get<nlohmann::json>(reply));
        // JSON text up to max_reply_answer_bytes is answered inline; longer text is stored as
        // bytes flagged as JSON.
        if (text.size() <= max_reply_answer_bytes) return ok_reply(text);
        data.bytes.assign(text.begin(), text.end());
        data.is_json = true;
    }
    const bool is_json = data.is_json;
    const auto id =
        channels_.open(request.caller.webview_label, request.caller.frame, std::move(data));
    // A missing id is reported as an unreadable random source.
    if (!id)
        return error_reply("The shell cannot open a channel: its random source cannot be read");
    // The flag tells the page whether the channel holds bytes rather than JSON.
    return channel_reply(*id, !is_json);
}

std::string Bridge::fetch_channel(const Request& request) {
    modules::ArgumentReader in(request.message.args);
    const std::string id = in.text("id");
    // A missing or non-text id fails here, before any channel is touched.
    if (in.error()) return error_reply(*in.error());
    // take also removes the channel, which is why a second read gets the error below.
    auto data = channels_.take(id, request.caller.webview_label, request.caller.frame);
    if (!data) {
        // One text for every case, so that a frame learns nothing of other frames' channels.
        return error_reply(
            "No channel with this id is open for the calling frame: it never was, it was read "
            "already, or its time ran out");
    }
    // JSON is stored as its text, so it is returned unchanged; bytes go out as a quoted base64
    // string.
    if (data->is_json) {
        return ok_reply(std::string_view(reinterpret_cast<const char*>(data->bytes.data()),
                                         data->bytes.size()));
    }
    return ok_reply("\"" + lumi::base64::encode(data->bytes) + "\"");
}

}  // namespace vitrail::bridge
