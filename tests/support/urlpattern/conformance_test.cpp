// Drives the compiler and matcher with the Web Platform Tests' URL Pattern data. Every entry
// passes or is in `skipped` below with its reason.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/url/url.hpp"
#include "support/urlpattern/url_pattern.hpp"

namespace lumi::urlpattern {
namespace {

using nlohmann::json;

// Entries this build cannot pass, keyed by their "pattern" as JSON, with the reason. Empty: the
// set operations of the "v" flag, which PCRE2 lacks, are rewritten (regexp_dialect.hpp).
const std::map<std::string, std::string> skipped = {};

// The data holds lone UTF-16 surrogates, which a scalar value string (and the JSON reader)
// cannot hold: they become U+FFFD, as the conversion to a scalar value string would make them.
std::string replace_lone_surrogates(const std::string& text) {
    auto hex_at = [&](std::size_t at) -> int {
        if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
        return std::stoi(text.substr(at + 2, 4), nullptr, 16);
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        int unit = hex_at(i);
        // Copying both characters skips an escaped backslash "\\" whole, so a "u" after it is
        // never read as the start of an escape.
        if (unit < 0) {  // another escape: copy it whole
            out += text.substr(i, 2);
            ++i;
            continue;
        }
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // Only a high surrogate looks ahead, at the six characters after its own escape.
        int next = high ? hex_at(i + 6) : -1;
        if (high && next >= 0xDC00 && next <= 0xDFFF) {
            out += text.substr(i, 12);
            i += 11;
        } else if (high || low) {
            out += "\\uFFFD";
            i += 5;
        } else {
            // A non-surrogate escape is copied as its six characters.
            out += text.substr(i, 6);
            i += 5;
        }
    }
    return out;
}

json load_data() {
    // The whole file is read first because the surrogates must be rewritten in the raw text before
    // the JSON reader sees it.
    std::ifstream in(LUMIDRAFT_TESTDATA_DIR "/wpt/urlpatterntestdata.json", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return json::parse(replace_lone_surrogates(buffer.str()));
}

// This order is shared with init_fields, the getters in pattern_string and component_of. Index i
// names the same component in all four, so reordering one breaks the others.
constexpr const char* component_names[] = {"protocol", "username", "password", "hostname",
                                           "port",     "pathname", "search",   "hash"};

using Field = std::optional<std::string> UrlPatternInit::*;
// Member pointers let init_from set a component by index.
constexpr Field init_fields[] = {&UrlPatternInit::protocol, &UrlPatternInit::username,
                                 &UrlPatternInit::password, &UrlPatternInit::hostname,
                                 &UrlPatternInit::port,     &UrlPatternInit::pathname,
                                 &UrlPatternInit::search,   &UrlPatternInit::hash};

UrlPatternInit init_from(const json& object) {
    UrlPatternInit init;
    // Only keys present in the object are set; absent components stay unset optionals, which is
    // not the same as an empty string.
    for (std::size_t i = 0; i < 8; ++i) {
        if (object.contains(component_names[i]))
            init.*init_fields[i] = object[component_names[i]].get<std::string>();
    }
    if (object.contains("baseURL")) init.base_url = object["baseURL"].get<std::string>();
    return init;
}

// Calls the i-th accessor through a member-function pointer. The reference points into p and is
// valid as long as p is.
const std::string& pattern_string(const UrlPattern& p, std::size_t i) {
    using Getter = const std::string& (UrlPattern::*)() const noexcept;
    static constexpr Getter getters[] = {
        &UrlPattern::protocol, &UrlPattern::username, &UrlPattern::password, &UrlPattern::hostname,
        &UrlPattern::port,     &UrlPattern::pathname, &UrlPattern::search,   &UrlPattern::hash};
    return (p.*getters[i])();
}

// The array lives only for this call, but the returned reference is to a member of r, not to the
// array.
const ComponentResult& component_of(const UrlPatternResult& r, std::size_t i) {
    const ComponentResult* all[] = {&r.protocol, &r.username, &r.password, &r.hostname,
                                    &r.port,     &r.pathname, &r.search,   &r.hash};
    return *all[i];
}

// True when the entry holds an array under key that contains the component; a missing key counts
// as not listed.
bool listed(const json& entry, const char* key, const std::string& component) {
    if (!entry.contains(key)) return false;
    for (const auto& c : entry[key]) {
        if (c == component) return true;
    }
    return false;
}

// One entry, as the Web Platform Tests' harness runs it; the failure text, or empty on success.
class EntryRun {
public:
    // Keeps a reference to the entry, so the JSON must outlive the run.
    explicit EntryRun(const json& entry) : entry_(entry) {}

    // Construction is checked first. A pattern expected to fail passes only if compilation fails,
    // and components and matching are checked only once it has compiled.
    std::string run() {
        const json& pattern = entry_["pattern"];
        const bool expect_error = entry_.value("expected_obj", json()) == "error";
        auto compiled = compile(pattern);
        if (!compiled) {
            if (expect_error) return {};
            // An empty detail comes from the invalid_base_url error that compile returns for an
            // init record with a separate base, so that case gets its own message.
            return "construction failed: " + (compiled.error().detail.empty()
                                                  ? std::string("init with a base URL")
                                                  : debug_form(compiled.error()));
        }
        if (expect_error) return "construction succeeded";
        if (std::string f = check_components(*compiled); !f.empty()) return f;
        return check_match(*compiled);
    }

private:
    std::expected<UrlPattern, UrlPatternError> compile(const json& pattern) {
        Options options;
        // Options come from an object argument other than the first, since a first object is the
        // pattern itself. Comparing addresses tells the first element apart from an equal later
        // one.
        for (const auto& argument : pattern) {
            if (argument.is_object() && argument.contains("ignoreCase") && &argument != &pattern[0])
                options.ignore_case = argument["ignoreCase"].get<bool>();
        }
        // With no arguments, the empty init record is compiled.
        if (pattern.empty()) return parse_url_pattern(UrlPatternInit{}, options);
        if (pattern[0].is_string()) {
            std::optional<std::string> base;
            // A second string argument is the base URL; anything else in that slot is ignored for
            // a string pattern.
            if (pattern.size() > 1 && pattern[1].is_string()) base = pattern[1].get<std::string>();
            return parse_url_pattern(pattern[0].get<std::string>(), base, options);
        }
        // An init record with a separate base URL is a type error; this interface has no
        // such call, so it stands for the error here.
        if (pattern.size() > 1 && pattern[1].is_string())
            return std::unexpected(UrlPatternError{UrlPatternErrorKind::invalid_base_url, ""});
        // An object first argument is read as an init record.
        return parse_url_pattern(init_from(pattern[0]), options);
    }

    // The harness's expected pattern string of a component that the entry does not give.
    std::string default_component(std::size_t i) {
        const std::string name = component_names[i];
        const json& pattern = entry_["pattern"];
        // Entries that list the component as exactly empty expect "" whatever else is given.
        if (listed(entry_, "exactly_empty_components", name)) return "";
        // A non-empty value from the init record is expected back as written. An empty one falls
        // through to the rules below.
        if (!pattern.empty() && pattern[0].is_object() && pattern[0].contains(name) &&
            !pattern[0][name].get<std::string>().empty())
            return pattern[0][name].get<std::string>();
        // For each component, this lists the components whose presence in the init record makes it
        // a wildcard; username and password have none.
        static const std::map<std::string, std::vector<std::string>> earlier = {
            {"protocol", {}},
            {"hostname", {"protocol"}},
            {"port", {"protocol", "hostname"}},
            {"username", {}},
            {"password", {}},
            {"pathname", {"protocol", "hostname", "port"}},
            {"search", {"protocol", "hostname", "port", "pathname"}},
            {"hash", {"protocol", "hostname", "port", "pathname", "search"}}};
        if (!pattern.empty() && pattern[0].is_object()) {
            for (const auto& e : earlier.at(name)) {
                // With an init holding only "pathname", search and hash expect "*". Protocol is
                // not affected and falls through to the base or "*".
                if (pattern[0].contains(e)) return "*";
            }
        }
        std::optional<std::string> base;
        if (!pattern.empty() && pattern[0].is_object() && pattern[0].contains("baseURL"))
            base = pattern[0]["baseURL"].get<std::string>();
        else if (pattern.size() > 1 && pattern[1].is_string())
            base = pattern[1].get<std::string>();
        if (base && name != "username" && name != "password") {
            auto url = url::parse_url(*base);
            // A base that does not parse yields the text "<bad base>", which the comparison then
            // reports.
            if (!url) return "<bad base>";
            if (name == "protocol") return url->scheme;
            if (name == "hostname") return url::hostname(*url);
            if (name == "port") return url::port(*url);
            if (name == "pathname") return url::pathname(*url);
            if (name == "search") return url->query.value_or("");
            if (name == "hash") return url->fragment.value_or("");
        }
        // With no base and no earlier component given, the component matches anything.
        return "*";
    }

    std::string check_components(const UrlPattern& compiled) {
        // Components named in the expected object are compared with its values, and the rest with
        // default_component.
        const json expected_obj = entry_.value("expected_obj", json::object());
        for (std::size_t i = 0; i < 8; ++i) {
            std::string expected = expected_obj.contains(component_names[i])
                                       ? expected_obj[component_names[i]].get<std::string>()
                                       : default_component(i);
            // The first component that differs ends the check, with both strings in the message.
            if (pattern_string(compiled, i) != expected)
                return std::string(component_names[i]) + " is \"" + pattern_string(compiled, i) +
                       "\", expected \"" + expected + "\"";
        }
        return {};
    }

    std::string check_match(const UrlPattern& compiled) {
        // Entries without inputs check construction only.
        if (!entry_.contains("inputs")) return {};
        const json& inputs = entry_["inputs"];
        const json& expected = entry_.value("expected_match", json());
        // An init record followed by a base string is the call the harness expects to throw.
        bool init_with_base = !inputs.empty() && inputs[0].is_object() && inputs.size() > 1;
        if (expected == "error") {
            // The only throwing call is an init record with a base URL, which this interface
            // cannot express.
            return init_with_base ? std::string() : "expected an error";
        }
        // Such a call must be expected to throw; any other expectation fails the entry.
        if (init_with_base) return "init record with a base URL should be an error";
        std::optional<UrlPatternResult> result;
        bool tested = false;
        // test and exec get the same arguments and must agree; a null expected_match means neither
        // matches.
        if (inputs.empty()) {
            tested = compiled.test(UrlPatternInit{});
            result = compiled.exec(UrlPatternInit{});
        } else if (inputs[0].is_object()) {
            tested = compiled.test(init_from(inputs[0]));
            result = compiled.exec(init_from(inputs[0]));
        } else {
            std::optional<std::string> base;
            if (inputs.size() > 1) base = inputs[1].get<std::string>();
            tested = compiled.test(inputs[0].get<std::string>(), base);
            result = compiled.exec(inputs[0].get<std::string>(), base);
        }
        // Compares the result of test() with whether a match was expected.
        if (tested != !expected.is_null()) return "test() gave " + std::to_string(tested);
        // For an expected non-match, exec() must also return nothing.
        if (expected.is_null()) return result ? "exec() matched" : "";
        if (!result) return "exec() did not match";
        // When expected_match has no inputs, the echoed inputs must equal the call's own
        // arguments.
        if (std::string f = check_inputs(*result, expected.value("inputs", inputs)); !f.empty())
            return f;
        // Components are checked in order, and the first failure is returned.
        for (std::size_t i = 0; i < 8; ++i) {
            if (std::string f = check_component_result(*result, expected, i); !f.empty()) return f;
        }
        return {};
    }

    static std::string check_inputs(const UrlPatternResult& result, const json& expected) {
        // Each input must come back as the same alternative: a string as that string, an object as
        // an equal init record.
        if (result.inputs.size() != expected.size()) return "inputs size differs";
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (expected[i].is_string()) {
                auto* s = std::get_if<std::string>(&result.inputs[i]);
                if (!s || *s != expected[i].get<std::string>()) return "inputs differ";
            } else {
                auto* init = std::get_if<UrlPatternInit>(&result.inputs[i]);
                if (!init || *init != init_from(expected[i])) return "input record differs";
            }
        }
        return {};
    }

    std::string check_component_result(const UrlPatternResult& result, const json& expected,
                                       std::size_t i) {
        const std::string name = component_names[i];
        json want;
        if (expected.contains(name)) {
            want = expected[name];
        } else {
            // A component the expectation omits expects an empty input and, unless listed as
            // exactly empty, a single group "0" matched to "". Listed components expect no groups.
            want = {{"input", ""}, {"groups", json::object()}};
            if (!listed(entry_, "exactly_empty_components", name)) want["groups"]["0"] = "";
        }
        const ComponentResult& got = component_of(result, i);
        if (got.input != want["input"].get<std::string>())
            return name + " input is \"" + got.input + "\"";
        json got_groups = json::object();
        // Groups that did not take part are held as empty optionals and compared as JSON null.
        for (const auto& [group, value] : got.groups)
            got_groups[group] = value ? json(*value) : json();
        // Comparing JSON objects ignores the order in which the groups were added.
        if (got_groups != want["groups"])
            return name + " groups are " + got_groups.dump() + ", expected " +
                   want["groups"].dump();
        return {};
    }

    // A reference rather than a copy; each EntryRun is built and run within one step of the loop
    // over data.
    const json& entry_;
};

TEST(UrlPatternConformance, EveryEntryPassesOrIsListed) {
    // The data must be an array of entries.
    const json data = load_data();
    ASSERT_TRUE(data.is_array());
    int passed = 0, failed = 0, skips = 0;
    for (const json& entry : data) {
        // The key is the pattern dumped as JSON, the same form that skipped is keyed by.
        const std::string key = entry["pattern"].dump();
        // Every entry is run, even a skipped one, before the skip list is consulted. A skipped
        // entry counts as skipped whatever its result.
        std::string failure = EntryRun(entry).run();
        if (skipped.contains(key)) {
            ++skips;
            continue;
        }
        if (failure.empty()) {
            ++passed;
            continue;
        }
        ++failed;
        // Each failing entry reports its pattern, its inputs and the first mismatch found.
        ADD_FAILURE() << key << " inputs " << entry.value("inputs", json()).dump() << ": "
                      << failure;
    }
    std::printf("%d passed, %d failed, %d skipped\n", passed, failed, skips);
    // Only unlisted failures fail the test; the counts are printed for the log.
    EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace lumi::urlpattern
