// The password prompt: a right entry is accepted, a wrong one refused with
// the prompt kept open, the third wrong entry in a row ends it unaccepted,
// and the count of wrong entries carries over from a cancelled prompt.

#include "ui/GetPasswordDialog.h"

#include "resources/foundation/DialogIds.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

using testing_support::Press;
using testing_support::WideTextOf;

namespace {

const std::wstring Refused = L"Incorrect password. Please try again or choose Cancel";
const std::wstring Limit = L"Limit of password attempts reached.";

// One prompt for "Valve7", run modeless: each entry typed and confirmed
// while the prompt is open, then Cancel when it still is.
struct TPromptRun {
    bool Accepted = true;
    std::wstring Buffer;
    int Result = 0;
    bool Cancelled = false;
    std::vector<std::wstring> Messages;
};

TPromptRun RunPrompt(const std::vector<std::wstring>& entries, bool cancel)
{
    TPromptRun run;
    wchar_t buffer[256] = {};
    MessageBoxRecorder boxes;
    TGetPasswordDialog prompt(
        nullptr, "Open Window", "Password to open this window:", buffer, 256,
        [](const wchar_t* entry) { return std::wcscmp(entry, L"Valve7") == 0; }, &run.Accepted);
    EXPECT_TRUE(prompt.Create());
    EXPECT_EQ(prompt.GetCaption(), "Open Window");
    const HWND edit = prompt.GetDlgItem(IDE_MMI_INPUT_PASSWORD);
    for (const std::wstring& entry : entries) {
        EXPECT_NE(prompt.GetHandle(), nullptr) << "the prompt is still open";
        SetWindowTextW(edit, entry.c_str());
        Press(prompt, IDOK);
        if (prompt.GetHandle() != nullptr) {
            EXPECT_EQ(WideTextOf(edit), L"") << "a refused entry is cleared";
        }
    }
    if (cancel && prompt.GetHandle() != nullptr) {
        Press(prompt, IDCANCEL);
        run.Cancelled = true;
    }
    EXPECT_EQ(prompt.GetHandle(), nullptr) << "the prompt has ended";
    run.Result = prompt.GetReturnValue();
    run.Buffer = buffer;
    for (const TMessageBoxCall& box : boxes.Calls()) {
        run.Messages.push_back(box.Text);
        EXPECT_EQ(box.Caption, L"Incorrect Password");
        EXPECT_EQ(box.Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    }
    return run;
}

} // namespace

TEST(GetPasswordDialog, ARightEntryIsAcceptedAndAWrongOneTriedAgain)
{
    const TPromptRun right = RunPrompt({L"Valve7"}, false);
    EXPECT_EQ(right.Result, IDOK);
    EXPECT_TRUE(right.Accepted);
    EXPECT_EQ(right.Buffer, L"Valve7");
    EXPECT_TRUE(right.Messages.empty());

    const TPromptRun again = RunPrompt({L"valve7", L"Valve7"}, false);
    EXPECT_EQ(again.Result, IDOK);
    EXPECT_TRUE(again.Accepted);
    EXPECT_EQ(again.Messages, std::vector<std::wstring>{Refused});
}

TEST(GetPasswordDialog, TheThirdWrongEntryInARowEndsThePromptUnaccepted)
{
    const TPromptRun run = RunPrompt({L"a", L"b", L"c"}, false);
    EXPECT_EQ(run.Result, IDOK);
    EXPECT_FALSE(run.Accepted);
    EXPECT_EQ(run.Messages, (std::vector<std::wstring>{Refused, Refused, Limit}));

    // The limit starts the count afresh.
    const TPromptRun next = RunPrompt({L"a", L"Valve7"}, false);
    EXPECT_TRUE(next.Accepted);
    EXPECT_EQ(next.Messages, std::vector<std::wstring>{Refused});
}

// Cancel leaves the flag and the count as they were; a right entry clears
// the count.
TEST(GetPasswordDialog, CancelKeepsTheCountForTheNextPrompt)
{
    const TPromptRun cancelled = RunPrompt({L"a"}, true);
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_EQ(cancelled.Result, IDCANCEL);
    EXPECT_TRUE(cancelled.Accepted) << "the caller's flag is not touched";
    EXPECT_EQ(cancelled.Buffer, L"");

    const TPromptRun next = RunPrompt({L"b", L"c"}, false);
    EXPECT_FALSE(next.Accepted);
    EXPECT_EQ(next.Messages, (std::vector<std::wstring>{Refused, Limit}));

    const TPromptRun cleared = RunPrompt({L"a", L"b", L"Valve7"}, false);
    EXPECT_TRUE(cleared.Accepted);
    const TPromptRun fresh = RunPrompt({L"a", L"b", L"Valve7"}, false);
    EXPECT_TRUE(fresh.Accepted) << "two wrong entries after a right one are allowed";
}

// Without a check every entry ends the prompt.
TEST(GetPasswordDialog, WithoutACheckEveryEntryCloses)
{
    wchar_t buffer[8] = {};
    bool accepted = false;
    TGetPasswordDialog prompt(nullptr, "Caption", "Prompt", buffer, 8, {}, &accepted);
    ASSERT_TRUE(prompt.Create());
    SetWindowTextW(prompt.GetDlgItem(IDE_MMI_INPUT_PASSWORD), L"anything");
    Press(prompt, IDOK);
    EXPECT_EQ(prompt.GetReturnValue(), IDOK);
    EXPECT_STREQ(buffer, L"anythin");
    EXPECT_FALSE(accepted);
}

// A password set to the edit's end is stored as its first 254 characters;
// the prompt reads as many, so the whole typed text still opens.
TEST(GetPasswordDialog, ReadsTheCharactersAPasswordKeeps)
{
    wchar_t buffer[256] = {};
    bool accepted = false;
    const std::wstring stored(254, L'k');
    TGetPasswordDialog prompt(
        nullptr, "Open Window", "Password to open this window:", buffer, 256,
        [&stored](const wchar_t* entry) { return entry == stored; }, &accepted);
    ASSERT_TRUE(prompt.Create());
    SetWindowTextW(prompt.GetDlgItem(IDE_MMI_INPUT_PASSWORD), std::wstring(255, L'k').c_str());
    Press(prompt, IDOK);
    EXPECT_EQ(prompt.GetReturnValue(), IDOK);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(std::wstring(buffer), stored);
}

// Topmost, centred across the screen and at a third of its height, at the
// template's size.
TEST(GetPasswordDialog, OpensTopmostAtAThirdOfTheScreen)
{
    wchar_t buffer[16] = {};
    bool accepted = false;
    TGetPasswordDialog prompt(nullptr, "Open Window", "Prompt", buffer, 16, {}, &accepted);
    ASSERT_TRUE(prompt.Create());
    RECT frame;
    ASSERT_TRUE(GetWindowRect(prompt.GetHandle(), &frame));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    EXPECT_GT(width, 0);
    EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    EXPECT_EQ(frame.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 3);
    EXPECT_NE(GetWindowLongA(prompt.GetHandle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}
