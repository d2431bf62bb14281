#include "dialogs/settings/ImportWindowControllerDlg.h"

#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/settings/ImportWindowControllerDlgIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

// What an item data holds while no project engine is chosen.
constexpr LPARAM IwcUnchosen = -1;
// The columns of the imported list after its ID.
constexpr int IwcNameColumn = 1;
constexpr int IwcUseColumn = 2;
// What the texts are read as: an ID, a project engine's name.
constexpr std::size_t IwcIdChars = 14;
constexpr std::size_t IwcNameChars = 254;

std::string IwcIdText(int id)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", id);
    return text;
}

int IwcIdOf(const owl::TListViewCtrl& list, int row)
{
    return std::atoi(list.GetItemText(row, 0).substr(0, IwcIdChars).c_str());
}

// Lines that change their selection or focus; insertions and text changes
// also report changes.
const NMLISTVIEW* IwcStateChange(const NMHDR& header)
{
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    const UINT changed = change.uOldState ^ change.uNewState;
    return (change.uChanged & LVIF_STATE) != 0 && change.iItem >= 0
            && (changed & (LVIS_SELECTED | LVIS_FOCUSED)) != 0
        ? &change
        : nullptr;
}

// Line by line: each deselection reports its own change.
void IwcDeselectAll(owl::TListViewCtrl& list)
{
    for (int row = list.GetNextSelected(); row >= 0; row = list.GetNextSelected())
        list.SetItemState(row, 0, LVIS_SELECTED);
}

void IwcAddColumns(owl::TListViewCtrl& list, std::initializer_list<const char*> titles,
                   std::initializer_list<int> shares, int parts)
{
    list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT,
                          LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    RECT client{};
    GetClientRect(list.GetHandle(), &client);
    const int part = (client.right - client.left) / parts;
    auto share = shares.begin();
    int column = 0;
    for (const char* title : titles)
        list.InsertColumn(column++, title, part * *share++, LVCFMT_CENTER);
}

void IwcAddEngine(TController* engine, void* user)
{
    auto& list = *static_cast<owl::TListViewCtrl*>(user);
    const int row = list.InsertItem(list.GetItemCount(), IwcIdText(engine->GetId()).c_str(), 0);
    list.SetItemText(row, IwcNameColumn, engine->GetName());
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TImportWindowControllerDlg, TMMIDialog)
    EV_NOTIFY(IDL_IWC_IMPORTED, LVN_ITEMCHANGED, ImportedEngineChanged),
    EV_NOTIFY(IDL_IWC_CURRENT, LVN_ITEMCHANGED, CurrentEngineChanged),
END_RESPONSE_TABLE;
// clang-format on

TImportWindowControllerDlg::TImportWindowControllerDlg(owl::TWindow* parent,
                                                       EngineMapEntries& entries)
    : TMMIDialog(parent, IDD_IMPORT_WINDOW_CONTROLLER), Entries(entries),
      Imported(this, IDL_IWC_IMPORTED), Current(this, IDL_IWC_CURRENT)
{}

int TImportWindowControllerDlg::GetHelpContextId(int) const { return HelpContext; }

void TImportWindowControllerDlg::SetupWindow()
{
    TMMIDialog::SetupWindow();
    IwcAddColumns(Imported, {"ID", "Name", "Use this:"}, {1, 3, 3}, 7);
    IwcAddColumns(Current, {"ID", "Name"}, {1, 4}, 5);
    for (const EngineMapEntry& entry : Entries) {
        const int row = Imported.InsertItem(Imported.GetItemCount(),
                                            IwcIdText(entry.EngineId).c_str(), IwcUnchosen);
        const char* name = entry.EngineName.GetText();
        Imported.SetItemText(row, IwcNameColumn, name != nullptr ? name : "");
    }
    if (const TControllerList* engines = GetControllerList())
        engines->ForEach(IwcAddEngine, &Current);
}

// The line's project engine, when it has one, is selected in the current
// list. A line without one clears that selection, so that a click on any
// project engine, the one just shown included, chooses it.
LRESULT TImportWindowControllerDlg::ImportedEngineChanged(NMHDR& header)
{
    const NMLISTVIEW* change = IwcStateChange(header);
    if (change == nullptr)
        return 0;
    const LPARAM chosen = Imported.GetItemData(change->iItem);
    if (chosen != IwcUnchosen) {
        const std::string id = IwcIdText(int(chosen));
        for (int row = 0; row < Current.GetItemCount(); ++row)
            if (Current.GetItemText(row, 0) == id) {
                Current.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
                break;
            }
    } else if ((change->uNewState & LVIS_SELECTED) != 0) {
        IwcDeselectAll(Current);
    }
    Selected = true;
    Warned = false;
    return 0;
}

// Only a line that becomes selected is chosen: the deselection of the line
// before it would otherwise be taken for a choice.
LRESULT TImportWindowControllerDlg::CurrentEngineChanged(NMHDR& header)
{
    const NMLISTVIEW* change = IwcStateChange(header);
    if (change == nullptr)
        return 0;
    if (!Selected) {
        if (!Warned) {
            Warned = true;
            ShowMessageBox(Imported.GetHandle(),
                           "First select a control engine from the \"Imported Window Control "
                           "Engines\" list.",
                           "Import Window", MB_OK | MB_ICONEXCLAMATION);
        }
        IwcDeselectAll(Current);
        return 0;
    }
    const int imported = Imported.GetNextSelected();
    if (imported < 0 || (change->uNewState & LVIS_SELECTED) == 0)
        return 0;
    Imported.SetItemData(imported, IwcIdOf(Current, change->iItem));
    Imported.SetItemText(
        imported, IwcUseColumn,
        Current.GetItemText(change->iItem, IwcNameColumn).substr(0, IwcNameChars).c_str());
    return 0;
}

bool TImportWindowControllerDlg::CanClose()
{
    for (int row = 0; row < Imported.GetItemCount(); ++row)
        if (Imported.GetItemText(row, IwcUseColumn).empty()) {
            ShowMessageBox(Handle, "Please assign all control engines to the imported window",
                           "Not all control engines assigned", MB_OK | MB_ICONERROR);
            return false;
        }
    ApplyMapping();
    return true;
}

void TImportWindowControllerDlg::ApplyMapping()
{
    for (int row = 0; row < Imported.GetItemCount(); ++row) {
        const int engineId = IwcIdOf(Imported, row);
        for (EngineMapEntry& entry : Entries)
            if (entry.EngineId == engineId) {
                entry.NewEngineId = int(Imported.GetItemData(row));
                break;
            }
    }
}
