// The Win32 menus on the real system under Wine with a display: menu bars read back item by item,
// changes reaching every place a node stands, the commands of a bar and of the keyboard
// reported, the predefined items' work, and context menus opened after the call.

#include <gtest/gtest.h>

#include <windows.h>

#include <set>

#include "shell/backends/win32/host/win32_menus.hpp"
#include "tests/windows/host/menu_test_support.hpp"
#include "tests/windows/support/pixels.hpp"

namespace vitrail::win32 {
namespace {

using host::Accelerator;
using host::MenuItemKind;
using host::MenuNode;
using host::PredefinedItem;
using tests::Activation;
using tests::node;

// One menu item as GetMenuItemInfoW reports it, so tests compare what the system holds rather than
// what was asked for.
struct ItemView {
    UINT type = 0;
    UINT state = 0;
    UINT command = 0;
    HMENU submenu = nullptr;
    HBITMAP picture = nullptr;
    std::wstring text;
};

// Reads by position, not by command. A cch of 255 leaves the last slot of the buffer for the
// terminating null. EXPECT is used because an ASSERT cannot sit in a function that returns a
// value.
ItemView item_at(HMENU menu, UINT position) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_BITMAP | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 255;
    EXPECT_TRUE(GetMenuItemInfoW(menu, position, TRUE, &info)) << position;
    return {info.fType, info.fState, info.wID, info.hSubMenu, info.hbmpItem, text};
}

std::vector<std::wstring> texts_of(HMENU menu) {
    std::vector<std::wstring> texts;
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
        texts.push_back(item_at(menu, static_cast<UINT>(position)).text);
    return texts;
}

bool checked(const ItemView& item) { return (item.state & MFS_CHECKED) != 0; }
bool disabled(const ItemView& item) { return (item.state & MFS_DISABLED) != 0; }

Accelerator keys(std::string key, bool control = false, bool shift = false) {
    return {.control = control, .shift = shift, .key = std::move(key)};
}

class Win32MenusTest : public testing::Test {
protected:
    Win32MenusTest() {
        main = windows.make("main");
        other = windows.make("other");
    }

    // The menu bar's File menu, as the window shows it.
    HMENU file_menu(HWND window) { return item_at(GetMenu(window), 0).submenu; }
    UINT command_of(HMENU menu, UINT position) { return item_at(menu, position).command; }
    void send_command(HWND window, UINT command, WORD source = 0) {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(command, source), 0);
    }

    // natives is built from windows and activations, and menus from natives. Members are built in
    // declaration order, so these must stay declared in this order.
    tests::TestWindows windows;
    tests::RecordedActivations activations;
    NativeMenus natives{windows, activations};
    Win32Menus menus{windows, natives};
    HWND main;
    HWND other;

    std::shared_ptr<MenuNode> save = node({.kind = MenuItemKind::normal,
                                           .id = "save",
                                           .text = "&Save",
                                           .accelerator = keys("S", true)});
    std::shared_ptr<MenuNode> wrap =
        node({.kind = MenuItemKind::check, .id = "wrap", .text = "Wrap", .checked = true});
    // A 2 by 1 picture, given as red, green, blue, alpha: an opaque red pixel, then a blue one at
    // alpha 128.
    std::shared_ptr<MenuNode> sync = node({.kind = MenuItemKind::icon,
                                           .id = "sync",
                                           .text = "Sync",
                                           .accelerator = keys("F5"),
                                           .icon = std::make_shared<host::Image>(host::Image{
                                               2, 1, {255, 0, 0, 255, 0, 0, 255, 128}})});
    // Disabled yet given Ctrl+G, so tests can see that a disabled item answers neither its command
    // nor its shortcut.
    std::shared_ptr<MenuNode> gone = node({.kind = MenuItemKind::normal,
                                           .id = "gone",
                                           .text = "Gone",
                                           .enabled = false,
                                           .accelerator = keys("G", true)});
    std::shared_ptr<MenuNode> copy = node({.kind = MenuItemKind::predefined,
                                           .text = "Copy",
                                           .accelerator = keys("C", true),
                                           .predefined = PredefinedItem::copy});
    // file is shared: bar holds it, and one test also puts it in the other window's bar.
    std::shared_ptr<MenuNode> file =
        node({.kind = MenuItemKind::submenu,
              .id = "file",
              .text = "&File",
              .items = {save, wrap, node({.kind = MenuItemKind::separator}), sync, gone, copy}});
    std::shared_ptr<MenuNode> bar = node(
        {.kind = MenuItemKind::menu,
         .items = {file,
                   node({.kind = MenuItemKind::normal, .id = "help", .text = "&Help && more"})}});
};

TEST_F(Win32MenusTest, AWindowsMenuBarShowsEveryKindOfItem) {
    // set_window_menu returns the menu it replaced: nullptr here, the bar when cleared, and
    // nullopt for a label with no window.
    EXPECT_EQ(menus.set_window_menu("main", bar), nullptr);
    HMENU shown = GetMenu(main);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(texts_of(shown), (std::vector<std::wstring>{L"&File", L"&Help && more"}));
    HMENU items = file_menu(main);
    ASSERT_NE(items, nullptr);
    // Each accelerator is appended after a tab, as Ctrl+S or F5; the separator reads back as empty
    // text.
    EXPECT_EQ(texts_of(items),
              (std::vector<std::wstring>{L"&Save\tCtrl+S", L"Wrap", L"", L"Sync\tF5",
                                         L"Gone\tCtrl+G", L"Copy\tCtrl+C"}));
    EXPECT_FALSE(checked(item_at(items, 0)));
    EXPECT_FALSE(disabled(item_at(items, 0)));
    EXPECT_TRUE(checked(item_at(items, 1)));
    EXPECT_TRUE(item_at(items, 2).type & MFT_SEPARATOR);
    EXPECT_TRUE(disabled(item_at(items, 4)));
    // Every item that can be chosen has a command of its own.
    std::set<UINT> commands;
    // Position 2 is the separator and is skipped; five distinct, nonzero commands give a set of
    // size five.
    for (UINT position : {0u, 1u, 3u, 4u, 5u}) commands.insert(command_of(items, position));
    EXPECT_EQ(commands.size(), 5u);
    EXPECT_FALSE(commands.contains(0));

    // The picture: 16 pixels square, the 2 by 1 image across its middle, premultiplied.
    const auto pixels = tests::bitmap_pixels(item_at(items, 3).picture, 16);
    ASSERT_EQ(pixels.size(), 16u * 16 * 4);
    const auto pixel = [&](int x, int y) {
        const auto at = static_cast<std::size_t>(y * 16 + x) * 4;
        return std::vector<int>(pixels.begin() + at, pixels.begin() + at + 4);
    };
    // The 2 by 1 image scales across the 16-pixel width and fills rows 4 to 11. Column 0 therefore
    // comes from the red pixel, stored as blue 0, green 0, red 255, alpha 255.
    EXPECT_EQ(pixel(0, 4), (std::vector<int>{0, 0, 255, 255}));  // blue, green, red, alpha
    // Blue 255 at alpha 128 premultiplies to 255 * 128 / 255 = 128 in the blue channel, with red
    // and green staying 0.
    EXPECT_EQ(pixel(15, 11), (std::vector<int>{128, 0, 0, 128}));
    EXPECT_EQ(pixel(0, 3), (std::vector<int>{0, 0, 0, 0}));

    EXPECT_EQ(menus.set_window_menu("main", nullptr), bar);
    EXPECT_EQ(GetMenu(main), nullptr);
    EXPECT_EQ(menus.set_window_menu("nowhere", bar), std::nullopt);
}

TEST_F(Win32MenusTest, ChangesReachEveryPlaceTheNodeStands) {
    menus.set_window_menu("main", bar);
    menus.set_window_menu("other", node({.kind = MenuItemKind::menu, .items = {file}}));

    save->text = "Save &All";
    save->enabled = false;
    save->accelerator = keys("S", true, true);
    menus.item_changed(*save);
    wrap->checked = false;
    menus.item_changed(*wrap);
    for (HWND window : {main, other}) {
        EXPECT_EQ(item_at(file_menu(window), 0).text, L"Save &All\tCtrl+Shift+S");
        EXPECT_TRUE(disabled(item_at(file_menu(window), 0)));
        EXPECT_FALSE(checked(item_at(file_menu(window), 1)));
    }

    // Replacing the children and calling items_changed rebuilds the submenu in both windows.
    file->items = {wrap, node({.kind = MenuItemKind::normal, .id = "new", .text = "New"})};
    menus.items_changed(*file);
    for (HWND window : {main, other})
        EXPECT_EQ(texts_of(file_menu(window)), (std::vector<std::wstring>{L"Wrap", L"New"}));
}

TEST_F(Win32MenusTest, TheApplicationMenuStandsWhereAWindowHasNoneOfItsOwn) {
    auto app = node({.kind = MenuItemKind::menu, .items = {file}});
    menus.set_window_menu("other", bar);
    // The application menu fills only windows without a menu of their own: main gets it, while
    // other keeps its two-item bar.
    EXPECT_EQ(menus.set_app_menu(app), nullptr);
    EXPECT_EQ(texts_of(GetMenu(main)), (std::vector<std::wstring>{L"&File"}));
    EXPECT_EQ(texts_of(GetMenu(other)).size(), 2u);

    HWND later = windows.make("later");
    // A window made after set_app_menu gets the application menu only once the menus hear of it
    // through window_created.
    menus.window_created("later");
    EXPECT_EQ(texts_of(GetMenu(later)), (std::vector<std::wstring>{L"&File"}));

    menus.set_window_menu("other", nullptr);
    EXPECT_EQ(texts_of(GetMenu(other)), (std::vector<std::wstring>{L"&File"}));
    // Clearing the application menu returns it and leaves no window with a menu, since by now none
    // has one of its own.
    EXPECT_EQ(menus.set_app_menu(nullptr), app);
    for (HWND window : {main, other, later}) EXPECT_EQ(GetMenu(window), nullptr);
}

TEST_F(Win32MenusTest, ACommandReportsTheItemAndACheckItemsNewState) {
    menus.set_window_menu("main", bar);
    HMENU items = file_menu(main);
    send_command(main, command_of(items, 0));
    // wrap starts checked, so its command reports false and unchecks it.
    send_command(main, command_of(items, 1));
    send_command(main, command_of(items, 3));
    send_command(main, command_of(items, 4));  // disabled
    EXPECT_EQ(activations.activated,
              (std::vector<Activation>{{"save", false}, {"wrap", false}, {"sync", false}}));
    EXPECT_FALSE(checked(item_at(items, 1)));
    // Source 1 marks an accelerator. The check flips back to true and is reported as true.
    send_command(main, command_of(items, 1), 1);  // as an accelerator sends it
    EXPECT_EQ(activations.activated.back(), (Activation{"wrap", true}));
    EXPECT_TRUE(checked(item_at(items, 1)));
    // Position 0 of the bar is the File submenu; its command, whatever it reads, reports nothing,
    // which leaves four activations.
    send_command(main, command_of(GetMenu(main), 0));  // a submenu does nothing of its own
    EXPECT_EQ(activations.activated.size(), 4u);
}

TEST_F(Win32MenusTest, PredefinedItemsDoTheirWorkOnTheirWindow) {
    const auto predefined = [](PredefinedItem item) {
        return node({.kind = MenuItemKind::predefined, .text = "x", .predefined = item});
    };
    // close_window comes last because it destroys the window that any later command would be sent
    // to. hide comes just before it, so its effect can still be checked.
    const PredefinedItem order[] = {PredefinedItem::paste, PredefinedItem::fullscreen,
                                    PredefinedItem::quit,  PredefinedItem::minimize,
                                    PredefinedItem::hide,  PredefinedItem::close_window};
    auto menu = node({.kind = MenuItemKind::menu});
    for (PredefinedItem item : order) menu->items.push_back(predefined(item));
    menus.set_window_menu("other", menu);
    for (UINT position = 0; position < std::size(order); ++position) {
        send_command(other, command_of(GetMenu(other), position));
        // Pumping after each command lets any messages it posted be handled before the checks.
        tests::pump();
        if (order[position] == PredefinedItem::minimize) {
            EXPECT_TRUE(IsIconic(other));
        }
        if (order[position] == PredefinedItem::hide) {
            EXPECT_FALSE(IsWindowVisible(other));
        }
    }
    // Paste reaches the window's editing command, not an activation; fullscreen and quit reach
    // their own hooks.
    EXPECT_EQ(
        windows.edits,
        (std::vector<std::pair<std::string, PredefinedItem>>{{"other", PredefinedItem::paste}}));
    EXPECT_EQ(windows.fullscreen, std::vector<std::string>{"other"});
    EXPECT_EQ(windows.quits, 1);
    EXPECT_TRUE(activations.activated.empty());
    // Closed as its frame's button closes it; the menus forget it.
    EXPECT_FALSE(IsWindow(other));
    // With the window gone, the label has no window, so set_window_menu gives nullopt.
    EXPECT_EQ(menus.set_window_menu("other", menu), std::nullopt);
}

TEST_F(Win32MenusTest, ShortcutsWorkThroughTheLoopAndFromThePage) {
    menus.set_window_menu("main", bar);
    file->items.push_back(node({.kind = MenuItemKind::normal,
                                .id = "logo",
                                .text = "Logo",
                                .accelerator = Accelerator{.super = true, .key = "K"}}));
    menus.items_changed(*file);
    // A visible child stands in for the web page, so a shortcut pressed there must still reach
    // main's menu.
    HWND page = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    const auto loop = [&](MSG& message) { return menus.translate_accelerator(message); };
    // SetKeyboardState sets the thread's key state, so Control counts as held without a real key
    // press. The key then goes through pump with translate_accelerator as the loop's filter.
    const auto press = [&](HWND window, WPARAM key, bool control) {
        BYTE state[256] = {};
        if (control) state[VK_CONTROL] = 0x80;
        SetKeyboardState(state);
        PostMessageW(window, WM_KEYDOWN, key, 0);
        tests::pump(loop);
    };
    press(main, VK_F5, false);
    press(page, 'S', true);   // in a child of the window, as the page is
    press(main, 'G', true);   // disabled
    press(main, 'C', true);   // copy: the web view's own
    press(main, 'K', false);  // the logo key's combinations are the system's
    press(other, VK_F5, false);
    // Only F5 in main and Ctrl+S in the page are reported, and no press reached the editing
    // command.
    EXPECT_EQ(activations.activated, (std::vector<Activation>{{"sync", false}, {"save", false}}));
    EXPECT_TRUE(windows.edits.empty());

    // What the web view reports of a key while the page has the focus.
    BYTE state[256] = {};
    SetKeyboardState(state);
    // translate_key reports whether a shortcut took the key: F5 matches sync and adds a third
    // activation, while F6 matches nothing.
    EXPECT_TRUE(menus.translate_key(main, WM_KEYDOWN, VK_F5, 0));
    EXPECT_FALSE(menus.translate_key(main, WM_KEYDOWN, VK_F6, 0));
    EXPECT_EQ(activations.activated.size(), 3u);
}

TEST_F(Win32MenusTest, AContextMenuOpensAfterTheCallAtItsPlaceAndReportsTheChoice) {
    auto menu = node({.kind = MenuItemKind::menu, .items = {save, wrap}});
    // Position 1 chooses wrap, the second item.
    auto hand = tests::choose_in_next_menu(1);
    EXPECT_TRUE(menus.popup(menu, "main", host::Point{10, 20}));
    // popup returns before the menu opens, so no rectangle has been recorded yet.
    EXPECT_FALSE(hand->opened);
    // The menu opens only as messages are pumped; the wait ends when the choice is reported.
    ASSERT_TRUE(tests::pump_until([&] { return !activations.activated.empty(); }));
    ASSERT_TRUE(hand->opened);
    // Place (10, 20) is in main's client area, so the menu's top-left must be that point in screen
    // coordinates.
    POINT place{10, 20};
    ClientToScreen(main, &place);
    EXPECT_EQ(hand->opened->left, place.x);
    EXPECT_EQ(hand->opened->top, place.y);
    // wrap was checked in the fixture, so choosing it reports false.
    EXPECT_EQ(activations.activated, (std::vector<Activation>{{"wrap", false}}));

    // Dismissed: nothing is reported.
    hand = tests::choose_in_next_menu(std::nullopt);
    // Without a place the menu still opens, and position nullopt then dismisses it.
    EXPECT_TRUE(menus.popup(menu, "main", std::nullopt));
    ASSERT_TRUE(tests::pump_until([&] { return hand->opened.has_value(); }));
    // One more pump handles what follows the dismissal, so a late report would show in the count.
    tests::pump();
    EXPECT_EQ(activations.activated.size(), 1u);
    EXPECT_FALSE(menus.popup(menu, "nowhere", std::nullopt));
}

}  // namespace
}  // namespace vitrail::win32
