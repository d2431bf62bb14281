#pragma once
// TMenuDescr: a frame's menu bar as a menu resource and the number of its
// pop-up menus in each of the six groups a menu bar is divided into, from
// left to right: File, Edit, Container, Object, Window and Help.

#include "owl/ResId.h"

#include <array>
#include <utility>

namespace owl {

class TMenuDescr {
  public:
    enum TGroup { FileGroup, EditGroup, ContainerGroup, ObjectGroup, WindowGroup, HelpGroup };
    static constexpr int GroupCount = 6;

    TMenuDescr(TResId menu, int file, int edit, int container, int object, int window, int help)
        : Menu(std::move(menu)), Counts{file, edit, container, object, window, help}
    {
    }

    const TResId& GetMenuResource() const { return Menu; }
    // How many pop-up menus of the bar belong to the group.
    int GetGroupCount(TGroup group) const { return Counts[group]; }

    bool operator==(const TMenuDescr&) const = default;

  private:
    TResId Menu;
    std::array<int, GroupCount> Counts;
};

} // namespace owl
