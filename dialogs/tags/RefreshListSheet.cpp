/*
 * Shows and edits the refresh groups on the two pages of a property sheet. Each page fills its
 * rows from the sheet's list in SetupWindow and writes them back in CanClose, row by row, before
 * it compares names and stores the overrun option. Name comparison reaches across the pages
 * through the sheet's GroupName, which reads the edit fields of a page that has a window and the
 * list for one that has none. Rows above a refused one are already stored at that point.
 */
#include "dialogs/tags/RefreshListSheet.h"

#include "foundation/system/Help.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/tags/RefreshListSheetIds.h"
#include "tags/RefreshTime.h"
#include "tags/TimerUnit.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"
#include "ui/HtmlHelp.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <string>

namespace {

constexpr int RefreshGroupsHelp = 84997;
// A name holds up to 15 characters; a value is read from up to 5.
constexpr int NameChars = 16;
constexpr int ValueChars = 6;
constexpr const char* ValueTitle = "Value";
// The longest scan period of the units shorter than a day.
constexpr std::int64_t LongestSubDayPeriodMs = 24 * 3600000LL;

// Why a scan rate of value units is refused; null when it is taken. Units
// the lists do not offer (Weeks, None) reach here only from a group that
// had them already.
const wchar_t* ScanRateRefusal(int value, int unit)
{
    // Units below a day are judged by the whole period, so 1440 Minutes, exactly 24 hours, is
    // taken and 1441 is refused. The longer units are judged by their count alone.
    switch (unit) {
        case TimerUnit::Milliseconds:
        case TimerUnit::Seconds:
        case TimerUnit::Minutes:
        case TimerUnit::Hours:
            return TRefreshTime::PeriodMs(value, unit) > LongestSubDayPeriodMs
                ? L"Refresh Time ( Value * Unit ) is greater than 24 Hours"
                : nullptr;
        case TimerUnit::Days:
            return value > 31 ? L"31 Day maximum" : nullptr;
        case TimerUnit::Weeks:
            return value > 7 ? L"7 Week maximum" : nullptr;
        case TimerUnit::Months:
            return value > 1 ? L"1 Month maximum" : nullptr;
        default:
            return nullptr;
    }
}

// The units a group may be given here, each entry holding its unit.
void FillUnits(owl::TComboBox& units)
{
    // The units are stepped through as numbers. As Weeks is left out, an entry's index and its
    // unit do not run in step, so SelectUnit and ChosenUnit go by the item data and not by the
    // index.
    for (int unit = TimerUnit::Milliseconds; unit <= TimerUnit::Months; ++unit) {
        if (unit == TimerUnit::Weeks)
            continue;
        const int entry = units.AddString(TStringResource(TimerUnit::NameId(unit)).GetText());
        if (entry >= 0)
            units.SetItemData(entry, unit);
    }
}

void SelectUnit(owl::TComboBox& units, int unit)
{
    // A unit without an entry leaves the list with no selection, which ChosenUnit later reads as
    // keeping the group's own unit.
    for (int entry = 0; entry < units.GetCount(); ++entry)
        if (units.GetItemData(entry) == unit) {
            units.SetSelIndex(entry);
            return;
        }
}

// The unit chosen; the group's own when none is (a unit the list does not
// offer).
int ChosenUnit(const owl::TComboBox& units, int current)
{
    const int entry = units.GetSelIndex();
    return entry >= 0 ? static_cast<int>(units.GetItemData(entry)) : current;
}

std::wstring WideText(HWND control, int maxChars)
{
    // maxChars counts the closing NUL, so 16 lets through 15 characters. The string is then cut to
    // the length copied; an empty field or a failed call gives an empty string.
    std::wstring text(std::size_t(maxChars), L'\0');
    text.resize(std::size_t(std::max(GetWindowTextW(control, text.data(), maxChars), 0)));
    return text;
}

} // namespace

// The controls of one row. Each id is a base plus the row number, so the ids of a column must be
// consecutive in the resource for rows 0 to 6.
struct TRefreshGroupPage::TRow {
    TRow(TRefreshGroupPage* page, int row)
        : Name(page, IDE_REFRESH_NAME + row, NameChars),
          ScanValue(page, IDE_REFRESH_SCAN_VALUE + row, ValueChars),
          ScanUnit(page, IDC_REFRESH_SCAN_UNIT + row),
          FreshnessValue(page, IDE_REFRESH_FRESHNESS_VALUE + row, ValueChars),
          FreshnessUnit(page, IDC_REFRESH_FRESHNESS_UNIT + row)
    {}

    owl::TEdit Name;
    owl::TEdit ScanValue;
    owl::TComboBox ScanUnit;
    owl::TEdit FreshnessValue;
    owl::TComboBox FreshnessUnit;
};

TRefreshGroupPage::TRefreshGroupPage(TRefreshListSheet* sheet, int firstGroup)
    : TPropertyPage(sheet, IDD_REFRESH_GROUP_PAGE,
                    firstGroup == 0 ? "Groups 0 - 6" : "Groups 7 - 13"),
      Sheet(*sheet), FirstGroup(firstGroup), Overrun(this, IDX_REFRESH_OVERRUN)
{
    // The wrappers are made in the constructor so that they exist before the page's window is set
    // up.
    for (int row = 0; row < RowCount; ++row)
        Rows[std::size_t(row)] = std::make_unique<TRow>(this, row);
    SetFlags(PSP_HASHELP);
}

// Defined here because deleting the rows needs the full TRow, which the header only declares.
TRefreshGroupPage::~TRefreshGroupPage() = default;

void TRefreshGroupPage::SetupWindow()
{
    TPropertyPage::SetupWindow();
    for (int row = 0; row < RowCount; ++row) {
        TRow& controls = *Rows[std::size_t(row)];
        // A row's group is counted from the page's first: row 3 of the second page is group 10.
        const TRefreshTime& group = *Sheet.GetList().GetGroup(FirstGroup + row);
        SetWindowTextW(controls.Name.GetHandle(), TextOrEmpty(group.GetName()));
        controls.ScanValue.SetText(std::to_string(group.GetScanValue()).c_str());
        controls.FreshnessValue.SetText(std::to_string(group.GetFreshnessValue()).c_str());
        for (owl::TComboBox* units : {&controls.ScanUnit, &controls.FreshnessUnit})
            FillUnits(*units);
        SelectUnit(controls.ScanUnit, group.GetScanUnit());
        SelectUnit(controls.FreshnessUnit, group.GetFreshnessUnit());
    }
    // Both pages have the check box, so the second one has to hide it even when the sheet offers
    // the option.
    const bool offered = FirstGroup == 0 && Sheet.OffersOverrun();
    Overrun.Show(offered ? SW_SHOW : SW_HIDE);
    if (offered)
        Overrun.SetCheck(Sheet.GetList().GetOverrunNotification() != 0 ? BST_CHECKED
                                                                       : BST_UNCHECKED);
}

std::wstring TRefreshGroupPage::NameShown(int group) const
{
    return WideText(Rows[std::size_t(group - FirstGroup)]->Name.GetHandle(), NameChars);
}

bool TRefreshGroupPage::StoreRow(TRow& row, TRefreshTime& group)
{
    const std::wstring name = WideText(row.Name.GetHandle(), NameChars);
    int scan = 0;
    // The range starts at 0 so that a zero gets past the reader and is refused below with the
    // wording for scan rates.
    if (ReadField(Handle, row.ScanValue, scan,
                  TFieldRead<int>(ValueChars, ValueTitle).Required().Range(0, INT_MAX))
        == 0)
        return false;
    if (scan < 1) {
        TEditFieldCheck(Handle, row.ScanValue, ValueTitle).Refuse("Scan Rates must be > 0");
        return false;
    }
    // The chosen unit is needed before the limit can be checked, as the same number may pass in
    // one unit and fail in another: 48 is fine in Minutes but not in Hours.
    const int scanUnit = ChosenUnit(row.ScanUnit, group.GetScanUnit());
    if (const wchar_t* refusal = ScanRateRefusal(scan, scanUnit)) {
        ShowMessageBoxW(Handle, refusal, name.c_str(), MB_OK | MB_ICONSTOP);
        SetFocus(row.ScanValue.GetHandle());
        return false;
    }
    // The freshness value is read as the scan value is, with no rule of its
    // own.
    int freshness = 0;
    if (ReadField(Handle, row.FreshnessValue, freshness,
                  TFieldRead<int>(ValueChars, ValueTitle).Required().Range(0, INT_MAX))
        == 0)
        return false;
    // Storing waits until the freshness value has been read too, so a refused row leaves its group
    // as it was.
    group.GetName().Assign(name.c_str(), 0);
    group.SetScanValue(scan);
    group.SetScanUnit(scanUnit);
    group.SetFreshness(freshness, ChosenUnit(row.FreshnessUnit, group.GetFreshnessUnit()));
    return true;
}

bool TRefreshGroupPage::NamesAreUnique()
{
    for (int row = 0; row < RowCount; ++row) {
        const int group = FirstGroup + row;
        const std::wstring name = NameShown(group);
        // The inner loop covers all 14 groups, so a name is also compared with those of the other
        // page. Two blank names are equal as well, so no more than one group can go unnamed. When
        // groups 2 and 5 clash, the message comes at 2, the first one reached.
        for (int other = 0; other < TRefreshTimeList::GroupCount; ++other) {
            if (other == group || lstrcmpiW(name.c_str(), Sheet.GroupName(other).c_str()) != 0)
                continue;
            const std::wstring text = L"A Refresh Time already been the name:\n" + name;
            ShowMessageBoxW(Handle, text.c_str(), L"Name", MB_OK | MB_ICONSTOP);
            owl::TEdit& edit = Rows[std::size_t(row)]->Name;
            SetFocus(edit.GetHandle());
            // Selects the whole name, which has at most 15 characters, so that typing replaces it.
            edit.SetSelection(0, NameChars);
            return false;
        }
    }
    return true;
}

bool TRefreshGroupPage::CanClose()
{
    if (!TPropertyPage::CanClose())
        return false;
    TRefreshTimeList& list = Sheet.GetList();
    // StoreRow shows its own message, so a refusal just ends the closing here.
    for (int row = 0; row < RowCount; ++row)
        if (!StoreRow(*Rows[std::size_t(row)], *list.GetGroup(FirstGroup + row)))
            return false;
    if (!NamesAreUnique())
        return false;
    if (FirstGroup == 0 && Sheet.OffersOverrun())
        list.SetOverrunNotification(Overrun.IsChecked() ? 1 : 0);
    return true;
}

void TRefreshGroupPage::Help()
{
    HtmlHelp(GetDesktopWindow(), HelpFilePath.c_str(), HH_HELP_CONTEXT,
             DWORD_PTR(RefreshGroupsHelp));
}

// The second page starts at RowCount, so the two pages cover groups 0 to 13 without a gap or an
// overlap.
TRefreshListSheet::TRefreshListSheet(owl::TWindow* parent, TRefreshTimeList* list,
                                     bool offerOverrun)
    : TPropertySheet(parent, "Refresh Times", 0, false, PSH_NOAPPLYNOW | PSH_HASHELP), List(*list),
      OfferOverrun(offerOverrun), Groups0To6(this, 0),
      Groups7To13(this, TRefreshGroupPage::RowCount)
{}

// Members are destroyed after this body has run, so the window has to be destroyed here for the
// pages to outlive it.
TRefreshListSheet::~TRefreshListSheet() { Destroy(); }

std::wstring TRefreshListSheet::GroupName(int group) const
{
    // A page gets its window when it is first shown. Until then nothing can have been typed on it
    // and the list's name still holds.
    for (const TRefreshGroupPage* page : {&Groups0To6, &Groups7To13})
        if (page->Holds(group) && page->GetHandle() != nullptr)
            return page->NameShown(group);
    return TextOrEmpty(List.GetGroup(group)->GetName());
}

void TRefreshListSheet::SetupWindow()
{
    TPropertySheet::SetupWindow();
    PlaceSheetWithoutContextHelp(Handle, GetParentH());
}
