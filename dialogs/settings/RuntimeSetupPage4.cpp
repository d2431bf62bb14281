#include "dialogs/settings/RuntimeSetupPage4.h"

#include "dialogs/settings/RunTimeSetupSheet.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "project/ConProject.h"
#include "resources/dialogs/settings/RuntimeSetupPage4Ids.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "tags/TypeListCache.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace {

// The button's text is read from up to 18 characters.
constexpr int Rts4CheckAllTextChars = 18;

// The strategy item types of I/O units, in the order their rows are made:
// Analog/Digital, Digital 64, Digital Non-Multifunction, Analog.
constexpr int Rts4UnitItemTypes[] = {42, 43, 8, 10};
constexpr int Rts4AnalogUnitItemType = 10;
// Model codes the strategy database gives units that have no tags of their
// own to read here, and the only ones an analog unit may have.
constexpr std::uint64_t Rts4SkippedUnitModels[] = {0x100, 0x200};
constexpr std::uint64_t Rts4AnalogUnitModels[] = {1, 0x2000000};

std::uint64_t Rts4UnitModel(const TQuelan200Tag& unit)
{
    return std::uint64_t(unit.unitMaskHigh) << 32 | unit.unitMask;
}

bool Rts4IsListedUnit(const TQuelan200Tag& unit, int listType)
{
    if (unit.itemType > TStrategyTypeLists::PointerOffset)
        return false;
    const std::uint64_t model = Rts4UnitModel(unit);
    if (std::find(std::begin(Rts4SkippedUnitModels), std::end(Rts4SkippedUnitModels), model)
        != std::end(Rts4SkippedUnitModels))
        return false;
    return listType != Rts4AnalogUnitItemType
        || std::find(std::begin(Rts4AnalogUnitModels), std::end(Rts4AnalogUnitModels), model)
        != std::end(Rts4AnalogUnitModels);
}

TStrategyTypeLists* Rts4EngineUnitLists(int engineId, HWND owner)
{
    TStrategyMgr* manager = GetStrategyMgr();
    return manager != nullptr ? manager->GetTypeLists(engineId, owner, true, false) : nullptr;
}

// Every engine whose slot of the project's cache is empty gets its lists
// there, with no window to own a prompt.
void Rts4CacheEngineUnitLists(TController* engine, void*)
{
    TTypeListCache* cache = GetTypeListCache();
    if (cache != nullptr && cache->Get(engine->GetId()) == nullptr)
        cache->Set(engine->GetId(), Rts4EngineUnitLists(engine->GetId(), nullptr));
}

void Rts4ClearEngineUnits(TController* engine, void*) { engine->ClearViaEngineIoUnits(); }

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TRuntimeSetupPage4, owl::TPropertyPage)
    EV_NOTIFY(IDL_RTS4_UNITS, LVN_ITEMCHANGED, EvItemChanged),
    EV_BN_CLICKED(IDB_RTS4_CHECK_ALL, CmCheckAll),
END_RESPONSE_TABLE;
// clang-format on

TRuntimeSetupPage4::TRuntimeSetupPage4(owl::TPropertySheet* sheet, TRunTimeSetup*)
    : TPropertyPage(sheet, IDD_RUNTIME_SETUP_PAGE4, "I/O Unit Tags"), Units(this, IDL_RTS4_UNITS),
      CheckAll(this, IDB_RTS4_CHECK_ALL)
{
    SetFlags(PSP_HASHELP);
}

LPARAM TRuntimeSetupPage4::RowData(int engineId, int objectId)
{
    return static_cast<LPARAM>(std::uint64_t(std::uint32_t(objectId)) << 32
                               | std::uint32_t(engineId));
}

int TRuntimeSetupPage4::RowEngineId(LPARAM data)
{
    return static_cast<int>(static_cast<std::uint32_t>(std::uint64_t(data)));
}

int TRuntimeSetupPage4::RowObjectId(LPARAM data)
{
    return static_cast<int>(static_cast<std::uint32_t>(std::uint64_t(data) >> 32));
}

void TRuntimeSetupPage4::SetupWindow()
{
    TPropertyPage::SetupWindow();
    Units.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                           LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT client = {};
    GetClientRect(Units.GetHandle(), &client);
    Units.InsertColumn(0, "Control Engine : I/O Unit Name", client.right - client.left);
    FillUnitList();
    CaptureCheckStates();
    UpdateCheckAllButton();
}

// The rows are sorted here and appended in order with the list's own
// sorting off and the list not drawn: a sorted list view searches its rows
// one by one for every row inserted.
void TRuntimeSetupPage4::FillUnitList()
{
    const TWaitCursor wait;
    const TControllerList* engines = GetControllerList();
    if (engines == nullptr)
        return;
    engines->ForEach(Rts4CacheEngineUnitLists, nullptr);
    struct TFill {
        const TRuntimeSetupPage4* Page;
        std::vector<TUnitRow> Rows;
    } fill{this, {}};
    engines->ForEach(
        [](TController* engine, void* user) {
            auto& fill = *static_cast<TFill*>(user);
            fill.Page->AddEngineUnitRows(*engine, fill.Rows);
        },
        &fill);
    std::stable_sort(fill.Rows.begin(), fill.Rows.end(), [](const TUnitRow& a, const TUnitRow& b) {
        return lstrcmpiA(a.Text.c_str(), b.Text.c_str()) < 0;
    });
    const HWND list = Units.GetHandle();
    const LONG_PTR style = GetWindowLongPtrA(list, GWL_STYLE);
    SetWindowLongPtrA(list, GWL_STYLE, style & ~LONG_PTR(LVS_SORTASCENDING));
    Units.SendMessage(WM_SETREDRAW, FALSE);
    Units.SendMessage(LVM_SETITEMCOUNT, WPARAM(fill.Rows.size()));
    // A row of a list with check boxes comes in unchecked, whatever state it
    // is given: every row is checked at once, then the few read through
    // their engine unchecked.
    for (const TUnitRow& unit : fill.Rows) {
        RowItemData.push_back(unit.Data);
        Checked.push_back(unit.Checked);
        Units.InsertItem(int(RowItemData.size()) - 1, unit.Text.c_str(), unit.Data);
    }
    CheckingAll = true;
    ListView_SetItemState(list, -1, INDEXTOSTATEIMAGEMASK(2u), LVIS_STATEIMAGEMASK);
    for (std::size_t row = 0; row < fill.Rows.size(); ++row)
        if (!fill.Rows[row].Checked)
            Units.SetCheck(int(row), false);
    CheckingAll = false;
    Checked.clear();
    for (const TUnitRow& unit : fill.Rows)
        Checked.push_back(unit.Checked);
    SetWindowLongPtrA(list, GWL_STYLE, style);
    Units.SendMessage(WM_SETREDRAW, TRUE);
    InvalidateRect(list, nullptr, TRUE);
}

void TRuntimeSetupPage4::AddEngineUnitRows(const TController& engine,
                                           std::vector<TUnitRow>& rows) const
{
    const TStrategyTypeLists* lists = Rts4EngineUnitLists(engine.GetId(), Units.GetHandle());
    if (lists == nullptr)
        return;
    for (const int type : Rts4UnitItemTypes) {
        TTagList* units = lists->FindTypeList(type);
        if (units == nullptr)
            continue;
        units->TagListRewind();
        while (TTag* tag = units->TagListNext()) {
            const auto* unit = dynamic_cast<const TQuelan200Tag*>(tag);
            if (unit != nullptr && Rts4IsListedUnit(*unit, type))
                rows.push_back({std::string(engine.GetName()) + " : " + unit->GetName(),
                                RowData(engine.GetId(), unit->objectId),
                                !engine.IsViaEngineIoUnit(unit->objectId)});
        }
    }
}

void TRuntimeSetupPage4::UpdateCheckAllButton()
{
    const bool anyChecked = std::find(Checked.begin(), Checked.end(), true) != Checked.end();
    SetCheckAllText(anyChecked ? "UnCheck All" : "Check All");
}

void TRuntimeSetupPage4::SetCheckAllText(const char* text)
{
    if (CheckAllText == text)
        return;
    CheckAllText = text;
    CheckAll.SetText(text);
}

LRESULT TRuntimeSetupPage4::EvItemChanged(NMHDR& header)
{
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    const std::size_t row = std::size_t(change.iItem);
    if ((change.uChanged & LVIF_STATE) != 0 && change.iItem >= 0 && row < Checked.size()
        && (change.uNewState & LVIS_STATEIMAGEMASK) != 0)
        Checked[row] = (change.uNewState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2u);
    if (!CheckingAll)
        UpdateCheckAllButton();
    return 0;
}

void TRuntimeSetupPage4::CmCheckAll()
{
    const bool uncheck =
        CheckAll.GetText().substr(0, Rts4CheckAllTextChars).find('U') != std::string::npos;
    CheckingAll = true;
    ListView_SetItemState(Units.GetHandle(), -1, INDEXTOSTATEIMAGEMASK(uncheck ? 1u : 2u),
                          LVIS_STATEIMAGEMASK);
    CheckingAll = false;
    Checked.assign(Checked.size(), !uncheck);
    SetCheckAllText(uncheck ? "Check All" : "Uncheck All");
}

// The question comes before any engine changes, so No (and a later Cancel
// of the sheet) leaves the engines' sets as they were.
bool TRuntimeSetupPage4::CanClose()
{
    const bool anyUnchecked = std::find(Checked.begin(), Checked.end(), false) != Checked.end();
    if (anyUnchecked
        && ShowMessageBox(Handle, TStringResource(IDS_RTS4_VIA_CONTROLLER).GetText(),
                          "I/O Unit Tags", MB_YESNO)
            != IDYES)
        return false;
    if (const TControllerList* engines = GetControllerList()) {
        engines->ForEach(Rts4ClearEngineUnits, nullptr);
        for (std::size_t row = 0; row < Checked.size(); ++row) {
            if (Checked[row])
                continue;
            if (TController* engine = engines->FindById(RowEngineId(RowItemData[row])))
                engine->AddViaEngineIoUnit(RowObjectId(RowItemData[row]));
        }
    }
    if (Checked != CapturedStates)
        if (auto* project = dynamic_cast<TConProject*>(CurrentProject))
            project->MarkControlEnginesChanged();
    return true;
}

void TRuntimeSetupPage4::Help() { OpenRuntimeSetupHelp(); }
