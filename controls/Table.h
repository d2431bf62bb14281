#pragma once
// The table graphic: a rectangle of a draw window shown as a list-view
// control, a child window of the draw window over the rectangle. Each of its
// 16 columns may show the table tag of one entry.

#include "dynattr/TableDynAttr.h"
#include "shapes/Rectangle.h"

#include <array>
#include <memory>

namespace owl {
class TWindow;
}

class TTable : public TRectangle {
  public:
    static constexpr int ColumnCount = 16;

    TTable(int x1, int y1, int x2, int y2, int sharedTools);
    // Destroys the list view.
    ~TTable() override;

    // A table with a copy of the graphic part and of the column entries,
    // attached to no window.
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

    // The entry of the column (0 to 15), or null. Setting one makes this
    // table its owner; null clears the column.
    TTableDynAttr* GetTableDynAttr(int index) const;
    void SetTableDynAttr(int index, std::unique_ptr<TTableDynAttr> entry);

    // The tags of the tag tip: an input line for each column whose entry
    // has a configured control-engine tag, column by column.
    void BuildInputTooltip(char* text) const;

  private:
    std::array<std::unique_ptr<TTableDynAttr>, ColumnCount> Columns;
    owl::TWindow* Owner = nullptr;
    HWND ListView = nullptr;
};
