#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "runtime/os.hpp"
#include "runtime/report.hpp"
#include "runtime/thread.hpp"

namespace lumi::rt {
namespace {

// Counts how many of its kind are alive, to see who frees what.
struct Tracked {
    static inline int alive = 0;
    Tracked() { ++alive; }
    Tracked(const Tracked&) { ++alive; }
    Tracked(Tracked&&) noexcept { ++alive; }
    ~Tracked() { --alive; }
};

TEST(JoinPacket, IsFreedWithItsResultByTheLastHolder) {
    auto starter = Hold<JoinPacket<Tracked>>::adopt(new JoinPacket<Tracked>{HolderCount(2), {}});
    auto routine = Hold<JoinPacket<Tracked>>::adopt(starter.get());
    routine->result.state.emplace<1>();
    EXPECT_EQ(starter->holders.load(), 2u);
    // The starter lets go first (a stop while it waits): the routine's release frees it all.
    starter.reset();
    EXPECT_EQ(routine->holders.load(), 1u);
    EXPECT_EQ(Tracked::alive, 1);
    routine.reset();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(JoinPacket, TakeLeavesNothingAndChecksTheHolders) {
    JoinPacket<int> packet{HolderCount(2), {}};
    packet.result.state.emplace<1>(7);
    // The routine still holds the packet: the thread ended without letting go.
    auto held = detail::catch_fatal_stop([&] { return take_thread_result(packet); });
    ASSERT_FALSE(held.has_value());
    EXPECT_EQ(held.error().message(), messages::unexpected_termination);

    (void)packet.holders.drop();
    ThreadResult<int> taken = take_thread_result(packet);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken.value(), 7);
    EXPECT_TRUE(packet.result.is_nothing());

    auto again = detail::catch_fatal_stop([&] { return take_thread_result(packet); });
    ASSERT_FALSE(again.has_value());
    EXPECT_EQ(again.error().message(), messages::missing_value);
}

TEST(SpawnThread, HandsBackTheValueOrTheFailure) {
    auto value = spawn_thread<int>(ThreadOptions{}, [] { return 42; });
    ASSERT_TRUE(value.has_value());
    ThreadResult<int> result = join_started_thread(std::move(*value));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result.value(), 42);

    auto failing =
        spawn_thread<int>(ThreadOptions{}, []() -> int { fail_with_message("worker gave up"); });
    ASSERT_TRUE(failing.has_value());
    ThreadResult<int> failure = join_started_thread(std::move(*failing));
    ASSERT_TRUE(failure.is_failure());
    EXPECT_EQ(failure.failure().message(), "worker gave up");
}

TEST(SpawnThread, ReleasesEverythingWhenTheSystemRefuses) {
    auto captured = std::make_shared<int>(0);
    ThreadOptions options;
    options.stack_size = std::uint64_t{1} << 62;  // no system reserves this much
    auto started = spawn_thread<int>(std::move(options), [captured] { return ++*captured; });
    ASSERT_FALSE(started.has_value());
    EXPECT_EQ(*captured, 0);
    EXPECT_EQ(captured.use_count(), 1);
    const OperatingSystemError error = started.error();
    EXPECT_NE(error.code, 0);
    // std::regex: GoogleTest's own matcher knows no character classes on every platform.
    EXPECT_TRUE(std::regex_match(
        debug_form(error),
        std::regex(R"(OperatingSystemError \{ code: [0-9]+, kind: [a-z_]+, message: ".+" \})")))
        << debug_form(error);
    EXPECT_THAT(display_form(error),
                testing::EndsWith(" (os error " + std::to_string(error.code) + ")"));
}

struct SeenOnThread {
    std::string report_name;
    std::string system_name;
    std::uint64_t stack_size = 0;
};

TEST(SpawnThread, GivesTheNameAndTheStackAsAsked) {
    const std::string name = "a thread name longer than fifteen bytes";
    ThreadOptions options = set_thread_name(ThreadOptions{}, OwnedText::copy_of(name));
    options.stack_size = 8'388'608;
    auto started = spawn_thread<SeenOnThread>(std::move(options), [] {
        return SeenOnThread{std::string(detail::current_thread_name("<unnamed>")),
                            os::current_thread_system_name(), os::current_thread_stack_size()};
    });
    ASSERT_TRUE(started.has_value());
    ThreadResult<SeenOnThread> result = join_started_thread(std::move(*started));
    ASSERT_TRUE(result.has_value());
    // Reports keep the whole name; the system may keep less of it.
    EXPECT_EQ(result.value().report_name, name);
#ifdef _WIN32
    EXPECT_EQ(result.value().system_name, name);
    EXPECT_EQ(result.value().stack_size, 8'388'608u);
#else
    EXPECT_EQ(result.value().system_name, name.substr(0, 15));
    // The reservation is used unchanged; the system may add its guard page to what it reports.
    EXPECT_GE(result.value().stack_size, 8'388'608u);
    EXPECT_LE(result.value().stack_size, 8'388'608u + 65'536u);
#endif
}

TEST(SpawnThread, ThreadHandleOutlivesNoHolder) {
    auto started = spawn_thread<int>(set_thread_name(ThreadOptions{}, OwnedText::copy_of("held")),
                                     [] { return 1; });
    ASSERT_TRUE(started.has_value());
    Hold<ThreadHandle> extra = started->thread;
    (void)join_started_thread(std::move(*started));
    // The thread and the start have let go; this hold is the last one.
    EXPECT_EQ(extra->holders.load(), 1u);
    EXPECT_EQ(extra->name->view(), "held");
}

}  // namespace
}  // namespace lumi::rt
