#pragma once
// Bridge messages from the relays of a web view's frames: each is handed to the dispatcher with
// the labels of the web view and its window, and the dispatcher's reply goes back to the relay
// that posted it, at once and on the main thread.

namespace vitrail::gtk {

struct WebView;

// Listens to the web view's script-message handler (see bridge_attachment.hpp).
void handle_page_messages(WebView& web_view);

}  // namespace vitrail::gtk
