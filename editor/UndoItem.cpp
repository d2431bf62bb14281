/*
 * Carries out undo and redo for insertions, deletions, attribute changes, moves and arrange
 * commands on the graphics of a draw window. A step runs between BeginStep, which clears the
 * selection and binds a port, and FinishStep, which releases the port and makes the next snapshot
 * the current one. Objects lists the live graphics, and Snapshot holds clones paired with them by
 * index, so both must keep the same order. Graphics and groups that are out of the window belong
 * to the record, and ownership flags tell its destructor whether to delete them.
 */
#include "editor/UndoItem.h"

#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/DAPIDButton.h"
#include "editor/ConDrawWindow.h"
#include "editor/GraphicControls.h"
#include "editor/PortBinding.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MathRect.h"
#include "graphics/port/Port.h"
#include "owl/Except.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Curve.h"
#include "shapes/Metafile.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/Polymark.h"
#include "shapes/Polyshape.h"
#include "shapes/SelectionUndo.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLogFiles.h"
#include "trends/XYPlot.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <new>
#include <numeric>
#include <utility>

namespace {

// A selection holding a clone of each member of the group, in order. A
// failing clone leaves no clone behind.
std::unique_ptr<TChosen> SnapshotOf(const TPicture& group)
{
    auto snapshot = std::make_unique<TChosen>(1);
    try {
        for (TGraphic* member : MembersOf(group)) {
            std::unique_ptr<TGraphic> clone(member->Clone());
            snapshot->Add(clone.get());
            // Ownership passes to the snapshot only once Add has returned. If Add throws, the
            // unique_ptr still deletes this clone and the handler deletes the earlier ones.
            clone.release();
        }
    } catch (...) {
        snapshot->DeleteMembersAndForget();
        throw;
    }
    return snapshot;
}

// A GIF picture's clone shares no animation with the picture it was cloned
// from (shapes/GIF.h): deleting it leaves the live picture's animation
// running.
void DeleteSnapshot(std::unique_ptr<TChosen>& snapshot)
{
    if (snapshot == nullptr)
        return;
    snapshot->DeleteMembersAndForget();
    // Leaves the pointer null, so a second call on the same snapshot does nothing.
    snapshot.reset();
}

// The kinds whose attribute undo replaces them by a fresh copy: they own
// child windows or registrations that a copy into them would not carry.
bool IsReplacedWhole(int typeId)
{
    return typeId == TypeId::TAlarm || typeId == TypeId::TTable || typeId == TypeId::TSuperTrend
        || typeId == TypeId::TTrend;
}

// The object takes the copy's state by its kind's own copy operation; a
// group, and the kinds replaced whole, are not handled here.
void CopyState(TGraphic* object, const TGraphic* copy)
{
    // The casts of the copy rely on it having the object's own type, which holds because each copy
    // is a clone of the object at the same index.
    switch (object->IsA()) {
        case TypeId::TPolyshape:
        case TypeId::TPolygon:
        case TypeId::TPolyline:
            static_cast<TPolyshape*>(object)->CopyPolyshape(static_cast<const TPolyshape*>(copy));
            break;
        case TypeId::TBezier:
            static_cast<TCurve*>(object)->CopyCurve(static_cast<const TCurve*>(copy));
            break;
        case TypeId::TMMILabel:
            static_cast<TMMILabel*>(object)->CopyLabelFrom(static_cast<const TMMILabel*>(copy));
            break;
        case TypeId::TMetafile:
            static_cast<TMetafile*>(object)->CopyFrom(*static_cast<const TMetafile*>(copy));
            break;
        case TypeId::TXYPlot:
            static_cast<TXYPlot*>(object)->CopyFrom(static_cast<const TXYPlot*>(copy));
            break;
        case TypeId::TButtonGraphic:
            static_cast<TButtonGraphic*>(object)->CopyFrom(
                *static_cast<const TButtonGraphic*>(copy));
            break;
        case TypeId::TDAPIDButton:
            static_cast<TDAPIDButton*>(object)->CopyFrom(*static_cast<const TDAPIDButton*>(copy));
            break;
        case TypeId::TDACombo:
            static_cast<TDACombo*>(object)->CopyFrom(*static_cast<const TDACombo*>(copy));
            break;
        default:
            object->Assign(copy);
            break;
    }
}

void DrawOn(TGraphic* graphic, TPort* port)
{
    if (port != nullptr)
        graphic->Draw(port);
}

} // namespace

//
// The base record
//

UndoItem::UndoItem(TConDrawWindow* window, TChosen* selection, unsigned char flag, const char* name)
try : UndoNode(flag, name), Window(window) {
    // A null selection leaves the record with no objects and no snapshot. The try block also
    // covers the base and the members, which are already destroyed when the handler runs, so the
    // handler must not touch them.
    if (selection != nullptr) {
        Objects = MembersOf(*selection);
        Snapshot = SnapshotOf(*selection);
    }
} catch (const std::bad_alloc&) {
    throw owl::TXOutOfMemory();
}

UndoItem::~UndoItem()
{
    // The next snapshot is still set here only if a step stopped between taking it and FinishStep.
    DeleteSnapshot(NextSnapshot);
    DeleteSnapshot(Snapshot);
}

void UndoItem::ReplaceObjectReference(TGraphic* old, TGraphic* replacement)
{
    // The replacement takes over the old graphic's index, so its entries in Places and Snapshot
    // still belong to it.
    std::replace(Objects.begin(), Objects.end(), old, replacement);
}

void UndoItem::ReplaceObject(TGraphic* old, TGraphic* replacement)
{
    ReplaceObjectInUndo(old, replacement);
}

void UndoItem::RefreshSelection()
{
    TChosen* selection = Window->GetSelection();
    // The bounds come first because the handles and the callers that read the selection's corner
    // depend on them. The rest needs a port and is skipped without one.
    selection->RecalcBounds();
    Window->UpdateSelectionHandles();
    TPort* port = StepPort();
    if (port == nullptr)
        return;
    TPolymark* handles = Window->GetHandles();
    handles->Draw(port);
    TMathRect area;
    handles->GetBounds(area);
    port->InvalidateArea(&area, 1);
    // A label's text may reach beyond the handles.
    selection->Invalidate(port);
}

void UndoItem::Reselect()
{
    TChosen* selection = Window->GetSelection();
    // Adding in the order of Objects gives the selection, and a snapshot taken from it, the same
    // indexes as Objects.
    for (TGraphic* object : Objects)
        selection->Add(object);
}

void UndoItem::ReselectAndSnapshot()
{
    Reselect();
    TChosen* selection = Window->GetSelection();
    // This holds the state before the change, for the opposite step. Snapshot must stay untouched
    // meanwhile, as the change still restores from it.
    DeleteSnapshot(NextSnapshot);
    NextSnapshot = SnapshotOf(*selection);
}

void UndoItem::BeginStep()
{
    Window->ClearSelection();
    // The binding lives until FinishStep; outside a step StepPort gives null.
    PortBinding = std::make_unique<TWindowPortBinding>(*Window);
}

TPort* UndoItem::StepPort() const { return PortBinding ? PortBinding->GetPort() : nullptr; }

void UndoItem::FinishStep()
{
    Window->ShowPositionInToolbox(nullptr, Window->GetSelection());
    PortBinding.reset();
    DeleteSnapshot(Snapshot);
    // Records that take no next snapshot end up with none here.
    Snapshot = std::move(NextSnapshot);
}

void UndoItem::ActivateWindow()
{
    const HWND handle = Window->GetHandle();
    if (handle == nullptr)
        return;
    BringWindowToTop(handle);
    SetFocus(handle);
    // Has the window's title bar drawn as active.
    SendMessageA(handle, WM_NCACTIVATE, TRUE, 0);
}

void UndoItem::NotePlaces()
{
    const TPicture* contents = Window->GetContents();
    // Places runs parallel to Objects. A negative entry stands for a graphic that is not in the
    // window's contents.
    Places.assign(Objects.size(), -1);
    for (std::size_t i = 0; i < Objects.size(); ++i)
        Places[i] = contents->IndexOf(Objects[i]);
}

// Inserted lowest place first, each graphic finds below it exactly the
// graphics that stood below it before.
void UndoItem::PutAtPlaces()
{
    TPicture* contents = Window->GetContents();
    // Graphics without a noted place get the key INT_MAX, so they are inserted last, and the
    // stable sort keeps them in the order of Objects.
    auto placeOf = [this](std::size_t i) { return i < Places.size() ? Places[i] : -1; };
    auto placeKey = [&placeOf](std::size_t i) {
        const int place = placeOf(i);
        return place < 0 ? INT_MAX : place;
    };
    std::vector<std::size_t> order(Objects.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&placeKey](std::size_t a, std::size_t b) {
        return placeKey(a) < placeKey(b);
    });
    // Example: B and D are taken from A B C D E, with places 1 and 3. B at 1 gives A B C E, then D
    // at 3 gives A B C D E. The other way round, D at 3 would land behind E.
    for (const std::size_t i : order)
        contents->InsertAt(placeOf(i), Objects[i]);
}

void UndoItem::TakeObjectsOut(unsigned char& ownsObjects)
{
    BeginStep();
    // The places must be read before DeleteSelection takes the graphics out, as PutObjectsBack
    // depends on them.
    NotePlaces();
    TChosen* selection = Window->GetSelection();
    for (TGraphic* object : Objects) {
        selection->Add(object);
        if (auto* group = OfType<TPicture>(object, TypeId::TPicture))
            ReleaseGroupControls(group);
    }
    // From here the record answers for the graphics: if it is destroyed before they are put back,
    // its destructor deletes them.
    ownsObjects = 1;
    RefreshSelection();
    FinishStep();
    Window->DeleteSelection();
    ActivateWindow();
}

void UndoItem::PutObjectsBack(bool show, unsigned char& ownsObjects)
{
    BeginStep();
    // The graphics return to the contents first; their child windows and registrations are then
    // restored, and the window's counts are taken once all are back.
    PutAtPlaces();
    TChosen* selection = Window->GetSelection();
    for (TGraphic* object : Objects) {
        selection->Add(object);
        CreateChildWindows(object, *Window, show);
        RestoreRegistrations(object, Window->GetWindowId());
    }
    Window->RecountHeldKinds();
    // The window owns the graphics again, so the record's destructor must leave them alone.
    ownsObjects = 0;
    RefreshSelection();
    FinishStep();
    ActivateWindow();
}

void UndoItem::DeleteObjects()
{
    // Leaves dangling pointers in Objects. That is harmless because the callers are the
    // destructors of the insert and delete records, and the base destructor touches just the
    // snapshots.
    for (TGraphic* object : Objects)
        delete object;
}

void UndoItem::RunSnapshotStep(const std::function<void()>& change)
{
    BeginStep();
    // The snapshot has to precede the change, or the opposite step would restore the state just
    // set. The selection is refreshed on both sides of the change so that the old and the new area
    // are both redrawn.
    ReselectAndSnapshot();
    RefreshSelection();
    change();
    RefreshSelection();
    FinishStep();
    ActivateWindow();
}

void UndoItem::TakeObjectsFromSelection() { Objects = MembersOf(*Window->GetSelection()); }

//
// Insertions and deletions
//

UndoInsertNode::UndoInsertNode(TConDrawWindow* window, TChosen* selection, unsigned char flag,
                               const char* name)
    : UndoItem(window, selection, flag, name)
{
    // An insertion is undone by moving the graphics themselves, so their clones are not needed.
    DeleteSnapshot(Snapshot);
}

UndoInsertNode::~UndoInsertNode()
{
    // The flag is set while the graphics are out of the window, that is after an Undo that no Redo
    // has followed.
    if (OwnsObjectsFlag != 0)
        DeleteObjects();
}

void UndoInsertNode::Undo() { TakeObjectsOut(OwnsObjectsFlag); }

void UndoInsertNode::Redo() { PutObjectsBack(true, OwnsObjectsFlag); }

// The caller takes the graphics out of the window right after: their places
// are noted while they still stand there.
UndoDeleteNode::UndoDeleteNode(TConDrawWindow* window, TChosen* selection, unsigned char flag,
                               const char* name)
    : UndoItem(window, selection, flag, name)
{
    DeleteSnapshot(Snapshot);
    NotePlaces();
}

UndoDeleteNode::~UndoDeleteNode()
{
    // Here the graphics are out of the window after a Redo, and Undo hands them back.
    if (OwnsObjectsFlag != 0)
        DeleteObjects();
}

void UndoDeleteNode::Undo() { PutObjectsBack(false, OwnsObjectsFlag); }

void UndoDeleteNode::Redo() { TakeObjectsOut(OwnsObjectsFlag); }

//
// Changes of the graphics' state
//

void UndoAttributeChangeNode::Undo() { SwapWithSnapshot(); }

void UndoAttributeChangeNode::Redo() { SwapWithSnapshot(); }

void UndoAttributeChangeNode::SwapWithSnapshot()
{
    // One routine serves both directions. If a width was edited from 5 to 9, the snapshot holds 5;
    // Undo stores 9 and restores 5, and Redo stores 5 and restores 9.
    RunSnapshotStep([this] {
        // Objects without a copy are left as they are: with three objects and two copies, the
        // first two are restored. A missing snapshot counts as zero.
        const std::size_t count =
            std::min(Objects.size(), static_cast<std::size_t>(Snapshot ? Snapshot->GetCount() : 0));
        for (std::size_t i = 0; i < count; ++i)
            RestoreObject(i, StepPort());
    });
}

void UndoAttributeChangeNode::RestoreObject(std::size_t i, TPort* port)
{
    TGraphic* object = Objects[i];
    const TGraphic* copy = Snapshot->At(static_cast<int>(i));
    // The group object itself stays and only its contents are restored, so pointers to the group
    // remain valid.
    if (auto* group = OfType<TPicture>(object, TypeId::TPicture)) {
        if (const auto* groupCopy = dynamic_cast<const TPicture*>(copy))
            RestoreGroup(group, groupCopy, port);
        return;
    }
    if (!IsReplacedWhole(object->IsA())) {
        CopyState(object, copy);
        DrawOn(object, port);
        return;
    }
    // The replacement is a clone of the copy, because the snapshot keeps its own members and
    // FinishStep deletes them.
    TGraphic* replacement = copy->Clone();
    // References in the undo records move to the replacement before the old graphic is deleted.
    // The local pointer still names the old one for the removal below.
    ReplaceObject(object, replacement);
    TPicture* contents = Window->GetContents();
    // The place is read before Remove, so that the replacement goes in at the same depth.
    const int place = contents->IndexOf(object);
    contents->Remove(object);
    Window->GetSelection()->Remove(object);
    Objects[i] = replacement;
    ForgetRegistration(object);
    delete object;
    AttachCopy(replacement, *Window);
    DrawOn(replacement, port);
    contents->InsertAt(place, replacement);
    // The position this gives in the selection does not matter later: the next snapshot is already
    // taken, and the next step selects again from Objects.
    Window->GetSelection()->Add(replacement);
}

void UndoAttributeChangeNode::RestoreGroup(TPicture* group, const TPicture* copy, TPort* port)
{
    // Members are paired by index, down to the shorter of the two groups.
    const int count = std::min(group->GetCount(), copy->GetCount());
    for (int i = 0; i < count; ++i) {
        TGraphic* member = group->At(i);
        const TGraphic* memberCopy = copy->At(i);
        auto* nested = OfType<TPicture>(member, TypeId::TPicture);
        const auto* nestedCopy = dynamic_cast<const TPicture*>(memberCopy);
        // Nested groups are entered only when both sides are groups. Any other member is replaced
        // by a clone, even of a kind that CopyState could handle. In a group of a label and a
        // nested pair of lines, the label and both lines are replaced, while the nested group
        // object stays.
        if (nested != nullptr && nestedCopy != nullptr) {
            RestoreGroup(nested, nestedCopy, port);
            continue;
        }
        TGraphic* replacement = memberCopy->Clone();
        ReplaceObject(member, replacement);
        ForgetRegistration(member);
        group->ReplaceAt(i, replacement);
        AttachCopy(replacement, *Window);
        DrawOn(replacement, port);
    }
    DrawOn(group, port);
}

UndoSuperTrendChangeNode::UndoSuperTrendChangeNode(
    TConDrawWindow* window, TChosen* selection, unsigned char flag, const char* name,
    std::shared_ptr<TSuperTrendLogSet> convertedLogs)
    : UndoAttributeChangeNode(window, selection, flag, name),
      ConvertedLogs(std::move(convertedLogs))
{}

void UndoSuperTrendChangeNode::Undo()
{
    // The swap comes first, because LogFilesFollow reads the text setting that the swap has just
    // restored on the trend.
    UndoAttributeChangeNode::Undo();
    LogFilesFollow();
}

void UndoSuperTrendChangeNode::Redo()
{
    UndoAttributeChangeNode::Redo();
    LogFilesFollow();
}

void UndoSuperTrendChangeNode::LogFilesFollow()
{
    // The trend is looked up anew at each step, since the swap replaces a SuperTrend by a fresh
    // object. Only the first graphic is considered.
    auto* trend =
        Objects.empty() ? nullptr : OfType<TSuperTrend>(Objects.front(), TypeId::TSuperTrend);
    if (trend == nullptr || ConvertedLogs == nullptr || ConvertedLogs->Paths.empty())
        return;
    const bool text = trend->GetSaveAsText() != 0;
    // Nothing to convert when the restored setting already agrees with the format noted for the
    // files.
    if (text == ConvertedLogs->AsText)
        return;
    // If the conversion fails, the trend's setting goes back to the noted format, so that trend
    // and files agree. With files noted as not text and a trend restored to text, a failure sets
    // the trend back to 0.
    if (!ConvertSuperTrendLogs(*trend, *ConvertedLogs, text))
        trend->SetSaveAsText(ConvertedLogs->AsText ? 1 : 0);
}

//
// Moves
//

UndoMoveNode::UndoMoveNode(TConDrawWindow* window, TChosen* selection, unsigned char flag,
                           const char* name)
    : UndoItem(window, selection, flag, name)
{
    // The snapshot serves only to measure the top left corner before the move; an empty selection
    // leaves no corner, and a step then just reselects.
    if (Snapshot != nullptr && Snapshot->GetCount() > 0) {
        Snapshot->RecalcBounds();
        Corner = TMMIPoint(Snapshot->Left(), Snapshot->Top());
        HasCorner = true;
    }
    DeleteSnapshot(Snapshot);
}

void UndoMoveNode::Undo() { MoveToCorner(); }

void UndoMoveNode::Redo() { MoveToCorner(); }

void UndoMoveNode::MoveToCorner()
{
    BeginStep();
    Reselect();
    TChosen* selection = Window->GetSelection();
    // This also recalculates the selection's bounds, from which the corner is read below.
    RefreshSelection();
    if (HasCorner && selection->GetCount() > 0) {
        const TMMIPoint left(selection->Left(), selection->Top());
        // Corner swaps with the present position, so the next step goes back. With (10,20)
        // recorded and the graphics now at (50,60), Undo moves them by (-40,-40) and keeps
        // (50,60), and Redo moves them by (40,40).
        selection->MoveBy(TMMIPoint(Corner.X - left.X, Corner.Y - left.Y));
        Corner = left;
    }
    RefreshSelection();
    FinishStep();
    ActivateWindow();
}

//
// The arrange commands
//

UndoByCommandNode::UndoByCommandNode(TConDrawWindow* window, TChosen* selection, int command,
                                     unsigned char flag, const char* name, TPicture* group)
    : UndoItem(window, selection, flag, name), Command(command), Group(group),
      OwnsGroupFlag(group != nullptr ? 1 : 0)
{
    DeleteSnapshot(Snapshot);
    // Changes of order are undone from the noted places, so the record must be made before the
    // command runs. Grouping is undone by the opposite command and needs none.
    if (Command != CM_GROUP && Command != CM_UNGROUP)
        NotePlaces();
}

UndoByCommandNode::~UndoByCommandNode()
{
    if (OwnsGroupFlag != 0)
        delete Group;
}

void UndoByCommandNode::Undo() { Run(true); }

void UndoByCommandNode::Redo() { Run(false); }

// A list of several graphics is the members of a dissolved group as the
// window selected them, last to first: they are grouped again in their own
// order.
void UndoByCommandNode::Run(bool undo)
{
    BeginStep();
    const bool grouping = Command == CM_GROUP || Command == CM_UNGROUP;
    // The reversal must come before Reselect, which passes the order of Objects on to the
    // selection that is grouped.
    if (grouping && Objects.size() > 1)
        std::reverse(Objects.begin(), Objects.end());
    Reselect();
    if (undo)
        RefreshSelection();
    switch (Command) {
        case CM_BRING_TO_FRONT:
        case CM_SEND_TO_BACK:
        case CM_MOVE_FORWARD:
        case CM_MOVE_BACKWARD:
            // Redo runs the command again, but Undo uses the noted places, since the result of a
            // command such as bring to front does not tell where the graphics stood.
            if (undo)
                RestorePlaces();
            else if (Command == CM_BRING_TO_FRONT)
                Window->BringSelectionToFront();
            else if (Command == CM_SEND_TO_BACK)
                Window->SendSelectionToBack();
            else if (Command == CM_MOVE_FORWARD)
                Window->MoveSelectionForward();
            else
                Window->MoveSelectionBackward();
            break;
        case CM_GROUP:
            undo ? Dissolve() : GroupAgain();
            break;
        case CM_UNGROUP:
            undo ? GroupAgain() : Dissolve();
            break;
        default:
            break;
    }
    RefreshSelection();
    FinishStep();
    ActivateWindow();
}

void UndoByCommandNode::RestorePlaces()
{
    TPicture* contents = Window->GetContents();
    // All the graphics come out before any goes back, because the insertion in PutAtPlaces counts
    // on the other graphics alone being there.
    for (TGraphic* object : Objects)
        contents->Remove(object);
    PutAtPlaces();
    Window->SetModified();
    Window->GetSelection()->Invalidate(StepPort());
}

void UndoByCommandNode::Dissolve()
{
    // The group must be read before it is dissolved, as the selection holds its members
    // afterwards.
    Group = OfType<TPicture>(Window->GetSelection()->At(0), TypeId::TPicture);
    Window->UngroupSelection();
    TakeObjectsFromSelection();
    // The dissolved group is kept alive by the record until GroupAgain replaces it or the
    // destructor deletes it.
    OwnsGroupFlag = Group != nullptr ? 1 : 0;
}

void UndoByCommandNode::GroupAgain()
{
    Window->GroupSelection();
    TakeObjectsFromSelection();
    auto* regrouped = OfType<TPicture>(Window->GetSelection()->At(0), TypeId::TPicture);
    // Grouping may yield a new object. References to the old group are moved to it before the old
    // one is deleted; the comparison keeps a group that is still in use from being deleted.
    if (Group != nullptr && Group != regrouped) {
        ReplaceObject(Group, regrouped);
        if (OwnsGroupFlag != 0)
            delete Group;
    }
    Group = regrouped;
    // The new group stands in the window, so the record no longer owns one.
    OwnsGroupFlag = 0;
}
