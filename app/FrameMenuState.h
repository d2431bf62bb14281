#pragma once
// The main frame's menu state. Each time the menu bar opens, one pass sets
// every item's enabled or greyed state and the texts that change, from the
// active draw window and its selection, the undo history, the attribute
// clipboard and the project, and rebuilds the File menu's list of recently
// used projects. Nothing is kept between passes. Items the menu bar lacks
// (the short menu without a project has few) are left alone.
//
// The Window menu's list of open windows is the frame base's
// (TMMIWindow::UpdateWindowListMenu); the frame rebuilds it in the same pass
// when a project is open. The check marks of tools, styles and fonts belong
// to the commands that change them.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class TConDrawWindow;
class TGraphic;
class TMMIProject;

// The text of the item with the command, wherever it is in the menu bar;
// nothing when the bar lacks it.
void SetMenuItemText(HMENU menuBar, int id, const std::string& text);
void SetMenuItemText(HMENU menuBar, int id, int stringId);

// What a pass reads of the active draw window.
struct TDrawWindowMenuFacts {
    // The selected graphics.
    std::vector<const TGraphic*> Selection;
    // The grid has a spacing; it is drawn; it is snapped to.
    bool HasGrid = false;
    bool ShowsGrid = false;
    bool SnapsToGrid = false;
    // The window's drawing holds at least one graphic.
    bool HoldsGraphics = false;
};
TDrawWindowMenuFacts DrawWindowMenuFacts(const TConDrawWindow& window);

// What a pass reads of the undo history: whether it takes commands, whether
// there is a step to undo and to redo, and the menu texts of those steps.
struct TUndoMenuFacts {
    bool Enabled = false;
    bool CanUndo = false;
    bool CanRedo = false;
    std::string UndoText;
    std::string RedoText;
};

// What a pass reads of the project: its windows, those of them open,
// whether the runtime writes an encrypted operator log and whether an
// export runs.
struct TProjectMenuFacts {
    int WindowCount = 0;
    int OpenWindowCount = 0;
    bool EncryptedOperatorLog = false;
    bool Exporting = false;
};
TProjectMenuFacts ProjectMenuFacts(const TMMIProject& project);

// The inputs of one pass; null stands for no active draw window, no undo
// history and no project.
struct TFrameMenuInputs {
    const TDrawWindowMenuFacts* Window = nullptr;
    const TUndoMenuFacts* Undo = nullptr;
    // Dynamic attributes were copied and may be pasted.
    bool HasCopiedAttributes = false;
    const TProjectMenuFacts* Project = nullptr;
    // The active draw window, which fits the format and selection items
    // itself: before the pass sets the items, and once more at its end so
    // that its word on the items both set stands.
    TConDrawWindow* ActiveWindow = nullptr;
};

class TFrameMenuState {
  public:
    static constexpr int RecentProjectCount = 9;
    // The recently used project at a position, 0 the newest; empty for
    // none.
    using TRecentProjectReader = std::function<std::string(int position)>;

    explicit TFrameMenuState(TRecentProjectReader reader);

    // One pass over the menu bar: the recent projects first, then the items.
    void Update(HMENU menuBar, const TFrameMenuInputs& inputs) const;

    // Takes the recent entries out of the File menu (the menu bar's first
    // menu), with the separator the last insertion left above Exit, and
    // puts the current ones in.
    void RebuildRecentProjectsMenu(HMENU menuBar) const;
    // Inserts "&1 path" to "&9 path" above the separator over Exit, in list
    // order, leaving out empty entries, and a separator above them when any
    // went in.
    void InsertRecentProjects(HMENU fileMenu) const;
    // The position of the item with the command, searched from the last
    // item to the first; -1 when it is not there.
    static int FindMenuPosition(HMENU menu, int id);

  private:
    TRecentProjectReader ReadRecent;
};
