/*
 * Compiles a URL pattern into eight components and matches URLs, address strings or init records
 * against them. Compilation processes the init record, fills each absent component with "*",
 * clears a port that is the protocol's default, and compiles the protocol first, because whether
 * it can match a special scheme decides how the pathname is encoded; the other seven follow from a
 * table of plans. The result lives in one shared, const CompiledComponents, so copies of a
 * UrlPattern share it. Matching turns each input kind into eight component texts: test() only asks
 * each component whether it matches, while exec() also collects every group.
 */
#include "support/urlpattern/url_pattern.hpp"

#include "support/url/url.hpp"
#include "support/urlpattern/canonicalize.hpp"
#include "support/urlpattern/component.hpp"
#include "support/urlpattern/constructor_string_parser.hpp"
#include "support/urlpattern/special_scheme.hpp"

namespace lumi::urlpattern {

namespace detail {

// The compiled components in the order of the record.
struct CompiledComponents {
    // compile_url_pattern fills these fields by position from its vector, so this order must stay
    // protocol first and then the order of the plans in component_plans.
    Component protocol;
    Component username;
    Component password;
    Component hostname;
    Component port;
    Component pathname;
    Component search;
    Component hash;
};

}  // namespace detail

namespace {

using detail::CompiledComponents;

// The eight component texts being matched.
struct ComponentValues {
    // Views only: the text behind them is owned by a UrlComponents or by the processed record in
    // canonical_init, which must outlive the call they are passed to.
    std::string_view protocol;
    std::string_view username;
    std::string_view password;
    std::string_view hostname;
    std::string_view port;
    std::string_view pathname;
    std::string_view search;
    std::string_view hash;
};

// https://urlpattern.spec.whatwg.org/#hostname-pattern-is-an-ipv6-address
bool hostname_pattern_is_ipv6_address(std::string_view input) {
    // A single code point cannot be a bracketed address, so "[" alone is false; "[::1]" is true,
    // as are "{[" and "\[" where the bracket is grouped or escaped, while "a[" is false.
    if (input.size() < 2) return false;
    if (input[0] == '[') return true;
    return (input[0] == '{' || input[0] == '\\') && input[1] == '[';
}

// Compares texts: for "https" the default port 443 becomes "443", so a port pattern of exactly
// "443" counts; a protocol text that is not a special scheme never does.
bool is_default_port_of(std::string_view protocol, std::string_view port) {
    if (!url::is_special_scheme(protocol)) return false;
    auto default_port = url::default_port(protocol);
    return default_port && port == std::to_string(*default_port);
}

// Steps 5 to 11 of the match algorithm: the components of a parsed URL. The record's own texts
// are borrowed; only the host, the port and the path are serialised.
struct UrlComponents {
    // host, port and path are declared before values, so they are built first and values can view
    // them. The views point into this object, so values is valid only while it lives; test and
    // exec pass UrlComponents(url).values straight on, within one full expression. A URL with no
    // host, port, query or fragment gives an empty text for it.
    explicit UrlComponents(const url::Url& url)
        : host(url.host ? url::serialize_host(*url.host) : std::string()),
          port(url.port ? std::to_string(*url.port) : std::string()),
          path(url::serialize_path(url)),
          values{url.scheme,
                 url.username,
                 url.password,
                 host,
                 port,
                 path,
                 url.query ? std::string_view(*url.query) : std::string_view(),
                 url.fragment ? std::string_view(*url.fragment) : std::string_view()} {}

    std::string host;
    std::string port;
    std::string path;
    ComponentValues values;
};

// https://urlpattern.spec.whatwg.org/#create-a-component-match-result
ComponentResult component_result(const Component& component, std::string_view input,
                                 const GroupSpans& spans) {
    // For example, input "/books/42" with group names {"id"} and a span from 7 to 9 gives the
    // group ("id", "42").
    ComponentResult result{std::string(input), {}};
    const auto& names = component.group_names();
    result.groups.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::optional<std::string> value;
        // A group index past the spans, or an empty span, yields a group with no value, meaning
        // that group took no part in the match.
        if (i < spans.size() && spans[i])
            value = std::string(input.substr(spans[i]->begin, spans[i]->end - spans[i]->begin));
        result.groups.emplace_back(names[i], std::move(value));
    }
    return result;
}

// Whether every component matches its text, without the groups: tried from the most to the least
// selective component of a typical address.
bool matches(const CompiledComponents& c, const ComponentValues& v) {
    // && stops at the first component that fails, so this order only changes how soon a mismatch
    // is found, never the answer.
    return c.hostname.matches(v.hostname) && c.protocol.matches(v.protocol) &&
           c.port.matches(v.port) && c.username.matches(v.username) &&
           c.password.matches(v.password) && c.pathname.matches(v.pathname) &&
           c.search.matches(v.search) && c.hash.matches(v.hash);
}

// Steps 14 to 24 of https://urlpattern.spec.whatwg.org/#url-pattern-match
std::optional<UrlPatternResult> exec_values(const CompiledComponents& c, const ComponentValues& v,
                                            std::vector<UrlPatternInput> inputs) {
    // Pairs each compiled component with its text, and below each with the result field it fills,
    // all in record order, so one loop handles all eight.
    const std::pair<const Component*, const std::string_view*> pairs[] = {
        {&c.protocol, &v.protocol}, {&c.username, &v.username}, {&c.password, &v.password},
        {&c.hostname, &v.hostname}, {&c.port, &v.port},         {&c.pathname, &v.pathname},
        {&c.search, &v.search},     {&c.hash, &v.hash}};
    UrlPatternResult result;
    ComponentResult* outputs[] = {&result.protocol, &result.username, &result.password,
                                  &result.hostname, &result.port,     &result.pathname,
                                  &result.search,   &result.hash};
    for (std::size_t i = 0; i < 8; ++i) {
        auto spans = pairs[i].first->exec(*pairs[i].second);
        // exec gives no spans when the component does not match; the first such component ends the
        // whole match, and the partly filled result is dropped.
        if (!spans) return std::nullopt;
        *outputs[i] = component_result(*pairs[i].first, *pairs[i].second, *spans);
    }
    result.inputs = std::move(inputs);
    return result;
}

}  // namespace

// Each accessor returns the normalised pattern text kept in the compiled component; the reference
// stays valid while any UrlPattern sharing compiled_ lives.
const std::string& UrlPattern::protocol() const noexcept {
    return compiled_->protocol.pattern_string();
}
const std::string& UrlPattern::username() const noexcept {
    return compiled_->username.pattern_string();
}
const std::string& UrlPattern::password() const noexcept {
    return compiled_->password.pattern_string();
}
const std::string& UrlPattern::hostname() const noexcept {
    return compiled_->hostname.pattern_string();
}
const std::string& UrlPattern::port() const noexcept { return compiled_->port.pattern_string(); }
const std::string& UrlPattern::pathname() const noexcept {
    return compiled_->pathname.pattern_string();
}
const std::string& UrlPattern::search() const noexcept {
    return compiled_->search.pattern_string();
}
const std::string& UrlPattern::hash() const noexcept { return compiled_->hash.pattern_string(); }

bool UrlPattern::has_regexp_groups() const noexcept {
    const CompiledComponents& c = *compiled_;
    for (const Component* component : {&c.protocol, &c.username, &c.password, &c.hostname, &c.port,
                                       &c.pathname, &c.search, &c.hash}) {
        // True as soon as any one of the eight components has a regexp group.
        if (component->has_regexp_groups()) return true;
    }
    return false;
}

std::expected<UrlPattern, UrlPatternError> parse_url_pattern(
    std::string_view constructor_string, std::optional<std::string_view> base_url,
    Options options) {
    // Step 2 of https://urlpattern.spec.whatwg.org/#url-pattern-create
    auto init = parse_constructor_string(constructor_string);
    // A parse error from the constructor string is passed on unchanged.
    if (!init) return std::unexpected(std::move(init.error()));
    // Without a base URL, a constructor string that names no protocol, such as "/books/:id", has
    // nothing to resolve against, so it fails with missing_protocol.
    if (!base_url && !init->protocol)
        return std::unexpected(UrlPatternError{
            UrlPatternErrorKind::missing_protocol,
            "\"" + std::string(constructor_string) + "\" is relative and no base URL is given"});
    // The base is stored in the record so that process_url_pattern_init, reached through
    // compile_url_pattern, receives it.
    if (base_url) init->base_url = std::string(*base_url);
    return compile_url_pattern(*init, options);
}

std::expected<UrlPattern, UrlPatternError> parse_url_pattern(const UrlPatternInit& init,
                                                             Options options) {
    return compile_url_pattern(init, options);
}

namespace {

// How one component is compiled: which text, with which encoding callback and options.
struct ComponentPlan {
    // Pointer to the UrlPatternInit member holding this component's text.
    std::optional<std::string> UrlPatternInit::* text;
    EncodingCallback callback;
    PatternOptions options;
};

// Gives the port plan a callback that takes the value alone.
Canonical canonicalize_port_alone(std::string_view value) { return canonicalize_port(value); }

// Takes the options by value and returns the copy with the flag set, leaving the caller's options
// untouched.
PatternOptions with_ignore_case(PatternOptions options, bool ignore_case) {
    options.ignore_case = ignore_case;
    return options;
}

// Steps 10 to 19: the plans in component order. The hostname's depends on its text; the
// pathname's on whether the compiled protocol can match a special scheme.
std::vector<ComponentPlan> component_plans(const UrlPatternInit& p, bool special_protocol,
                                           bool ignore_case) {
    using I = UrlPatternInit;
    // hostname is dereferenced unchecked: compile_url_pattern has already replaced every absent
    // text with "*", so it is set here.
    const bool ipv6 = hostname_pattern_is_ipv6_address(*p.hostname);
    // Only pathname, search and hash take the ignore_case flag; username, password, hostname and
    // port keep their options as they stand.
    const PatternOptions other = with_ignore_case(default_options, ignore_case);
    // If the protocol can match a special scheme, the pathname is encoded as a hierarchical path
    // with pathname_options; otherwise as an opaque path with the options used for search and
    // hash.
    ComponentPlan pathname = special_protocol
                                 ? ComponentPlan{&I::pathname, canonicalize_pathname,
                                                 with_ignore_case(pathname_options, ignore_case)}
                                 : ComponentPlan{&I::pathname, canonicalize_opaque_pathname, other};
    // Seven plans, username to hash; the caller compiles the protocol separately, and together
    // they make the eight fields of CompiledComponents in order.
    return {
        {&I::username, canonicalize_username, default_options},
        {&I::password, canonicalize_password, default_options},
        {&I::hostname, ipv6 ? canonicalize_ipv6_hostname : canonicalize_hostname, hostname_options},
        {&I::port, canonicalize_port_alone, default_options},
        std::move(pathname),
        {&I::search, canonicalize_search, other},
        {&I::hash, canonicalize_hash, other},
    };
}

}  // namespace

std::expected<UrlPattern, UrlPatternError> compile_url_pattern(const UrlPatternInit& init,
                                                               Options options) {
    // Steps 4 to 8 of https://urlpattern.spec.whatwg.org/#url-pattern-create
    auto processed = process_url_pattern_init(init, InitType::pattern, {});
    // Errors from processing the record are passed on unchanged.
    if (!processed) return std::unexpected(std::move(processed.error()));
    UrlPatternInit& p = *processed;
    // Every absent component becomes "*", matching any text; the code after this dereferences each
    // field without checking.
    for (auto* field : {&p.protocol, &p.username, &p.password, &p.hostname, &p.port, &p.pathname,
                        &p.search, &p.hash}) {
        if (!*field) *field = "*";
    }
    // A port equal to the protocol's default is cleared: protocol "https" with port "443" becomes
    // an empty port, which is what a parsed URL gives when its default port is omitted.
    if (is_default_port_of(*p.protocol, *p.port)) p.port = std::string();
    // Step 9 onwards, in the order of the record.
    std::vector<Component> components;
    components.reserve(8);
    // The protocol is compiled first because the pathname plan depends on whether it can match a
    // special scheme.
    auto protocol = Component::compile(*p.protocol, canonicalize_protocol, default_options);
    if (!protocol) return std::unexpected(std::move(protocol.error()));
    const bool special = protocol_component_matches_special_scheme(*protocol);
    components.push_back(std::move(*protocol));
    for (const ComponentPlan& plan : component_plans(p, special, options.ignore_case)) {
        auto component = Component::compile(*(p.*plan.text), plan.callback, plan.options);
        // The first component that fails to compile stops compilation, and its error is returned.
        if (!component) return std::unexpected(std::move(component.error()));
        components.push_back(std::move(*component));
    }
    auto& c = components;
    // Moves the eight components into the shared immutable record by position: c[0] is the
    // protocol and c[1] to c[7] follow component_plans.
    return UrlPattern(std::make_shared<const CompiledComponents>(
        CompiledComponents{std::move(c[0]), std::move(c[1]), std::move(c[2]), std::move(c[3]),
                           std::move(c[4]), std::move(c[5]), std::move(c[6]), std::move(c[7])}));
}

bool UrlPattern::test(const url::Url& url) const {
    // Builds the component texts from the URL and asks only yes or no, collecting no groups.
    return matches(*compiled_, UrlComponents(url).values);
}

std::optional<UrlPatternResult> UrlPattern::exec(const url::Url& url) const {
    // The serialised URL is the single input recorded in the result.
    return exec_values(*compiled_, UrlComponents(url).values, {url::serialize_url(url)});
}

// Step 13 of the match algorithm: parse the address, against its base if one is given.
static std::optional<url::Url> parse_input(std::string_view input,
                                           std::optional<std::string_view> base) {
    std::optional<url::Url> base_url;
    if (base) {
        auto parsed = url::parse_url(*base);
        // A base that fails to parse makes the whole match fail, whatever the input is.
        if (!parsed) return std::nullopt;
        base_url = std::move(*parsed);
    }
    // Without a base, a relative input fails to parse and so matches nothing.
    auto parsed = url::parse_url(input, base_url ? &*base_url : nullptr);
    if (!parsed) return std::nullopt;
    return std::move(*parsed);
}

bool UrlPattern::test(std::string_view input, std::optional<std::string_view> base) const {
    auto url = parse_input(input, base);
    return url && test(*url);
}

std::optional<UrlPatternResult> UrlPattern::exec(std::string_view input,
                                                 std::optional<std::string_view> base) const {
    auto url = parse_input(input, base);
    if (!url) return std::nullopt;
    // The strings are recorded as given, not as parsed: the input first, then the base when there
    // is one.
    std::vector<UrlPatternInput> inputs{std::string(input)};
    if (base) inputs.emplace_back(std::string(*base));
    return exec_values(*compiled_, UrlComponents(*url).values, std::move(inputs));
}

// Step 12 of the match algorithm: an init record is canonicalised component by component; one
// that fails to canonicalise matches nothing.
static std::optional<UrlPatternInit> canonical_init(const UrlPatternInit& input) {
    UrlPatternInit empty{"", "", "", "", "", "", "", "", std::nullopt};
    auto processed = process_url_pattern_init(input, InitType::url, empty);
    if (!processed) return std::nullopt;
    return std::move(*processed);
}

bool UrlPattern::test(const UrlPatternInit& input) const {
    auto c = canonical_init(input);
    // c is checked first, so a record that fails to canonicalise gives false without touching the
    // compiled components.
    return c && matches(*compiled_, {*c->protocol, *c->username, *c->password, *c->hostname,
                                     *c->port, *c->pathname, *c->search, *c->hash});
}

std::optional<UrlPatternResult> UrlPattern::exec(const UrlPatternInit& input) const {
    auto c = canonical_init(input);
    if (!c) return std::nullopt;
    // The result records the caller's own init record as its input, not the canonicalised copy.
    return exec_values(*compiled_,
                       {*c->protocol, *c->username, *c->password, *c->hostname, *c->port,
                        *c->pathname, *c->search, *c->hash},
                       {input});
}

}  // namespace lumi::urlpattern
