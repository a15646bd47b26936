// How a web view answers the crashes of its web process: at most three reloads within a minute,
// then the error page once, then nothing until the page is navigated again.

#include <gtest/gtest.h>

#include <vector>

#include "shell/backends/gtk/web_view_policies.hpp"

namespace vitrail::gtk {
namespace {

using Answer = CrashReloads::Answer;
using std::chrono::seconds;

const CrashReloads::Clock::time_point start{};

std::vector<Answer> crashes_at(CrashReloads& reloads, std::initializer_list<int> times) {
    std::vector<Answer> answers;
    for (int at : times) answers.push_back(reloads.crashed(start + seconds(at)));
    return answers;
}

TEST(CrashReloads, ReloadThreeTimesAMinuteThenShowTheErrorPageOnce) {
    CrashReloads reloads;
    EXPECT_EQ(crashes_at(reloads, {0, 1, 2, 3, 4, 100}),
              (std::vector<Answer>{Answer::reload, Answer::reload, Answer::reload,
                                   Answer::error_page, Answer::nothing, Answer::nothing}));
}

TEST(CrashReloads, CountOnlyTheReloadsOfTheLastMinute) {
    CrashReloads reloads;
    // The first reload is a minute old at the fourth crash; the second is not, at the fifth.
    EXPECT_EQ(crashes_at(reloads, {0, 30, 40, 60, 61}),
              (std::vector<Answer>{Answer::reload, Answer::reload, Answer::reload, Answer::reload,
                                   Answer::error_page}));
}

TEST(CrashReloads, ANavigationLetsReloadsComeAgainWithinTheLimit) {
    CrashReloads reloads;
    crashes_at(reloads, {0, 1, 2, 3});
    reloads.navigated();
    // Three reloads were made within the minute: the page gets its error page again at once.
    EXPECT_EQ(crashes_at(reloads, {10, 11}),
              (std::vector<Answer>{Answer::error_page, Answer::nothing}));
    reloads.navigated();
    EXPECT_EQ(crashes_at(reloads, {70, 71}), (std::vector<Answer>{Answer::reload, Answer::reload}));
}

}  // namespace
}  // namespace vitrail::gtk
