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

// The list asks for its texts in wide characters (see EvNotifyFormat).
std::wstring Rts4Wide(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(std::size_t(MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()),
                                                wide.data(), int(wide.size()))));
    return wide;
}

// Whether a row's text is the one looked for, or begins with it for a
// partial search; letters in either case match.
bool Rts4TextMatches(const std::wstring& text, const wchar_t* wanted, bool partial)
{
    const int length = lstrlenW(wanted);
    if (partial && int(text.size()) < length)
        return false;
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.c_str(),
                          partial ? length : int(text.size()), wanted, length)
        == CSTR_EQUAL;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TRuntimeSetupPage4, owl::TPropertyPage)
    EV_MESSAGE(WM_NOTIFYFORMAT, EvNotifyFormat),
    EV_NOTIFY(IDL_RTS4_UNITS, LVN_GETDISPINFOW, EvRowDisplay),
    EV_NOTIFY(IDL_RTS4_UNITS, LVN_ODFINDITEMW, EvFindRow),
    EV_NOTIFY(IDL_RTS4_UNITS, NM_CLICK, EvClick),
    EV_NOTIFY(IDL_RTS4_UNITS, LVN_KEYDOWN, EvKeyDown),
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
    // The list asked its notice format before the page could answer.
    Units.SendMessage(WM_NOTIFYFORMAT, WPARAM(Handle), NF_REQUERY);
    Units.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                           LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    // The check boxes are the page's: the list asks for them as it draws.
    ListView_SetCallbackMask(Units.GetHandle(), LVIS_STATEIMAGEMASK);
    RECT client = {};
    GetClientRect(Units.GetHandle(), &client);
    Units.InsertColumn(0, "Control Engine : I/O Unit Name", client.right - client.left);
    FillUnitList();
    CaptureCheckStates();
    UpdateCheckAllButton();
}

// The list is virtual (owner data): it is told only how many rows there are
// and asks the page for what it draws, so that thousands of units show at
// once. The page sorts the rows itself.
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
        return lstrcmpiW(a.Text.c_str(), b.Text.c_str()) < 0;
    });
    Rows = std::move(fill.Rows);
    ListView_SetItemCountEx(Units.GetHandle(), int(Rows.size()), 0);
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
                rows.push_back({Rts4Wide(std::string(engine.GetName()) + " : " + unit->GetName()),
                                RowData(engine.GetId(), unit->objectId),
                                !engine.IsViaEngineIoUnit(unit->objectId)});
        }
    }
}

void TRuntimeSetupPage4::CaptureCheckStates()
{
    CapturedStates.clear();
    for (const TUnitRow& row : Rows)
        CapturedStates.push_back(row.Checked);
}

void TRuntimeSetupPage4::UpdateCheckAllButton()
{
    const bool anyChecked =
        std::any_of(Rows.begin(), Rows.end(), [](const TUnitRow& row) { return row.Checked; });
    SetCheckAllText(anyChecked ? "UnCheck All" : "Check All");
}

void TRuntimeSetupPage4::SetCheckAllText(const char* text)
{
    if (CheckAllText == text)
        return;
    CheckAllText = text;
    CheckAll.SetText(text);
}

void TRuntimeSetupPage4::ToggleRow(int row)
{
    if (row < 0 || std::size_t(row) >= Rows.size())
        return;
    Rows[std::size_t(row)].Checked = !Rows[std::size_t(row)].Checked;
    ListView_RedrawItems(Units.GetHandle(), row, row);
    UpdateCheckAllButton();
}

LRESULT TRuntimeSetupPage4::EvNotifyFormat(WPARAM, LPARAM) { return NFR_UNICODE; }

LRESULT TRuntimeSetupPage4::EvRowDisplay(NMHDR& header)
{
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
    if (item.iItem < 0 || std::size_t(item.iItem) >= Rows.size())
        return 0;
    const TUnitRow& row = Rows[std::size_t(item.iItem)];
    if ((item.mask & LVIF_TEXT) != 0)
        lstrcpynW(item.pszText, row.Text.c_str(), item.cchTextMax);
    if ((item.mask & LVIF_STATE) != 0) {
        item.state =
            (item.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(row.Checked ? 2u : 1u);
        item.stateMask |= LVIS_STATEIMAGEMASK;
    }
    return 0;
}

// Typing in the list looks for the row whose text begins with what was
// typed, from the row the list names on, wrapping round when asked.
LRESULT TRuntimeSetupPage4::EvFindRow(NMHDR& header)
{
    const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
    const UINT flags = find.lvfi.flags;
    const int count = int(Rows.size());
    if ((flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || find.lvfi.psz == nullptr || count == 0)
        return -1;
    const int start = std::clamp(find.iStart, 0, count);
    const int end = (flags & LVFI_WRAP) != 0 ? start + count : count;
    for (int index = start; index < end; ++index) {
        const int row = index % count;
        if (Rts4TextMatches(Rows[std::size_t(row)].Text, find.lvfi.psz,
                            (flags & LVFI_PARTIAL) != 0))
            return row;
    }
    return -1;
}

LRESULT TRuntimeSetupPage4::EvClick(NMHDR& header)
{
    LVHITTESTINFO hit = {};
    hit.pt = reinterpret_cast<const NMITEMACTIVATE&>(header).ptAction;
    const int row = ListView_HitTest(Units.GetHandle(), &hit);
    if ((hit.flags & LVHT_ONITEMSTATEICON) != 0)
        ToggleRow(row);
    return 0;
}

LRESULT TRuntimeSetupPage4::EvKeyDown(NMHDR& header)
{
    if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_SPACE)
        ToggleRow(Units.GetNextItem(-1, LVNI_FOCUSED));
    return 0;
}

void TRuntimeSetupPage4::CmCheckAll()
{
    const bool uncheck =
        CheckAll.GetText().substr(0, Rts4CheckAllTextChars).find('U') != std::string::npos;
    for (TUnitRow& row : Rows)
        row.Checked = !uncheck;
    InvalidateRect(Units.GetHandle(), nullptr, FALSE);
    SetCheckAllText(uncheck ? "Check All" : "Uncheck All");
}

// The question comes before any engine changes, so No (and a later Cancel
// of the sheet) leaves the engines' sets as they were.
bool TRuntimeSetupPage4::CanClose()
{
    const bool anyUnchecked =
        std::any_of(Rows.begin(), Rows.end(), [](const TUnitRow& row) { return !row.Checked; });
    if (anyUnchecked
        && ShowMessageBox(Handle, TStringResource(IDS_RTS4_VIA_CONTROLLER).GetText(),
                          "I/O Unit Tags", MB_YESNO)
            != IDYES)
        return false;
    if (const TControllerList* engines = GetControllerList()) {
        engines->ForEach(Rts4ClearEngineUnits, nullptr);
        for (const TUnitRow& row : Rows) {
            if (row.Checked)
                continue;
            if (TController* engine = engines->FindById(RowEngineId(row.Data)))
                engine->AddViaEngineIoUnit(RowObjectId(row.Data));
        }
    }
    bool changed = false;
    for (std::size_t row = 0; row < Rows.size() && !changed; ++row)
        changed = Rows[row].Checked != CapturedStates[row];
    if (changed)
        if (auto* project = dynamic_cast<TConProject*>(CurrentProject))
            project->MarkControlEnginesChanged();
    return true;
}

void TRuntimeSetupPage4::Help() { OpenRuntimeSetupHelp(); }
