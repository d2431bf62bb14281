#include "dialogs/trends/SuperTrendSheet.h"

#include "dialogs/trends/SuperTrendHotKeysPage.h"
#include "dialogs/trends/SuperTrendPensPage.h"
#include "dialogs/trends/SuperTrendSetupPage.h"
#include "dialogs/trends/SuperTrendXAxisPages.h"
#include "dialogs/trends/SuperTrendYAxisPage.h"
#include "foundation/ui/MessageBox.h"

#include <algorithm>

namespace {

// Moves the window the least way that brings it onto the work area of the
// monitor it is nearest, its left and top edges first when it is larger:
// placed over a window near the screen's edge, the sheet would otherwise
// open partly off the screen.
void MoveOntoWorkArea(HWND window)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& work = monitor.rcWork;
    RECT placed = {};
    GetWindowRect(window, &placed);
    const auto kept = [](LONG edge, LONG size, LONG low, LONG high) {
        return std::max(low, std::min(edge, high - size));
    };
    const LONG x = kept(placed.left, placed.right - placed.left, work.left, work.right);
    const LONG y = kept(placed.top, placed.bottom - placed.top, work.top, work.bottom);
    if (x != placed.left || y != placed.top)
        SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

TSuperTrendSheet::TSuperTrendSheet(owl::TWindow* parent, TSuperTrend* trend,
                                   TShowPosition showPosition, TSuperTrendLogSet* chosenLogs)
    : TPropertySheet(parent, "SuperTrend Setup", 0, false, SheetFlags)
{
    Pages.push_back(std::make_unique<TSuperTrendSetupPage>(this, trend, std::move(showPosition),
                                                           chosenLogs));
    Pages.push_back(std::make_unique<TSuperTrendXAxisPage>(this, trend));
    Pages.push_back(std::make_unique<TSuperTrendYAxisPage>(this, trend));
    Pages.push_back(std::make_unique<TSuperTrendXAxisZoomPage>(this, trend));
    Pages.push_back(std::make_unique<TSuperTrendHotKeysPage>(this, trend));
    Pages.push_back(std::make_unique<TSuperTrendPensPage>(this, trend, 1));
    Pages.push_back(std::make_unique<TSuperTrendPensPage>(this, trend, 9));
}

TSuperTrendSheet::~TSuperTrendSheet() { Destroy(); }

void TSuperTrendSheet::SetupWindow()
{
    TPropertySheet::SetupWindow();
    PlaceSheetWithoutContextHelp(Handle, GetParentH());
    MoveOntoWorkArea(Handle);
}
