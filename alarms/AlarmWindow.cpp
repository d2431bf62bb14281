#include "alarms/AlarmWindow.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "controls/ControlPlacement.h"
#include "foundation/text/StringResource.h"
#include "resources/alarms/AlarmStringIds.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

// Calls fn(point) for every listed point that the project's alarm-point
// database holds.
template <typename Fn>
void ForEachListedPoint(const std::vector<int>& pointIds, Fn fn)
{
    const TAlarmPointDataBase* database = GetAlarmPointDataBase();
    if (database == nullptr)
        return;
    for (int pointId : pointIds) {
        if (TAlarmPoint* point = database->FindById(pointId))
            fn(*point);
    }
}

// A button of an alarm window: its caption, from the string table or a
// fixed text (id 0), and its distance from the button left of it.
struct TButtonSpec {
    int TextId;
    const char* FixedText;
    int Gap;
};

constexpr TButtonSpec SummaryButtons[] = {
    {IDS_ALARM_ACKNOWLEDGE, nullptr, 0},
    {IDS_ALARM_ACKNOWLEDGE_ALL, nullptr, 4},
};
constexpr TButtonSpec HistoryButtons[] = {{IDS_ALARM_CLEAR, nullptr, 0}};
constexpr TButtonSpec DetailedButtons[] = {
    {IDS_ALARM_ACKNOWLEDGE, nullptr, 0},
    {IDS_ALARM_ACKNOWLEDGE_ALL, nullptr, 4},
    {0, "Silence", 8},
    {0, "UnSilence", 4},
};

std::span<const TButtonSpec> ButtonsOf(int view)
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
int CaptionWidth(HWND button, const char* caption)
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

} // namespace

TAlarm::TAlarm(int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{}

TAlarm::~TAlarm()
{
    DestroyControls();
    if (TAlarmDataBase* database = GetAlarmDataBase())
        database->DropAlarmWindow(this);
}

TGraphic* TAlarm::Clone() const
{
    auto* copy = new TAlarm(0, 0, 0, 0, 1);
    copy->Assign(this);
    return copy;
}

void TAlarm::Assign(const TAlarm* other)
{
    if (other == nullptr)
        return;
    TRectangle::Assign(other);
    AlarmWindowId = other->AlarmWindowId;
    View = other->View;
    PointIds = other->PointIds;
}

void TAlarm::AttachToWindow(owl::TWindow* window)
{
    DestroyControls();
    Window = window;
    if (TAlarmDataBase* database = GetAlarmDataBase()) {
        if (AlarmWindowId < 0)
            AlarmWindowId = database->NextWindowId();
        database->AppendAlarmWindow(this);
    }
    CreateControls();
}

void TAlarm::LinkAlarmPoints() const
{
    if (AlarmWindowId < 0)
        return;
    ForEachListedPoint(PointIds,
                       [this](TAlarmPoint& point) { point.AddAlarmWindowId(AlarmWindowId); });
}

void TAlarm::UnlinkAlarmPoints() const
{
    if (AlarmWindowId < 0)
        return;
    ForEachListedPoint(PointIds,
                       [this](TAlarmPoint& point) { point.RemoveAlarmWindowId(AlarmWindowId); });
}

void TAlarm::CreateControls()
{
    if (ListView != nullptr)
        return;
    TControlPlace list = ControlPlace(*this, Window);
    list.Height = std::max(0, list.Height - ButtonHeight - 2);
    ListView = CreateHostedListView(list);
    if (ListView == nullptr)
        return;
    TControlPlace row = ControlPlace(*this, Window);
    row.Y += row.Height - ButtonHeight;
    row.Height = ButtonHeight;
    CreateButtons(row);
}

void TAlarm::CreateButtons(const TControlPlace& row)
{
    TStringResource text;
    int x = row.X;
    for (const TButtonSpec& spec : ButtonsOf(View)) {
        const char* caption = spec.TextId != 0 ? text.GetString(spec.TextId) : spec.FixedText;
        x += spec.Gap;
        HWND button = CreateHostedWindow("BUTTON", 0, row, caption);
        if (button == nullptr)
            continue;
        const int width = CaptionWidth(button, caption) + 20;
        MoveWindow(button, x, row.Y, width, ButtonHeight, FALSE);
        x += width;
        Buttons.push_back(button);
    }
    if (View == HistoryView && !Buttons.empty())
        EnableWindow(Buttons.front(), FALSE);
}

void TAlarm::DestroyControls()
{
    for (HWND& button : Buttons)
        DestroyControlWindow(button);
    Buttons.clear();
    DestroyControlWindow(ListView);
}
