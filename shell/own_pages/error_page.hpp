#pragma once
// The application's own error page, shown in place of a page that the shell cannot show: one
// plain HTML document, whole in itself (no script, no other resource), in readable colours of its
// own whatever the window's background. Every error page of the shell is made here.

#include <string>

namespace vitrail {

// The page for a web process that kept crashing (the shell reloaded it three times within a
// minute): what happened, and that the application keeps running.
std::string crashed_page_html();

}  // namespace vitrail
