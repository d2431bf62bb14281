// The Setup page's id change and record-format change: the id checked
// against the project's register and given to the working copy alone; the
// log files chosen for a new record format handed on with the format, and
// none of them converted by the page.

#include "dialogs/trends/SuperTrendSetupPage.h"
#include "dialogs/trends/SuperTrendSheet.h"

#include "foundation/system/File.h"
#include "logs/FileAccessA.h"
#include "resources/dialogs/trends/SuperTrendSheetIds.h"
#include "resources/foundation/DialogIds.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLogFiles.h"
#include "trends/SuperTrendMgr.h"

#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

bool KeysHeld = true;
bool ReadKeysHeld() { return KeysHeld; }

// What the log-file list answers, and the captions it was run under.
struct TChooserScript {
    bool Answer = false;
    std::vector<std::string> Paths;
    std::vector<std::string> Captions;
};
TChooserScript* Chooser = nullptr;

bool ScriptedChooser(owl::TWindow*, const TSuperTrend&, const std::string& caption,
                     std::vector<std::string>& paths)
{
    Chooser->Captions.push_back(caption);
    paths = Chooser->Paths;
    return Chooser->Answer;
}

class SuperTrendSetupPageTest : public testing::Test {
  protected:
    SuperTrendSetupPageTest()
    {
        for (TSuperTrend* trend : {&First, &Second, &Trend})
            Register(*trend);
        TSuperTrendSetupPage::SetKeyStateReader(&ReadKeysHeld);
        TSuperTrendSetupPage::SetLogChooser(&ScriptedChooser);
        Chooser = &Script;
        KeysHeld = true;
        const daskel::TFile path(Folder.Path().c_str());
        Trend.GetLogFile()->SetLogPath(&path);
        Trend.GetLogFile()->useProjectDirectory = 0;
    }
    ~SuperTrendSetupPageTest() override
    {
        if (Sheet != nullptr && Sheet->IsWindow())
            Sheet->Destroy();
        TSuperTrendSetupPage::SetKeyStateReader(nullptr);
        TSuperTrendSetupPage::SetLogChooser(nullptr);
        Chooser = nullptr;
    }

    void Register(TSuperTrend& trend)
    {
        trend.SetSuperTrendId(Manager.Register(trend)->GetSuperTrendId());
    }
    void Open()
    {
        Sheet = std::make_unique<TSuperTrendSheet>(nullptr, &Trend,
                                                   TSuperTrendSheet::TShowPosition(), &Chosen);
        ASSERT_TRUE(Sheet->Create());
    }
    owl::TPropertyPage& Page() const { return *Sheet->GetPages()[0]; }
    HWND Item(int id) const { return GetDlgItem(Page().GetHandle(), id); }
    // A double click on the id text, the prompt answered with the text (or
    // cancelled when there is none).
    void DoubleClickId(const char* typed)
    {
        RECT rect{};
        GetWindowRect(Item(IDT_STS_ID), &rect);
        POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ScreenToClient(Page().GetHandle(), &at);
        const WhenShown prompt("Set SuperTrend ID", [typed](HWND dialog) {
            if (typed == nullptr) {
                Press(dialog, IDCANCEL);
                return;
            }
            SetWindowTextA(GetDlgItem(dialog, IDE_MMI_INPUT_TEXT), typed);
            Press(dialog, IDOK);
        });
        SendMessageA(Page().GetHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON | MK_SHIFT | MK_CONTROL,
                     MAKELPARAM(at.x, at.y));
    }
    std::string IdText() const { return TextOf(Item(IDT_STS_ID)); }
    bool Ok()
    {
        Press(*Sheet, IDOK);
        return !Sheet->IsWindow() && Sheet->GetReturnValue() == IDOK;
    }

    TSuperTrendMgr Manager;
    ScopedSingleton<TSuperTrendMgr, GetSuperTrendMgr, SetSuperTrendMgr> Installed{Manager};
    TSuperTrend First{0, 0, 200, 100, 1};
    TSuperTrend Second{0, 0, 200, 100, 1};
    TSuperTrend Trend{0, 0, 200, 100, 1};
    TempFolder Folder{"SuperTrendSetup"};
    TChooserScript Script;
    TSuperTrendLogSet Chosen;
    std::unique_ptr<TSuperTrendSheet> Sheet;
};

} // namespace

// The id typed, the answer to the suggestion, then the copy's id and the
// id text; the register is never changed by the page.
TEST_F(SuperTrendSetupPageTest, IdChangesTheCopyOnly)
{
    const struct {
        const char* Typed;
        std::deque<int> Answers;
        int Id;
        const char* Text;
        const char* Question;
    } cases[] = {
        {"10", {}, 10, "0a", ""},
        {"2", {}, 2, "02", ""},
        {"1",
         {IDYES},
         3,
         "03",
         "Could not change ID. Suggested New ID = 3.\nDo you want to use this ID?"},
        {"1",
         {IDNO},
         2,
         "0002",
         "Could not change ID. Suggested New ID = 3.\nDo you want to use this ID?"},
        {"-4", {}, 2, "0002", ""},
        {nullptr, {}, 2, "0002", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed != nullptr ? c.Typed : "(Cancel)");
        Trend.SetSuperTrendId(2);
        Trend.SetDisplayMode(TSuperTrend::Historical);
        Open();
        EXPECT_EQ(IdText(), "0002");
        MessageBoxRecorder boxes(c.Answers);
        DoubleClickId(c.Typed);
        EXPECT_EQ(Trend.GetSuperTrendId(), c.Id);
        EXPECT_EQ(IdText(), c.Text);
        if (*c.Question != '\0') {
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text), c.Question);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Set SuperTrend ID");
            EXPECT_EQ(boxes.Calls()[0].Flags & 0xFF, UINT(MB_YESNO | MB_ICONQUESTION));
        } else {
            EXPECT_TRUE(boxes.Calls().empty());
        }
        EXPECT_NE(Manager.FindById(2), nullptr);
        EXPECT_EQ(Manager.FindById(10), nullptr);
        EXPECT_EQ(Manager.GetCount(), 3);
        EXPECT_EQ(Manager.GetNextId(), 3);
        Sheet->Destroy();
    }
}

// A taken id offers the lowest free id below the counter.
TEST_F(SuperTrendSetupPageTest, TakenIdOffersTheLowestFree)
{
    Manager.Unregister(First);
    Trend.SetDisplayMode(TSuperTrend::Combined);
    Open();
    MessageBoxRecorder boxes({IDYES});
    DoubleClickId("1");
    EXPECT_EQ(Trend.GetSuperTrendId(), 0);
    EXPECT_EQ(IdText(), "00");
}

// Without Shift and Ctrl, or on a Real-Time SuperTrend, a double click on
// the id does nothing.
TEST_F(SuperTrendSetupPageTest, IdNeedsTheKeysAndALoggingType)
{
    for (const bool realTime : {false, true}) {
        KeysHeld = realTime;
        Trend.SetDisplayMode(realTime ? TSuperTrend::RealTime : TSuperTrend::Historical);
        Open();
        RECT rect{};
        GetWindowRect(Item(IDT_STS_ID), &rect);
        POINT at{rect.left + 1, rect.top + 1};
        ScreenToClient(Page().GetHandle(), &at);
        SendMessageA(Page().GetHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        EXPECT_EQ(IdText(), "0002");
        Sheet->Destroy();
    }
}

// With no log file of the SuperTrend the new format is taken silently and
// stored on OK.
TEST_F(SuperTrendSetupPageTest, FormatWithoutLogFilesIsTakenSilently)
{
    Folder.AddFile("other.T04");
    Open();
    Click(Item(IDR_STS_BINARY));
    EXPECT_TRUE(Script.Captions.empty());
    EXPECT_EQ(Trend.GetSaveAsText(), 1);
    EXPECT_TRUE(Chosen.Paths.empty());
    EXPECT_FALSE(Chosen.AsText);
    ASSERT_TRUE(Ok());
    EXPECT_EQ(Trend.GetSaveAsText(), 0);
}

// With log files the list asks which to convert. Cancel returns the radios
// to the stored format; OK takes the format at once and hands the chosen
// files on with it. The page converts none of them, and Cancel on the sheet
// leaves them as they are.
TEST_F(SuperTrendSetupPageTest, FormatChangeHandsTheChosenFilesOn)
{
    const std::string text = "//\r\n//U\r\n1 12/31/2020 23:59:58.120 17.250000\r\n";
    const std::vector<std::string> paths = {Folder.In("a.T02"), Folder.In("b.T02")};
    for (const std::string& path : paths)
        WriteWholeFile(path, text);
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        Script = {answer, paths, {}};
        Chosen = {};
        Open();
        MessageBoxRecorder boxes;
        Click(Item(IDR_STS_BINARY));
        EXPECT_EQ(Script.Captions,
                  std::vector<std::string>{"Select Log File to Convert to Binary"});
        EXPECT_TRUE(boxes.Calls().empty());
        const int stored = answer ? 0 : 1;
        EXPECT_EQ(Trend.GetSaveAsText(), stored);
        EXPECT_EQ(IsItemChecked(Page(), IDR_STS_TEXT), stored == 1);
        EXPECT_EQ(IsItemChecked(Page(), IDR_STS_BINARY), stored == 0);
        EXPECT_EQ(Chosen.Paths, answer ? paths : std::vector<std::string>());
        EXPECT_EQ(Chosen.AsText, !answer);
        Press(*Sheet, IDCANCEL);
        EXPECT_FALSE(Sheet->IsWindow());
        for (const std::string& path : paths)
            EXPECT_EQ(ReadWholeFile(path), text) << path;
        Trend.SetSaveAsText(1);
    }
}

// The files hold the stored format until the copy is installed: a change
// back to it in the same sheet asks nothing and hands no file on, and a
// change away from it again asks again.
TEST_F(SuperTrendSetupPageTest, AChangeBackToTheFormatTheFilesHoldAsksNothing)
{
    const std::vector<std::string> paths = {Folder.In("a.T02")};
    WriteWholeFile(paths[0], "//\r\n//U\r\n1 12/31/2020 23:59:58.120 17.250000\r\n");
    Script = {true, paths, {}};
    Open();
    const std::string toBinary = "Select Log File to Convert to Binary";
    Click(Item(IDR_STS_BINARY));
    EXPECT_EQ(Script.Captions, std::vector<std::string>{toBinary});
    Click(Item(IDR_STS_TEXT));
    EXPECT_EQ(Script.Captions, std::vector<std::string>{toBinary}) << "asked for text files";
    EXPECT_EQ(Trend.GetSaveAsText(), 1);
    EXPECT_TRUE(IsItemChecked(Page(), IDR_STS_TEXT));
    EXPECT_TRUE(Chosen.Paths.empty());
    EXPECT_TRUE(Chosen.AsText);
    Click(Item(IDR_STS_BINARY));
    EXPECT_EQ(Script.Captions, (std::vector<std::string>{toBinary, toBinary}));
    EXPECT_EQ(Chosen.Paths, paths);
    EXPECT_FALSE(Chosen.AsText);
    ASSERT_TRUE(Ok());
    EXPECT_EQ(Trend.GetSaveAsText(), 0);
}
