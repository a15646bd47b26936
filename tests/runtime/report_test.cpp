/*
 * Tests three reporting pieces: how a backtrace setting string maps to a mode, how fatal stops
 * carry their composed message, and how an operating system error is shown. catch_fatal_stop turns
 * a stop into an error result, so a failing call can be checked without ending the test process.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/backtrace.hpp"
#include "runtime/fatal.hpp"
#include "runtime/thread.hpp"

namespace lumi::rt {
namespace {

using detail::BacktraceMode;

// Matching is exact. Only a null pointer or exactly "0" is off, and only exactly "full" is full;
// empty, upper-case, repeated or padded values all fall to the short form.
TEST(BacktraceSetting, OnlyAbsentAndZeroAreOffAndOnlyFullIsFull) {
    const struct {
        const char* value;
        BacktraceMode mode;
    } cases[] = {
        {nullptr, BacktraceMode::off},     {"0", BacktraceMode::off},
        {"full", BacktraceMode::full},     {"1", BacktraceMode::short_form},
        {"", BacktraceMode::short_form},   {"FULL", BacktraceMode::short_form},
        {"00", BacktraceMode::short_form}, {"full ", BacktraceMode::short_form},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detail::parse_backtrace_setting(c.value), c.mode)
            << (c.value == nullptr ? "(absent)" : c.value);
    }
}

struct Fault {
    int code;
};
// The expected messages below are the context, a colon and a space, then this text.
std::string debug_form(const Fault& fault) {
    return "Fault { code: " + std::to_string(fault.code) + " }";
}

TEST(FatalStop, CarriesTheComposedMessageToTheCatcher) {
    auto caught = detail::catch_fatal_stop([] { fail_with_error("while testing", Fault{3}); });
    ASSERT_FALSE(caught.has_value());
    EXPECT_EQ(caught.error().message(), "while testing: Fault { code: 3 }");

    std::expected<int, Fault> failed = std::unexpected(Fault{4});
    auto required = detail::catch_fatal_stop([&] { return value_or_stop(std::move(failed)); });
    ASSERT_FALSE(required.has_value());
    EXPECT_EQ(required.error().message(),
              std::string(messages::required_value_error) + ": Fault { code: 4 }");

    // A present optional passes straight through, so the catcher hands back 5 as a value.
    auto kept = detail::catch_fatal_stop([] { return value_or_stop(std::optional<int>(5)); });
    EXPECT_EQ(kept, 5);
}

TEST(FatalStop, ZeroAlignmentIsACapacityOverflow) {
    auto caught = detail::catch_fatal_stop([] { buffer_allocation_failure(0, 64); });
    ASSERT_FALSE(caught.has_value());
    EXPECT_EQ(caught.error().message(), "capacity overflow");
}

TEST(OperatingSystemError, DisplayFormEndsWithTheCode) {
    const OperatingSystemError error{5};
    const std::string display = display_form(error);
    // Thirteen is the length of " (os error 5)", so the suffix is compared whole and the size
    // check requires some text before it.
    EXPECT_EQ(display.substr(display.size() - 13), " (os error 5)");
    EXPECT_GT(display.size(), 13u);
    EXPECT_EQ(debug_form(error).find("OperatingSystemError { code: 5, kind: "), 0u);
}

}  // namespace
}  // namespace lumi::rt
