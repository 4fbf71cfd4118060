/*
 * Exercises menus from two sides: one read from a resource, the other put together call by call
 * with AppendMenu. The resource test walks down through nested popups, and the popup test follows
 * item states and the ownership of submenus. The last test feeds cut, deeply nested and wrongly
 * versioned bytes straight to the parser and expects null or a usable menu. Destroying a root menu
 * also ends its submenus, so the tests release just the root.
 */
#include "platform/win/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/kernel.h"
#include "platform/win/menu/menu_object.h"
#include "tests/unit/kernel/resources/kernel_test_ids.h"

namespace {

// Captions are read by position into 32 bytes, so one longer than 31 characters would come back
// cut.
std::string ItemText(HMENU menu, int position) {
  char buffer[32];
  GetMenuString(menu, position, buffer, sizeof buffer, MF_BYPOSITION);
  return buffer;
}

TEST(MenuTest, LoadsTheResourceWithItsSubmenus) {
  HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDM_CONTEXT));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 1);
  EXPECT_EQ(ItemText(menu, 0), "Context");
  HMENU popup = GetSubMenu(menu, 0);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(GetMenuItemCount(popup), 4);
  EXPECT_EQ(GetMenuItemID(popup, 0), 0x10u);
  EXPECT_EQ(ItemText(popup, 0), "&About");
  EXPECT_EQ(GetMenuState(popup, 1, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(popup, 1), 0u);
  EXPECT_EQ(GetMenuState(popup, 0x11, MF_BYCOMMAND), MF_GRAYED);
  // A popup item has no command id and answers -1, unlike the separator above, whose id is 0.
  EXPECT_EQ(GetMenuItemID(popup, 3), static_cast<UINT>(-1));
  HMENU deeper = GetSubMenu(popup, 3);
  ASSERT_NE(deeper, nullptr);
  EXPECT_EQ(GetMenuItemID(deeper, 0), 0x12u);
  EXPECT_EQ(GetSubMenu(popup, 4), nullptr);
  EXPECT_TRUE(DestroyMenu(menu));
  // The popup died with its parent, and a dead handle gives a count of -1.
  EXPECT_EQ(GetMenuItemCount(popup), -1);
  EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(IDM_CONTEXT + 1)), nullptr);
}

TEST(MenuTest, BuildsPopupsInCode) {
  HMENU popup = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(sub, MF_STRING, 7, "Seven"));
  EXPECT_TRUE(AppendMenu(popup, MF_STRING, 5, "Five"));
  EXPECT_TRUE(AppendMenu(popup, MF_SEPARATOR, 0, nullptr));
  EXPECT_TRUE(AppendMenu(popup, MF_STRING | MF_GRAYED, 6, "Six"));
  // With MF_POPUP the id argument carries the submenu handle, and the parent takes over destroying
  // it.
  EXPECT_TRUE(AppendMenu(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More"));
  // A submenu has one parent, and a menu cannot hold itself.
  EXPECT_FALSE(AppendMenu(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Again"));
  EXPECT_FALSE(AppendMenu(sub, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "Loop"));
  EXPECT_EQ(GetMenuItemCount(popup), 4);
  EXPECT_EQ(GetSubMenu(popup, 3), sub);
  // Id 7 lives in sub, so a lookup by command descends into submenus. A result of 0 means enabled
  // and unchecked, while an unknown id such as 99 gives -1.
  EXPECT_EQ(GetMenuState(popup, 7, MF_BYCOMMAND), 0u);
  // The return value is the state before the change, here the grey set when "Six" was appended.
  EXPECT_EQ(EnableMenuItem(popup, 6, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(GetMenuState(popup, 6, MF_BYCOMMAND), 0u);
  EXPECT_EQ(GetMenuState(popup, 99, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(CheckMenuItem(popup, 5, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(popup, 0, MF_BYPOSITION), MF_CHECKED);
  EXPECT_TRUE(DestroyMenu(popup));
  EXPECT_FALSE(DestroyMenu(sub));
  EXPECT_FALSE(AppendMenu(popup, MF_STRING, 1, "x"));
}

}  // namespace

namespace {

TEST(MenuResourceTest, DamagedMenuDataGivesNullOrAMenuNeverACrash) {
  HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(IDM_CONTEXT), RT_MENU);
  ASSERT_NE(found, nullptr);
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
  std::vector<BYTE> bytes(data, data + SizeofResource(nullptr, found));
  HMENU whole = platform::win::MenuFromResource(bytes.data(), bytes.size());
  ASSERT_NE(whole, nullptr);
  DestroyMenu(whole);
  // Every truncation is refused: the last item's MF_END marker is missing.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    HMENU menu = platform::win::MenuFromResource(bytes.data(), cut);
    EXPECT_TRUE(menu == nullptr || cut == 4) << cut;  // a header alone is an empty menu
    if (menu != nullptr) DestroyMenu(menu);
  }
  // Popups nested without end: refused by the depth limit, not by the stack.
  std::vector<BYTE> deep = {0, 0, 0, 0};
  // Each six-byte entry opens one more popup: the flag word 0x10 is MF_POPUP, and the caption is
  // "x" in UTF-16 with its NUL.
  for (int i = 0; i < 10000; ++i) deep.insert(deep.end(), {0x10, 0, 'x', 0, 0, 0});
  EXPECT_EQ(platform::win::MenuFromResource(deep.data(), deep.size()), nullptr);
  // The first word is the template version, and a 1 there must be refused.
  std::vector<BYTE> otherVersion = {1, 0, 4, 0, 0, 0, 0, 0};
  EXPECT_EQ(platform::win::MenuFromResource(otherVersion.data(), otherVersion.size()), nullptr);
}

}  // namespace
