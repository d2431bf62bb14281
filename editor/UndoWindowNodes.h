#pragma once
// The undo records of whole draw windows: a window made, copied, deleted or
// given new properties, windows opened or closed, and a window's grid. The
// records of windows made, copied, deleted, opened or closed hold the
// direction of their command and apply the matching step; the others hold
// the state not in use and exchange it with the window's. A window these
// records take out of the project stays alive among its deleted windows
// (editor/WindowRemoval.h), so that they bring back the same object.

#include "editor/UndoManager.h"

#include <memory>
#include <vector>

class TConDrawWindow;
class TMMIPoint;
class TWindowProperties;

class UndoWindowStateNode : public UndoNode {
  public:
    // The command is a menu id: CM_NEW_WINDOW, CM_COPY_WINDOW,
    // CM_DELETE_WINDOW or CM_WINDOW_PROPERTIES. For Properties the record
    // keeps a copy of the window's properties as they are and the window's
    // id; out of memory raises owl::TXOutOfMemory.
    UndoWindowStateNode(TConDrawWindow* window, int command, const char* name);
    ~UndoWindowStateNode() override;

    // New and Copy remove the window, Delete restores it; Properties swaps.
    void Undo() override;
    // New and Copy restore the window, Delete removes it; Properties swaps.
    void Redo() override;

  private:
    // Removes or restores the window; Properties swaps whatever is asked.
    void Apply(bool remove);
    // The window of the stored id takes the stored properties and the
    // record keeps the ones it had, then the main frame is repainted with
    // all its children; nothing when no window has the id. A copy that
    // fails raises owl::TXOutOfMemory and changes nothing.
    void SwapProperties();

    TConDrawWindow* Window;
    int Command;
    std::unique_ptr<TWindowProperties> StoredProperties;
    int WindowId = -1;
};

class UndoOpenCloseNode : public UndoNode {
  public:
    // The command is CM_OPEN_WINDOW or CM_CLOSE_WINDOW. A copy of the list
    // (not of the windows); out of memory raises owl::TXOutOfMemory.
    UndoOpenCloseNode(const std::vector<TConDrawWindow*>& windows, int command, const char* name);
    ~UndoOpenCloseNode() override;

    // Open: Undo hides the windows, Redo opens them; Close the other way.
    // Opening asks a protected window's password where the window's open
    // asks it (in the runtime), and a refused one stays hidden. Then the
    // first open window, or none, becomes the active one.
    void Undo() override;
    void Redo() override;

  private:
    void ShowAll(int cmdShow);

    std::vector<TConDrawWindow*> Windows;
    int Command;
};

class UndoConfigureGridNode : public UndoNode {
  public:
    // The window's grid before the change: a copy of its spacing, its
    // show-grid and snap flags.
    UndoConfigureGridNode(TConDrawWindow* window, std::unique_ptr<TMMIPoint> formerSpacing,
                          int formerShowGrid, int formerSnap, const char* name);
    ~UndoConfigureGridNode() override;

    // Both swap the stored grid with the window's, mark the window modified
    // and repaint it. A copy that fails raises owl::TXOutOfMemory and
    // changes nothing.
    void Undo() override;
    void Redo() override { Undo(); }

  private:
    TConDrawWindow* Window;
    std::unique_ptr<TMMIPoint> StoredSpacing;
    int StoredShowGrid;
    int StoredSnap;
};
