#pragma once
// TAttributeListPane: the two attribute lists that both graphic attribute
// dialogs show, engine-driven kinds in one and operator-driven kinds in the
// other, with what the dialogs do alike with them: the lists' set-up and
// images, one row per kind the graphic takes, the rows' state images (empty,
// ticked, blocked), the further instances of Send Value, Send Discrete and
// Send String listed below their kind's row while it is expanded, moving an
// instance row, the rows' tips and colours, and an edited operator-driven
// copy put into the working container.
//
// The dialog holds the pane beside its two lists and decides what a press,
// a click or a change of a box does; the pane calls the dialog's refresh of
// the states whenever it lists instances anew. The list notices and mouse
// messages the pane answers itself come to it through the entries of
// EV_ATTRIBUTE_LIST_PANE in the dialog's response table.

#include "dialogs/dynattr/AttributeRows.h"
#include "dialogs/dynattr/FixedStateList.h"
#include "dialogs/dynattr/GraphicSettings.h"
#include "dialogs/dynattr/InstanceRowDrag.h"
#include "owl/EventHandler.h"
#include "owl/Window.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TDynObjInterface;
class TDynamicAttr;
class TGraphic;

class TAttributeListPane {
  public:
    // What differs between the dialogs that show the lists: the rows' text
    // colours and what separates the instance names of a kind row's tip.
    struct TLook {
        COLORREF EngineRows;
        COLORREF OperatorRows;
        const char* TipSeparator;
    };
    // The owner's say in a row's colours, after the pane gave the list's own.
    using TRowColour = std::function<void(NMLVCUSTOMDRAW& draw)>;

    // A row of the operator list: its place, row data, kind and instance.
    struct TOperatorRow {
        int Row;
        LPARAM Data;
        int Kind;
        int Instance;
    };

    // While a guard lives, the changes of the lists' rows are the pane's
    // own: the notices they raise do not come from the user.
    class TOwnChanges {
      public:
        explicit TOwnChanges(TAttributeListPane& pane);
        ~TOwnChanges();
        TOwnChanges(const TOwnChanges&) = delete;
        TOwnChanges& operator=(const TOwnChanges&) = delete;

      private:
        bool& Flag;
        bool Was;
    };

    // The kinds the graphic takes are read here; the lists, the graphic and
    // the working container stay the owner's.
    TAttributeListPane(owl::TWindow& owner, TFixedStateList& engineList,
                       TFixedStateList& operatorList, TGraphic* graphic,
                       TDynObjInterface* attributes, TLook look, std::function<void()> refresh,
                       TRowColour rowColour = {});
    ~TAttributeListPane();
    TAttributeListPane(const TAttributeListPane&) = delete;
    TAttributeListPane& operator=(const TAttributeListPane&) = delete;

    // Set-up: the header font, the lists' check boxes, full-row selection
    // and tips, their images (the blocked state image; the operator list's
    // plus and minus) and their one column.
    void SetUp();
    // The bold italic font SetUp made (the dialog font, weight 700,
    // italic); null before.
    HFONT HeaderFont() const { return BoldItalicFont; }
    // A drag that runs ends, as the owner's window goes.
    void StopDrag() { Drag.Stop(Owner.GetHandle()); }

    // Stale status attributes are dropped first. A row for each kind the
    // graphic takes (Text In on a button only where its caption holds '#');
    // the first row of an enabled attribute, else the first row, is
    // selected. True when the list has rows.
    bool FillEngineList();
    // The kinds with several instances show the plus image. A list without
    // rows is disabled. True when the list has rows.
    bool FillOperatorList();
    // Whether either list has rows.
    bool HasRows() const { return EngineRows || OperatorRows; }
    // Whether the rows change at the pane's hands (a TOwnChanges lives).
    bool IsChangingRows() const { return ChangingRows; }

    // The blocked kinds found anew and every row's state image set from
    // them and the container.
    void RefreshStates();
    bool IsEngineBlocked(int kind) const { return Blocked.Engine.IsSet(kind); }
    bool IsOperatorBlocked(int kind) const { return Blocked.Operator.IsSet(kind); }
    // Whether the row showed a blocked kind at the last refresh.
    bool IsBlockedRow(const TFixedStateList& list, int row) const;
    // Security applies to enabled operator-driven attributes, and only when
    // none of them is a slider.
    bool SecurityApplies() const { return Blocked.AnyOperatorEnabled && !Blocked.SliderEnabled; }

    bool IsEngineEnabled(int kind) const;
    // The operator-driven attribute a row's data names; null for none.
    TDynamicAttr* OperatorAttributeOf(LPARAM data) const;
    // The selected row of the operator list; none without a selection or a
    // working container.
    std::optional<TOperatorRow> SelectedOperatorRow() const;

    // Instances. A kind row may be expanded when it is the row of a kind
    // with several instances that holds at least one.
    bool MayExpand(int row) const;
    void ToggleExpansion(int row);
    // The rows of the further instances, and one more for a new instance,
    // below the kind's row, which shows the minus image.
    void Expand(int kindRow);
    // The instance rows go; an expanded kind's row shows the plus image.
    void Collapse(int kindRow);
    // The instance rows shown again from the container, when they are shown.
    void ReshowInstances(int kind);
    // The row of the kind's first instance; -1 for none.
    int KindRowOf(int kind) const;

    // An edited copy of the row's attribute goes into the container: when
    // added, as a new further instance after the others, whose row takes
    // its tag's name; as the further instance the row names, when the
    // container holds it; else as the kind's first instance. The instance
    // rows are shown again after a further instance changed.
    void InstallOperatorCopy(const TOperatorRow& row, bool added,
                             std::unique_ptr<TDynamicAttr> copy);

    // Notices and mouse messages, through EV_ATTRIBUTE_LIST_PANE.
    // Only a further instance whose box is not empty moves.
    LRESULT BeginDrag(NMHDR& header);
    void DragMove(POINT point) { Drag.Move(Owner.GetHandle(), Operator, point); }
    void DragTick(UINT id) { Drag.Tick(id, Operator.GetHandle()); }
    // Only the list changes: the container keeps its order of instances.
    void DragEnd(POINT point);
    LRESULT EngineTip(NMHDR& header);
    LRESULT OperatorTip(NMHDR& header);
    // The list's own colour, the owner's say, and the bold italic font on
    // the row of a kind with several instances.
    LRESULT DrawRow(NMHDR& header);

  private:
    void CopyTip(NMHDR& header, std::string text);

    owl::TWindow& Owner;
    TFixedStateList& Engine;
    TFixedStateList& Operator;
    TGraphic* Graphic;
    TDynObjInterface* Attributes;
    TLook Look;
    std::function<void()> Refresh;
    TRowColour RowColour;

    // The kinds the graphic takes, and those that have rows.
    TIndexBitSet OfferedEngineKinds{14};
    TIndexBitSet OfferedOperatorKinds{12};
    TIndexBitSet ListedEngineKinds{14};
    TIndexBitSet ListedOperatorKinds{12};
    TBlockedKinds Blocked;
    bool EngineRows = false;
    bool OperatorRows = false;
    // One mark per row of each list, set while the row shows a blocked kind.
    std::vector<bool> EngineBlockedRows;
    std::vector<bool> OperatorBlockedRows;
    bool ChangingRows = false;

    HFONT BoldItalicFont = nullptr;
    HIMAGELIST SmallImages = nullptr;
    TInstanceRowDrag Drag;
    // The text of the last tip, which the list reads after the notice.
    std::string TipText;
};

// How the owner's response table reaches its pane (a member of the owner).
namespace pane_dispatch {

template <class T, TAttributeListPane T::*Pane, LRESULT (TAttributeListPane::*Method)(NMHDR&)>
LRESULT Notify(owl::TEventHandler& handler, const owl::TEventInfo& info)
{
    return ((static_cast<T&>(handler).*Pane).*Method)(*reinterpret_cast<NMHDR*>(info.LParam));
}

template <class T, TAttributeListPane T::*Pane, void (TAttributeListPane::*Method)(POINT)>
LRESULT Mouse(owl::TEventHandler& handler, const owl::TEventInfo& info)
{
    ((static_cast<T&>(handler).*Pane).*Method)(
        POINT{short(LOWORD(info.LParam)), short(HIWORD(info.LParam))});
    return 0;
}

template <class T, TAttributeListPane T::*Pane>
LRESULT Timer(owl::TEventHandler& handler, const owl::TEventInfo& info)
{
    (static_cast<T&>(handler).*Pane).DragTick(UINT(info.WParam));
    return 0;
}

} // namespace pane_dispatch

// The response-table entries of the pane member: the lists' tips, colours
// and instance-row drags, and the mouse and timer of a drag.
// clang-format off
#define EV_ATTRIBUTE_LIST_PANE(engineId, operatorId, pane)                                         \
    {UINT(LVN_BEGINDRAG), (operatorId),                                                           \
     &pane_dispatch::Notify<TResponseClass, &TResponseClass::pane, &TAttributeListPane::BeginDrag>}, \
    {UINT(LVN_GETINFOTIPA), (engineId),                                                           \
     &pane_dispatch::Notify<TResponseClass, &TResponseClass::pane, &TAttributeListPane::EngineTip>}, \
    {UINT(LVN_GETINFOTIPA), (operatorId),                                                         \
     &pane_dispatch::Notify<TResponseClass, &TResponseClass::pane, &TAttributeListPane::OperatorTip>}, \
    {UINT(NM_CUSTOMDRAW), (engineId),                                                             \
     &pane_dispatch::Notify<TResponseClass, &TResponseClass::pane, &TAttributeListPane::DrawRow>},  \
    {UINT(NM_CUSTOMDRAW), (operatorId),                                                           \
     &pane_dispatch::Notify<TResponseClass, &TResponseClass::pane, &TAttributeListPane::DrawRow>},  \
    {WM_MOUSEMOVE, 0,                                                                             \
     &pane_dispatch::Mouse<TResponseClass, &TResponseClass::pane, &TAttributeListPane::DragMove>},  \
    {WM_LBUTTONUP, 0,                                                                             \
     &pane_dispatch::Mouse<TResponseClass, &TResponseClass::pane, &TAttributeListPane::DragEnd>},   \
    {WM_TIMER, 0, &pane_dispatch::Timer<TResponseClass, &TResponseClass::pane>}
// clang-format on
