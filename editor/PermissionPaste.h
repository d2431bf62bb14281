#pragma once
// Paste and Merge of the permission clipboard: the copied list given to, or
// merged into, the permission list of every enabled operator-driven
// attribute of the graphics reached. A group counts as one graphic: its
// members are not visited. The windows whose lists were written are marked
// modified, so that the change is saved.

class TDynamicAttr;
class TGraphic;
class TMMIDrawWindow;
class TPermissionList;

class TPermissionPaste {
  public:
    // Paste makes each list a copy of the clipboard's; Merge puts the
    // clipboard's entries in front of each list's own. The numbers are the
    // paste dialog's modes.
    enum TMode : int { Paste = 0, Merge = 1 };

    // A null clipboard reaches nothing.
    TPermissionPaste(const TPermissionList* clipboard, TMode mode)
        : Clipboard(clipboard), Mode(mode)
    {}

    // Every top-level graphic of the window, whose contents are read first
    // when they are not in memory (they stay there); the window is marked
    // modified when a list was written.
    void InWindow(TMMIDrawWindow& window);
    // Each operator-driven attribute of the graphic, first instances and
    // further ones. Whether a list was written.
    bool InGraphic(TGraphic& graphic);
    // An enabled attribute's list, made when it has none. A list that
    // cannot be made is reported once and ends the paste: nothing further
    // is reached, so the user sees one box, not one per attribute. Whether
    // the list was written.
    bool ToAttribute(TDynamicAttr& attribute);

    // The lists written so far.
    int GetWrittenCount() const { return Written; }

  private:
    const TPermissionList* Clipboard;
    TMode Mode;
    int Written = 0;
    bool Stopped = false;
};
