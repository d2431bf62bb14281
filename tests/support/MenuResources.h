#pragma once
// The program's menu resources as tests read them: a loaded menu destroyed
// with its holder, an item's text, every command of a menu, and the entries
// of an accelerator table.

#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace testing_support {

// A menu resource of the program, destroyed with the object.
class LoadedMenu {
  public:
    explicit LoadedMenu(const char* name) : Menu(LoadMenuA(GetModuleHandleA(nullptr), name)) {}
    ~LoadedMenu()
    {
        if (Menu != nullptr)
            DestroyMenu(Menu);
    }
    LoadedMenu(const LoadedMenu&) = delete;
    LoadedMenu& operator=(const LoadedMenu&) = delete;

    // The first popup, which a context menu shows.
    HMENU Popup() const { return GetSubMenu(Menu, 0); }

    HMENU Menu;
};

inline std::string TextAt(HMENU menu, int position)
{
    char text[128] = "";
    GetMenuStringA(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

// The texts of the menu's items in order; separators give "".
inline std::vector<std::string> TextsOf(HMENU menu)
{
    std::vector<std::string> texts;
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
        texts.push_back(TextAt(menu, position));
    return texts;
}

// Every command of the menu and its submenus.
inline void CollectCommands(HMENU menu, std::set<int>& commands)
{
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (const HMENU sub = GetSubMenu(menu, position))
            CollectCommands(sub, commands);
        else if (const UINT id = GetMenuItemID(menu, position); id != 0)
            commands.insert(int(id));
    }
}

inline std::set<int> CommandsOf(HMENU menu)
{
    std::set<int> commands;
    CollectCommands(menu, commands);
    return commands;
}

// The entries of the program's accelerator table of the name; none when it
// cannot be loaded.
inline std::vector<ACCEL> AcceleratorEntries(const char* name)
{
    const HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), name);
    if (table == nullptr)
        return {};
    std::vector<ACCEL> entries(CopyAcceleratorTableA(table, nullptr, 0));
    CopyAcceleratorTableA(table, entries.data(), int(entries.size()));
    DestroyAcceleratorTable(table);
    return entries;
}

} // namespace testing_support
