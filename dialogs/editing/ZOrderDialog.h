#pragma once
// TZOrderDialog: restacks the graphics of a draw window that overlap an area
// (the caller gives the selection's bounds). It lists them as icons, the
// topmost first; the four move buttons or dragging an entry put them in a
// new order, and OK stacks them so in the window's contents, above every
// graphic that was not listed, and marks the window modified. Cancel leaves
// the window alone. Double-clicking an entry selects its graphic in the
// window and opens the window's editor of its dynamic attributes.
//
// Graphics that host a child window or belong to a project list (buttons,
// combo boxes, PID buttons, URL controls, alarm windows, tables,
// SuperTrends) are never listed: they keep their places.

#include "graphics/model/MathRect.h"
#include "ui/DragAutoScroll.h"
#include "ui/MMIDialog.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>

class TChosen;
class TConDrawWindow;
class TGraphic;

class TZOrderDialog : public TMMIDialog {
  public:
    // The owner is not owned; the area is copied.
    TZOrderDialog(TConDrawWindow* owner, const TMathRect& area);
    ~TZOrderDialog() override;

    // One topic for the whole dialog.
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TZOrderDialog"; }

  protected:
    // The base's set-up, then the list: its styles, the graphics chosen,
    // their icons, the column and the entries.
    void SetupWindow() override;
    // The order shown goes into the owner's contents.
    bool CanClose() override;

  private:
    // The state of a drag of an entry, from the list's begin-drag
    // notification to the release of the button.
    struct TDrag {
        int Item = -1;
        HIMAGELIST Image = nullptr;
        int Highlighted = -1;
        // The drop goes behind the last entry rather than before the entry
        // under the cursor.
        bool AfterLast = false;
        // Scrolls the list while the cursor is above or below it.
        TDragAutoScroll Scroller;
    };

    // The listed objects: every graphic of the owner's contents, in drawing
    // order, that may be restacked and whose bounds meet the area.
    void ChooseObjects();
    // The list's small-icon list: one 36 x 36 picture of each listed object.
    void MakeIcons();
    // One entry of each listed object, the topmost first.
    void FillList();
    void InsertEntry(int index, const char* text, int image, TGraphic* graphic);
    TGraphic* GraphicAt(int item) const;
    int SelectedItem() const;
    // Takes the entry out and puts it in at the index, then selects it and
    // gives the list the focus.
    void MoveEntry(int from, int to);
    // Greys the moves that the selected entry cannot make.
    void UpdateButtons();
    // The entry under a point of the dialog's client area, -1 for none; the
    // point becomes the list's.
    int EntryAt(POINT& point) const;
    // Drop highlight and indicator for the cursor at the point of the list.
    void ShowDropTarget(int item, POINT point);
    // Starts or stops the scroll timers for the cursor at the point of the
    // list.
    void AutoScroll(POINT point);

    void CmMove(UINT id);
    LRESULT LvnItemChanged(NMHDR& header);
    LRESULT LvnBeginDrag(NMHDR& header);
    LRESULT NmDblClk(NMHDR& header);
    void EvMouseMove(UINT modKeys, POINT point);
    void EvLButtonUp(UINT modKeys, POINT point);
    void EvTimer(UINT id);

    TConDrawWindow* Owner;
    TMathRect Area;
    std::unique_ptr<TChosen> Listed;
    HWND List = nullptr;
    bool Dragging = false;
    TDrag Drag;

    DECLARE_RESPONSE_TABLE(TZOrderDialog);
};

// The drop indicator across a list from left to right: a black line 2
// pixels high whose upper row is y - 1, with a filled arrowhead 5 pixels
// deep at each end pointing inwards.
void DrawDropIndicator(HDC dc, int left, int right, int y);
