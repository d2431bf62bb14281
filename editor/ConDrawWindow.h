#pragma once
// The editor's draw window: one screen of the project as the editor shows
// it, with the current drawing tool, the selection and its handles, the
// window's own pen, brush and text pen for new graphics, and the grid.

#include "editor/MMIDrawWindow.h"
#include "resources/TypeIds.h"
#include "ui/EndOnReturnEdit.h"

class TChosen;

class TConDrawWindow : public TMMIDrawWindow, public TTextEntryOwner {
  public:
    TConDrawWindow(owl::TWindow* parent, const TWindowProperties* properties);
    ~TConDrawWindow() override;

    int IsA() const override { return TypeId::TConDrawWindow; }
    const char* NameOf() const override { return "TConDrawWindow"; }

    // 9 opens the window, 0 hides it; the project's open-window order and
    // the state-changed mark follow.
    void ShowDrawWindow(int cmdShow);
    // Makes the tool current in this window (its feedback object, cursor).
    void SetTool(int tool);
    int GetTool() const;
    int GetSelectionCount() const;
    TChosen* GetSelection() const;
    // Whether an in-place text entry is open in the window.
    bool IsTypingText() const;
    // The Resize Tool's mark: resizing the window scales its contents.
    void SetScaleWithWindow(bool scale);
    // The grid: drawn, snapped to, and whether it has a spacing at all.
    int ShowsGrid() const;
    int SnapsToGrid() const;
    bool HasGrid() const;

    // Ends the in-place text entry. The window then completes the mouse
    // press that opened the entry by sending itself WM_LBUTTONUP with zero
    // arguments.
    void FinishTextEntry() override;
};
