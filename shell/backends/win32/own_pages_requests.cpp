#include "shell/backends/win32/own_pages_requests.hpp"

#include <windows.h>

#include <memory>
#include <utility>

#include "runtime/win32/wide_text.hpp"
#include "shell/backends/win32/com_handler.hpp"
#include "shell/backends/win32/loop_tasks.hpp"
#include "shell/own_pages/asset_protocol.hpp"

namespace vitrail::win32 {
namespace {

using lumi::rt::win32::utf16_to_utf8;
using lumi::rt::win32::utf8_to_utf16;

// One request on its way. Made and deleted on the UI thread, where its runtime objects are
// touched; the worker fills in the answer and the stream alone.
struct PageJob {
    std::shared_ptr<const OwnPages> pages;
    ComRef<ICoreWebView2Environment> environment;
    ComRef<ICoreWebView2WebResourceRequestedEventArgs> args;
    ComRef<ICoreWebView2Deferral> deferral;
    std::string address;
    AssetResponse answer{};
    ComRef<IStream> body{};
};

struct ReasonPhrase {
    int status;
    const wchar_t* text;
};
constexpr ReasonPhrase reason_phrases[] = {{200, L"OK"}, {500, L"Internal Server Error"}};

const wchar_t* reason_of(int status) {
    for (const ReasonPhrase& phrase : reason_phrases) {
        if (phrase.status == status) return phrase.text;
    }
    return L"";
}

// "Name: value" lines, as the runtime takes a response's headers.
std::wstring header_lines(const AssetResponse& answer) {
    std::string lines;
    for (const HttpHeader& header : answer.headers) {
        if (!lines.empty()) lines += '\n';
        lines += header.name + ": " + header.value;
    }
    return utf8_to_utf16(lines);
}

// A stream over a copy of the body, made off the UI thread as the runtime asks of response
// streams; an HGLOBAL stream belongs to no apartment.
ComRef<IStream> stream_of(const std::vector<std::uint8_t>& body) {
    ComRef<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()))) return {};
    ULONG written = 0;
    if (!body.empty() &&
        (FAILED(stream->Write(body.data(), static_cast<ULONG>(body.size()), &written)) ||
         written != body.size())) {
        return {};
    }
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream;
}

// On the UI thread: the response goes to the event, whose deferral then completes.
void finish(void* data) {
    const std::unique_ptr<PageJob> job(static_cast<PageJob*>(data));
    ComRef<ICoreWebView2WebResourceResponse> response;
    const std::wstring headers = header_lines(job->answer);
    if (job->body && SUCCEEDED(job->environment->CreateWebResourceResponse(
                         job->body.get(), job->answer.status, reason_of(job->answer.status),
                         headers.c_str(), response.put()))) {
        job->args->put_Response(response.get());
    }
    job->deferral->Complete();
}

void CALLBACK answer_in_worker(PTP_CALLBACK_INSTANCE, void* data) {
    auto* job = static_cast<PageJob*>(data);
    const OwnPages& pages = *job->pages;
    const auto policy = pages.content_security_policy
                            ? std::optional<std::string_view>(*pages.content_security_policy)
                            : std::nullopt;
    job->answer = serve_embedded_asset(*pages.source, job->address, policy, pages.origin);
    job->body = stream_of(job->answer.body);
    // A loop that takes no more tasks is ending with the process: the job is left, so that none
    // of its runtime objects is released off the UI thread.
    (void)post_to_loop(finish, job);
}

HRESULT on_request(const std::shared_ptr<const OwnPages>& pages,
                   const ComRef<ICoreWebView2Environment>& environment,
                   ICoreWebView2WebResourceRequestedEventArgs* args) {
    ComRef<ICoreWebView2WebResourceRequest> request;
    LPWSTR uri = nullptr;
    if (FAILED(args->get_Request(request.put())) || !request || FAILED(request->get_Uri(&uri))) {
        return S_OK;  // the runtime answers the request itself
    }
    auto job = std::make_unique<PageJob>(PageJob{
        .pages = pages,
        .environment = environment,
        .args = ComRef<ICoreWebView2WebResourceRequestedEventArgs>::share(args),
        .deferral = {},
        .address = uri != nullptr ? utf16_to_utf8(uri) : std::string(),
    });
    CoTaskMemFree(uri);
    if (FAILED(args->GetDeferral(job->deferral.put())) || !job->deferral) return S_OK;
    if (TrySubmitThreadpoolCallback(answer_in_worker, job.get(), nullptr)) {
        (void)job.release();  // the worker's, then the loop's
    } else {
        // No worker to be had: answered here rather than not at all.
        answer_in_worker(nullptr, job.release());
    }
    return S_OK;
}

}  // namespace

void serve_own_pages(ICoreWebView2* web_view, ComRef<ICoreWebView2Environment> environment,
                     OwnPages pages) {
    const std::wstring filter = utf8_to_utf16(pages.origin + "/*");
    web_view->AddWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
    auto shared = std::make_shared<const OwnPages>(std::move(pages));
    EventRegistrationToken token{};
    web_view->add_WebResourceRequested(
        make_handler<ICoreWebView2WebResourceRequestedEventHandler>(
            [shared, environment = std::move(environment)](
                ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
                return on_request(shared, environment, args);
            })
            .get(),
        &token);
}

}  // namespace vitrail::win32
