// The main frame's menu bars and accelerators as the program's resources
// hold them: the places the frame and the draw windows find by position,
// what each bar offers, and every key of the accelerator table.

#include "resources/app/MenuCommandIds.h"
#include "resources/editor/FrameCommandIds.h"
#include "support/MenuResources.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace testing_support;

// The positions the frame and the draw windows set items by.
TEST(MenuResources, ProjectMenuHasItsMenusInPlace)
{
    // One bar is stored under a number and the other under a name. MAKEINTRESOURCEA packs the
    // number into a string pointer, so both fit the same array and the same loader.
    const char* const names[] = {MAKEINTRESOURCEA(IDM_PROJECT_MENU), "ConfiguratorMenuBar"};
    for (const char* name : names) {
        LoadedMenu bar(name);
        ASSERT_NE(bar.Menu, nullptr);
        // The count guards the positions that are not read by text, 2, 5 and 6: a menu added to or
        // taken from the bar fails here.
        EXPECT_EQ(GetMenuItemCount(bar.Menu), 9);
        EXPECT_EQ(TextAt(bar.Menu, 0), "&File");
        EXPECT_EQ(TextAt(bar.Menu, 1), "&Edit");
        EXPECT_EQ(TextAt(bar.Menu, 3), "&Style");
        EXPECT_EQ(TextAt(bar.Menu, 4), "Te&xt");
        EXPECT_EQ(TextAt(bar.Menu, 7), "&Window");
        EXPECT_EQ(TextAt(bar.Menu, 8), "&Help");

        // Positions count separators as well as commands, so one item or separator put in near the
        // top of Edit moves each position below it. Such a change has to be matched in the code
        // that finds these items by position.
        const HMENU edit = GetSubMenu(bar.Menu, 1);
        EXPECT_EQ(TextAt(edit, 11), "Z-&Order");
        EXPECT_EQ(TextAt(edit, 12), "&Align");
        EXPECT_EQ(TextAt(edit, 13), "Si&ze");
        EXPECT_EQ(TextAt(edit, 14), "&Flip/Rotate");
        EXPECT_EQ(TextAt(edit, 25), "Paste Dyna&mic Attributes");
        EXPECT_EQ(TextAt(edit, 34), "Security Permissions");

        const HMENU style = GetSubMenu(bar.Menu, 3);
        // The empty strings stand for separators, which have no text. They keep their place in the
        // list because they take up a position in the menu.
        const std::vector<std::string> styleItems = {
            "Line &Color...", "Line &Width...",       "Line &Style",   "",
            "&Fill Color...", "&Background Color...", "Fill &Pattern", "",
            "&Opaque",        "&Transparent"};
        // The sizes are compared first and fatally, so the loop never runs past the end of either
        // list.
        ASSERT_EQ(GetMenuItemCount(style), int(styleItems.size()));
        for (int position = 0; position < int(styleItems.size()); ++position)
            EXPECT_EQ(TextAt(style, position), styleItems[position]) << position;

        // The recent projects go above the separator over Exit.
        const HMENU file = GetSubMenu(bar.Menu, 0);
        // Counted from the end: in a File menu of 12 items, Exit must be at position 11 and the
        // separator at 10.
        const int last = GetMenuItemCount(file) - 1;
        EXPECT_EQ(GetMenuItemID(file, last), UINT(CM_EXIT));
        EXPECT_EQ(GetMenuState(file, UINT(last - 1), MF_BYPOSITION) & MF_SEPARATOR,
                  UINT(MF_SEPARATOR));
    }
}

// The frame's base takes out ten entries from the first window command on,
// then the separator they leave at the end.
TEST(MenuResources, WindowMenuEndsInTheWindowListPlaceholders)
{
    LoadedMenu bar(MAKEINTRESOURCEA(IDM_PROJECT_MENU));
    const HMENU windows = GetSubMenu(bar.Menu, 7);
    // The placeholders are found from the end. With ten of them in a menu of 15 items they take
    // positions 5 to 14 and the separator position 4. The fatal check above the loop keeps that
    // last position from falling below 0.
    const int count = GetMenuItemCount(windows);
    ASSERT_GT(count, WINDOW_LIST_ENTRIES);
    for (int entry = 0; entry < WINDOW_LIST_ENTRIES; ++entry)
        EXPECT_EQ(GetMenuItemID(windows, count - WINDOW_LIST_ENTRIES + entry),
                  UINT(CM_FIRST_WINDOW + entry));
    // GetMenuItemID gives 0 for a separator, whereas a submenu would give -1 and a command its own
    // id.
    EXPECT_EQ(GetMenuItemID(windows, count - WINDOW_LIST_ENTRIES - 1), 0u) << "a separator";
}

// What each bar offers beyond the others.
TEST(MenuResources, BarsOfferTheirOwnCommands)
{
    LoadedMenu shortBar(MAKEINTRESOURCEA(IDM_NO_PROJECT_MENU));
    LoadedMenu projectBar(MAKEINTRESOURCEA(IDM_PROJECT_MENU));
    LoadedMenu startBar("ConfiguratorMenuBar");
    const std::set<int> help = {CM_HELP_CONTENTS, CM_USER_GUIDE, CM_WEB_DOWNLOADS,
                                CM_WEB_SUPPORT,   CM_WEB_HOME,   CM_ABOUT};
    // The short bar is compared as a whole set, so a command too many fails as surely as a missing
    // one. The two larger bars are only checked for the commands named below.
    std::set<int> expectedShort = {CM_NEW_PROJECT, CM_OPEN_PROJECT, CM_EXIT};
    expectedShort.insert(help.begin(), help.end());
    EXPECT_EQ(CommandsOf(shortBar.Menu), expectedShort);

    const std::set<int> project = CommandsOf(projectBar.Menu);
    const std::set<int> start = CommandsOf(startBar.Menu);
    for (const int id : help)
        EXPECT_TRUE(project.count(id) == 1 && start.count(id) == 1) << id;
    // These are offered by the start bar alone, and the picture imports after them by the project
    // bar alone. Moving a command from one bar to the other means moving it between these lists.
    for (const int id : {CM_WEB_PRODUCT_FAMILY, CM_WEB_PRODUCTS, CM_WEB_DATA_SHEETS,
                         CM_ROTATE_COUNTER_CLOCKWISE}) {
        EXPECT_EQ(project.count(id), 0u) << id;
        EXPECT_EQ(start.count(id), 1u) << id;
    }
    for (const int id : {CM_IMPORT_JPEG, CM_IMPORT_GIF, CM_IMPORT_PNG}) {
        EXPECT_EQ(project.count(id), 1u) << id;
        EXPECT_EQ(start.count(id), 0u) << id;
    }
    // Tool commands are chosen by the palette and the keys, never by the bar.
    for (int id = CM_TOOL_FIRST; id <= CM_TOOL_LAST; ++id)
        EXPECT_EQ(project.count(id), 0u) << id;
}

namespace {

// One expected accelerator. With Flags at 0 the key is a character code; with FVIRTKEY set it is a
// virtual key.
struct Key {
    BYTE Flags;
    WORD Key;
    int Command;
};

// Finds the command of the first entry whose flags and key both match exactly, so Ctrl+S is never
// taken for Ctrl+Shift+S. FNOINVERT is masked out because it does not affect which keys match. A
// missing key gives 0, which no expected row uses, so it always fails the comparison.
int CommandOf(const std::vector<ACCEL>& entries, BYTE flags, WORD key)
{
    for (const ACCEL& entry : entries)
        if ((entry.fVirt & ~FNOINVERT) == flags && entry.key == key)
            return entry.cmd;
    return 0;
}

} // namespace

// Letters of the tools are characters, in both cases; the rest are keys.
TEST(MenuResources, AcceleratorsHaveEveryKey)
{
    const std::vector<ACCEL> entries = AcceleratorEntries("ConfiguratorAccelerators");
    ASSERT_FALSE(entries.empty());
    const struct {
        char Letter;
        int Tool;
    } letters[] = {{'R', 304}, {'E', 305}, {'P', 306}, {'L', 307}, {'C', 308},
                   {'B', 310}, {'T', 311}, {'A', 313}, {'G', 315}, {'Y', 317},
                   {'X', 318}, {'Q', 319}, {'Z', 320}, {'U', 321}, {'M', 322}};
    for (const auto& letter : letters) {
        // Character accelerators tell upper from lower case, so each letter needs two entries. The
        // second code comes from adding 32: 'R' is 82 and 'r' is 114, and both must lead to 304.
        EXPECT_EQ(CommandOf(entries, 0, WORD(letter.Letter)), letter.Tool) << letter.Letter;
        EXPECT_EQ(CommandOf(entries, 0, WORD(letter.Letter + ('a' - 'A'))), letter.Tool)
            << letter.Letter;
    }
    constexpr BYTE Virt = FVIRTKEY;
    constexpr BYTE Ctrl = FVIRTKEY | FCONTROL;
    constexpr BYTE ShiftCtrl = FVIRTKEY | FSHIFT | FCONTROL;
    // The first two rows are characters and the rest virtual keys. Several commands have two keys,
    // such as 24322 for Ctrl+X and Shift+Delete, and both rows must stay in step when a command
    // number changes.
    const Key keys[] = {
        {0, '[', 302},
        {0, '\\', 303},
        {Virt, VK_SPACE, 301},
        {Virt, VK_RETURN, 301},
        {Virt, VK_LEFT, 80},
        {Virt, VK_RIGHT, 81},
        {Virt, VK_UP, 82},
        {Virt, VK_DOWN, 83},
        {Ctrl, 'N', 24331},
        {Ctrl, 'O', 24332},
        {Ctrl, 'S', 24333},
        {ShiftCtrl, 'S', 24334},
        {Ctrl, 'Z', 24321},
        {Ctrl, 'Y', 24329},
        {Ctrl, 'X', 24322},
        {Ctrl, 'C', 24323},
        {Ctrl, 'V', 24324},
        {Virt, VK_DELETE, 24325},
        {FVIRTKEY | FSHIFT, VK_DELETE, 24322},
        {Ctrl, VK_INSERT, 24323},
        {FVIRTKEY | FSHIFT, VK_INSERT, 24324},
        {Ctrl, 'D', 201},
        {Virt, VK_F2, 240},
        {Ctrl, 'T', 503},
        {Ctrl, 'A', 457},
        {ShiftCtrl, 'C', 235},
        {Virt, VK_ESCAPE, 1515},
        {FVIRTKEY | FSHIFT | FCONTROL | FALT, VK_F12, 342},
        {FVIRTKEY | FSHIFT | FCONTROL | FALT, VK_F11, 112},
    };
    for (const Key& key : keys)
        EXPECT_EQ(CommandOf(entries, key.Flags, key.Key), key.Command)
            << "flags " << int(key.Flags) << " key " << key.Key;
}
