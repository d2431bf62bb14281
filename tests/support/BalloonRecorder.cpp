/*
 * The constructor's hook appends each balloon call to Recorded, which the checks read, and the
 * destructor replaces it with an empty hook.
 */
#include "BalloonRecorder.h"

#include "NarrowText.h"

#include <gtest/gtest.h>

#include <commctrl.h>

BalloonRecorder::BalloonRecorder()
{
    SetBalloonTestHook([this](const TBalloonCall& call) { Recorded.push_back(call); });
}

BalloonRecorder::~BalloonRecorder() { SetBalloonTestHook({}); }

void BalloonRecorder::ExpectOnlyError(HWND control, const char* title, const char* text) const
{
    // A failed ASSERT returns from this method, so Recorded[0] is never read from an empty list.
    ASSERT_EQ(Recorded.size(), 1u) << text;
    EXPECT_EQ(Recorded[0].Control, control);
    EXPECT_EQ(testing_support::Narrow(Recorded[0].Title), title);
    EXPECT_EQ(testing_support::Narrow(Recorded[0].Text), text);
    EXPECT_EQ(Recorded[0].Icon, UINT(TTI_ERROR));
}

std::vector<std::string> BalloonRecorder::Titles() const
{
    std::vector<std::string> titles;
    for (const TBalloonCall& call : Recorded)
        titles.push_back(testing_support::Narrow(call.Title));
    return titles;
}
