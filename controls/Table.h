#pragma once
// The table graphic: a rectangle of a draw window shown as a list-view
// control, a child window of the draw window over the rectangle.

#include "shapes/Rectangle.h"

namespace owl {
class TWindow;
}

class TTable : public TRectangle {
  public:
    TTable(int x1, int y1, int x2, int y2, int sharedTools);
    // Destroys the list view.
    ~TTable() override;

    // A table with a copy of the graphic part, attached to no window.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TTable; }
    const char* NameOf() const override { return "TTable"; }

    // The window becomes the table's owner, and the table's list view is
    // created anew (CreateListView).
    void AttachToWindow(owl::TWindow* window);
    owl::TWindow* GetOwnerWindow() const { return Owner; }
    // Replaces the list view by a new hidden child of the owner window over
    // the rectangle; none while there is no owner or it has no handle.
    void CreateListView();
    // Destroys the list view; the table keeps its owner.
    void ResetListView();
    // Null while there is no list view.
    HWND GetListView() const { return ListView; }

  private:
    owl::TWindow* Owner = nullptr;
    HWND ListView = nullptr;
};
