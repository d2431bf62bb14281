// The dynamic-attribute report: the file's exact UTF-16 text (no mark) for
// chosen windows and the project's alarm points; windows read for the
// report let go again and shown ones kept; a failed write told once,
// stopping the report with nothing opened, as a report file that cannot be
// made is; nothing meant for the frame served while the worker reads, even
// while a box is up; Notepad started on the file.

#include "project/DynamicAttributeReport.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "controls/DAPIDButton.h"
#include "editor/ConDrawWindow.h"
#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/ReportBuffer.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/GraphicAttributeReport.h"
#include "project/WindowProperties.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include "support/AlarmPointTesting.h"
#include "support/BufferText.h"
#include "support/FailingFileOperations.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include "WatchedFrame.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

const std::wstring Rule(78, L'-');

std::wstring Banner(const std::wstring& name, int blanks)
{
    const std::wstring indent(std::size_t(blanks), L' ');
    return L"\r\n" + Rule + L"\r\n" + indent + L"Window: " + name + L"\r\n" + indent
         + std::wstring(name.size() + 8, L'*');
}

std::wstring PidSection(const std::wstring& window)
{
    return L"\r\n\r\n-------------------------\r\nIn Window \"" + window
         + L"\"\r\nPIDButton\tX =   4\t\tY =   5\t\tW =  10\t\tH =  20\r\n";
}

std::string Utf16(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

class DynamicAttributeReportRun : public testing::Test {
  protected:
    DynamicAttributeReportRun()
    {
        CreateReportBuffer();
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        AddWithItsId(*Project.AlarmPoints, NewAlarmPoint(1, nullptr));
        AddWithItsId(*Project.AlarmPoints, NewAlarmPoint(2, nullptr));
    }
    ~DynamicAttributeReportRun() override { gReportBuffer.reset(); }

    // A shown window, its contents in memory.
    TConDrawWindow* AddWindow(const std::wstring& name, int id, bool pidButton)
    {
        auto* window = new TConDrawWindow(nullptr, WindowPropertiesFor(name.c_str(), id).get());
        window->MarkContentsLoaded();
        window->GetContents()->Add(new TRectangle(1, 1, 5, 5, 1));
        if (pidButton)
            window->GetContents()->Add(new TDAPIDButton(nullptr, 4, 5, 14, 25));
        Project.Drawings->Add(window);
        Chosen.Add(window);
        return window;
    }
    // A window whose contents are in its file only.
    TConDrawWindow* AddSavedWindow(const std::wstring& name, int id)
    {
        TConDrawWindow* window = AddWindow(name, id, true);
        EXPECT_EQ(Project.WriteWindowFile(window), -1);
        window->UnloadContents();
        EXPECT_FALSE(window->IsLoaded());
        return window;
    }

    std::wstring AlarmPointsPart() const
    {
        THugeBufferW points(4096, 2.0F);
        Project.AlarmPoints->ForEach(
            [](TAlarmPoint* point, void* user) {
                point->DescribeTag(*static_cast<THugeBufferW*>(user));
            },
            &points);
        return L"\r\n" + Rule + L"\r\n" + std::wstring(34, L' ') + L"AlarmPoints\r\n"
             + std::wstring(34, L' ') + L"***********\r\n" + TextOf(points);
    }
    std::wstring Head() const
    {
        return L"Dynamic Attribute Information for:\r\n\r\nProject Name: "
             + Widen(Project.ProjectFile->GetPath()) + L"\r\n\r\n";
    }
    std::string ReportBytes() const { return ReadWholeFile(Folder.In("TagInfo4.txt")); }
    std::wstring Report() const
    {
        const std::string bytes = ReportBytes();
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
    }

    TempFolder Folder{"AttributeReport"};
    TConProject Project;
    TSubDrawings Chosen;
};

} // namespace

// Names of 10 and 72 characters (27 indent blanks and none), a window with
// nothing attributed (its banner alone), a PID button's heading, then the
// alarm points; UTF-16 without a mark; Notepad started on the file.
TEST_F(DynamicAttributeReportRun, WritesTheChosenWindowsThenTheAlarmPoints)
{
    const std::wstring longName(72, L'n');
    AddWindow(L"Pump house", 1, true);
    AddWindow(longName, 2, false);
    LaunchRecorder launches;
    MessageBoxRecorder boxes;
    Project.ViewDynamicAttributes(Chosen);

    EXPECT_EQ(Report(), Head() + Banner(L"Pump house", 27) + PidSection(L"Pump house")
                            + Banner(longName, 0) + AlarmPointsPart());
    ASSERT_GE(ReportBytes().size(), 2u);
    EXPECT_EQ(ReportBytes().substr(0, 2), std::string("D\0", 2));
    EXPECT_TRUE(boxes.Calls().empty());
    ASSERT_EQ(launches.Calls().size(), 1u);
    EXPECT_EQ(launches.Calls()[0].Application, SystemNotepad());
    EXPECT_NE(launches.Calls()[0].CommandLine.find(Widen(Folder.In("TagInfo4.txt"))),
              std::wstring::npos);
    EXPECT_EQ(Project.ProgressDialog, nullptr);
}

// A window read from its file for the report is let go again; a shown
// window keeps its contents. A second run holds only its own windows.
TEST_F(DynamicAttributeReportRun, WindowsReadForTheReportAreLetGo)
{
    TConDrawWindow* shown = AddWindow(L"Shown", 1, false);
    TConDrawWindow* saved = AddSavedWindow(L"Saved", 2);
    LaunchRecorder launches;
    MessageBoxRecorder boxes;
    Project.ViewDynamicAttributes(Chosen);
    EXPECT_EQ(Report(), Head() + Banner(L"Shown", 29) + Banner(L"Saved", 29)
                            + PidSection(L"Saved") + AlarmPointsPart());
    EXPECT_TRUE(shown->IsLoaded());
    EXPECT_EQ(shown->GetContents()->GetCount(), 1);
    EXPECT_FALSE(saved->IsLoaded());

    Chosen.Remove(shown);
    Project.ViewDynamicAttributes(Chosen);
    EXPECT_EQ(Report(), Head() + Banner(L"Saved", 29) + PidSection(L"Saved") + AlarmPointsPart());
}

// A section that cannot be written, or a file that cannot be opened again,
// at the third of four windows stops the report there: one box names the
// file and the system's reason, the windows after it and the alarm points
// are not written, and nothing is opened.
TEST_F(DynamicAttributeReportRun, AFailedWriteStopsTheReportWithOneBoxAndOpensNothing)
{
    for (const wchar_t* name : {L"First", L"Second", L"Third", L"Fourth"})
        AddWindow(name, Chosen.Count() + 1, true);
    const std::string path = Folder.In("TagInfo4.txt");
    struct Case {
        const char* Name;
        FileFault Fault;
        std::string Text;
    };
    const Case cases[] = {
        {"write",
         {3, ERROR_DISK_FULL, WriteStep},
         "Unable to write to output file " + path + "\n\n" + SystemMessageText(ERROR_DISK_FULL)},
        {"open",
         {3, ERROR_SHARING_VIOLATION, AppendStep},
         "Unable to open output file " + path + "\n\n"
             + SystemMessageText(ERROR_SHARING_VIOLATION)},
    };
    const std::wstring written = Head() + Banner(L"First", 29) + PidSection(L"First")
        + Banner(L"Second", 29) + PidSection(L"Second");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FailingFileOperations files(c.Fault);
        LaunchRecorder launches;
        MessageBoxRecorder boxes;
        {
            InstalledFileOperations installed(files);
            Project.ViewDynamicAttributes(Chosen);
        }
        EXPECT_TRUE(files.Failed());
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), c.Text);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "View Dynamic Attributes");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
        EXPECT_TRUE(launches.Calls().empty());
        EXPECT_EQ(Project.ProgressDialog, nullptr);
        // A write that failed may have left part of its text, at any byte.
        const std::string bytes = ReportBytes();
        EXPECT_EQ(bytes.rfind(Utf16(written), 0), 0u);
        EXPECT_EQ(bytes.find(Utf16(Banner(L"Fourth", 29))), std::string::npos);
        EXPECT_EQ(bytes.find(Utf16(AlarmPointsPart())), std::string::npos);
    }
}

// A Close Project posted to the frame while the report runs waits until it
// is done, also when a box about a failed write is up and its loop takes it
// from the queue: it is served after the run. A click given to the frame
// meanwhile (before the run, or after the box) is dropped. The worker reads
// windows no command changes; the report is whole, or stops at a window
// whose write failed.
TEST_F(DynamicAttributeReportRun, NothingMeantForTheFrameIsServedDuringTheRun)
{
    AddWindow(L"Pump house", 1, true);
    AddSavedWindow(L"Saved", 2);
    for (const bool whileBoxUp : {false, true}) {
        SCOPED_TRACE(whileBoxUp ? "posted while a box is up" : "posted before the run");
        WatchedFrame frame([] { return ThreadShowsCaption("View Dynamic Attributes"); });
        FailingFileOperations files(whileBoxUp ? FileFault{2, ERROR_DISK_FULL, WriteStep}
                                               : FileFault{});
        LaunchRecorder launches;
        MessageBoxRecorder boxes({}, [&frame](const TMessageBoxCall& call) {
            frame.PostCloseProject();
            RunModalLoop(call.Owner);
            frame.PostClick();
        });
        if (!whileBoxUp) {
            frame.PostCloseProject();
            frame.PostClick();
        }
        {
            InstalledFileOperations installed(files);
            Project.ViewDynamicAttributes(Chosen);
        }
        EXPECT_EQ(boxes.Calls().size(), whileBoxUp ? 1u : 0u);
        ExpectCloseServedAfterTheRunAndClickDropped(frame);
        const std::wstring first = Head() + Banner(L"Pump house", 27) + PidSection(L"Pump house");
        const std::wstring second = Banner(L"Saved", 29) + PidSection(L"Saved");
        if (whileBoxUp) {
            const std::wstring report = Report();
            EXPECT_EQ(report.rfind(first, 0), 0u);
            EXPECT_EQ(report.find(second), std::wstring::npos);
            EXPECT_EQ(report.find(AlarmPointsPart()), std::wstring::npos);
        } else {
            EXPECT_EQ(Report(), first + second + AlarmPointsPart());
        }
    }
}

// The last window's stars end their line before the alarm points' rule,
// as each window's do before the next window's rule.
TEST_F(DynamicAttributeReportRun, TheBannersStarsEndTheirLineBeforeTheNextRule)
{
    AddWindow(L"Tank", 1, false);
    AddWindow(L"Pump house", 2, false);
    LaunchRecorder launches;
    MessageBoxRecorder boxes;
    Project.ViewDynamicAttributes(Chosen);
    const std::wstring banners =
        L"\r\n"
        L"------------------------------------------------------------------------------\r\n"
        L"                              Window: Tank\r\n"
        L"                              ************\r\n"
        L"------------------------------------------------------------------------------\r\n"
        L"                           Window: Pump house\r\n"
        L"                           ******************\r\n"
        L"------------------------------------------------------------------------------\r\n"
        L"                                  AlarmPoints\r\n"
        L"                                  ***********\r\n";
    const std::wstring report = Report();
    ASSERT_GE(report.size(), Head().size() + banners.size());
    EXPECT_EQ(report.substr(Head().size(), banners.size()), banners);
}

// A report file that cannot be made (a folder holds its name) is told
// once, with the system's reason; nothing is written, no progress box
// comes and nothing is opened.
TEST_F(DynamicAttributeReportRun, AReportFileThatCannotBeMadeIsToldOnceAndNothingOpens)
{
    AddWindow(L"Pump house", 1, true);
    AddWindow(L"Tank", 2, true);
    const std::string path = Folder.In("TagInfo4.txt");
    Folder.AddFolder("TagInfo4.txt");
    LaunchRecorder launches;
    MessageBoxRecorder boxes;
    Project.ViewDynamicAttributes(Chosen);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Unable to create output file " + path + "\n\n"
                                                 + SystemMessageText(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "View Dynamic Attributes");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
    EXPECT_TRUE(launches.Calls().empty());
    EXPECT_EQ(Folder.Entries(), std::set<std::string>{"TagInfo4.txt"});
    EXPECT_EQ(Project.ProgressDialog, nullptr);
}

// Notepad that cannot be started is reported with the report's path.
TEST_F(DynamicAttributeReportRun, NotepadThatCannotStartIsReported)
{
    AddWindow(L"Pump house", 1, false);
    LaunchRecorder launches({false});
    MessageBoxRecorder boxes;
    Project.ViewDynamicAttributes(Chosen);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Cannot open " + Folder.In("TagInfo4.txt"));
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
}
