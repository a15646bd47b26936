/*
 * Answers WebKit's requests for the application's own scheme. Each request is packed into a
 * PageRequest that becomes a GTask's data and is deleted with the task. serve_embedded_asset runs
 * on a worker thread. finish_on_main_thread then turns the response's status, headers and body
 * into WebKit's response. Registration also marks the scheme secure, local and CORS-enabled.
 */
#include "shell/backends/gtk/own_pages_scheme.hpp"

#include <gio/gio.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/backends/gtk/application.hpp"
#include "shell/backends/gtk/gobject_ref.hpp"
#include "shell/own_pages/asset_protocol.hpp"

namespace vitrail::gtk {
namespace {

// One request on its way: what the worker needs, and what it answers.
struct PageRequest {
    // A reference of its own, so the request is still there when it is finished back on the main
    // thread.
    ObjectRef<WebKitURISchemeRequest> request;
    std::string address;
    const lumi::assets::AssetSource* source;
    // A view into the configuration's string, so the application's configuration must outlive
    // every request.
    std::optional<std::string_view> policy;
    // Written by the worker, and read on the main thread only after the task has returned.
    AssetResponse response{};
};

void delete_page_request(gpointer data) { delete static_cast<PageRequest*>(data); }

void delete_body(gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }

// The body handed to GLib whole, so that a large asset is not copied on the main thread.
BytesRef bytes_of(std::vector<std::uint8_t>&& body) {
    // The vector is moved onto the heap, keeping its buffer. The GBytes points into that buffer
    // and deletes the vector through delete_body when its last reference goes.
    auto* held = new std::vector<std::uint8_t>(std::move(body));
    return BytesRef(g_bytes_new_with_free_func(held->data(), held->size(), delete_body, held));
}

// On a worker thread: the source is read without a lock, as its interface allows.
void answer_in_worker(GTask* task, gpointer, gpointer data, GCancellable*) {
    auto* page = static_cast<PageRequest*>(data);
    page->response = serve_embedded_asset(*page->source, page->address, page->policy);
    g_task_return_boolean(task, TRUE);
}

SoupMessageHeaders* headers_of(const AssetResponse& response) {
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const HttpHeader& header : response.headers) {
        soup_message_headers_append(headers, header.name.c_str(), header.value.c_str());
    }
    return headers;
}

// Back on the main thread, where WebKit takes the answer.
void finish_on_main_thread(GObject*, GAsyncResult* result, gpointer) {
    auto* page = static_cast<PageRequest*>(g_task_get_task_data(G_TASK(result)));
    AssetResponse& answer = page->response;
    // Taken before the move, because bytes_of leaves answer.body empty.
    const auto length = static_cast<gint64>(answer.body.size());
    const BytesRef body = bytes_of(std::move(answer.body));
    auto stream = adopt(g_memory_input_stream_new_from_bytes(body.get()));

    auto response = adopt(webkit_uri_scheme_response_new(stream.get(), length));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status),
                                          nullptr);
    if (const auto type = answer.header("Content-Type")) {
        const std::string content_type(*type);
        webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(response.get(), headers_of(answer));
    webkit_uri_scheme_request_finish_with_response(page->request.get(), response.get());
}

void on_own_page_request(WebKitURISchemeRequest* request, gpointer data) {
    // The Application passed at registration; the const_cast there only lets it through a
    // gpointer.
    const auto& application = *static_cast<const Application*>(data);
    const auto& policy = application.context.configuration.app.content_security_policy;
    auto* page = new PageRequest{
        .request = share(request),
        .address = webkit_uri_scheme_request_get_uri(request),
        .source = application.context.asset_source.get(),
        .policy = policy ? std::optional<std::string_view>(*policy) : std::nullopt,
    };
    // The task holds itself while it runs; ours goes once it is started.
    const auto task = adopt(g_task_new(nullptr, nullptr, finish_on_main_thread, nullptr));
    g_task_set_task_data(task.get(), page, delete_page_request);
    // Returns at once. The worker fills page->response, and the callback then runs on the main
    // thread, where the task was made.
    g_task_run_in_thread(task.get(), answer_in_worker);
}

}  // namespace

void register_own_pages_scheme(WebKitWebContext* context, const Application& application) {
    const std::string scheme(own_pages_scheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_own_page_request,
                                           const_cast<Application*>(&application), nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_local(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace vitrail::gtk
