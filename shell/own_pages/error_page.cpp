/*
 * Builds the error page as one string. The failure picks its wording, the address is parsed to
 * find the host shown in the headings and the Retry target, and the window's background sets the
 * colours of the inline style sheet. The French section comes first, under the page's own
 * language, then an English one marked with its language, then the full address and, for web
 * addresses only, the Retry link. Host and address are escaped before they enter the markup; the
 * wordings are inserted as written, so they must already be HTML.
 */
#include "shell/own_pages/error_page.hpp"

#include <array>
#include <cstdio>
#include <string_view>

#include "support/url/url.hpp"

namespace vitrail {
namespace {

// What a page of one failure says, first in French (the redirect page's language), then in
// English. "{host}" stands for the host that failed.
struct Wording {
    std::string_view heading_fr;
    std::string_view text_fr;
    std::string_view heading_en;
    std::string_view text_en;
};

constexpr std::string_view back_by_itself_fr =
    " La page se recharge d’elle-même dès que le réseau revient.";
constexpr std::string_view back_by_itself_en =
    " The page loads again by itself once the network is back.";

// In the order of PageFailure.
constexpr std::array<Wording, 6> wordings{{
    {"Impossible de joindre {host}",
     "Le serveur ne répond pas, ou cet ordinateur n’est pas connecté au réseau.",
     "{host} cannot be reached",
     "The server does not answer, or this computer is not connected to the network."},
    {"Adresse introuvable&nbsp;: {host}",
     "Le nom du serveur n’a pas pu être trouvé&nbsp;: cet ordinateur n’est peut-être pas "
     "connecté au réseau.",
     "{host} cannot be found",
     "The server’s name could not be looked up: this computer may not be connected to the "
     "network."},
    {"{host} met trop de temps à répondre",
     "Le serveur n’a pas répondu à temps&nbsp;: il est peut-être surchargé, ou le réseau est "
     "lent.",
     "{host} took too long to answer",
     "The server did not answer in time: it may be busy, or the network slow."},
    {"Connexion non sécurisée à {host}",
     "Le certificat présenté par le serveur a été refusé&nbsp;: l’identité du site ne peut pas "
     "être vérifiée. La page n’est pas affichée, pour protéger vos données.",
     "The connection to {host} is not secure",
     "The certificate the server presented was refused: the site’s identity cannot be verified. "
     "The page is not shown, to protect your data."},
    {"La page de {host} n’a pas pu être chargée", "Le chargement de la page a échoué.",
     "The page from {host} could not be loaded", "Loading the page failed."},
    {"La page de {host} a cessé de fonctionner",
     "Le processus qui affichait cette page s’est arrêté de façon inattendue, encore et "
     "encore&nbsp;: elle n’est plus rechargée pour l’instant. L’application continue de "
     "fonctionner&nbsp;: ses autres fenêtres marchent comme avant.",
     "The page from {host} stopped working",
     "The process that showed this page ended unexpectedly, again and again, so it is not loaded "
     "again for now. The application keeps running: its other windows work as before."},
}};

// The text made safe to stand in an element or a quoted attribute.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// `text` with "{host}" replaced by `host`, already escaped.
std::string with_host(std::string_view text, std::string_view host) {
    constexpr std::string_view mark = "{host}";
    std::string out(text);
    // Only the first "{host}" is replaced; each heading holds one, and no body text holds any.
    if (const auto at = out.find(mark); at != std::string::npos) out.replace(at, mark.size(), host);
    return out;
}

std::string css_colour(Rgb colour) {
    // Eight bytes fit '#', six hex digits and the terminating null. Each channel is widened to
    // unsigned to match %02x, so Rgb{255, 128, 0} gives "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned{colour.red}, unsigned{colour.green},
                  unsigned{colour.blue});
    return text;
}

struct Shown {
    std::string host;   // escaped: the host, or the address where it has none
    std::string retry;  // escaped: the address Retry loads, empty when it is offered none
};

Shown shown_of(std::string_view address) {
    // An address that does not parse is shown whole and gets no Retry; one that parses but has an
    // empty host shows the address in the host's place.
    const auto url = lumi::url::parse_url(address);
    if (!url) return {escaped(address), {}};
    std::string host = lumi::url::hostname(*url);
    // Retry is offered only for http and https, and it loads the address as the parser writes it
    // back, not as it was given.
    const bool web = url->scheme == "https" || url->scheme == "http";
    return {escaped(host.empty() ? address : host), web ? escaped(lumi::url::href(*url)) : ""};
}

// Readable on the window's background: the text in the colour that contrasts most with it, and
// Retry the other way round.
std::string style_sheet(Rgb background) {
    const std::string ground = css_colour(background);
    const std::string ink = css_colour(readable_text_colour(background));
    // Text is ink on ground and the Retry link is ground on ink, so both use the same contrasting
    // pair; the focus outline uses ink so that it shows on the page background.
    return "html{background:" + ground + ";color:" + ink +
           ";font:16px/1.5 sans-serif}"
           "body{max-width:38em;margin:4em auto;padding:0 1.5em}"
           "h1{font-size:1.4em;margin:0 0 .4em;overflow-wrap:anywhere}"
           "section{margin-bottom:2em}"
           ".address{font-family:monospace;overflow-wrap:anywhere}"
           ".retry{display:inline-block;padding:.6em 1.8em;border-radius:.3em;font-weight:bold;"
           "text-decoration:none;background:" +
           ink + ";color:" + ground + "}.retry:focus{outline:3px solid " + ink +
           ";outline-offset:3px}";
}

// A non-empty `attributes` must begin with a space. `heading` is expected to be escaped already,
// and `text` and `by_itself` go in unchanged.
std::string section(std::string_view attributes, const std::string& heading, std::string_view text,
                    std::string_view by_itself) {
    std::string html = "<section";
    html += attributes;
    html += "><h1>" + heading + "</h1><p>";
    html += text;
    html += by_itself;
    html += "</p></section>";
    return html;
}

}  // namespace

std::string error_page_html(const ErrorPage& page) {
    // at() throws std::out_of_range for a failure value past the six wordings, instead of reading
    // beyond the array.
    const Wording& wording = wordings.at(static_cast<std::size_t>(page.failure));
    const Shown shown = shown_of(page.address);
    const std::string heading_fr = with_host(wording.heading_fr, shown.host);
    const std::string heading_en = with_host(wording.heading_en, shown.host);
    // Only failures caused by a missing network add the sentence saying the page reloads by
    // itself.
    const bool by_itself = waits_for_network(page.failure);

    std::string html = "<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\"><title>";
    // The title joins the French and English headings, so it names the host twice.
    html += heading_fr + " · " + heading_en + "</title><style>" + style_sheet(page.background) +
            "</style></head><body>";
    html += section("", heading_fr, wording.text_fr, by_itself ? back_by_itself_fr : "");
    html +=
        section(" lang=\"en\"", heading_en, wording.text_en, by_itself ? back_by_itself_en : "");
    // The full address is always shown, even when the headings name only its host.
    html += "<p class=\"address\">" + escaped(page.address) + "</p>";
    if (!shown.retry.empty()) {
        html += "<p><a class=\"retry\" href=\"" + shown.retry + "\">Réessayer · Retry</a></p>";
    }
    html += "</body></html>\n";
    return html;
}

}  // namespace vitrail
