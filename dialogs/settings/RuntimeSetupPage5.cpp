#include "dialogs/settings/RuntimeSetupPage5.h"

#include "foundation/system/DisplayMonitors.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/settings/RunTimeSetupSheetIds.h"

#include <cstdio>

namespace {

bool SameMonitorRect(const RECT& monitor, const int* corners)
{
    return monitor.left == corners[0] && monitor.top == corners[1] && monitor.right == corners[2]
        && monitor.bottom == corners[3];
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TRuntimeSetupPage5, owl::TPropertyPage)
    EV_CBN_SELCHANGE(IDC_RTW_CENTRE_ON, CbnCentringPicked),
END_RESPONSE_TABLE;
// clang-format on

TRuntimeSetupPage5::TRuntimeSetupPage5(owl::TPropertySheet* sheet, TRunTimeSetup* copy)
    : TPropertyPage(sheet, IDD_RUNTIME_WINDOWS, "Windows/Dialogs"), Copy(*copy),
      Centring(this, IDC_RTW_CENTRE_ON), ScrollBars(this, IDX_RTW_SCROLLBARS)
{}

void TRuntimeSetupPage5::FillCentringList()
{
    for (const TDisplayMonitor& monitor : DisplayMonitors()) {
        char text[128];
        std::snprintf(text, sizeof text, "%s monitor (%d,%d - %d,%d)",
                      monitor.Primary ? "Primary" : "Secondary", int(monitor.Rect.left),
                      int(monitor.Rect.top), int(monitor.Rect.right), int(monitor.Rect.bottom));
        const int entry = Centring.AddString(text);
        if (entry >= 0)
            Centring.SetItemData(entry, reinterpret_cast<LPARAM>(monitor.Handle));
    }
    for (const auto& [text, data] : {std::pair{"Center of Runtime Window", CentreOnRuntimeWindow},
                                     {"Overall center of monitors", CentreOnAllMonitors}}) {
        const int entry = Centring.AddString(text);
        if (entry >= 0)
            Centring.SetItemData(entry, data);
    }
    Centring.SetSelIndex(0);
}

int TRuntimeSetupPage5::FindMonitorEntry(const TMathRect& rect) const
{
    int corners[4] = {};
    rect.GetRect(corners);
    for (int entry = 0; entry < Centring.GetCount(); ++entry) {
        const LPARAM data = Centring.GetItemData(entry);
        RECT monitor = {};
        if (data != CentreOnRuntimeWindow && data != CentreOnAllMonitors
            && DisplayMonitorRect(reinterpret_cast<HMONITOR>(data), monitor)
            && SameMonitorRect(monitor, corners))
            return entry;
    }
    return -1;
}

void TRuntimeSetupPage5::SetupWindow()
{
    TPropertyPage::SetupWindow();
    FillCentringList();
    int corners[4] = {};
    Copy.DialogMonitor.GetRect(corners);
    if (corners[1] != corners[3]) {
        const int entry = FindMonitorEntry(Copy.DialogMonitor);
        Unmatched = entry < 0;
        Centring.SetSelIndex(Unmatched ? 0 : entry);
    } else {
        for (int entry = 0; entry < Centring.GetCount(); ++entry)
            if (Centring.GetItemData(entry) == corners[1])
                Centring.SetSelIndex(entry);
    }
    ScrollBars.SetCheck(Copy.ShowScrollBars != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void TRuntimeSetupPage5::StoreChosenCentring()
{
    const int entry = Centring.GetSelIndex();
    const LPARAM data = entry >= 0 ? Centring.GetItemData(entry) : CentreOnRuntimeWindow;
    if (data == CentreOnRuntimeWindow || data == CentreOnAllMonitors) {
        Copy.DialogMonitor.SetCorners(0, int(data), 0, int(data));
        return;
    }
    // A monitor removed since the list was filled leaves the options' choice.
    RECT monitor = {};
    if (DisplayMonitorRect(reinterpret_cast<HMONITOR>(data), monitor))
        Copy.DialogMonitor.SetCorners(monitor.left, monitor.top, monitor.right, monitor.bottom);
}

bool TRuntimeSetupPage5::CanClose()
{
    if (!Unmatched || Picked)
        StoreChosenCentring();
    Copy.ShowScrollBars = ScrollBars.IsChecked() ? 1 : 0;
    return true;
}
