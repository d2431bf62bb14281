#include "dialogs/engines/ControllerListDialog.h"

#include "dialogs/engines/ControllerPropertiesDialog.h"
#include "dialogs/engines/StrategyFileChoice.h"
#include "dialogs/tags/NamedEngineIds.h"
#include "foundation/system/File.h"
#include "foundation/system/Registry.h"
#include "foundation/text/StrategyStamp.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "project/ConProject.h"
#include "resources/dialogs/engines/ControllerListIds.h"
#include "resources/foundation/StringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/StrategyMgr.h"
#include "ui/DialogLayout.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

// Help topics: opened for a status attribute, or from the Configure menu.
constexpr int AttributeHelpContext = 20005;
constexpr int ListHelpContext = 97283;

// What a row shows and what the engine keeps of its primary address.
constexpr int ShownAddressLength = 22;
constexpr int KeptAddressLength = 24;

constexpr int EditingButtons[] = {IDB_CONTROLLER_ADD, IDB_CONTROLLER_MODIFY, IDB_CONTROLLER_DELETE};
constexpr int ClosingButtons[] = {IDOK, IDCANCEL, IDHELP};

// Moves a control of the dialog by dx, dy, hidden while it moves.
void MoveControl(HWND dialog, int id, int dx, int dy, bool showAgain)
{
    const HWND control = GetDlgItem(dialog, id);
    ShowWindow(control, SW_HIDE);
    if (!showAgain)
        return;
    MoveDialogItemBy(dialog, id, dx, dy);
    ShowWindow(control, SW_SHOW);
}

SIZE ClientSize(HWND window)
{
    RECT rect;
    GetClientRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TControllerListDialog, TMMIDialog)
    EV_COMMAND(IDB_CONTROLLER_ADD, CmAdd),
    EV_COMMAND(IDB_CONTROLLER_MODIFY, CmModify),
    EV_COMMAND(IDB_CONTROLLER_DELETE, CmDelete),
    EV_NOTIFY(IDC_CONTROLLER_LIST, NM_CLICK, NmClick),
    EV_NOTIFY(IDC_CONTROLLER_LIST, NM_DBLCLK, NmDblClk),
    EV_WM_SIZE,
    EV_MESSAGE(WM_GETMINMAXINFO, EvGetMinMaxInfo),
    EV_WM_DESTROY,
END_RESPONSE_TABLE;
// clang-format on

TControllerListDialog::TControllerListDialog(owl::TWindow* parent, TControllerList* engines,
                                             int strategyOption, const char* iniPath,
                                             int selectionMode, TVantikString* name,
                                             const TDynamicAttr* ownerAttribute)
    : TMMIDialog(parent, IDD_CONTROLLER_LIST), Engines(engines), StrategyOption(strategyOption),
      IniPath(iniPath != nullptr ? iniPath : ""), SelectionMode(selectionMode), Name(name),
      OwnerAttribute(ownerAttribute), List(this, IDC_CONTROLLER_LIST)
{
    // The list may hold a thousand engines, three messages each to fill.
    List.SetRouted(false);
}

int TControllerListDialog::GetHelpContextId(int) const
{
    return OwnerAttribute != nullptr ? AttributeHelpContext : ListHelpContext;
}

void TControllerListDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT,
                          LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    const int half = ClientSize(List.GetHandle()).cx / 2;
    List.InsertColumn(0, "Name", half, LVCFMT_LEFT);
    List.InsertColumn(1, "I.P. Address", half, LVCFMT_CENTER);
    List.InsertColumn(2, "Strategy Name", half, LVCFMT_CENTER);
    // The list places each row by its name, comparing it with the rows
    // from the first on until one does not sort before it. Given the names
    // last first, each row goes first after one comparison, where rows in
    // the list's slot order would be compared with half the list each.
    std::vector<TController*> engines;
    Engines->ForEach(
        [](TController* engine, void* all) {
            static_cast<std::vector<TController*>*>(all)->push_back(engine);
        },
        &engines);
    std::stable_sort(engines.begin(), engines.end(), [](const auto* a, const auto* b) {
        return lstrcmpA(b->GetName(), a->GetName()) < 0;
    });
    List.SendMessage(LVM_SETITEMCOUNT, WPARAM(engines.size()));
    // Without redrawing, the list neither repaints nor scrolls per row.
    List.SendMessage(WM_SETREDRAW, FALSE);
    for (TController* engine : engines)
        InsertRow(*engine);
    List.SendMessage(WM_SETREDRAW, TRUE);

    if (Name != nullptr && !Name->IsBlank()) {
        LVFINDINFOA find = {};
        find.flags = LVFI_STRING;
        find.psz = Name->GetText();
        const int row = int(List.SendMessage(LVM_FINDITEMA, WPARAM(-1), LPARAM(&find)));
        if (row >= 0)
            SelectRow(row);
        else if (lstrcmpiA(Name->GetText(), InvalidEngineMarker) == 0)
            CXBalloonMsg::Show("Control Engine Status Dynamic Attribute",
                               "The control engine configured for this dynamic attribute no "
                               "longer exists.\r\nThe dynamic attribute will be cleared unless a "
                               "configured control engine is selected",
                               List.GetHandle(), Handle, owl::TModule::Program(), TTI_ERROR);
    }
    if (SelectionMode)
        for (const int id : EditingButtons)
            ShowWindow(GetDlgItem(id), SW_HIDE);
    LaidOut = ClientSize(Handle);
    SetUp = true;
    UpdateButtons();
}

int TControllerListDialog::InsertRow(TController& engine)
{
    char address[KeptAddressLength + 1] = {};
    engine.ReadPrimaryAddress(address, sizeof address, nullptr);
    engine.SetLastAddress(address);
    address[ShownAddressLength] = '\0';
    const int row = List.InsertItem(List.GetItemCount(), engine.GetName(), LPARAM(engine.GetId()));
    List.SetItemText(row, 1, address);
    List.SetItemText(row, 2, engine.GetStrategyFile()->GetFileName());
    return row;
}

int TControllerListDialog::SelectedRow() const { return List.GetNextSelected(); }

void TControllerListDialog::SelectRow(int row)
{
    List.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

TController* TControllerListDialog::EngineOfRow(int row) const
{
    return row >= 0 ? Engines->FindById(int(List.GetItemData(row))) : nullptr;
}

void TControllerListDialog::UpdateButtons()
{
    const BOOL enable = List.GetItemCount() > 0 && SelectedRow() >= 0;
    EnableWindow(GetDlgItem(IDB_CONTROLLER_MODIFY), enable);
    EnableWindow(GetDlgItem(IDB_CONTROLLER_DELETE), enable);
}

const char* TControllerListDialog::StrategyPathNearby() const
{
    const int selected = SelectedRow();
    const TController* engine = EngineOfRow(selected >= 0 ? selected : List.GetItemCount() - 1);
    return engine != nullptr ? engine->GetStrategyFile()->GetPath() : "";
}

void TControllerListDialog::ShowRefusal(int controlId, int titleId, int textId) const
{
    CXBalloonMsg::Show(TStringResource(titleId).GetText(), TStringResource(textId).GetText(),
                       GetDlgItem(controlId), Handle, owl::TModule::Program(), TTI_ERROR);
}

void TControllerListDialog::SetColumnWidths(int share)
{
    const int width = ClientSize(List.GetHandle()).cx / share;
    for (int column = 0; column < 3; ++column)
        List.SendMessage(LVM_SETCOLUMNWIDTH, WPARAM(column), MAKELPARAM(width, 0));
}

bool TControllerListDialog::CanClose()
{
    const int row = SelectedRow();
    if (List.GetItemCount() > 0 && row < 0) {
        CXBalloonMsg::Show("Control Engine List", "Please select a control engine or press Cancel",
                           GetDlgItem(IDCANCEL), Handle, owl::TModule::Program(), TTI_INFO);
        return false;
    }
    if (Name != nullptr) {
        const std::string text = row >= 0 ? List.GetItemText(row, 0) : "";
        Name->Assign(text.c_str(), 0);
    }
    return true;
}

// The new engine holds the id the list reserved for it, or the one the
// user typed, which the properties dialog reserved in its place; Cancel
// gives that id back. The list's id is one that no tag, status attribute or
// alarm point of the project names: the tags of a deleted engine keep its
// id, and must not come to name the new engine.
void TControllerListDialog::CmAdd()
{
    if (!Engines->HasFreeSlot()) {
        ShowRefusal(IDB_CONTROLLER_ADD, IDS_ADD_ENGINE_CAPTION, IDS_ENGINE_LIST_FULL);
        return;
    }
    std::string strategy;
    if (StrategyOption) {
        strategy = ChooseStrategyFile(Handle, StrategyPathNearby(), "Not a Quelan Strategy!");
        if (strategy.empty())
            return;
    }
    auto engine = std::make_unique<TController>();
    if (StrategyOption) {
        engine->SetStrategyFile(strategy.c_str());
        if (TStrategyMgr* strategies = GetStrategyMgr())
            strategies->ApplyStrategyEngineName(*engine, Handle);
    }
    engine->SetId(Engines->AllocateIdAvoiding(
        CurrentProject != nullptr ? NamedEngineIds(*CurrentProject) : std::set<int>()));
    if (TControllerPropertiesDialog(this, Engines, engine.get(), 1, 1, StrategyOption).Execute()
        != IDOK) {
        Engines->ReleaseId(engine->GetId());
    } else {
        if (auto* project = dynamic_cast<TConProject*>(CurrentProject))
            project->MarkControlEnginesChanged();
        TController& added = *engine;
        if (Engines->Add(engine.get())) {
            engine.release();
            SelectRow(InsertRow(added));
            UpdateButtons();
        } else {
            Engines->ReleaseId(engine->GetId());
        }
    }
    FocusControl(IDOK);
}

void TControllerListDialog::CmModify()
{
    const int row = SelectedRow();
    if (row < 0) {
        ShowRefusal(IDB_CONTROLLER_MODIFY, IDS_MODIFY_ENGINE_CAPTION,
                    IDS_MODIFY_ENGINE_NONE_SELECTED);
        return;
    }
    const TController* engine = EngineOfRow(row);
    if (engine == nullptr)
        return;
    const int oldId = engine->GetId();
    const std::unique_ptr<TController> clone(engine->Clone());
    if (TControllerPropertiesDialog(this, Engines, clone.get(), 1, 0, StrategyOption).Execute()
        == IDOK) {
        if (auto* project = dynamic_cast<TConProject*>(CurrentProject))
            project->MarkControlEnginesChanged();
        Engines->ReplaceById(oldId, *clone);
        List.DeleteItem(row);
        // The list's own copy gets the row, so that it keeps the address read.
        if (TController* replaced = Engines->FindById(clone->GetId()))
            SelectRow(InsertRow(*replaced));
        MarkProjectWindowsModified();
    }
    FocusControl(IDOK);
}

void TControllerListDialog::CmDelete()
{
    const int row = SelectedRow();
    if (row < 0) {
        ShowRefusal(IDB_CONTROLLER_DELETE, IDS_DELETE_ENGINE_CAPTION,
                    IDS_DELETE_ENGINE_NONE_SELECTED);
        return;
    }
    const std::string name = List.GetItemText(row, 0);
    TStringResource question(StrategyOption ? IDS_DELETE_ENGINE_SEVERS_TAGS
                                            : IDS_DELETE_ENGINE_QUESTION);
    question.Append(name.c_str());
    if (ShowMessageBoxCaptionId(Handle, question.GetText(), IDS_DELETE_ENGINE_CAPTION,
                                MB_YESNO | MB_ICONEXCLAMATION)
        == IDYES) {
        if (const TController* engine = EngineOfRow(row)) {
            if (StrategyOption)
                DeletedEngines.emplace_back(engine->GetName());
            Engines->DeleteById(engine->GetId());
        }
        if (SelectionMode)
            ApplyDeletedEngineSections();
        List.DeleteItem(row);
        const int count = List.GetItemCount();
        if (count > 0)
            SelectRow(row < count ? row : count - 1);
        UpdateButtons();
    }
    FocusControl(IDOK);
}

void TControllerListDialog::ApplyDeletedEngineSections()
{
    if (!DeletedEngines.empty()) {
        TINIFileManager ini(nullptr, nullptr, IniPath.c_str(), 0);
        for (const std::string& name : DeletedEngines)
            ini.RemoveEngine(name.c_str());
    }
    DeletedEngines.clear();
}

LRESULT TControllerListDialog::NmClick(NMHDR&)
{
    UpdateButtons();
    return 0;
}

LRESULT TControllerListDialog::NmDblClk(NMHDR&)
{
    CmModify();
    return 0;
}

// The closing buttons follow the bottom edge, the editing buttons the right
// edge, and the list takes up the rest.
void TControllerListDialog::EvSize(UINT, int width, int height)
{
    if (!SetUp)
        return;
    const int dx = width - LaidOut.cx;
    const int dy = height - LaidOut.cy;
    for (const int id : ClosingButtons)
        MoveControl(Handle, id, 0, dy, true);
    for (const int id : EditingButtons)
        MoveControl(Handle, id, dx, 0, !SelectionMode);
    GrowDialogItemBy(Handle, IDC_CONTROLLER_LIST, dx, dy);
    SetColumnWidths(3);
    LaidOut = {width, height};
}

LRESULT TControllerListDialog::EvGetMinMaxInfo(WPARAM, LPARAM lParam)
{
    LimitTrackSizeByOkButton(Handle, *reinterpret_cast<MINMAXINFO*>(lParam), 4, 8);
    return 0;
}

// The rectangle is known only while the window exists, so it is written as
// the window goes rather than with the object.
void TControllerListDialog::EvDestroy()
{
    WriteWindowRectById(IDS_REG_CONFIGURATOR_KEY, IDS_REG_CLIST_POS, Handle);
}
