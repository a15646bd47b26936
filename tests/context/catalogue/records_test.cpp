/*
 * Tests the two inserts for permission records: insert_access_permission into a PermissionMap and
 * insert_manifest into a ManifestMap. A new key gives nullopt. A repeated key replaces the value,
 * keeps the key object the map already stores, and returns the old value, which the test then
 * passes to release.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>

#include "context/catalogue/permission_records.hpp"

namespace lumi::context {
namespace {

// Builds a permission whose allow list holds the one given command, with an empty deny list and
// every other part absent or empty.
AccessPermission allowing(std::string identifier, std::string command) {
    return {std::move(identifier),      std::nullopt, std::nullopt,
            {{std::move(command)}, {}}, {},           std::nullopt};
}

TEST(InsertAccessPermission, NewKeyAddsAndRepeatedKeyReplacesKeepingTheStoredKey) {
    PermissionMap permissions;
    // Long enough to live in a buffer of its own, so that keeping the stored key is observable.
    const std::string key = "allow-set-visible-on-all-workspaces";
    EXPECT_EQ(insert_access_permission(permissions, key, allowing(key, "first")), std::nullopt);
    EXPECT_EQ(
        insert_access_permission(permissions, "allow-center", allowing("allow-center", "center")),
        std::nullopt);
    ASSERT_EQ(permissions.size(), 2u);
    // "allow-set-…" sorts after "allow-center", so prev(end) is this key's entry; its key buffer
    // is recorded.
    const char* stored_key_text = std::prev(permissions.end())->first.data();

    auto replaced = insert_access_permission(permissions, key, allowing(key, "second"));

    ASSERT_TRUE(replaced.has_value());
    // The returned value is the first record, which still names "first".
    EXPECT_THAT(replaced->commands.allow, testing::ElementsAre("first"));
    EXPECT_EQ(permissions.size(), 2u);
    // The same buffer shows that the map kept its own key instead of taking the argument's.
    EXPECT_EQ(std::prev(permissions.end())->first.data(), stored_key_text);
    // Releasing the old record leaves the map's new record untouched.
    release(std::move(replaced));
    EXPECT_THAT(permissions.find(key)->commands.allow, testing::ElementsAre("second"));
}

TEST(InsertManifest, RepeatedKeyReturnsTheWholeOldManifest) {
    auto manifest_with = [](std::string entry) {
        // A manifest with a one-entry default group and a single "allow-emit" permission.
        PermissionManifest manifest{
            PermissionGroup{"default", "", {std::move(entry)}}, {}, {}, std::nullopt};
        // std::ignore discards the insert's result, which is nullopt here because the map starts
        // empty.
        std::ignore = insert_access_permission(manifest.permissions, "allow-emit",
                                               allowing("allow-emit", "emit"));
        return manifest;
    };
    ManifestMap manifests;
    EXPECT_EQ(insert_manifest(manifests, "core:event", manifest_with("allow-emit")), std::nullopt);
    // A second key shows that a replacement touches only its own entry, since the size stays 2.
    EXPECT_EQ(insert_manifest(manifests, "core", PermissionManifest{}), std::nullopt);

    auto replaced = insert_manifest(manifests, "core:event", manifest_with("allow-listen"));

    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(replaced->permissions.size(), 1u);
    EXPECT_THAT(replaced->default_group->permissions, testing::ElementsAre("allow-emit"));
    EXPECT_EQ(manifests.size(), 2u);
    EXPECT_THAT(manifests.find("core:event")->default_group->permissions,
                testing::ElementsAre("allow-listen"));
    release(std::move(replaced));
    // After the release, the replacing manifest still holds its one permission.
    EXPECT_EQ(manifests.find("core:event")->permissions.size(), 1u);
}

}  // namespace
}  // namespace lumi::context
