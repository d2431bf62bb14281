#pragma once
// One page of the alarm-point sheet alone in a property sheet of the test's
// own, open and modeless, on a point of the test's: its controls by id and
// OK pressed as the user presses it.

#include "owl/PropertySheet.h"

#include "support/DialogDriving.h"

#include <windows.h>

#include <gtest/gtest.h>

class TAlarmPoint;

template <class TPage>
struct TAlarmPointPageHost {
    explicit TAlarmPointPageHost(TAlarmPoint& point)
        : Sheet(nullptr, "Alarm Point", 0, false, PSH_NOAPPLYNOW | PSH_HASHELP),
          Page(&Sheet, &point)
    {
        EXPECT_TRUE(Sheet.Create());
    }
    ~TAlarmPointPageHost() { Sheet.Destroy(); }

    HWND Item(int id) const { return GetDlgItem(Page.GetHandle(), id); }
    void Enter(int id, const char* text) const { SetWindowTextA(Item(id), text); }
    bool IsChecked(int id) const
    {
        return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    bool IsEnabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    // True when the sheet accepted and ended.
    bool Ok()
    {
        testing_support::Press(Sheet, IDOK);
        return !Sheet.IsWindow() && Sheet.GetReturnValue() == IDOK;
    }

    owl::TPropertySheet Sheet;
    TPage Page;
};
