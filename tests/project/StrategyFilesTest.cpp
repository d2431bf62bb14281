// The checks of the control engines' strategy files: a changed time stamp,
// missing files shown in the missing-strategy notice until the user
// declines further ones, the Configure Controllers command, and the list of
// configured files that are gone, shown while the project file is read.

#include "project/ConProject.h"

#include "foundation/system/File.h"
#include "foundation/text/TimeDate.h"
#include "owl/Window.h"
#include "project/StrategyNotFoundNotice.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/StrategyMgr.h"

#include "ProjectOnDisk.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

constexpr WPARAM ConfigureControllers = 801;

// A window of the test's thread that records the Configure Controllers
// commands it is sent.
class CommandRecorder : public owl::TWindow {
  public:
    CommandRecorder() : TWindow(nullptr, "command recorder")
    {
        Attr().Style = WS_POPUP;
        Create();
    }

    std::vector<WPARAM> Commands;

  protected:
    void CmConfigureControllers() { Commands.push_back(ConfigureControllers); }

    DECLARE_RESPONSE_TABLE(CommandRecorder);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(CommandRecorder, owl::TWindow)
    EV_COMMAND(ConfigureControllers, CmConfigureControllers),
END_RESPONSE_TABLE;
// clang-format on

TController* AddEngine(TConProject& project, const char* name, const std::string& strategy)
{
    TController* engine = project.ControllerList->AddNew(name);
    EXPECT_NE(engine, nullptr);
    if (!strategy.empty())
        engine->SetStrategyFile(strategy.c_str());
    return engine;
}

void SetWriteTime(const std::string& path, WORD year)
{
    const HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = 3;
    time.wDay = 4;
    time.wHour = 5;
    FILETIME written = {};
    SystemTimeToFileTime(&time, &written);
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
}

} // namespace

// A strategy file whose time stamp changed marks the project modified, asks
// for the I/O scanner tags to be regenerated, says so once and is taken
// over by every engine of that file; the other engines keep theirs.
TEST(StrategyFileStamps, AChangedStampIsTakenOverAndAskedToRegenerate)
{
    TempFolder folder("StrategyFileStamps");
    const std::string line = folder.In("Line.gml");
    const std::string other = folder.In("Other.gml");
    OverwriteFile(line, "strategy");
    OverwriteFile(other, "strategy");
    TConProject project;
    TController* first = AddEngine(project, "Line1", line);
    TController* second = AddEngine(project, "Line2", line);
    TController* third = AddEngine(project, "Other", other);
    const TTimeDate otherStamp = *third->GetStrategyFile()->GetTimeDate();
    SetWriteTime(line, 2020);
    TTimeDate changed;
    ASSERT_TRUE(
        project.StrategyManager->StampStrategyFile(daskel::TFile(line.c_str()), changed, false));
    ASSERT_FALSE(changed.IsEqual(*first->GetStrategyFile()->GetTimeDate()));

    MessageBoxRecorder boxes;
    CommandRecorder owner;
    EXPECT_TRUE(project.CheckStrategyFiles(&owner, false));
    EXPECT_EQ(project.Modified, 1);
    EXPECT_EQ(project.ScannerTagsNeedRegeneration, 1);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text,
              L"This strategy file has been modified. The file's timestamp that is maintained "
              L"internally by Daskel will be updated when the project is saved.");
    EXPECT_EQ(boxes.Calls()[0].Caption, Widen(line));
    EXPECT_TRUE(first->GetStrategyFile()->GetTimeDate()->IsEqual(changed));
    EXPECT_TRUE(second->GetStrategyFile()->GetTimeDate()->IsEqual(changed));
    EXPECT_TRUE(third->GetStrategyFile()->GetTimeDate()->IsEqual(otherStamp));
    EXPECT_TRUE(owner.Commands.empty());

    EXPECT_TRUE(project.CheckStrategyFiles(&owner, false));
    EXPECT_EQ(boxes.Calls().size(), 1u) << "the stamps agree now";
}

namespace {

// The missing-strategy notice as the shell installs it, recording what it
// shows and answering from a queue (OK when it is empty).
std::vector<std::pair<std::string, std::string>> Notices;
std::deque<bool> NoticeAnswers;

bool RecordNotice(owl::TWindow*, const char* text, const char* path)
{
    Notices.emplace_back(text, path);
    if (NoticeAnswers.empty())
        return true;
    const bool answer = NoticeAnswers.front();
    NoticeAnswers.pop_front();
    return answer;
}

} // namespace

// Each missing file is shown in the notice; unless quiet, the owner is then
// sent the Configure Controllers command. Declining the notice once
// suppresses it for every later file for as long as the program runs, so
// this test declines last, in a suite of its own.
TEST(MissingStrategyFiles, AreShownUntilTheUserDeclinesAndOpenTheEngineConfiguration)
{
    TempFolder folder("MissingStrategyFiles");
    const std::string present = folder.In("Present.gml");
    OverwriteFile(present, "strategy");
    const std::string missing1 = folder.In("Missing1.gml");
    const std::string missing2 = folder.In("Missing2.gml");
    SetStrategyNotFoundNotice(&RecordNotice);
    MessageBoxRecorder boxes;
    CommandRecorder owner;
    TConProject project;
    AddEngine(project, "Second", missing2);
    AddEngine(project, "First", missing1);
    AddEngine(project, "Present", present);
    AddEngine(project, "Unconfigured", "");
    const std::vector<std::pair<std::string, std::string>> both = {
        {"Cannot find the strategy file", missing1}, {"Cannot find the strategy file", missing2}};

    const struct {
        const char* What;
        bool Quiet;
        std::deque<bool> Answers;
        bool Result;
        std::vector<std::pair<std::string, std::string>> Shown;
        std::vector<WPARAM> Commands;
    } cases[] = {
        {"acknowledged", false, {}, false, both, {ConfigureControllers}},
        {"quiet", true, {}, true, both, {}},
        {"declined", false, {false}, false, {both[0]}, {ConfigureControllers}},
        {"after declining", false, {}, false, {}, {ConfigureControllers}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Notices.clear();
        owner.Commands.clear();
        NoticeAnswers = c.Answers;
        EXPECT_EQ(project.CheckStrategyFiles(&owner, c.Quiet), c.Result);
        EXPECT_EQ(Notices, c.Shown);
        EXPECT_EQ(owner.Commands, c.Commands);
    }
    EXPECT_EQ(project.Modified, 0);
    EXPECT_TRUE(boxes.Calls().empty());
    SetStrategyNotFoundNotice(nullptr);
}

// While the project file is read, every engine whose configured strategy
// file is gone is listed in one message: the path as configured (relative
// to the project folder where the engine keeps it so) and the full path.
TEST(StrategyFilesOnLoad, ConfiguredFilesThatAreGoneAreListedOnce)
{
    TempFolder folder("StrategyFilesOnLoad");
    const std::string present = folder.In("Present.gml");
    OverwriteFile(present, "strategy");
    const std::string relative = folder.In("Strategies\\Relative.gml");
    const std::string absolute = folder.In("Absolute.gml");
    const std::string projectPath = folder.In("Plant.UUI");
    const std::wstring expected = L"The following strategy files cannot be found:\r\n"
                                  L"Relative Path: Strategies\\Relative.gml => "
        + Widen(relative) + L"\nRelative Path: " + Widen(absolute) + L" => " + Widen(absolute)
        + L"\n";
    {
        MessageBoxRecorder boxes;
        TConProject project;
        project.ProjectFile->SetPath(projectPath.c_str());
        AddEngine(project, "Relative", relative)
            ->SetRelativeStrategyPath(true, "Strategies\\Relative.gml");
        AddEngine(project, "Absolute", absolute);
        AddEngine(project, "Present", present);
        AddEngine(project, "Unconfigured", "");
        EXPECT_TRUE(project.CheckStrategyFilesOnLoad());
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Project Load Error");
        EXPECT_EQ(boxes.Calls()[0].Text, expected);
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_SYSTEMMODAL | MB_ICONEXCLAMATION),
                  UINT(MB_SYSTEMMODAL | MB_ICONEXCLAMATION));
        project.ControllerList->DeleteById(project.ControllerList->FindByName("Present")->GetId());
        ASSERT_EQ(project.WriteProjectFile(), -1);
    }
    MessageBoxRecorder boxes;
    TConProject project;
    ASSERT_EQ(project.Open(projectPath.c_str(), nullptr), -1) << "the read goes on";
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, expected);
}
