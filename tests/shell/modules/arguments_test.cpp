// Reading a call's arguments: what each kind of argument accepts, the problem it answers
// otherwise, and that the first problem is the one kept.

#include <gtest/gtest.h>

#include <functional>

#include "shell/modules/arguments.hpp"
#include "tests/shell/modules/module_harness.hpp"

namespace vitrail::modules {
namespace {

using tests::CaseName;

using nlohmann::json;

// One reading: the arguments, what is read from them, and the error expected.
struct Case {
    std::string what;
    json args;
    std::function<void(ArgumentReader&)> read;
    std::string error;  // empty: none
};

class ArgumentReading : public testing::TestWithParam<Case> {};

TEST_P(ArgumentReading, AcceptsOrNamesTheProblem) {
    // The reader keeps only the first problem. value_or turns no problem into the empty text that
    // the cases use for success.
    ArgumentReader in(GetParam().args);
    GetParam().read(in);
    EXPECT_EQ(in.error().value_or(""), GetParam().error);
}

// Each helper reads one argument of one kind under a fixed name.
auto id = [](ArgumentReader& in) { in.id("rid"); };
auto text = [](ArgumentReader& in) { in.text("text"); };
auto flag = [](ArgumentReader& in) { in.flag("on"); };
auto texts = [](ArgumentReader& in) { in.texts("paths"); };
// Bounds are inclusive, so 0 and 10 are both accepted.
auto position = [](ArgumentReader& in) { in.whole_number("position", 0, 10); };
auto optional_text = [](ArgumentReader& in) { in.optional_text("text"); };
constexpr const char* id_error = "the argument 'rid' must be a resource id (a whole number from 1)";

// An id runs from 1 to 4294967295 (2^32 − 1); 4294967296, 0, -1, the text "4" and 1.5 are all
// refused with the same text. A missing key, a null value and arguments that are not an object all
// count as missing. An optional text takes absence and null, but not a wrong kind. A list of texts
// may be empty but must hold texts only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentReading,
    testing::Values(
        Case{"id", {{"rid", 4}}, id, ""}, Case{"largest id", {{"rid", 4294967295u}}, id, ""},
        Case{"id past 32 bits", {{"rid", 4294967296u}}, id, id_error},
        Case{"id zero", {{"rid", 0}}, id, id_error},
        Case{"negative id", {{"rid", -1}}, id, id_error},
        Case{"id as text", {{"rid", "4"}}, id, id_error},
        Case{"id with a fraction", {{"rid", 1.5}}, id, id_error},
        Case{"missing", json::object(), id, "the argument 'rid' is missing"},
        Case{"null is missing", {{"rid", nullptr}}, id, "the argument 'rid' is missing"},
        Case{"arguments not an object", json::array({1}), id, "the argument 'rid' is missing"},
        Case{"text", {{"text", ""}}, text, ""},
        Case{"number for text", {{"text", 1}}, text, "the argument 'text' must be a text"},
        Case{"optional text absent", json::object(), optional_text, ""},
        Case{"optional text null", {{"text", nullptr}}, optional_text, ""},
        Case{"optional text wrong",
             {{"text", true}},
             optional_text,
             "the argument 'text' must be a text"},
        Case{"flag", {{"on", false}}, flag, ""},
        Case{"number for flag", {{"on", 1}}, flag, "the argument 'on' must be true or false"},
        Case{"texts", {{"paths", {"a", "b"}}}, texts, ""},
        Case{"no texts", {{"paths", json::array()}}, texts, ""},
        Case{"a number among texts",
             {{"paths", {"a", 2}}},
             texts,
             "the argument 'paths' must be a list of texts"},
        Case{"text for texts",
             {{"paths", "a"}},
             texts,
             "the argument 'paths' must be a list of texts"},
        Case{"whole number at its bounds", {{"position", 10}}, position, ""},
        Case{"whole number past its bound",
             {{"position", 11}},
             position,
             "the argument 'position' must be a whole number from 0 to 10"},
        Case{"negative whole number",
             {{"position", -1}},
             position,
             "the argument 'position' must be a whole number from 0 to 10"},
        Case{"the first problem is kept",
             {{"text", 1}},
             [](ArgumentReader& in) {
                 // This read fails first, with a wrong kind.
                 in.text("text");
                 // rid is missing too, yet the reader answers the earlier problem.
                 in.id("rid");
             },
             "the argument 'text' must be a text"}),
    CaseName{});

}  // namespace
}  // namespace vitrail::modules
