/*
 * Swaps the state of one graphic with a stored clone when an attribute edit is undone or redone.
 * The state taken off the live graphic becomes the stored one, so running the same step again goes
 * the other way. The graphic's type picks one of three routes: a new object, a copy into the
 * existing object, or an exchange of the attribute container, flags and brush. On each route the
 * live state is cloned before it is overwritten, and the window is marked modified at the end.
 */
#include "editor/UndoDynamicAttrNode.h"

#include "alarms/AlarmWindow.h"
#include "controls/Table.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "editor/EditingDialogs.h"
#include "editor/GraphicControls.h"
#include "editor/PortBinding.h"
#include "editor/UndoCopy.h"
#include "graphics/model/MMIBrush.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/SelectionUndo.h"
#include "trends/SuperTrend.h"

#include <utility>

namespace {

// The engine-driven attribute of the kind as its class, or null.
template <class TAttr>
const TAttr* EngineAttrOf(const TGraphic& graphic, int kind)
{
    // Null when there is no container, when it holds no attribute of this kind, or when the
    // attribute is of another class: dynamic_cast gives null for the last two.
    const TDynObjInterface* container = graphic.GetInterface();
    return container != nullptr ? dynamic_cast<const TAttr*>(container->GetEngineAttr(kind))
                                : nullptr;
}

// The colour the graphic shows in the editor under its status attribute:
// the attached engines' colour, or the alarm point's normal state.
const TLogColor* StatusColorOf(const TGraphic& graphic)
{
    // The input status attribute has priority: when it exists, its colour is the answer even if
    // null, and the alarm point is not asked. The attribute owns the colour, so the pointer lasts
    // no longer than the attribute does.
    if (const auto* status = EngineAttrOf<TDynAttrInputContStat>(graphic, ContStatKind))
        return status->statusColors[TDynAttrInputContStat::AttachedColor].get();
    if (const auto* point = EngineAttrOf<TDynAttrAlarmPoint>(graphic, AlarmPointKind))
        return point->valueColors[TDynAttrAlarmPoint::NormalValueColor].get();
    return nullptr;
}

} // namespace

UndoDynamicAttrNode::UndoDynamicAttrNode(TConDrawWindow* window, TGraphic* graphic)
    : UndoNode(1, "Edit Dynamic Attributes"), Window(window), Stored(UndoCopyOf<TGraphic>(graphic)),
      Graphic(graphic)
{}

// Defined here because the header only declares TGraphic, and unique_ptr needs the complete class
// to delete the stored copy.
UndoDynamicAttrNode::~UndoDynamicAttrNode() = default;

void UndoDynamicAttrNode::ReplaceObjectReference(TGraphic* old, TGraphic* replacement)
{
    if (Graphic == old)
        Graphic = replacement;
}

void UndoDynamicAttrNode::Exchange()
{
    const TWindowPortBinding binding(*Window);
    TPort* port = binding.GetPort();
    switch (Graphic->IsA()) {
        case TypeId::TTrend:
        case TypeId::TXYPlot:
            ReplaceGraphic(port);
            break;
        case TypeId::TSuperTrend:
        case TypeId::TAlarm:
        case TypeId::TTable:
            CopyIntoGraphic(port);
            break;
        default:
            ExchangeAttributes();
            break;
    }
}

// Both copies are made before anything changes. The fresh copy takes the
// live graphic's place in the z-order, so that Undo leaves the window's
// order as it was.
void UndoDynamicAttrNode::ReplaceGraphic(TPort* port)
{
    std::unique_ptr<TGraphic> replacement = UndoCopyOf(Stored.get());
    std::unique_ptr<TGraphic> former = UndoCopyOf<TGraphic>(Graphic);
    ReplaceObjectInUndo(Graphic, replacement.get());
    TPicture* contents = Window->GetContents();
    TChosen* selection = Window->GetSelection();
    const int place = contents->IndexOf(Graphic);
    const bool selected = selection->IndexOf(Graphic) >= 0;
    contents->Remove(Graphic);
    selection->Remove(Graphic);
    delete Graphic;
    Graphic = replacement.release();
    AttachCopy(Graphic, *Window);
    if (port != nullptr)
        Graphic->Draw(port);
    contents->InsertAt(place, Graphic);
    if (selected)
        selection->Add(Graphic);
    if (port != nullptr)
        selection->Invalidate(port);
    Stored = std::move(former);
    Window->SetModified();
}

void UndoDynamicAttrNode::CopyIntoGraphic(TPort* port)
{
    std::unique_ptr<TGraphic> former = UndoCopyOf<TGraphic>(Graphic);
    if (auto* superTrend = OfType<TSuperTrend>(Graphic, TypeId::TSuperTrend)) {
        superTrend->CopyFrom(static_cast<const TSuperTrend*>(Stored.get()));
        // The toolbar is rebuilt after the copy, so the new one is made for the restored state.
        superTrend->DestroyToolbar();
        superTrend->CreateToolbar();
    } else if (auto* alarm = OfType<TAlarm>(Graphic, TypeId::TAlarm)) {
        // Unlinking has to come before Assign, while the alarm still holds the points that were
        // linked; the restored ones are linked last, once the controls exist again.
        alarm->UnlinkAlarmPoints();
        alarm->Assign(static_cast<const TAlarm*>(Stored.get()));
        alarm->DestroyControls();
        alarm->CreateControls();
        alarm->LinkAlarmPoints();
    } else if (auto* table = OfType<TTable>(Graphic, TypeId::TTable)) {
        table->Assign(*static_cast<const TTable*>(Stored.get()));
        table->ResetListView();
        table->CreateListView();
    }
    if (port != nullptr)
        Graphic->Draw(port);
    // The live object keeps its address on this route, so references to it in other undo records
    // stay valid.
    Stored = std::move(former);
    Window->SetModified();
}

// The stored graphic also takes the brush the live one had, so that Redo
// after Undo gives back the edited brush, not the one of the recording.
void UndoDynamicAttrNode::ExchangeAttributes()
{
    std::unique_ptr<TDynObjInterface> former = UndoCopyOf(Graphic->GetInterface());
    const std::unique_ptr<TMMIBrush> formerBrush = UndoCopyOf<TMMIBrush>(Graphic->GetBrush());
    const TDynObjInterface* stored = Stored->GetInterface();
    // Taken now as separate values, because the live graphic's flags and hot key are overwritten
    // before they are handed to the stored copy.
    const TDynAttrValues kept = TDynAttrValues::Of(*Graphic);
    bool brushReset = false;
    if (stored == nullptr) {
        Graphic->DeleteInterface();
        Graphic->SetBrush(Stored->GetBrush());
        brushReset = true;
    } else {
        Graphic->CopyInterfaceFrom(*stored);
        // Without engine attributes no status colour applies. The saved substitute fill colour is
        // used if there is one, otherwise the stored graphic's own brush.
        if (Graphic->HasEngineAttributes() == 0) {
            if (const TLogColor* saved = Stored->GetSubstituteFillColor()) {
                TMMIBrush brush(saved);
                Graphic->SetBrush(&brush);
            } else {
                Graphic->SetBrush(Stored->GetBrush());
            }
            brushReset = true;
        } else if (const TLogColor* color = StatusColorOf(*Graphic)) {
            // With engine attributes the brush follows the status colour. If there is no such
            // colour, the live brush stays and no full repaint is asked for.
            TMMIBrush brush(color);
            Graphic->SetBrush(&brush);
            brushReset = true;
        }
    }
    // The live graphic must read the stored values before the lines below overwrite them. With a
    // red fill stored and a blue one live, Undo shows red and stores blue, and Redo then finds the
    // blue.
    TDynAttrValues::Of(*Stored).ApplyTo(*Graphic);
    Stored->AdoptInterface(std::move(former));
    Stored->SetBrush(formerBrush.get());
    kept.ApplyTo(*Stored);
    Window->SetModified();
    if (brushReset && Window->GetHandle() != nullptr)
        Window->InvalidateAll();
}
