#pragma once
// One page of the alarm-point sheet alone in a property sheet of the test's
// own, open and modeless, on a point of the test's: its controls by id, OK
// pressed as the user presses it, and the balloon of a refusal.

#include "owl/PropertySheet.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/NarrowText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

class TAlarmPoint;

// A case of a page's two priority edits: the texts typed, and the edit
// refused with the balloon's title (none when OK is accepted).
struct TApPriorityCase {
    const char* First;
    const char* Second;
    int RefusedAt;
    const char* Title;
};

template <class TPage>
struct TAlarmPointPageHost {
    // More arguments go to the page's constructor after the point.
    template <class... TMore>
    explicit TAlarmPointPageHost(TAlarmPoint& point, TMore&&... more)
        : Sheet(nullptr, "Alarm Point", 0, false, PSH_NOAPPLYNOW | PSH_HASHELP),
          Page(&Sheet, &point, std::forward<TMore>(more)...)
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
    // Exactly one balloon came up, at the control, with the title; its
    // text is the field check's own.
    void ExpectRefusedAt(const BalloonRecorder& balloons, int id, const char* title) const
    {
        ASSERT_EQ(balloons.Calls().size(), 1u);
        EXPECT_EQ(balloons.Calls()[0].Control, Item(id));
        EXPECT_EQ(testing_support::Narrow(balloons.Calls()[0].Title), title);
    }
    // Types the case into the edits firstId and secondId and presses OK,
    // which refuses as the case says or accepts; true when it accepted.
    bool OkWithPriorities(const BalloonRecorder& balloons, int firstId, int secondId,
                          const TApPriorityCase& c)
    {
        SCOPED_TRACE(std::string(c.First) + " / " + c.Second);
        Enter(firstId, c.First);
        Enter(secondId, c.Second);
        const bool accepted = Ok();
        EXPECT_EQ(accepted, c.Title == nullptr);
        if (c.Title != nullptr)
            ExpectRefusedAt(balloons, c.RefusedAt, c.Title);
        return accepted;
    }

    owl::TPropertySheet Sheet;
    TPage Page;
};
