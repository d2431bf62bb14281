/*
 * Fills the unit list from the engines' strategies, the loop list from the chosen unit and the
 * range fields from the chosen loop, so each choice feeds the next. A unit row carries engine and
 * unit packed into one integer; a loop row carries a pointer to the strategy's tag object.
 * SetupWindow replays this chain for the binding the button already has, and the list
 * notifications run the same steps when the engineer chooses. The settings in the loop's record go
 * into the button as soon as its ranges are shown, while the binding, switches, time span and
 * ranges wait for CanClose. CanClose checks both selections before it stores anything, then reads
 * only range fields that are enabled.
 */
#include "dialogs/controls/PIDButtonDialog.h"

#include "controls/DAPIDButton.h"
#include "dialogs/security/PasswordDialog.h"
#include "dialogs/security/SecurityDialog.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/controls/PIDButtonDialogIds.h"
#include "security/PermissionList.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/PidInfoCache.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "foundation/text/TrendNumber.h"
#include "ui/EditReaders.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int PIDButtonHelpContext = 91000;

// The I/O unit item types listed, in this order, and the PID loops'.
constexpr int UnitTypes[] = {42, 10, 43};
constexpr int PidLoopType = 14;
// Unit objects of these codes and above are pointers to units.
constexpr int FirstPointerCode = 257;
// A unit row's data: the engine ID times this plus the unit number.
constexpr int UnitFactor = 1000;

// Unit rows hold at most this many characters.
constexpr int UnitTextSize = 255;
// The time span is read from at most this many characters; a range field
// from this many.
constexpr int TimeSpanChars = 255;
constexpr int RangeChars = 46;
// The list's extent leaves this much of its width to the scroll bar.
constexpr int ExtentMargin = 50;

// Where the loop's strategy record keeps the settings and the loop's ranges.
constexpr int Setting1Offset = 221;
// Setting 3 lies before setting 2 in the record, so the order of the offsets does not give the
// number to pass to SetPidSetting.
constexpr int Setting3Offset = 229;
constexpr int Setting2Offset = 237;
// Each range is two adjacent 4-byte floats, minimum first: 293 and 297 for the input, 309 and 313
// for the output.
constexpr int InputMinOffset = 293;
constexpr int InputMaxOffset = 297;
constexpr int OutputMinOffset = 309;
constexpr int OutputMaxOffset = 313;

constexpr const char* InvalidSelection = "Invalid Selection";
constexpr const char* InvalidValue = "Invalid Value";
constexpr const char* SameValues = "Maximum and Minimum Cannot Be The Same";

// Copies the bytes instead of casting the pointer, because offsets such as 221 are not aligned for
// a 4-byte value. The record must reach past the last field read: the output maximum at 313 takes
// up bytes 313 to 316, so at least 317 bytes are needed.
template <class T>
T ReadAt(const std::uint8_t* record, int offset)
{
    T value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

// The engine's strategy lists as the strategy manager caches them, loaded
// first when the cache has none; null when they cannot be had.
TStrategyTypeLists* CachedLists(int engineId)
{
    TStrategyMgr* manager = GetStrategyMgr();
    if (manager == nullptr)
        return nullptr;
    // A cached node is used as it stands, even if its list pointer is null; callers therefore test
    // the result on both paths.
    if (const TStrategyNode* node = manager->FindTypeListNode(engineId))
        return node->TypeLists.get();
    return manager->GetTypeLists(engineId, nullptr, true, false);
}

// Passes a null on, so a strategy that could not be had and a strategy without loops look the same
// to ForEachLoopOn, which visits nothing for either.
const TTagList* LoopsOf(const TStrategyTypeLists* lists)
{
    return lists != nullptr ? lists->FindTypeList(PidLoopType) : nullptr;
}

// Calls visit with each loop of the list on the unit.
template <class Visit>
void ForEachLoopOn(const TTagList* loops, int unit, Visit visit)
{
    if (loops == nullptr)
        return;
    for (std::size_t i = 0; i < loops->Count(); ++i) {
        // Entries that are not TQuelan200Tag objects give null here and are passed over. The
        // visitor gets a reference to the list's own object, which FillLoops relies on when it
        // keeps the address.
        const auto* loop = dynamic_cast<const TQuelan200Tag*>(loops->At(i));
        if (loop != nullptr && loop->unitId == unit)
            visit(*loop);
    }
}

// Goes through the whole list even after a match, since ForEachLoopOn has no way to stop early.
bool HasLoopOn(const TTagList* loops, int unit)
{
    bool found = false;
    ForEachLoopOn(loops, unit, [&found](const TQuelan200Tag&) { found = true; });
    return found;
}

// The unit rows of one engine.
void AddUnitsOf(TController* engine, owl::TListBox& units)
{
    TStrategyMgr* manager = GetStrategyMgr();
    const TStrategyTypeLists* lists =
        manager != nullptr ? manager->GetTypeLists(engine->GetId(), units.GetHandle(), true, false)
                           : nullptr;
    if (lists == nullptr)
        return;
    const TTagList* loops = LoopsOf(lists);
    // Rows are added type by type in the order of UnitTypes, and a type the strategy does not have
    // gives a null list and no rows.
    for (const int type : UnitTypes) {
        const TTagList* list = lists->FindTypeList(type);
        for (std::size_t i = 0; list != nullptr && i < list->Count(); ++i) {
            const auto* unit = dynamic_cast<const TQuelan200Tag*>(list->At(i));
            // The pointer check matters for the numbering: only real units may supply the unit
            // number that goes into the row's data. Units without a loop are left out because
            // choosing one would leave the loop list empty.
            if (unit == nullptr || unit->itemType >= FirstPointerCode
                || !HasLoopOn(loops, unit->unitId))
                continue;
            char text[UnitTextSize];
            // A longer name is cut to fit the buffer, terminator included. The row's data, not its
            // text, identifies the unit later, so a cut or repeated name does no harm to the
            // lookup.
            std::snprintf(text, sizeof text, "%s:%s", engine->GetName(),
                          unit->GetName() != nullptr ? unit->GetName() : "");
            // The data goes to the row AddString reports, which need not be the last one if the
            // list box sorts. Engine 3 with unit 12 is stored as 3012; unit numbers must stay
            // within 0 to 999 for the division and remainder to give both parts back.
            const int row = units.AddString(text);
            if (row >= 0)
                units.SetItemData(row, LPARAM(engine->GetId() * UnitFactor + unit->unitId));
        }
    }
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDlgDAPIDBtn, TMMIDialog)
    EV_COMMAND(IDB_PIDBUTTON_AUTO_MANUAL_PASSWORD, CmAutoManualPassword),
    EV_COMMAND(IDB_PIDBUTTON_TUNE_PASSWORD, CmTunePassword),
    EV_COMMAND(IDX_PIDBUTTON_AUTO_MANUAL, CmAutoManual),
    EV_COMMAND(IDX_PIDBUTTON_TUNE, CmTune),
    EV_COMMAND(IDB_PIDBUTTON_SECURITY, CmSecurity),
    EV_LBN_SELCHANGE(IDL_PIDBUTTON_UNITS, CmUnitChosen),
    EV_LBN_SELCHANGE(IDL_PIDBUTTON_LOOPS, CmLoopChosen),
END_RESPONSE_TABLE;
// clang-format on

TDlgDAPIDBtn::TDlgDAPIDBtn(owl::TWindow* parent, TDAPIDButton& button)
    : TMMIDialog(parent, IDD_PIDBUTTON), Button(button), Units(this, IDL_PIDBUTTON_UNITS),
      Loops(this, IDL_PIDBUTTON_LOOPS), SetpointMin(this, IDE_PIDBUTTON_SETPOINT_MIN),
      SetpointMax(this, IDE_PIDBUTTON_SETPOINT_MAX), OutputMin(this, IDE_PIDBUTTON_OUTPUT_MIN),
      OutputMax(this, IDE_PIDBUTTON_OUTPUT_MAX), InputMin(this, IDE_PIDBUTTON_INPUT_MIN),
      InputMax(this, IDE_PIDBUTTON_INPUT_MAX), TimeSpan(this, IDE_PIDBUTTON_TIME_SPAN),
      AutoManualPassword(this, IDB_PIDBUTTON_AUTO_MANUAL_PASSWORD),
      TunePassword(this, IDB_PIDBUTTON_TUNE_PASSWORD)
{}

// The control ID is ignored: one help topic serves the whole dialog.
int TDlgDAPIDBtn::GetHelpContextId(int) const { return PIDButtonHelpContext; }

// The order matters. Units must be filled before the stored unit can be found, the unit must be
// selected before FillLoops can read it, and the loops must be listed before the stored loop can
// be found. Selecting a row from code sends no LBN_SELCHANGE, so FillLoops and ShowRanges are
// called directly.
void TDlgDAPIDBtn::SetupWindow()
{
    TMMIDialog::SetupWindow();
    FillUnits();
    FitHorizontalExtent(Units.GetHandle());
    if (Button.GetPidNumber() != TDAPIDButton::NoPid) {
        // When the stored unit is no longer listed, FindUnitRow gives -1 and no unit is selected;
        // FillLoops then leaves the loop list empty, and CanClose insists on a new choice.
        Units.SetSelIndex(FindUnitRow(Button.GetEngineId(), Button.GetIoUnit()));
        FillLoops();
        Loops.SetSelIndex(FindLoopRow(Button.GetPidNumber()));
    }
    CheckDlgButton(Handle, IDX_PIDBUTTON_AUTO_MANUAL,
                   Button.GetAutoManualEnabled() != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Handle, IDX_PIDBUTTON_TUNE,
                   Button.GetTuneEnabled() != 0 ? BST_CHECKED : BST_UNCHECKED);
    // CheckDlgButton sends no click notification, so the handlers are called here to bring the
    // password buttons in line with the boxes.
    CmAutoManual();
    CmTune();
    ShowRanges();
    ShowNumber(TimeSpan, float(Button.GetTrendTimeSpan()));
}

void TDlgDAPIDBtn::FillUnits()
{
    Units.ClearList();
    if (const TControllerList* engines = GetControllerList())
        engines->ForEach(
            [](TController* engine, void* units) {
                // The lambda captures nothing, so the list box reaches it through the untyped
                // argument, and the cast must match the address passed below.
                AddUnitsOf(engine, *static_cast<owl::TListBox*>(units));
            },
            &Units);
}

void TDlgDAPIDBtn::FillLoops()
{
    // Clearing comes before the check for a unit, so that loops of a formerly chosen unit cannot
    // stay behind and be picked.
    Loops.ClearList();
    const int row = Units.GetSelIndex();
    if (row < 0)
        return;
    // Undoes the packing of AddUnitsOf: 3012 gives engine 3 and unit 12.
    const int data = int(Units.GetItemData(row));
    const int engineId = data / UnitFactor;
    const TControllerList* engines = GetControllerList();
    // The engine is looked up again because the row holds only its ID; when it is not found, the
    // loop list stays empty.
    if (engines != nullptr && engines->FindById(engineId) != nullptr) {
        ForEachLoopOn(LoopsOf(CachedLists(engineId)), data % UnitFactor,
                      [this](const TQuelan200Tag& loop) {
                          // The row keeps the address of the strategy's tag, not a copy. The
                          // dialog does not own it, and the row is usable only while the cached
                          // lists it came from exist.
                          const int added = Loops.AddString(loop.GetName() != nullptr ? loop.GetName()
                                                                                      : "");
                          if (added >= 0)
                              Loops.SetItemData(added, reinterpret_cast<LPARAM>(&loop));
                      });
    }
    FitHorizontalExtent(Loops.GetHandle());
}

// Compares both halves of the packed number, since different engines may have the same unit
// number: 3012 and 4012 are both unit 12.
int TDlgDAPIDBtn::FindUnitRow(int engineId, int unit) const
{
    for (int row = 0; row < Units.GetCount(); ++row) {
        const int data = int(Units.GetItemData(row));
        if (data / UnitFactor == engineId && data % UnitFactor == unit)
            return row;
    }
    return -1;
}

// Searches only the loops listed now, so the right unit must have been chosen and FillLoops run
// beforehand.
int TDlgDAPIDBtn::FindLoopRow(int pidNumber) const
{
    for (int row = 0; row < Loops.GetCount(); ++row) {
        const auto* loop = reinterpret_cast<const TQuelan200Tag*>(Loops.GetItemData(row));
        if (loop != nullptr && loop->pidNumber == pidNumber)
            return row;
    }
    return -1;
}

// The pointer belongs to the strategy's lists; callers use it at once and must not delete it.
const TQuelan200Tag* TDlgDAPIDBtn::ChosenLoop() const
{
    const int row = Loops.GetSelIndex();
    return row >= 0 ? reinterpret_cast<const TQuelan200Tag*>(Loops.GetItemData(row)) : nullptr;
}

int TDlgDAPIDBtn::ChosenEngine() const
{
    const int row = Units.GetSelIndex();
    return row >= 0 ? int(Units.GetItemData(row)) / UnitFactor : -1;
}

// Works on the window handle alone and needs no dialog, so it suits other list boxes too.
void TDlgDAPIDBtn::FitHorizontalExtent(HWND list)
{
    const HDC dc = GetDC(list);
    // A fresh device context has the system font, so the list's own font is selected for
    // measuring. The former object goes back in before the context is released.
    const HGDIOBJ font = SelectObject(dc, HGDIOBJ(::SendMessageA(list, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, font);
    ReleaseDC(list, dc);
    RECT client{};
    GetClientRect(list, &client);
    // With a client width of 200 the extent starts at 150. If the widest character is 14 pixels, a
    // 10-character entry counts 140 and changes nothing, while a 12-character one raises the
    // extent to 168. Counting with the widest character overstates most texts but does not cut
    // them off. A list narrower than the margin starts below zero, which the final maximum lifts
    // to 0.
    long extent = client.right - ExtentMargin;
    const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const long width = long(::SendMessageA(list, LB_GETTEXTLEN, WPARAM(i), 0))
                         * metrics.tmMaxCharWidth;
        extent = std::max(extent, width);
    }
    ::SendMessageA(list, LB_SETHORIZONTALEXTENT, WPARAM(std::max(extent, 0L)), 0);
}

void TDlgDAPIDBtn::CmUnitChosen() { FillLoops(); }

void TDlgDAPIDBtn::EnableRanges(bool enable)
{
    // Relies on the six range controls having consecutive IDs from the setpoint minimum to the
    // input maximum; a control numbered in between would be switched as well.
    for (int id = IDE_PIDBUTTON_SETPOINT_MIN; id <= IDE_PIDBUTTON_INPUT_MAX; ++id)
        EnableWindow(GetDlgItem(id), enable);
}

void TDlgDAPIDBtn::ShowNumber(owl::TEdit& edit, float value)
{
    char text[TrendNumberSize];
    FormatTrendNumber(value, text, 0);
    SetWindowTextA(edit.GetHandle(), text);
}

void TDlgDAPIDBtn::ShowRanges()
{
    // The button has no PID number until CanClose stores one, so on a new button this greys the
    // fields at each choice; ShowRangesFrom enables them again once a record is found.
    if (Button.GetPidNumber() == TDAPIDButton::NoPid)
        EnableRanges(false);
    const TQuelan200Tag* loop = ChosenLoop();
    if (loop == nullptr)
        return;
    const int engineId = ChosenEngine();
    const TPidInfoCache& cache = GetPidInfoCache();
    // The cache is tried first, so a loop whose record is already there needs no strategy load.
    if (const std::uint8_t* record = cache.Find(engineId, loop->pidNumber)) {
        ShowRangesFrom(record);
        return;
    }
    // The records come with the strategy: a strategy not loaded yet brings
    // them.
    if (CachedLists(engineId) == nullptr) {
        ShowMessageBox(Handle, "Unable  to obtain PID info for this PID.", "Configure PID Button",
                       MB_ICONEXCLAMATION);
        for (int id = IDE_PIDBUTTON_SETPOINT_MIN; id <= IDE_PIDBUTTON_INPUT_MAX; ++id)
            SetDlgItemTextA(Handle, id, "");
        EnableRanges(false);
        return;
    }
    // A second look is needed because loading the strategy may just have brought the record. If it
    // still has none, a button without a PID keeps its fields greyed, and CanClose does not read
    // them.
    if (const std::uint8_t* record = cache.Find(engineId, loop->pidNumber))
        ShowRangesFrom(record);
}

// Where the button keeps the lowest float, the trend takes the loop's own
// range.
void TDlgDAPIDBtn::ShowRangesFrom(const std::uint8_t* record)
{
    // Each end is decided by itself: with a kept minimum of LoopRange, a kept maximum of 80 and a
    // record of 0 to 100, the fields show 0 and 80. The comparison is exact because LoopRange is a
    // marker, not a measured value.
    const auto orLoops = [record](float kept, int offset) {
        return kept == TDAPIDButton::LoopRange ? ReadAt<float>(record, offset) : kept;
    };
    EnableWindow(SetpointMin.GetHandle(), TRUE);
    EnableWindow(SetpointMax.GetHandle(), TRUE);
    const TDAPIDButton::TRange setpoint = Button.GetSetpointRange();
    // The setpoint fields show the button's values directly; unlike input and output, they have no
    // fallback to the record.
    ShowNumber(SetpointMin, setpoint.Minimum);
    ShowNumber(SetpointMax, setpoint.Maximum);
    Button.SetPidSetting(3, ReadAt<std::int32_t>(record, Setting3Offset));

    EnableWindow(InputMin.GetHandle(), TRUE);
    EnableWindow(InputMax.GetHandle(), TRUE);
    const TDAPIDButton::TRange input = Button.GetInputRange();
    ShowNumber(InputMin, orLoops(input.Minimum, InputMinOffset));
    ShowNumber(InputMax, orLoops(input.Maximum, InputMaxOffset));
    Button.SetPidSetting(1, ReadAt<std::int32_t>(record, Setting1Offset));

    EnableWindow(OutputMin.GetHandle(), TRUE);
    EnableWindow(OutputMax.GetHandle(), TRUE);
    const TDAPIDButton::TRange output = Button.GetOutputRange();
    ShowNumber(OutputMin, orLoops(output.Minimum, OutputMinOffset));
    ShowNumber(OutputMax, orLoops(output.Maximum, OutputMaxOffset));
    Button.SetPidSetting(2, ReadAt<std::int32_t>(record, Setting2Offset));
}

void TDlgDAPIDBtn::CmAutoManual()
{
    EnableWindow(AutoManualPassword.GetHandle(),
                 IsDlgButtonChecked(Handle, IDX_PIDBUTTON_AUTO_MANUAL) == BST_CHECKED);
}

void TDlgDAPIDBtn::CmTune()
{
    EnableWindow(TunePassword.GetHandle(),
                 IsDlgButtonChecked(Handle, IDX_PIDBUTTON_TUNE) == BST_CHECKED);
}

void TDlgDAPIDBtn::EditPassword(bool autoManual)
{
    // The chosen password of the button is handed to the editor, and the focus goes to OK whether
    // or not it was changed.
    EditScrambledPassword(this, autoManual ? Button.GetAutoManualPassword() : Button.GetTunePassword(),
                          autoManual ? "Enter Auto/Manual Password" : "Enter Tune Password");
    FocusControl(IDOK);
}

void TDlgDAPIDBtn::CmSecurity()
{
    // Editing takes place on a copy, so a null result leaves the button's permissions alone. The
    // message appears only when there is a copy and the button refuses it.
    if (const std::unique_ptr<TPermissionList> edited =
            EditPermissionsCopy(this, Button.GetPermissionList());
        edited && !Button.SetPermissionList(*edited))
        ShowSecurityObjectNotCreated(Handle);
}

void TDlgDAPIDBtn::RefuseAt(HWND control, const char* title, const char* text)
{
    CXBalloonMsg::Show(title, text, control, Handle, owl::TModule::Program(), TTI_ERROR);
    SetFocus(control);
}

bool TDlgDAPIDBtn::ReadRange(owl::TEdit& minimum, owl::TEdit& maximum, const char* minimumTitle,
                             const char* maximumTitle, const char* sameText, float& low,
                             float& high)
{
    char text[RangeChars];
    // The minimum is read first, and a refusal there skips the maximum. A refusal at the maximum
    // comes after low may have been written, so callers use the pair only when the result is true.
    if (!ReadField(Handle, minimum, low,
                   TFieldRead<float>(RangeChars, minimumTitle).Required().TextTo(text))
        || !ReadField(Handle, maximum, high,
                      TFieldRead<float>(RangeChars, maximumTitle).Required().TextTo(text)))
        return false;
    // Only equality is refused: 0 and 100 pass, and so does a descending pair such as 100 and 0.
    if (low != high)
        return true;
    RefuseAt(maximum.GetHandle(), InvalidValue, sameText);
    return false;
}

bool TDlgDAPIDBtn::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    // Both selections are checked before the first setter runs, so a missing unit or loop leaves
    // the button's binding untouched.
    if (Units.GetSelIndex() < 0) {
        RefuseAt(Units.GetHandle(), InvalidSelection,
                 "Select a Control Engine and PID or press Cancel");
        return false;
    }
    const TQuelan200Tag* loop = ChosenLoop();
    if (loop == nullptr) {
        RefuseAt(Loops.GetHandle(), InvalidSelection, "Select a PID or press Cancel");
        return false;
    }
    Button.SetEngineId(ChosenEngine());
    Button.SetPidNumber(loop->pidNumber);
    Button.SetAutoManualEnabled(IsDlgButtonChecked(Handle, IDX_PIDBUTTON_AUTO_MANUAL) == BST_CHECKED);
    Button.SetTuneEnabled(IsDlgButtonChecked(Handle, IDX_PIDBUTTON_TUNE) == BST_CHECKED);

    // Truncated toward zero, an empty field giving 0; a number beyond int
    // is taken as the largest one.
    char span[TimeSpanChars] = "";
    GetWindowTextA(TimeSpan.GetHandle(), span, sizeof span);
    // "12.9 min" gives 12, since strtod stops at the first character that is not part of the
    // number and the conversion drops the fraction; "3e9" gives 2147483647.
    const double minutes = std::strtod(span, nullptr);
    // The limits are compared as doubles before the conversion, because converting a double
    // outside the range of int is undefined behaviour.
    Button.SetTrendTimeSpan(minutes >= double(INT_MAX)   ? INT_MAX
                            : minutes <= double(INT_MIN) ? INT_MIN
                                                         : int(minutes));
    Button.BindToLoop(*loop);

    TDAPIDButton::TRange range{};
    // Testing the minimum alone is enough, since both fields of a pair are enabled and greyed
    // together. The same holds for input and output below.
    if (IsWindowEnabled(SetpointMin.GetHandle())) {
        if (!ReadRange(SetpointMin, SetpointMax, "Setpoint Minimum", "Setpoint Maximum",
                       "Maximum and Minimum Setpoint Cannot Be The Same", range.Minimum,
                       range.Maximum))
            return false;
        Button.SetSetpointRange(range);
    }
    if (IsWindowEnabled(InputMin.GetHandle())) {
        if (!ReadRange(InputMin, InputMax, "Input Minimum", "Input Maximum", SameValues,
                       range.Minimum, range.Maximum))
            return false;
        Button.SetInputRange(range);
    }
    // Greyed output fields (a loop without information) cannot be corrected
    // by the engineer, so they are not read either.
    if (IsWindowEnabled(OutputMin.GetHandle())) {
        // The one range variable serves all three pairs in turn; each successful ReadRange
        // overwrites both ends before they are stored.
        if (!ReadRange(OutputMin, OutputMax, "Output Minimum", "Output Maximum", SameValues,
                       range.Minimum, range.Maximum))
            return false;
        Button.SetOutputRange(range);
    }
    return true;
}
