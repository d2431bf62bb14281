#pragma once
// One page of the alarming setup alone in a property sheet of the test's
// own, open and modeless, on a setup of the test's, with OK pressed as the
// user presses it.

#include "owl/PropertySheet.h"

#include "support/DialogDriving.h"

#include <windows.h>

#include <gtest/gtest.h>

class TAlarmingSetup;

template <class TPage>
struct TAlarmSetupPageHost {
    explicit TAlarmSetupPageHost(TAlarmingSetup& setup)
        : Sheet(nullptr, "Alarming Setup", 0, false, PSH_NOAPPLYNOW | PSH_HASHELP),
          Page(&Sheet, &setup)
    {
        EXPECT_TRUE(Sheet.Create());
    }
    ~TAlarmSetupPageHost() { Sheet.Destroy(); }
    TAlarmSetupPageHost(const TAlarmSetupPageHost&) = delete;
    TAlarmSetupPageHost& operator=(const TAlarmSetupPageHost&) = delete;

    HWND Item(int id) const { return GetDlgItem(Page.GetHandle(), id); }
    // True when the sheet accepted and ended.
    bool Ok()
    {
        testing_support::Press(Sheet, IDOK);
        return !Sheet.IsWindow() && Sheet.GetReturnValue() == IDOK;
    }

    owl::TPropertySheet Sheet;
    TPage Page;
};
