// Export Project: the file chosen (never one of the project's own), the
// frame, order and separators around the lists' own reports, each window's
// section with its graphics, the failures that end the export with an
// earlier file of the name kept, the box that goes only when the export
// ends, and nothing meant for the frame served while the export runs.

#include "project/ProjectExport.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/EventMessageLog.h"
#include "alarms/SoundList.h"
#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/DynObjInterface.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ResourceCounters.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/VantikString.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/ProjectIniFile.h"
#include "project/RunTimeSetup.h"
#include "project/WindowFiles.h"
#include "project/WindowManager.h"
#include "project/WindowProperties.h"
#include "recipes/RecipeManagerList.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/RefreshTime.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"
#include "ui/ProjectProgressDialog.h"

#include "support/AlarmPointTesting.h"
#include "support/BufferText.h"
#include "support/EngineDefinitions.h"
#include "support/FailingFileOperations.h"
#include "support/FileNameDialogAnswer.h"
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

// A top-level window with the Export Project item in its menu, registered as
// the main frame while it lives.
class ExportMenuFrame {
  public:
    ExportMenuFrame()
    {
        Handle = CreateWindowA("STATIC", "Export frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        const HMENU bar = CreateMenu();
        const HMENU file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, CM_EXPORT_PROJECT, "Export Project...");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "File");
        SetMenu(Handle, bar);
        SetMainFrameHandle(Handle);
    }
    ~ExportMenuFrame()
    {
        SetMainFrameHandle(nullptr);
        DestroyWindow(Handle);
    }
    ExportMenuFrame(const ExportMenuFrame&) = delete;
    ExportMenuFrame& operator=(const ExportMenuFrame&) = delete;

    bool ExportGreyed() const
    {
        return (GetMenuState(GetMenu(Handle), CM_EXPORT_PROJECT, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }

  private:
    HWND Handle;
};

// Whether the export's progress box is up on this thread.
bool ExportBoxShown()
{
    bool shown = false;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            char caption[64] = "";
            GetWindowTextA(window, caption, sizeof caption);
            if (std::string(caption) == "Project Export")
                *reinterpret_cast<bool*>(found) = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

// Answers the GDI count: past the limit at the window given (1 the first,
// 0 never), and notes whether the box stood at each window.
class GdiCount {
  public:
    explicit GdiCount(int pastLimitAt)
    {
        SetGdiObjectCounter([this, pastLimitAt] {
            ++Asked;
            BoxAtEachWindow = BoxAtEachWindow && ExportBoxShown();
            return Asked == pastLimitAt ? DWORD(9001) : DWORD(9000);
        });
    }
    ~GdiCount() { SetGdiObjectCounter({}); }
    GdiCount(const GdiCount&) = delete;
    GdiCount& operator=(const GdiCount&) = delete;

    int Asked = 0;
    bool BoxAtEachWindow = true;
};

class ProjectExportRun : public testing::Test {
  protected:
    ProjectExportRun()
    {
        CreateReportBuffer();
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        auto* pumps = AddWindow(L"Pumps", 1);
        auto* rectangle = new TRectangle(10, 20, 40, 60, 1);
        rectangle->GetOrCreateInterface().SetOperatorAttr(new TDynAttrPopWindow);
        pumps->GetContents()->Add(rectangle);
        AddWindow(L"Tanks", 2);
        AddWithItsId(*Project.AlarmPoints, NewAlarmPoint(1, nullptr));
        AddWithItsId(*Project.AlarmPoints, NewAlarmPoint(2, nullptr));
        Dialog.Answer = ExportPath;
    }
    ~ProjectExportRun() override
    {
        SetProjectExporting(false);
        gReportBuffer.reset();
    }

    TMMIDrawWindow* AddWindow(const wchar_t* name, int id)
    {
        auto* window = new TMMIDrawWindow(nullptr, WindowPropertiesFor(name, id).get());
        window->MarkContentsLoaded();
        Project.Drawings->Add(window);
        return window;
    }

    // The text as the export file holds it.
    static std::string ExportBytes(const std::wstring& text)
    {
        return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    }

    std::wstring Exported() const
    {
        const std::string bytes = ReadWholeFile(ExportPath);
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
    }

    // What the report operation appends to an empty buffer.
    template <class F>
    static std::wstring Report(F&& report)
    {
        THugeBufferW text(4096, 2.0F);
        report(text);
        return TextOf(text);
    }

    // The whole export of the fixture's project: the frame written here, the
    // lists' and windows' own reports taken from them.
    std::wstring Expected() const
    {
        const bool local = Project.UseLocalMachine != 0;
        const std::wstring machine = Widen(Project.LoggingMachine->GetText() != nullptr
                                               ? Project.LoggingMachine->GetText()
                                               : "");
        std::wstring text = L"Project Name: " + Widen(Project.ProjectFile->GetPath()) + L"\r\n"
                          + std::wstring(80, L'=') + L"\r\n"
                          + L"\r\n\tConfigurator Options:\r\n\t=====================\r\n"
                            L"Auto Increment on Save        : No\r\n"
                            L"Groups in AutoCorrect Tags    : No\r\n\r\n"
                            L"Project has Password          : No\r\n"
                            L"Use local OPCServer           : "
                          + (local ? L"Yes" : L"No") + L"\r\nOPCServer location            : "
                          + machine + L"\r\n\r\n";
        text += Report([&](THugeBufferW& r) { Project.ControllerList->AppendReport(r); });
        text += Report([&](THugeBufferW& r) { Project.RefreshTimes->AppendReport(r); });
        text += L"\r\n\tAlarm Points (Total: 2)\r\n\t============\r\n";
        text += Report([&](THugeBufferW& r) {
            Project.AlarmPoints->ForEach(
                [](TAlarmPoint* point, void* user) {
                    point->DescribeTag(*static_cast<THugeBufferW*>(user));
                },
                &r);
        });
        text += Report([&](THugeBufferW& r) { Project.AlarmingSetup->Describe(r); });
        text += Report([&](THugeBufferW& r) { Project.HistoricLogs->Describe(r); });
        text += Report([&](THugeBufferW& r) { Project.EventLog->WriteReport(r); });
        text += L"\r\n\tSuperTrend Logging\r\n\t=========================\r\n"
                L"Use Local Machine             : ";
        text += local ? L"Yes\r\n\r\n"
                      : L"No\r\nMachine Logging Data          : " + machine + L"\r\n\r\n";
        text += Report([&](THugeBufferW& r) { Project.ApplicationManagers->AppendReport(r); });
        text += Report([&](THugeBufferW& r) { Project.RecipeManagers->AppendReport(r); });
        if (Project.Snapshots)
            text += Report([&](THugeBufferW& r) { Project.Snapshots->Describe(r); });
        text += Report([&](THugeBufferW& r) { Project.Sounds->Describe(r); });
        text += Report([&](THugeBufferW& r) { Project.WindowManagers->AppendReport(r); });
        text += L"\r\n\tScanner Defaults\r\n\t================\r\n"
                L"Heartbeat Interval            : 10\r\n"
                L"Awaiting Connection Errors    : No\r\n";
        text += Report([&](THugeBufferW& r) { Project.RunTimeSetup->Report(r, Project.RuntimeLog.get()); });
        text += L"\r\n\r\n\tWindows (Total: " + std::to_wstring(Project.Drawings->Count())
              + L")\r\n\t=======\r\n\r\n";
        for (int index = 0; index < Project.Drawings->Count(); ++index) {
            const TMMIDrawWindow& window = *Project.Drawings->At(index);
            const std::wstring name = window.GetProperties()->Name;
            text += L"\r\n\r\n\r\nWindow: " + name + L"\r\n" + std::wstring(8 + name.size(), L'=')
                  + L"\r\n\r\nFile Name                     : "
                  + Widen(WindowFilePath(*Project.ProjectFile, window.GetWindowId()))
                  + L"\r\n\r\n";
            gReportBuffer->Clear();
            window.GetProperties()->Report();
            for (int member = 0; member < window.GetContents()->GetCount(); ++member) {
                window.GetContents()->At(member)->WriteReport();
                // The Pumps rectangle's one attribute.
                gReportBuffer->Append(L"\r\n\t\tOperator-Driven Dynamic Attribute:\r\n");
                TDynAttrPopWindow().AppendReport(*gReportBuffer);
            }
            text += TextOf(*gReportBuffer);
            gReportBuffer->Clear();
        }
        return text;
    }

    TempFolder Folder{"ProjectExport"};
    const std::string ExportPath = Folder.In("Plant export.txt");
    TConProject Project;
    ExportMenuFrame Frame;
    FileNameDialogAnswer Dialog;
};

} // namespace

// The whole file, with the SuperTrend data logged here and on another
// machine, with and without a snapshot manager; the dialog offers text files
// in the project's folder, and the run leaves the item enabled, the flag
// clear and no box.
TEST_F(ProjectExportRun, WritesTheSettingsThenEachWindow)
{
    *Project.LoggingMachine = TVantikString("LOGGER");
    for (const bool local : {true, false}) {
        SCOPED_TRACE(local);
        Project.UseLocalMachine = local ? 1 : 0;
        if (!local)
            Project.Snapshots.Reset();
        DeleteFileA(ExportPath.c_str());
        MessageBoxRecorder boxes;
        Project.ExportProject(nullptr);
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(Exported(), Expected());
        EXPECT_EQ(Dialog.Seen().Title, "Export Project As");
        EXPECT_EQ(Dialog.Seen().Extension, "txt");
        EXPECT_EQ(Dialog.Seen().Folder, Folder.Path());
        EXPECT_EQ(Dialog.Seen().Filter, (std::vector<std::string>{"Text File (*.TXT)", "*.TXT"}));
        EXPECT_FALSE(Frame.ExportGreyed());
        EXPECT_FALSE(IsProjectExporting());
        EXPECT_FALSE(ExportBoxShown());
        EXPECT_EQ(Project.ProgressDialog, nullptr);
    }
}

// A project without windows ends with a total of 0; a file of five
// characters' title gets a line of 13 "=" under "Window: ".
TEST_F(ProjectExportRun, AProjectWithoutWindowsEndsWithTheirHeading)
{
    while (Project.Drawings->Count() > 0)
        Project.Drawings->DeleteAt(0);
    MessageBoxRecorder boxes;
    Project.ExportProject(nullptr);
    const std::wstring text = Exported();
    const std::wstring end = L"\r\n\r\n\tWindows (Total: 0)\r\n\t=======\r\n\r\n";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    EXPECT_FALSE(ExportBoxShown());
}

// Cancel in the file dialog, and No to the engine question (which then
// asks whether to export anyway, no dialog following), leave no file, the
// item enabled and the flag clear.
TEST_F(ProjectExportRun, NoFileChosenWritesNothing)
{
    {
        Dialog.Answer.clear();
        MessageBoxRecorder boxes;
        Project.ExportProject(nullptr);
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(Dialog.Calls().size(), 1u);
    }
    Dialog.Answer = ExportPath;
    TestEngines engines;
    TempFile strategy;
    Project.ControllerList->AddNew(engines.Name().c_str())
        ->GetStrategyFile()
        ->SetPath(strategy.Name().c_str());
    MessageBoxRecorder boxes({IDNO});
    Project.ExportProject(nullptr);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_TRUE(Holds(Narrow(boxes.Calls()[0].Text), "Do you want to export the project anyway?"));
    EXPECT_EQ(Dialog.Calls().size(), 1u);
    EXPECT_FALSE(daskel::TFile(ExportPath.c_str()).Exists() != 0);
    EXPECT_FALSE(Frame.ExportGreyed());
    EXPECT_FALSE(IsProjectExporting());
}

// A file of the chosen name is replaced only after a Yes to the question:
// No leaves it as it was, the item enabled and the flag clear.
TEST_F(ProjectExportRun, AnExistingFileIsReplacedOnlyOnYes)
{
    WriteWholeFile(ExportPath, "kept");
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        MessageBoxRecorder boxes({answer});
        Project.ExportProject(nullptr);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "File already exists.  Overwrite it?");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Export Project As");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
                  UINT(MB_YESNO | MB_ICONQUESTION));
        if (answer == IDNO)
            EXPECT_EQ(ReadWholeFile(ExportPath), "kept");
        else
            EXPECT_EQ(Exported(), Expected());
        EXPECT_FALSE(Frame.ExportGreyed());
        EXPECT_FALSE(IsProjectExporting());
    }
}

// Naming the project file, its INI file or a window file, in any case,
// would destroy it: the export refuses, the file as it was.
TEST_F(ProjectExportRun, TheProjectsOwnFilesAreRefused)
{
    const std::string own[] = {
        Folder.In("Plant.UUI"),
        Folder.In("plant.uui"),
        ProjectIniPath(*Project.ProjectFile),
        Folder.In("PLANT.W0001"),
        Folder.In("plant.w0002"),
        Folder.In("Plant.W1Z"),
    };
    for (const std::string& path : own) {
        SCOPED_TRACE(path);
        WriteWholeFile(path, "kept");
        Dialog.Answer = path;
        MessageBoxRecorder boxes;
        Project.ExportProject(nullptr);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Export Project");
        EXPECT_EQ(ReadWholeFile(path), "kept");
        EXPECT_FALSE(IsProjectExporting());
        DeleteFileA(path.c_str());
    }
    for (const char* other : {"Plant.W00011", "Plant.TXT", "Other.W0001", "Plant.WAB.txt"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(IsProjectOwnFile(Project, Folder.In(other)));
    }
}

// An export cut at any file step ends with one box naming the file and the
// system's reason; an earlier export of the name stays byte for byte and
// nothing is left beside it, and the ending is done: no box, the item
// enabled, the flag clear.
TEST_F(ProjectExportRun, AFailedFileStepKeepsTheEarlierExport)
{
    const std::string earlier = "an earlier export";
    std::vector<TMessageBoxCall> told;
    const int steps = CutAtEveryStep(
        FileFault{0, ERROR_DISK_FULL},
        [&] {
            WriteWholeFile(ExportPath, earlier);
            MessageBoxRecorder boxes({IDYES});
            Project.ExportProject(nullptr);
            told = boxes.Calls();
        },
        [&](int, bool failed) {
            EXPECT_EQ(Folder.Entries(), std::set<std::string>{"Plant export.txt"});
            EXPECT_FALSE(Frame.ExportGreyed());
            EXPECT_FALSE(IsProjectExporting());
            EXPECT_FALSE(ExportBoxShown());
            // The first box asks whether to replace the earlier file.
            if (!failed) {
                EXPECT_EQ(told.size(), 1u);
                EXPECT_EQ(Exported(), Expected());
                return;
            }
            EXPECT_EQ(ReadWholeFile(ExportPath), earlier);
            ASSERT_EQ(told.size(), 2u);
            const std::string text = Narrow(told[1].Text);
            EXPECT_NE(text.find(ExportPath), std::string::npos) << text;
            EXPECT_NE(text.find(SystemMessageText(ERROR_DISK_FULL)), std::string::npos) << text;
            EXPECT_EQ(Narrow(told[1].Caption), "Export Failed");
            EXPECT_EQ(told[1].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
        });
    // The file made, a write a section, its flush, close and move.
    EXPECT_GT(steps, 5);
}

// A disk that fills at the third of four windows: the box names the file
// and the reason, and the earlier export stays byte for byte.
TEST_F(ProjectExportRun, AWriteFailingAtTheThirdWindowKeepsTheEarlierExport)
{
    AddWindow(L"Pipes", 3);
    AddWindow(L"Valves", 4);
    FailingFileOperations counted(FileFault{0, ERROR_DISK_FULL, WriteStep});
    {
        InstalledFileOperations installed(counted);
        MessageBoxRecorder boxes;
        Project.ExportProject(nullptr);
    }
    const std::string earlier = ReadWholeFile(ExportPath);
    ASSERT_NE(earlier.find(ExportBytes(L"Window: Valves")), std::string::npos);
    // Each window's section is one write, the last windows' the last writes.
    FailingFileOperations files(FileFault{counted.Count() - 1, ERROR_DISK_FULL, WriteStep});
    MessageBoxRecorder boxes({IDYES});
    {
        InstalledFileOperations installed(files);
        Project.ExportProject(nullptr);
    }
    EXPECT_TRUE(files.Failed());
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(Narrow(boxes.Calls()[1].Text),
              "Unable to append to export file " + ExportPath + "\n\n"
                  + SystemMessageText(ERROR_DISK_FULL));
    EXPECT_EQ(Narrow(boxes.Calls()[1].Caption), "Export Failed");
    EXPECT_EQ(ReadWholeFile(ExportPath), earlier);
    EXPECT_EQ(Folder.Entries(), std::set<std::string>{"Plant export.txt"});
    EXPECT_FALSE(IsProjectExporting());
    EXPECT_FALSE(ExportBoxShown());
}

// Past 9000 GDI objects before the second window the export stops there
// with its message; the next, full export keeps its box up to its last
// window and removes it only at its end.
TEST_F(ProjectExportRun, TheGdiLimitStopsBeforeAWindowAndTheNextExportKeepsItsBox)
{
    {
        GdiCount gdi(2);
        MessageBoxRecorder boxes;
        Project.ExportProject(nullptr);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "GDI resource limit. Unable to continue export");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Daskel");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONINFORMATION));
        EXPECT_NE(Exported().find(L"Window: Pumps"), std::wstring::npos);
        EXPECT_EQ(Exported().find(L"Window: Tanks"), std::wstring::npos);
        EXPECT_FALSE(ExportBoxShown());
    }
    GdiCount gdi(0);
    DeleteFileA(ExportPath.c_str());
    MessageBoxRecorder boxes;
    Project.ExportProject(nullptr);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(gdi.Asked, 2);
    EXPECT_TRUE(gdi.BoxAtEachWindow);
    EXPECT_EQ(Exported(), Expected());
    EXPECT_FALSE(ExportBoxShown());
}

// A Close Project posted to the frame in the middle of the export (before
// its second window) waits until it ends and is then served; a click given
// to the frame with it is dropped. The progress box's Cancel, posted with
// them, is served at once and closes the box. The export is whole.
TEST_F(ProjectExportRun, NothingMeantForTheFrameIsServedDuringTheExport)
{
    WatchedFrame frame(IsProjectExporting);
    bool boxClosedByTheSecondWindow = false;
    int windows = 0;
    SetGdiObjectCounter([&]() -> DWORD {
        if (++windows == 1) {
            frame.PostCloseProject();
            frame.PostClick();
            PostMessageA(Project.ProgressDialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
        } else {
            boxClosedByTheSecondWindow = !ExportBoxShown() && frame.Log.empty();
        }
        return 0;
    });
    MessageBoxRecorder boxes;
    Project.ExportProject(nullptr);
    SetGdiObjectCounter({});
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(windows, 2);
    EXPECT_TRUE(boxClosedByTheSecondWindow);
    EXPECT_EQ(Exported(), Expected());
    ExpectCloseServedAfterTheRunAndClickDropped(frame);
}

// The loop of a box shown during the export (the GDI limit's) takes from
// the queue a Close Project posted while it is up: it waits until the
// export has ended; a click given to the frame after the box is dropped.
TEST_F(ProjectExportRun, WhatABoxTakesForTheFrameWaitsForTheExportsEnd)
{
    WatchedFrame frame(IsProjectExporting);
    GdiCount gdi(2);
    MessageBoxRecorder boxes({}, [&frame](const TMessageBoxCall& call) {
        frame.PostCloseProject();
        RunModalLoop(call.Owner);
        frame.PostClick();
    });
    Project.ExportProject(nullptr);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "GDI resource limit. Unable to continue export");
    ExpectCloseServedAfterTheRunAndClickDropped(frame);
}
