/*
 * Edits which control engines drive a graphic's status colours, and the colours themselves.
 * Engines are carried as ids rather than pointers: set-up stores each id as its list entry's data,
 * selects the entries whose ids the attribute names, and OK turns the selected entries back into
 * ids. Every step that needs the engine itself looks it up again in the project's controller list,
 * so an engine that has vanished shows up as a failed lookup. Colour picks work on the attribute's
 * own colour objects, while the engine ids are rewritten only in CanClose.
 */
#include "dialogs/dynattr/DynAttrIContStatDialog.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/Graphic.h"
#include "graphics/model/MMIBrush.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/dynattr/DynAttrIContStatDialogIds.h"
#include "shapes/PictureWalk.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include <cstdio>

namespace {

constexpr const char* MissingEngineCaption = "Control Engine Status Dynamic Attribute";
constexpr const char* MissingEngineText =
    "The control engine configured for this dynamic attribute no longer exists.\r\nThe dynamic "
    "attribute will be cleared unless a configured control engine is selected";
constexpr const char* EngineStatusTitle = "Control Engine Status";
constexpr const char* NoEngineText = "A control engine must be selected";
constexpr const char* UnknownEngineFormat = "Cannot locate controller with Id = %d";
constexpr const char* ColorsCaption = "Colors";
constexpr const char* ColorsQuestion = "Do you wish to use the selected 'Last Known Value' and "
                                       "'Comm. Failure'\\ colors for all graphics?";

// Null means either that there is no controller list or that the list has no such id; callers
// treat both as a missing engine.
const TController* EngineOfId(int id)
{
    const TControllerList* engines = GetControllerList();
    return engines != nullptr ? engines->FindById(id) : nullptr;
}

// Whether the attribute's status colour is the project's.
bool IsProjectColor(const TMMIColor* color, int projectIndex)
{
    // A missing colour counts as different from the project's, and the test order keeps GetValue
    // from being called on null.
    return color != nullptr && color->GetValue() == OpenProjectEngineStatusColor(projectIndex);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrIContStatDialog, TStateColorsDialog)
    EV_LBN_SELCHANGE(IDL_CONTSTAT_ENGINES, EvSelectionChanged),
    EV_BN_CLICKED(IDX_CONTSTAT_SELECT_ALL, CmSelectAll),
    EV_COMMAND_AND_ID(IDB_CONTSTAT_ATTACHED, CmPickColor),
    EV_COMMAND_AND_ID(IDB_CONTSTAT_DETACHED, CmPickColor),
    EV_COMMAND_AND_ID(IDB_CONTSTAT_COMM_FAILURE, CmPickColor),
    EV_COMMAND_AND_ID(IDB_CONTSTAT_LAST_KNOWN, CmPickColor),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrIContStatDialog::TDynAttrIContStatDialog(owl::TWindow* parent,
                                                 TDynAttrInputContStat& attribute,
                                                 TGraphic* graphic)
    : TDynAttrIContStatDialog(parent, attribute, graphic, nullptr)
{}

// The attribute is held by reference and the graphic by plain pointer, so both must outlive the
// dialog. The shorter constructor comes here with a null module.
TDynAttrIContStatDialog::TDynAttrIContStatDialog(owl::TWindow* parent,
                                                 TDynAttrInputContStat& attribute,
                                                 TGraphic* graphic, owl::TModule* module)
    : TStateColorsDialog(parent, IDD_DYNATTR_CONTSTAT, module), Attribute(attribute),
      Graphic(graphic), Engines(this, IDL_CONTSTAT_ENGINES),
      AttachedButton(this, IDB_CONTSTAT_ATTACHED,
                     attribute.statusColors[TDynAttrInputContStat::AttachedColor].get()),
      DetachedButton(this, IDB_CONTSTAT_DETACHED,
                     attribute.statusColors[TDynAttrInputContStat::DetachedByUserColor].get()),
      CommFailureButton(this, IDB_CONTSTAT_COMM_FAILURE,
                        attribute.statusColors[TDynAttrInputContStat::CommFailureColor].get()),
      LastKnownButton(this, IDB_CONTSTAT_LAST_KNOWN,
                      attribute.statusColors[TDynAttrInputContStat::LastKnownValueColor].get())
{
    // Up to 1,000 engines: the list's messages bypass the kit's subclass.
    Engines.SetRouted(false);
}

int TDynAttrIContStatDialog::GetHelpContextId(int) const { return HelpContext; }

void TDynAttrIContStatDialog::CleanupWindow()
{
    // This needs the list's handle, so it comes before the base class cleans up.
    ForgetEntryData(Engines.GetHandle());
    TStateColorsDialog::CleanupWindow();
}

// The order matters: the base sets up the controls first, the list is filled before
// SelectAttributeEngines searches it by id, and EngineMissing is reset so that a repeated set-up
// judges the engines afresh. SuppressNotices stays raised over all of these steps, the warning box
// included.
void TDynAttrIContStatDialog::SetupWindow()
{
    SuppressNotices = true;
    TStateColorsDialog::SetupWindow();
    EngineMissing = false;
    FillEngines();
    SelectAttributeEngines();
    PreviewAttached();
    SuppressNotices = false;
}

void TDynAttrIContStatDialog::FillEngines()
{
    const TControllerList* engines = GetControllerList();
    if (engines == nullptr)
        return;
    const HWND list = Engines.GetHandle();
    BeginFill(list, engines->Count());
    // The lambda captures nothing, so the list's handle travels through the user pointer and is
    // cast back inside.
    engines->ForEach(
        [](TController* engine, void* user) {
            // The id stored here is the link back to the engine: SelectAttributeEngines finds
            // entries by it and CanClose reads it from the selected ones.
            AddEntry(static_cast<HWND>(user), engine->GetName(), LPARAM(engine->GetId()));
        },
        list);
    EndFill(list);
}

// One warning says it all, however many of the attribute's engines are
// gone.
void TDynAttrIContStatDialog::SelectAttributeEngines()
{
    // An index of -1 addresses all entries of a multiple-selection list, so the selection starts
    // empty.
    Engines.SetSel(-1, false);
    // One map from id to list place serves all the lookups below, instead of a search through the
    // list for each engine.
    const auto entries = EntriesByData(Engines.GetHandle());
    for (const int id : Attribute.engineIds) {
        const auto found = entries.find(id);
        // An engine must both exist and be listed to be selected. With ids 3, 7 and 9 of which
        // only 3 remains, 3 is selected, 7 raises the flag and the warning, and 9 passes silently
        // because the flag is already up.
        if (EngineOfId(id) != nullptr && found != entries.end()) {
            Engines.SetSel(found->second, true);
        } else if (!EngineMissing) {
            // Besides limiting the warning to one, this flag is what ClearsAttributeOnCancel
            // reports to the opener. The ids themselves stay in the attribute until OK rebuilds
            // them.
            EngineMissing = true;
            ShowMessageBox(Handle, MissingEngineText, MissingEngineCaption,
                           MB_OK | MB_ICONEXCLAMATION);
        }
    }
}

void TDynAttrIContStatDialog::PreviewAttached()
{
    // The preview needs a graphic that already carries a status attribute; one that is only now
    // being given its first keeps its brush.
    const TDynObjInterface* shown = Graphic != nullptr ? Graphic->GetInterface() : nullptr;
    if (shown == nullptr || shown->GetEngineAttr(ContStatKind) == nullptr)
        return;
    TMMIBrush fill(Attribute.statusColors[TDynAttrInputContStat::AttachedColor].get());
    auto give = [&fill](TGraphic* graphic) { graphic->SetBrush(&fill); };
    VisitSelfAndMembers(Graphic, give);
}

// The check box works both ways: checking it selects all entries and unchecking it clears them. A
// list box sends no selection notice for changes made by message, so NotifyChanged is called here
// directly.
void TDynAttrIContStatDialog::CmSelectAll()
{
    Engines.SetSel(-1, IsDlgButtonChecked(Handle, IDX_CONTSTAT_SELECT_ALL) == BST_CHECKED);
    NotifyChanged();
}

// Must pair ids with colours exactly as ColorOf does, since CmPickColor passes the results of both
// to one PickColor call. The default stands for the Last Known Value button, the remaining id
// routed to CmPickColor.
TColorButton& TDynAttrIContStatDialog::ButtonOf(UINT buttonId)
{
    switch (buttonId) {
        case IDB_CONTSTAT_ATTACHED:
            return AttachedButton;
        case IDB_CONTSTAT_DETACHED:
            return DetachedButton;
        case IDB_CONTSTAT_COMM_FAILURE:
            return CommFailureButton;
        default:
            return LastKnownButton;
    }
}

// The pointer is borrowed: the attribute keeps ownership, and a change made through it changes the
// attribute directly.
TMMIColor* TDynAttrIContStatDialog::ColorOf(UINT buttonId) const
{
    switch (buttonId) {
        case IDB_CONTSTAT_ATTACHED:
            return Attribute.statusColors[TDynAttrInputContStat::AttachedColor].get();
        case IDB_CONTSTAT_DETACHED:
            return Attribute.statusColors[TDynAttrInputContStat::DetachedByUserColor].get();
        case IDB_CONTSTAT_COMM_FAILURE:
            return Attribute.statusColors[TDynAttrInputContStat::CommFailureColor].get();
        default:
            return Attribute.statusColors[TDynAttrInputContStat::LastKnownValueColor].get();
    }
}

void TDynAttrIContStatDialog::CmPickColor(UINT buttonId)
{
    PickColor(ButtonOf(buttonId), ColorOf(buttonId));
}

// The attribute links nothing: the graphic joins its engines' linked
// graphics when its attributes are installed, not while they are edited.
bool TDynAttrIContStatDialog::CanClose()
{
    const std::vector<int> selected = Engines.GetSelIndexes();
    // Refusing before anything is cleared leaves the attribute's engine ids as they were.
    if (selected.empty()) {
        CXBalloonMsg::Show(EngineStatusTitle, NoEngineText, Engines.GetHandle(), Handle,
                           owl::TModule::Program(), TTI_ERROR);
        return false;
    }
    // The ids are rebuilt from the selection alone, so ids that matched no entry at set-up drop
    // out here.
    Attribute.engineIds.clear();
    for (const int entry : selected) {
        const int id = int(Engines.GetItemData(entry));
        const TController* engine = EngineOfId(id);
        if (engine == nullptr) {
            // The fixed text is 35 characters and an int takes at most 11, so 64 bytes hold the
            // message with its terminator.
            char text[64];
            std::snprintf(text, sizeof text, UnknownEngineFormat, id);
            CXBalloonMsg::Show(EngineStatusTitle, text, Engines.GetHandle(), Handle,
                               owl::TModule::Program(), TTI_ERROR);
            // A vanished engine is skipped without refusing the OK; the remaining entries are
            // still taken.
            continue;
        }
        // Tested before the id is added, so it holds just for the first engine that still exists.
        // If ids 4, 6 and 8 are selected and 4 is gone, the name comes from 6 and the ids become 6
        // and 8.
        if (Attribute.engineIds.empty())
            Attribute.engineText = TVantikString(engine->GetName());
        Attribute.engineIds.push_back(id);
    }
    OfferColorsToProject();
    return true;
}

// Yes changes the project's settings, which the project must then save.
void TDynAttrIContStatDialog::OfferColorsToProject()
{
    const auto& colors = Attribute.statusColors;
    // The question is skipped only when all three colours match the project's. The Attached colour
    // takes no part in the comparison.
    if (IsProjectColor(colors[TDynAttrInputContStat::DetachedByUserColor].get(), escDetachedByUser)
        && IsProjectColor(colors[TDynAttrInputContStat::CommFailureColor].get(), escCommFailure)
        && IsProjectColor(colors[TDynAttrInputContStat::LastKnownValueColor].get(),
                          escLastKnownValue))
        return;
    // Any answer but Yes leaves the project alone, and the dialog closes either way.
    if (ShowMessageBox(Handle, ColorsQuestion, ColorsCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (CurrentProject == nullptr || !CurrentProject->RunTimeSetup)
        return;
    TRunTimeSetup& options = *CurrentProject->RunTimeSetup;
    options.CommFailureColor.Assign(colors[TDynAttrInputContStat::CommFailureColor].get());
    options.LastKnownValueColor.Assign(colors[TDynAttrInputContStat::LastKnownValueColor].get());
    CurrentProject->SetModified();
}
