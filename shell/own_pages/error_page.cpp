#include "shell/own_pages/error_page.hpp"

namespace vitrail {

std::string crashed_page_html() {
    return "<!DOCTYPE html>\n"
           "<html lang=\"en\"><head><meta charset=\"utf-8\"><title>This page stopped "
           "working</title>"
           "<style>html{background:#ffffff;color:#1f1f1f;font:16px/1.5 sans-serif}"
           "body{max-width:36em;margin:3em auto;padding:0 1em}h1{font-size:1.4em}</style></head>"
           "<body><h1>This page stopped working</h1>"
           "<p>The process that showed this page ended unexpectedly, again and again, so it is not "
           "loaded again for now.</p>"
           "<p>The application keeps running: its other windows work as before.</p>"
           "</body></html>\n";
}

}  // namespace vitrail
