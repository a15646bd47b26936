// The resource table (numbering, ownership by web view, kinds, release) and the resources
// module's one command over it.

#include <gtest/gtest.h>

#include "shell/modules/resources/resource_table.hpp"
#include "tests/shell/modules/module_harness.hpp"

namespace vitrail::tests {
namespace {

using modules::ResourceKind;
using modules::ResourceTable;

// Each call makes a distinct object, so the table cannot mistake two resources for the same
// object.
std::shared_ptr<int> object(int value = 0) { return std::make_shared<int>(value); }

// Ids count from 1 across all web views: after id 1 is closed, the next add gets 3, not 1.
TEST(ResourceTable, NumbersFromOneAndNeverReusesAnId) {
    ResourceTable table;
    EXPECT_EQ(table.add("main", ResourceKind::image, object()), 1u);
    EXPECT_EQ(table.add("other", ResourceKind::menu, object()), 2u);
    ASSERT_TRUE(table.close("main", 1));
    EXPECT_EQ(table.add("main", ResourceKind::image, object()), 3u);
    // Looking up or closing an id already closed gives the same message as an id that never
    // existed.
    EXPECT_EQ(table.find("main", 1).error(), "resource 1 does not exist or has been closed");
    EXPECT_EQ(table.close("main", 1).error(), "resource 1 does not exist or has been closed");
}

TEST(ResourceTable, TheSameObjectKeepsItsIdWithinOneWebView) {
    ResourceTable table;
    auto shared = object();
    auto first = table.add("main", ResourceKind::menu_item, shared);
    // The same object added again to the same web view returns its existing id instead of a new
    // one.
    EXPECT_EQ(table.add("main", ResourceKind::menu_item, shared), first);
    // Another web view that is handed the object gets an id of its own.
    EXPECT_NE(table.add("other", ResourceKind::menu_item, shared), first);
    ASSERT_TRUE(table.close("main", first));
    // After its id is closed, adding the object again gives a new, larger id.
    EXPECT_GT(table.add("main", ResourceKind::menu_item, shared), first);
}

TEST(ResourceTable, AnotherWebViewsResourceAnswersAsOneThatDoesNotExist) {
    ResourceTable table;
    auto id = table.add("main", ResourceKind::image, object());
    // The message is the same as for a closed id, so it does not reveal that the id is live in
    // another web view.
    EXPECT_EQ(table.find("other", id).error(), "resource 1 does not exist or has been closed");
    EXPECT_FALSE(table.close("other", id));
    EXPECT_TRUE(table.find("main", id));
}

TEST(ResourceTable, AResourceOfAnotherKindIsNamedInTheError) {
    ResourceTable table;
    auto id = table.add("main", ResourceKind::menu, object(7));
    // `get` checks the kind and hands back the object cast to the requested type.
    EXPECT_EQ(*table.get<int>("main", id, ResourceKind::menu).value(), 7);
    // The message names both kinds, each with its article.
    EXPECT_EQ(table.get<int>("main", id, ResourceKind::image).error(),
              "resource 1 is a menu, not an image");
    EXPECT_EQ(table.get<int>("main", id, ResourceKind::tray_icon).error(),
              "resource 1 is a menu, not a tray icon");
}

// Here the table holds the only owner of `image`, while the test keeps its own copy of `kept`.
TEST(ResourceTable, AWebViewThatGoesAwayReleasesAllItsResourcesAndNoOthers) {
    ResourceTable table;
    auto image = object();
    // The weak pointer sees when the table drops the last owner of the image.
    std::weak_ptr<int> released = image;
    auto kept = object();
    table.add("main", ResourceKind::image, std::move(image));
    table.add("main", ResourceKind::menu, kept);
    auto others = table.add("other", ResourceKind::image, object());

    table.release_webview("main");
    EXPECT_TRUE(released.expired());
    // After the release only the test's own copy of `kept` remains.
    EXPECT_EQ(kept.use_count(), 1);  // what something else holds stays
    EXPECT_TRUE(table.all_of("main", ResourceKind::menu).empty());
    EXPECT_TRUE(table.find("other", others));
    // The web view's ids start afresh for the same object.
    EXPECT_GT(table.add("main", ResourceKind::menu, kept), others);
}

// `all_of` returns id and object pairs for one web view and kind, in ascending id order: here ids
// 1 and 4, skipping the image and "other"'s icon.
TEST(ResourceTable, ListsAWebViewsResourcesOfOneKindInIdOrder) {
    ResourceTable table;
    table.add("main", ResourceKind::tray_icon, object(1));
    table.add("main", ResourceKind::image, object(2));
    table.add("other", ResourceKind::tray_icon, object(3));
    table.add("main", ResourceKind::tray_icon, object(4));
    auto trays = table.all_of("main", ResourceKind::tray_icon);
    ASSERT_EQ(trays.size(), 2u);
    EXPECT_EQ(trays[0].first, 1u);
    // The object comes back without its type and is cast back to int to read it.
    EXPECT_EQ(*std::static_pointer_cast<int>(trays[1].second), 4);
}

// The harness calls from web view "main", so the image added for "main" gets id 1.
TEST(ResourcesModule, CloseReleasesOnceAndRefusesWhatIsNotLive) {
    ModuleHarness harness("resources");
    auto id = add_image(harness.resources, "main");
    // A successful close answers JSON null.
    EXPECT_EQ(harness.value("close", {{"rid", id}}), nullptr);
    EXPECT_EQ(harness.error("close", {{"rid", id}}),
              "resource 1 does not exist or has been closed");
    // Id 2 belongs to "other", so a close from "main" is refused as if it did not exist.
    auto others = add_image(harness.resources, "other");
    EXPECT_EQ(harness.error("close", {{"rid", others}}),
              "resource 2 does not exist or has been closed");
    EXPECT_EQ(harness.error("close"), "the argument 'rid' is missing");
}

}  // namespace
}  // namespace vitrail::tests
