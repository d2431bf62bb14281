/*
 * Two property pages read time lengths from pairs of an edit and a unit list into the XAxisSpan
 * structures of a SuperTrend, and the first also offers three axis colours. SetupWindow copies the
 * stored spans into the controls; CanClose brings them back through ReadLength, which turns count
 * and unit into milliseconds so that lengths in different units can be compared. The && and ||
 * chains in CanClose stop at the first refused entry, so the fields after it are then neither read
 * nor stored. The Zoom page's CanClose first tests the enabled state that SetActive gave the
 * controls.
 */
#include "dialogs/trends/SuperTrendXAxisPages.h"

#include "foundation/text/StringResource.h"
#include "resources/dialogs/trends/SuperTrendSheetIds.h"
#include "tags/TimerUnit.h"
#include "trends/SuperTrend.h"

namespace {

constexpr const char* XAxisTitle = "X-Axis Setup Page";
constexpr const char* ZoomTitle = "Zoom Page";
constexpr const char* ConfigurationTitle = "SuperTrend Configuration Dialog";
constexpr const char* SpanZeroText = "Time Span values must be greater than zero";
constexpr const char* DivisionZeroText = "Time Division values must be greater than zero";

} // namespace

void TSuperTrendUnitList::Fill(int storedUnit)
{
    for (int unit = TimerUnit::Seconds; unit <= TimerUnit::Days; ++unit) {
        // The index AddString returns is used for the item data and for the selection, so neither
        // relies on where the list places the entry.
        const int entry = AddString(TStringResource(TimerUnit::NameId(unit)).GetText());
        SetItemData(entry, unit);
        if (unit == storedUnit)
            SetSelIndex(entry);
    }
}

int TSuperTrendUnitList::UnitOr(int storedUnit) const
{
    // A negative index means that nothing is selected, which happens when Fill met a stored unit
    // outside Seconds to Days; such a unit is passed back unchanged.
    const int entry = GetSelIndex();
    return entry >= 0 ? int(GetItemData(entry)) : storedUnit;
}

bool TSuperTrendSpanPage::ReadLength(owl::TEdit& edit, const TSuperTrendUnitList& list, int& count,
                                     TimerUnit& unit, std::uint32_t& milliseconds,
                                     const char* zeroTitle, const char* zeroText,
                                     const char* limitTitle)
{
    if (!ReadCount(Handle, edit, count))
        return false;
    if (count == 0)
        return Refuse(edit, zeroTitle, zeroText);
    // The unit has to be set before the limit test, because the same count can pass in seconds and
    // fail in days.
    unit.Set(list.UnitOr(unit.Get()));
    if (!unit.IsWithinLimit(std::uint32_t(count)))
        return Refuse(edit, limitTitle, TStringResource(IDS_ST_SPAN_LIMIT).GetText());
    // The limit test comes first because the result has 32 bits: 49 days are 4,233,600,000 ms and
    // still fit below 4,294,967,296, while 50 days would be 4,320,000,000 and wrap. This is the
    // last output written, so it changes only for a length that passed both tests.
    milliseconds = unit.ToMilliseconds(std::uint32_t(count));
    return true;
}

//
// X-axis
//

// clang-format off
DEFINE_RESPONSE_TABLE1(TSuperTrendXAxisPage, TSuperTrendSpanPage)
    EV_BN_CLICKED(IDB_STX_MAJOR_COLOR, CmMajorColor),
    EV_BN_CLICKED(IDB_STX_MINOR_COLOR, CmMinorColor),
    EV_BN_CLICKED(IDB_STX_LABEL_COLOR, CmLabelColor),
END_RESPONSE_TABLE;
// clang-format on

TSuperTrendXAxisPage::TSuperTrendXAxisPage(owl::TPropertySheet* sheet, TSuperTrend* trend)
    : TSuperTrendSpanPage(sheet, trend, IDD_ST_XAXIS, "X-axis", HelpTopic, true),
      Span(this, IDE_STX_SPAN), SpanUnit(this, IDC_STX_SPAN_UNIT), Major(this, IDE_STX_MAJOR),
      MajorUnit(this, IDC_STX_MAJOR_UNIT), Minor(this, IDE_STX_MINOR),
      MajorColor(this, IDB_STX_MAJOR_COLOR, &trend->GetColor(TSuperTrend::XMajorColor)),
      MinorColor(this, IDB_STX_MINOR_COLOR, &trend->GetColor(TSuperTrend::XMinorColor)),
      LabelColor(this, IDB_STX_LABEL_COLOR, &trend->GetColor(TSuperTrend::XLabelColor))
{}

void TSuperTrendXAxisPage::SetupWindow()
{
    // The base call comes first, as the lists and edits need their window handles before they can
    // be filled.
    TSuperTrendSpanPage::SetupWindow();
    const XAxisSpan& normal = Trend->GetNormalSpan();
    SpanUnit.Fill(normal.SpanUnit.Get());
    MajorUnit.Fill(normal.MajorUnit.Get());
    // With TRUE the number is shown as signed, so the cast to UINT loses nothing: a stored -1
    // would still appear as -1.
    SetDlgItemInt(Handle, IDE_STX_MINOR, UINT(normal.MinorDivisions), TRUE);
    SetDlgItemInt(Handle, IDE_STX_MAJOR, UINT(normal.MajorCount), TRUE);
    SetDlgItemInt(Handle, IDE_STX_SPAN, UINT(normal.SpanCount), TRUE);
}

// Within 49 days both lengths are exact in 32-bit milliseconds, so they
// compare there.
bool TSuperTrendXAxisPage::CanClose()
{
    XAxisSpan& normal = Trend->GetNormalSpan();
    // A failed read has already reported itself, so the chain only has to return false to keep the
    // page open. The comparison below needs both lengths and is reached only when both were
    // converted.
    if (!ReadLength(Span, SpanUnit, normal.SpanCount, normal.SpanUnit, normal.SpanMilliseconds,
                    XAxisTitle, SpanZeroText, XAxisTitle)
        || !ReadLength(Major, MajorUnit, normal.MajorCount, normal.MajorUnit,
                       normal.MajorMilliseconds, XAxisTitle, DivisionZeroText, ConfigurationTitle)
        || !ReadCount(Handle, Minor, normal.MinorDivisions))
        return false;
    // Equal lengths pass. With a span of 2 minutes (120000 ms), a major division of 90 seconds
    // (90000 ms) is accepted and one of 3 minutes (180000 ms) is refused, although its count of 3
    // is smaller than 90.
    if (normal.MajorMilliseconds > normal.SpanMilliseconds)
        return Refuse(Major, ConfigurationTitle,
                      TStringResource(IDS_ST_MAJOR_ABOVE_SPAN).GetText());
    return true;
}

//
// Zoom
//

TSuperTrendXAxisZoomPage::TSuperTrendXAxisZoomPage(owl::TPropertySheet* sheet, TSuperTrend* trend)
    : TSuperTrendSpanPage(sheet, trend, IDD_ST_ZOOM, "Zoom", HelpTopic, true),
      InSpan(this, IDE_STZ_IN_SPAN), InSpanUnit(this, IDC_STZ_IN_SPAN_UNIT),
      InMajor(this, IDE_STZ_IN_MAJOR), InMajorUnit(this, IDC_STZ_IN_MAJOR_UNIT),
      InMinor(this, IDE_STZ_IN_MINOR), OutSpan(this, IDE_STZ_OUT_SPAN),
      OutSpanUnit(this, IDC_STZ_OUT_SPAN_UNIT), OutMajor(this, IDE_STZ_OUT_MAJOR),
      OutMajorUnit(this, IDC_STZ_OUT_MAJOR_UNIT), OutMinor(this, IDE_STZ_OUT_MINOR)
{}

void TSuperTrendXAxisZoomPage::SetupWindow()
{
    TSuperTrendSpanPage::SetupWindow();
    const XAxisSpan& in = Trend->GetZoomInSpan();
    const XAxisSpan& out = Trend->GetZoomOutSpan();
    InMajorUnit.Fill(in.MajorUnit.Get());
    OutMajorUnit.Fill(out.MajorUnit.Get());
    InSpanUnit.Fill(in.SpanUnit.Get());
    OutSpanUnit.Fill(out.SpanUnit.Get());
    const struct {
        int Id;
        int Value;
    } counts[] = {{IDE_STZ_IN_MINOR, in.MinorDivisions}, {IDE_STZ_IN_MAJOR, in.MajorCount},
                  {IDE_STZ_IN_SPAN, in.SpanCount},       {IDE_STZ_OUT_MINOR, out.MinorDivisions},
                  {IDE_STZ_OUT_MAJOR, out.MajorCount},   {IDE_STZ_OUT_SPAN, out.SpanCount}};
    for (const auto& count : counts)
        SetDlgItemInt(Handle, count.Id, UINT(count.Value), TRUE);
}

int TSuperTrendXAxisZoomPage::SetActive()
{
    // The mode is read on each activation, not once in SetupWindow, so the controls follow the
    // display mode the SuperTrend has at that moment.
    const int type = Trend->GetDisplayMode();
    const BOOL enable =
        type == TSuperTrend::Historical || type == TSuperTrend::Combined ? TRUE : FALSE;
    // The loop walks a range of resource ids, so the page's controls must keep their ids between
    // these two; an id in the range without a control yields null and is skipped.
    for (int id = IDC_STZ_IN_SPAN_UNIT; id <= IDE_STZ_OUT_MINOR; ++id)
        if (const HWND control = GetDlgItem(id))
            EnableWindow(control, enable);
    return TSuperTrendSpanPage::SetActive();
}

bool TSuperTrendXAxisZoomPage::CanClose()
{
    // One edit answers for the whole page, since SetActive gives the controls in its id range the
    // same state.
    if (IsWindowEnabled(InSpan.GetHandle()) == FALSE)
        return true;
    XAxisSpan& in = Trend->GetZoomInSpan();
    XAxisSpan& out = Trend->GetZoomOutSpan();
    // Both spans are read before the major divisions, and the minor counts come last, so this
    // order decides which wrong entry the user hears about first.
    return ReadLength(InSpan, InSpanUnit, in.SpanCount, in.SpanUnit, in.SpanMilliseconds, ZoomTitle,
                      SpanZeroText, ConfigurationTitle)
        && ReadLength(OutSpan, OutSpanUnit, out.SpanCount, out.SpanUnit, out.SpanMilliseconds,
                      ConfigurationTitle, SpanZeroText, ConfigurationTitle)
        && ReadLength(InMajor, InMajorUnit, in.MajorCount, in.MajorUnit, in.MajorMilliseconds,
                      ConfigurationTitle, DivisionZeroText, ConfigurationTitle)
        && ReadLength(OutMajor, OutMajorUnit, out.MajorCount, out.MajorUnit, out.MajorMilliseconds,
                      ConfigurationTitle, DivisionZeroText, ConfigurationTitle)
        && ReadCount(Handle, InMinor, in.MinorDivisions)
        && ReadCount(Handle, OutMinor, out.MinorDivisions);
}
