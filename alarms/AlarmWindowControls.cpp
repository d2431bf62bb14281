// The alarm window's list view and buttons.

#include "alarms/AlarmWindow.h"

#include "controls/ControlPlacement.h"
#include "foundation/text/StringResource.h"
#include "resources/alarms/AlarmStringIds.h"
#include "shapes/Rectangle.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

constexpr int AlarmButtonHeight = 30;

// A button of an alarm window: its caption, from the string table or a
// fixed text (id 0), its distance from the button left of it, and where
// the window keeps its handle.
struct TAlarmButtonSpec {
    int TextId;
    const char* FixedText;
    int Gap;
    int Slot;
};

enum TAlarmButtonSlot { AckSlot, AckAllSlot, SilenceSlot, UnsilenceSlot, ClearSlot };

constexpr TAlarmButtonSpec SummaryButtons[] = {
    {IDS_ALARM_ACKNOWLEDGE, nullptr, 0, AckSlot},
    {IDS_ALARM_ACKNOWLEDGE_ALL, nullptr, 4, AckAllSlot},
};
constexpr TAlarmButtonSpec HistoryButtons[] = {{IDS_ALARM_CLEAR, nullptr, 0, ClearSlot}};
constexpr TAlarmButtonSpec DetailedButtons[] = {
    {IDS_ALARM_ACKNOWLEDGE, nullptr, 0, AckSlot},
    {IDS_ALARM_ACKNOWLEDGE_ALL, nullptr, 4, AckAllSlot},
    {0, "Silence", 8, SilenceSlot},
    {0, "UnSilence", 4, UnsilenceSlot},
};

std::span<const TAlarmButtonSpec> AlarmButtonsOf(int view)
{
    switch (view) {
        case TAlarm::HistoryView:
            return HistoryButtons;
        case TAlarm::DetailedView:
            return DetailedButtons;
        default:
            return SummaryButtons;
    }
}

// The pixel width of the caption in the button's own font.
int AlarmCaptionWidth(HWND button, const char* caption)
{
    const HDC dc = GetDC(button);
    const auto buttonFont = reinterpret_cast<HGDIOBJ>(SendMessageA(button, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = buttonFont != nullptr ? SelectObject(dc, buttonFont) : nullptr;
    SIZE extent{};
    GetTextExtentPoint32A(dc, caption, static_cast<int>(std::strlen(caption)), &extent);
    if (previous != nullptr)
        SelectObject(dc, previous);
    ReleaseDC(button, dc);
    return extent.cx;
}

constexpr const wchar_t* AlarmColumnTitles[TAlarmColumnFormat::ColumnCount] = {
    L"Time", L"Date", L"Name", L"State", L"Priority", L"Value", L"Comment"};

// The shown columns in their order, as wide as their stored widths in
// two thirds of the font's widest character, or in pixels from a width
// above PixelWidthBase on; each kind's list-view index, -1 when hidden.
void InsertAlarmColumns(HWND listView, const TAlarmColumnFormat& format, HFONT font,
                        std::array<std::int32_t, TAlarmColumnFormat::ColumnCount>& index)
{
    TEXTMETRICW metrics{};
    const HDC dc = GetDC(listView);
    const HGDIOBJ previous = SelectObject(dc, font);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(listView, dc);
    int factor = metrics.tmMaxCharWidth * 2 / 3;
    index.fill(-1);
    for (int kind = 0; kind < TAlarmColumnFormat::ColumnCount; ++kind) {
        const auto column = static_cast<TAlarmColumnFormat::TColumn>(kind);
        if (format.IsShown(column) == 0)
            continue;
        int width = format.GetWidth(column);
        if (width > TAlarmColumnFormat::PixelWidthBase) {
            width -= TAlarmColumnFormat::PixelWidthBase;
            factor = 1;
        }
        LVCOLUMNW item{};
        item.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        item.fmt = LVCFMT_LEFT;
        item.cx = width * factor;
        item.pszText = const_cast<wchar_t*>(AlarmColumnTitles[kind]);
        index[static_cast<std::size_t>(kind)] = static_cast<std::int32_t>(
            SendMessageW(listView, LVM_INSERTCOLUMNW, static_cast<WPARAM>(kind),
                         reinterpret_cast<LPARAM>(&item)));
    }
}

} // namespace

void TAlarm::CreateControls()
{
    if (BackingRectangle == nullptr) {
        BackingRectangle = new TRectangle(Left(), Top(), Right(), Bottom(), 1);
        Append(BackingRectangle);
    }
    if (ListView != nullptr)
        return;
    TControlPlace list = ControlPlace(*this, Owner);
    list.Height = std::max(0, list.Height - AlarmButtonHeight - 2);
    ListView = CreateHostedListView(list);
    if (ListView == nullptr)
        return;
    if (!Font)
        MakeDefaultFont();
    InsertAlarmColumns(ListView, ColumnFormat, Font->GetHandle(), ColumnIndex);
    TControlPlace row = ControlPlace(*this, Owner);
    row.Y += row.Height - AlarmButtonHeight;
    row.Height = AlarmButtonHeight;
    HWND* slots[] = {&AckButton, &AckAllButton, &SilenceButton, &UnsilenceButton, &ClearButton};
    TStringResource text;
    int x = row.X;
    for (const TAlarmButtonSpec& spec : AlarmButtonsOf(View)) {
        const char* caption = spec.TextId != 0 ? text.GetString(spec.TextId) : spec.FixedText;
        x += spec.Gap;
        HWND button = CreateHostedWindow("BUTTON", 0, row, caption);
        if (button == nullptr)
            continue;
        const int width = AlarmCaptionWidth(button, caption) + 20;
        MoveWindow(button, x, row.Y, width, AlarmButtonHeight, FALSE);
        x += width;
        *slots[spec.Slot] = button;
    }
    if (ClearButton != nullptr)
        EnableWindow(ClearButton, FALSE);
}

void TAlarm::DestroyControls()
{
    for (HWND* button : {&AckButton, &AckAllButton, &SilenceButton, &UnsilenceButton, &ClearButton})
        DestroyControlWindow(*button);
    DestroyControlWindow(ListView);
    Header = nullptr;
}

void TAlarm::StoreColumnWidths() {}

void TAlarm::CreateHeaderImages() {}

void TAlarm::InitColumnSortFlags() {}

void TAlarm::AcknowledgeSelected() {}

void TAlarm::AcknowledgeAll() {}

void TAlarm::SilenceSelected(int) {}

void TAlarm::ClearHistory() {}

void TAlarm::OnSelectionChanged(int) {}

void TAlarm::SetSortKeyFromColumn(int) {}

void TAlarm::SetHeaderSortArrow(int) {}

void TAlarm::SortByColumn(int, bool) {}

void TAlarm::ResortRows() {}

void TAlarm::Draw(TPort* port) { TPicture::Draw(port); }

void TAlarm::LayoutControls() {}
