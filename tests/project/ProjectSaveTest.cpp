// Saving a project and Save As: a save that fails at any file operation
// leaves the project on disk as it was and says why, and the marks of what
// is unsaved and the undo history stay; a save that succeeds opens as the
// new project (once the next open completes a commit cut short). Save As
// moves the project only when the save at the target succeeds.

#include "project/ConProject.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/system/SaveTransaction.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/system/WideFilePath.h"
#include "foundation/text/IdMgr.h"
#include "owl/FrameWindow.h"
#include "project/Drawings.h"
#include "project/RunTimeSetup.h"
#include "project/SaveChecks.h"
#include "project/WindowFiles.h"
#include "project/WindowProperties.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "trends/SuperTrend.h"
#include "trends/Trend.h"
#include "trends/TrendMgr.h"
#include "trends/XYPlot.h"
#include "ui/FileDialogs.h"

#include "ProjectOnDisk.h"
#include "RecordingFrame.h"
#include "RecordingProgressBox.h"
#include "RegistrySandbox.h"

#include "support/AlarmPointTesting.h"
#include "support/CommonDialogRecorder.h"
#include "support/FailingFileOperations.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/RecordingListEditor.h"
#include "support/ScannerEngine.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

using TFiles = std::map<std::string, std::string>;

// Every file of the folder (not its sub-folders) by name, with its bytes.
TFiles FilesOf(const TempFolder& folder)
{
    TFiles files;
    for (const std::string& name : folder.Entries())
        if (DirectoryExists(folder.In(name).c_str()) == 0)
            files[name] = ReadWholeFile(folder.In(name));
    return files;
}

std::wstring IniText(const std::string& ini, const wchar_t* section, const wchar_t* key)
{
    wchar_t text[256] = {};
    const std::wstring file(ini.begin(), ini.end());
    GetPrivateProfileStringW(section, key, L"", text, 256, file.c_str());
    return text;
}

constexpr char OldIni[] = "[W04-CON]\r\nName=Gone\r\n[W01-CON]\r\nName=F\xFCnf\r\n";

// A project of three windows and a window deleted since its last save, with
// an 8-bit INI file, on disk; open in memory with a changed window and a
// changed project setting.
class ChangedProject {
  public:
    explicit ChangedProject(const std::string& prefix, const char* ini = OldIni)
        : Disk(prefix, {{L"One", 1}, {L"Two", 2}, {L"Three", 3}, {L"Gone", 4}})
    {
        if (ini != nullptr)
            OverwriteFile(Disk.Folder.In("Plant.INI"), ini);
        Project.ProjectFile->SetPath(Disk.Path.c_str());
        for (const auto& [name, id] : {std::pair{L"One", 1}, {L"Two", 2}, {L"Three", 3}})
            Project.Drawings->Add(MakeWindow(name, id));
        Project.DeletedWindows->Add(MakeWindow(L"Gone", 4));
        for (int id = 1; id <= 4; ++id)
            Project.WindowIds->Reserve(id);
        Project.Drawings->At(1)->GetProperties()->Alpha = 100;
        Project.Drawings->At(1)->SetModified();
        Project.SearchGroupedObjects = 1;
        Project.SetModified();
    }

    // The marks of everything unsaved, as the fixture made them.
    void ExpectUnsavedMarks()
    {
        EXPECT_EQ(Project.Modified, 1);
        EXPECT_NE(Project.Drawings->At(1)->IsModified(), 0);
        EXPECT_EQ(Project.DeletedWindows->Count(), 1);
        EXPECT_NE(Project.WindowIds->Release(4), 0) << "the deleted window's id stays reserved";
    }

    ProjectOnDisk Disk;
    TConProject Project;

  private:
    static TMMIDrawWindow* MakeWindow(const wchar_t* name, int id)
    {
        auto* window = new TMMIDrawWindow(nullptr, WindowPropertiesFor(name, id).get());
        window->MarkContentsLoaded();
        return window;
    }
};

// Whether the project file at path opens, completing a save cut short.
bool Opens(const std::string& path)
{
    TConProject project;
    RecordsTaken taken;
    return project.Open(path.c_str(), nullptr) == -1;
}

constexpr DWORD InjectedErrors[] = {ERROR_DISK_FULL, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION};

TEST(ProjectSave, CleanSaveWritesEveryChangeAndClearsTheMarks)
{
    ChangedProject changed("save-clean");
    const TFiles before = FilesOf(changed.Disk.Folder);
    MessageBoxRecorder boxes;
    ASSERT_EQ(changed.Project.Save(nullptr), -1);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_FALSE(changed.Project.IsModified());
    EXPECT_EQ(changed.Project.DeletedWindows->Count(), 0);
    EXPECT_EQ(changed.Project.WindowIds->Release(4), 0) << "the deleted window's id is free";

    const TFiles after = FilesOf(changed.Disk.Folder);
    EXPECT_EQ(after.count("Plant.W0004"), 0u);
    EXPECT_NE(after.at("Plant.UUI"), before.at("Plant.UUI"));
    EXPECT_NE(after.at("Plant.W0002"), before.at("Plant.W0002"));
    EXPECT_EQ(after.at("Plant.W0001"), before.at("Plant.W0001")) << "unchanged windows stay";
    // The 8-bit INI file is kept, in UTF-16, without the deleted window's
    // sections and with the project's keys.
    const std::string ini = changed.Disk.Folder.In("Plant.INI");
    EXPECT_EQ(after.at("Plant.INI").substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(IniText(ini, L"W01-CON", L"Name"), L"One");
    EXPECT_EQ(IniText(ini, L"W04-CON", L"Name"), L"");
    EXPECT_EQ(IniText(ini, L"About This File:", L"Project Name"), L"Plant.UUI");
    EXPECT_EQ(IniText(ini, L"About This File:", L"Title"), L"") << "written only on creation";
    EXPECT_EQ(IniText(ini, L"INIT-RT", L"UseWindowDefaults"), L"N");
    EXPECT_EQ(after.size(), 5u) << "no temporary file or commit list is left";
    ASSERT_TRUE(Opens(changed.Disk.Path));
}

// The files of the folder copied into another.
void CopyFiles(const TempFolder& from, const TempFolder& to)
{
    for (const auto& [name, bytes] : FilesOf(from))
        OverwriteFile(to.In(name), bytes);
}

// The failure message of a save cut short, with the system's reason.
void ExpectFailureReported(const TMessageBoxCall& box, DWORD error)
{
    EXPECT_EQ(box.Caption, L"Project Save Failed");
    const std::string reason = SystemMessageText(error);
    EXPECT_NE(box.Text.find(std::wstring(reason.begin(), reason.end())), std::wstring::npos);
}

// The files of the folder but the temporary files a save cut short leaves.
TFiles FilesButTemporaries(const TempFolder& folder)
{
    TFiles files = FilesOf(folder);
    std::erase_if(files, [](const auto& file) { return IsTemporaryName(file.first); });
    return files;
}

// The INI file of the changed project as a save that nothing disturbs
// writes it.
std::string CleanlySavedIni()
{
    ChangedProject changed("save-reference");
    MessageBoxRecorder boxes;
    EXPECT_EQ(changed.Project.Save(nullptr), -1);
    return ReadWholeFile(changed.Disk.Folder.In("Plant.INI"));
}

// The files of the changed project once saved: the windows the save leaves
// alone as they were, the deleted window's file gone, the changed window
// and the project as the project in memory writes them now (into its own
// folder), and the INI file as a clean save writes it.
TFiles SavedFiles(ChangedProject& changed, const TFiles& before, const std::string& ini)
{
    EXPECT_EQ(changed.Project.WriteWindowFile(changed.Project.Drawings->At(1)), -1);
    EXPECT_EQ(changed.Project.WriteProjectFile(), -1);
    const TempFolder& folder = changed.Disk.Folder;
    return {{"Plant.INI", ini},
            {"Plant.UUI", ReadWholeFile(folder.In("Plant.UUI"))},
            {"Plant.W0001", before.at("Plant.W0001")},
            {"Plant.W0002", ReadWholeFile(folder.In("Plant.W0002"))},
            {"Plant.W0003", before.at("Plant.W0003")}};
}

struct SaveFault {
    const char* Name;
    FileFault Fault;
};

void PrintTo(const SaveFault& fault, std::ostream* os) { *os << fault.Name; }

class ProjectSaveCut : public testing::TestWithParam<SaveFault> {};

// The save with the fault at the 1st, 2nd, ... file operation until a save
// makes them all. A save that failed says why, keeps every mark and the
// undo history, and leaves the old files byte for byte; the next open
// removes what it left beside them. A save that reports success cleared
// the marks and the undo history, and the project opens as the new one: at
// once when each step could be made (a step that failed once is tried
// again), else once the open completes the commit, which the user was told.
TEST_P(ProjectSaveCut, AFailedSaveKeepsTheOldFilesAndASuccessfulOneOpensAsTheNewProject)
{
    const FileFault fault = GetParam().Fault;
    const std::string ini = CleanlySavedIni();
    RecordingFrame frame;
    for (int at = 1;; ++at) {
        SCOPED_TRACE("fault at file operation " + std::to_string(at));
        std::optional<ChangedProject> changed(std::in_place, "save-cut-" + std::to_string(at));
        const TFiles before = FilesOf(changed->Disk.Folder);
        FileFault cut = fault;
        cut.At = at;
        FailingFileOperations operations(cut);
        frame.Calls.clear();
        int result = 0;
        std::vector<TMessageBoxCall> boxes;
        {
            MessageBoxRecorder recorder;
            {
                InstalledFileOperations installed(operations);
                result = changed->Project.Save(nullptr);
            }
            boxes = recorder.Calls();
        }
        EXPECT_TRUE(result == -1 || operations.Failed());
        const TFiles left = FilesOf(changed->Disk.Folder);
        TempFolder reopened("save-cut-open-" + std::to_string(at));
        CopyFiles(changed->Disk.Folder, reopened);
        TFiles expected = before;
        if (result == 0) {
            ASSERT_EQ(boxes.size(), 1u);
            ExpectFailureReported(boxes[0], fault.Error);
            changed->ExpectUnsavedMarks();
            EXPECT_TRUE(frame.Calls.empty()) << "the undo history stays";
            EXPECT_EQ(FilesButTemporaries(changed->Disk.Folder), before);
        } else {
            EXPECT_FALSE(changed->Project.IsModified());
            EXPECT_EQ(changed->Project.DeletedWindows->Count(), 0);
            EXPECT_EQ(frame.Calls, std::vector<std::string>{"clear undo"});
            expected = SavedFiles(*changed, before, ini);
            if (boxes.empty()) {
                EXPECT_EQ(left, expected) << "the save is complete";
            } else {
                EXPECT_TRUE(fault.Stop) << "a step that failed once is made when tried again";
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0].Caption, L"Project Saved");
                const std::string reason = SystemMessageText(fault.Error);
                EXPECT_NE(boxes[0].Text.find(std::wstring(reason.begin(), reason.end())),
                          std::wstring::npos);
                EXPECT_EQ(boxes[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
            }
        }
        changed.reset();
        ASSERT_TRUE(Opens(reopened.In("Plant.UUI")));
        EXPECT_EQ(FilesOf(reopened), expected);
        if (!operations.Failed())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ProjectSaveCut,
    testing::Values(SaveFault{"DiskFull", {.Error = ERROR_DISK_FULL}},
                    SaveFault{"AccessDenied", {.Error = ERROR_ACCESS_DENIED}},
                    SaveFault{"SharingViolation", {.Error = ERROR_SHARING_VIOLATION}},
                    SaveFault{"ProgramStopped", {.Error = ERROR_ACCESS_DENIED, .Stop = true}}),
    [](const testing::TestParamInfo<SaveFault>& info) { return info.param.Name; });

// A shape of a class that has no stream record.
class SaveTestUnwritable : public TRectangle {
  public:
    using TRectangle::TRectangle;
    const char* GetTypeLabel() const override { return "Unwritable"; }
};

// A window holding an object that cannot be written yet stops the save
// before anything is written. The failure names the window and the kind of
// object, also one inside a group, and the undo history stays, so that the
// step that brought the object in can be taken back.
TEST(ProjectSave, AnObjectThatCannotBeWrittenIsNamedWithItsWindow)
{
    const struct {
        const char* What;
        std::function<TGraphic*()> Make;
        const wchar_t* Kind;
    } cases[] = {
        {"shape", [] { return new SaveTestUnwritable(10, 10, 200, 120, 1); }, L"Unwritable"},
        {"shape in a group",
         [] {
             auto* group = new TPicture(1);
             group->Add(new TRectangle(0, 0, 20, 20, 1));
             group->Add(new SaveTestUnwritable(10, 10, 200, 120, 1));
             return group;
         },
         L"Unwritable"},
    };
    const RecordingFrame frame;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ChangedProject changed("save-unwritable");
        changed.Project.Drawings->At(1)->GetContents()->Add(c.Make());
        const TFiles before = FilesOf(changed.Disk.Folder);
        MessageBoxRecorder boxes;
        EXPECT_EQ(changed.Project.Save(nullptr), 0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Project Save Failed");
        EXPECT_EQ(boxes.Calls()[0].Text,
                  std::wstring(L"Project Save Failed. Please correct any problems and try "
                               L"again.\n\nThe window \"Two\" holds an object of type \"")
                      + c.Kind + L"\", which this version of the program cannot save.");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
        EXPECT_EQ(FilesOf(changed.Disk.Folder), before);
        changed.ExpectUnsavedMarks();
        EXPECT_TRUE(frame.Calls.empty()) << "the undo history stays";
    }
}

// A window holding a trend saves: the trend takes the window's id and a
// trend id, and the project file holds its copy, which the reopened project
// gives back with the corners and the title.
TEST(ProjectSave, ATrendIsSavedWithItsWindowAndRegistered)
{
    ChangedProject changed("save-trend");
    auto* trend = new TTrend(20, 30, 220, 150, 1);
    trend->GetTitle() = L"Boiler";
    changed.Project.Drawings->At(1)->GetContents()->Add(trend);
    {
        MessageBoxRecorder boxes;
        ASSERT_EQ(changed.Project.Save(nullptr), -1);
        EXPECT_TRUE(boxes.Calls().empty());
    }
    EXPECT_EQ(trend->GetWindowId(), 2);
    ASSERT_EQ(changed.Project.TrendMgr->GetCount(), 1);
    EXPECT_EQ(changed.Project.TrendMgr->At(0)->GetTrendId(), trend->GetTrendId());

    TConProject reopened;
    RecordsTaken taken;
    ASSERT_EQ(reopened.Open(changed.Disk.Path.c_str(), nullptr), -1);
    ASSERT_EQ(reopened.TrendMgr->GetCount(), 1);
    const TTrend* copy = reopened.TrendMgr->At(0);
    EXPECT_STREQ(copy->GetTitle().GetText(), L"Boiler");
    EXPECT_EQ(copy->GetWindowId(), 2);
    EXPECT_EQ(copy->Left(), 20);
    EXPECT_EQ(copy->Top(), 30);
    EXPECT_EQ(copy->Right(), 220);
    EXPECT_EQ(copy->Bottom(), 150);
    EXPECT_EQ(copy->GetCount(), 1);
}

// A window holding an XY plot saves; the reopened window gives the plot back
// with its corners, title and window.
TEST(ProjectSave, AWindowHoldingAnXYPlotSaves)
{
    ChangedProject changed("save-xyplot");
    TMMIDrawWindow* window = changed.Project.Drawings->At(1);
    auto* plot = new TXYPlot(window, 20, 30, 260, 190, 1);
    plot->GetTitle() = L"Flow against level";
    window->GetContents()->Add(plot);
    {
        MessageBoxRecorder boxes;
        ASSERT_EQ(changed.Project.Save(nullptr), -1);
        EXPECT_TRUE(boxes.Calls().empty());
    }
    EXPECT_NE(plot->GetObjectId(), 0xFFFFFFFFu);

    TConProject reopened;
    ASSERT_EQ(reopened.Open(changed.Disk.Path.c_str(), nullptr), -1);
    TMMIDrawWindow* again = nullptr;
    for (int i = 0; i < reopened.Drawings->Count(); ++i)
        if (reopened.Drawings->At(i)->GetWindowId() == window->GetWindowId())
            again = reopened.Drawings->At(i);
    ASSERT_NE(again, nullptr);
    again->LoadContents(true);
    const TPicture* contents = again->GetContents();
    ASSERT_NE(contents, nullptr);
    const TXYPlot* read = nullptr;
    for (int i = 0; i < contents->GetCount(); ++i)
        if (contents->At(i)->IsA() == TypeId::TXYPlot)
            read = static_cast<const TXYPlot*>(contents->At(i));
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->GetTitle().GetText(), L"Flow against level");
    EXPECT_EQ(read->GetWindowId(), window->GetWindowId());
    EXPECT_EQ(read->Left(), 20);
    EXPECT_EQ(read->Top(), 30);
    EXPECT_EQ(read->Right(), 260);
    EXPECT_EQ(read->Bottom(), 190);
    EXPECT_TRUE(read->IsEqual(*plot));
}

// A window holding a SuperTrend saves, and the SuperTrend manager keeps the
// window's copy of it.
TEST(ProjectSave, AWindowHoldingASuperTrendSaves)
{
    ChangedProject changed("save-supertrend");
    auto* superTrend = new TSuperTrend(10, 10, 200, 120, 1);
    superTrend->GetPen(3).GetName().Assign(L"Flow", 0);
    changed.Project.Drawings->At(1)->GetContents()->Add(superTrend);
    MessageBoxRecorder boxes;
    ASSERT_EQ(changed.Project.Save(nullptr), -1);
    EXPECT_TRUE(boxes.Calls().empty());
    const TSuperTrend* copy =
        changed.Project.SuperTrendMgr->FindById(superTrend->GetSuperTrendId());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsEqual(*superTrend));
    ASSERT_TRUE(Opens(changed.Disk.Path));
}

TEST(ProjectSave, NewIniFileGetsTheTitle)
{
    ChangedProject changed("save-new-ini", nullptr);
    changed.Project.RunTimeSetup->UseDefaultWindowStates = 1;
    MessageBoxRecorder boxes;
    ASSERT_EQ(changed.Project.Save(nullptr), -1);
    const std::string ini = changed.Disk.Folder.In("Plant.INI");
    EXPECT_EQ(ReadWholeFile(ini).substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(IniText(ini, L"About This File:", L"Title"),
              L"Vantik Daskel Project Initialization File");
    EXPECT_EQ(IniText(ini, L"INIT-RT", L"UseWindowDefaults"), L"Y");
    EXPECT_EQ(IniText(ini, L"W03-CON", L"Name"), L"Three");
}

// A frame with a menu bar, registered as the main frame.
class MenuFrame : public owl::TFrameWindow {
  public:
    MenuFrame() : owl::TFrameWindow(nullptr, "Save menu frame")
    {
        Create();
        Menu = CreateMenu();
        for (const char* item : {"&File", "&Edit"})
            AppendMenuA(Menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), item);
        SetMenu(GetHandle(), Menu);
        SetMainFrameHandle(GetHandle());
    }
    ~MenuFrame() override { SetMainFrameHandle(nullptr); }
    MenuFrame(const MenuFrame&) = delete;
    MenuFrame& operator=(const MenuFrame&) = delete;

    bool Enabled() const
    {
        for (int position = 0; position < GetMenuItemCount(Menu); ++position)
            if ((GetMenuState(Menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED) != 0)
                return false;
        return true;
    }

    HMENU Menu;
};

TEST(ProjectSave, UntitledProjectIsNotSavedAndTheMenusStayEnabled)
{
    MenuFrame frame;
    TConProject project;
    project.ProjectFile->SetPath("(untitled)");
    project.SetModified();
    EXPECT_EQ(project.Save(nullptr), 0);
    EXPECT_TRUE(frame.Enabled());
    EXPECT_EQ(project.Saving, 0);
}

// File operations that throw, as an allocation that fails would, when the
// temporary file for the target is made, after the given number of times
// it was made; the system's do the rest.
class ThrowingForFile : public TFileOperations {
  public:
    explicit ThrowingForFile(std::string target, int passes = 0)
        : Target(std::move(target)), Passes(passes)
    {}

    HANDLE Create(const char* path, DWORD disposition) override
    {
        if (IsTemporaryFor(path, Target) && Passes-- == 0) {
            Thrown = true;
            throw std::bad_alloc();
        }
        return TFileOperations::Create(path, disposition);
    }

    bool Thrown = false;

  private:
    std::string Target;
    int Passes;
};

// An exception while the second window's file is written ends the save with
// the project on disk as it was and every mark kept; the menu is enabled
// again, so that the user can save again, and that save writes the project.
TEST(ProjectSave, AnExceptionWhileAWindowIsWrittenLeavesTheMenuForASecondSave)
{
    MenuFrame frame;
    ChangedProject changed("save-throw");
    TMMIDrawWindow* second = changed.Project.Drawings->At(2);
    second->GetProperties()->Alpha = 50;
    second->SetModified();
    const TFiles before = FilesOf(changed.Disk.Folder);
    {
        ThrowingForFile operations(WindowFilePath(*changed.Project.ProjectFile, 3));
        const InstalledFileOperations installed(operations);
        EXPECT_THROW(changed.Project.Save(nullptr), std::bad_alloc);
        EXPECT_TRUE(operations.Thrown);
    }
    EXPECT_EQ(changed.Project.Saving, 0);
    EXPECT_TRUE(frame.Enabled());
    EXPECT_EQ(FilesOf(changed.Disk.Folder), before) << "the old files stay byte for byte";
    changed.ExpectUnsavedMarks();

    MessageBoxRecorder boxes;
    ASSERT_EQ(changed.Project.Save(nullptr), -1);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_FALSE(changed.Project.IsModified());
    EXPECT_TRUE(frame.Enabled());
    const TFiles after = FilesOf(changed.Disk.Folder);
    EXPECT_EQ(after.count("Plant.W0004"), 0u);
    for (const char* name : {"Plant.UUI", "Plant.W0002", "Plant.W0003"})
        EXPECT_NE(after.at(name), before.at(name)) << name;
    ASSERT_TRUE(Opens(changed.Disk.Path));
}

// An exception while Save As writes the changed window's file at the
// target (after the copy of its old file there) leaves the project where it
// was, its marks kept and nothing at the target: the next Save writes the
// project there, whole.
TEST(ProjectSaveAs, AnExceptionLeavesTheProjectWhereItWas)
{
    MenuFrame frame;
    ChangedProject changed("save-as-throw");
    TempFolder target("save-as-throw-target");
    const std::string copy = target.In("Copy.UUI");
    CommonDialogRecorder<TFileNameDialogW> dialog([&copy](TFileNameDataW& data) {
        std::wcscpy(data.Ofn.lpstrFile, Widen(copy).c_str());
        return IDOK;
    });
    const TFiles before = FilesOf(changed.Disk.Folder);
    {
        ThrowingForFile operations(WindowFilePath(daskel::TFile(copy.c_str()), 2), 1);
        const InstalledFileOperations installed(operations);
        MessageBoxRecorder boxes;
        EXPECT_THROW(changed.Project.SaveAs(nullptr, false, false, nullptr), std::bad_alloc);
        EXPECT_TRUE(operations.Thrown);
    }
    EXPECT_STREQ(changed.Project.ProjectFile->GetPath(), changed.Disk.Path.c_str());
    EXPECT_EQ(changed.Project.VersionNumber, 0);
    EXPECT_EQ(changed.Project.Saving, 0);
    EXPECT_TRUE(frame.Enabled());
    changed.ExpectUnsavedMarks();
    EXPECT_TRUE(target.Entries().empty());

    MessageBoxRecorder boxes;
    ASSERT_EQ(changed.Project.Save(nullptr), -1);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_TRUE(target.Entries().empty());
    const TFiles after = FilesOf(changed.Disk.Folder);
    EXPECT_EQ(after.count("Plant.W0004"), 0u);
    for (const char* name : {"Plant.UUI", "Plant.W0002"})
        EXPECT_NE(after.at(name), before.at(name)) << name;
    ASSERT_TRUE(Opens(changed.Disk.Path));
}

// A project file of 258 characters gives window files of 260, which the
// open could not read back: the save says which and writes nothing, where
// it once wrote the windows onto the project file's own path.
TEST(ProjectSave, AWindowFileTooLongToOpenIsRefusedBeforeAnythingIsWritten)
{
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "Save As" : "Save");
        MenuFrame frame;
        ChangedProject changed("save-too-long");
        TempFolder root("save-too-long-target");
        const std::string folder =
            root.In("") + std::string(258 - root.In("").size() - 10, 'f');
        ASSERT_TRUE(CreateDirectoryW(WideFilePath(folder.c_str()).c_str(), nullptr));
        const std::string target = folder + "\\Plant.UUI";
        ASSERT_EQ(target.size(), 258u);
        CommonDialogRecorder<TFileNameDialogW> dialog([&target](TFileNameDataW& data) {
            std::wcscpy(data.Ofn.lpstrFile, Widen(target).c_str());
            return IDOK;
        });
        const TFiles before = FilesOf(changed.Disk.Folder);
        MessageBoxRecorder boxes;
        if (saveAs) {
            EXPECT_EQ(changed.Project.SaveAs(nullptr, false, false, nullptr), 0);
            EXPECT_STREQ(changed.Project.ProjectFile->GetPath(), changed.Disk.Path.c_str());
        } else {
            changed.Project.ProjectFile->SetPath(target.c_str());
            EXPECT_EQ(changed.Project.Save(nullptr), 0);
        }
        ASSERT_EQ(boxes.Calls().size(), 1u);
        ExpectFailureReported(boxes.Calls()[0], ERROR_FILENAME_EXCED_RANGE);
        EXPECT_NE(boxes.Calls()[0].Text.find(Widen(folder + "\\Plant.W0001")), std::wstring::npos);
        changed.ExpectUnsavedMarks();
        EXPECT_EQ(FilesOf(changed.Disk.Folder), before);
        WIN32_FIND_DATAW found;
        const HANDLE search =
            FindFirstFileW(WideFilePath((folder + "\\*.*").c_str()).c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE);
        int entries = 0;
        do
            ++entries;
        while (FindNextFileW(search, &found));
        FindClose(search);
        EXPECT_EQ(entries, 2) << "only . and .. in the target folder";
        RemoveDirectoryW(WideFilePath(folder.c_str()).c_str());
    }
}

TEST(ProjectSave, QuerySaveAsksOnlyForAModifiedProject)
{
    struct Case {
        bool Modified;
        int Answer;
        bool GoesOn;
        std::size_t Boxes;
    };
    for (const Case& c : {Case{false, IDCANCEL, true, 0}, Case{true, IDNO, true, 1},
                          Case{true, IDCANCEL, false, 1}}) {
        ChangedProject changed("save-query");
        if (!c.Modified) {
            changed.Project.ClearModified();
            changed.Project.Drawings->At(1)->ClearModified();
        }
        const TFiles before = FilesOf(changed.Disk.Folder);
        MessageBoxRecorder boxes({c.Answer});
        EXPECT_EQ(changed.Project.QuerySave(nullptr), c.GoesOn);
        ASSERT_EQ(boxes.Calls().size(), c.Boxes);
        if (c.Boxes == 1) {
            EXPECT_EQ(boxes.Calls()[0].Text, L"Project modified. Do you wish to save?");
        }
        EXPECT_EQ(FilesOf(changed.Disk.Folder), before);
    }
}

// Each save that the project goes on from first asks, when an alarm point
// uses one value for two of its levels, whether to save anyway: No is
// answered before the file dialog, writes nothing and leaves the project
// where it was; Yes saves. A copy of the files only does not ask.
TEST(ProjectSave, AnAlarmPointWithEqualLimitsIsAskedAboutBeforeAnythingIsWritten)
{
    enum class TSave { Save, SaveAs, AutoIncrement, CopyOnly };
    const struct {
        const char* Name;
        TSave Kind;
        int Answer;
        int Result;
    } cases[] = {
        {"Save, No", TSave::Save, IDNO, 0},
        {"Save, Yes", TSave::Save, IDYES, -1},
        {"Save As, No", TSave::SaveAs, IDNO, 0},
        {"Save As, Yes", TSave::SaveAs, IDYES, -1},
        {"auto increment, No", TSave::AutoIncrement, IDNO, 0},
        {"auto increment, Yes", TSave::AutoIncrement, IDYES, -1},
        {"copy only", TSave::CopyOnly, IDNO, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ChangedProject changed("save-equal-limits");
        TempFolder target("save-equal-limits-target");
        auto* tag = new TQuelan200Tag;
        tag->itemType = itInteger;
        TAlarmPoint* point = NewAlarmPoint(0, tag);
        point->SetWideName(L"Tank high");
        point->Settings.IntLimits = {90, 90, 10, 5};
        changed.Project.AlarmPoints->AddAlarmPoint(point);
        const TFiles before = FilesOf(changed.Disk.Folder);
        const std::wstring targetPath = Widen(target.In("Copy.UUI"));
        CommonDialogRecorder<TFileNameDialogW> dialog([&targetPath](TFileNameDataW& data) {
            std::wcscpy(data.Ofn.lpstrFile, targetPath.c_str());
            return IDOK;
        });

        MessageBoxRecorder boxes({c.Answer});
        TConProject& project = changed.Project;
        const int result = c.Kind == TSave::Save ? project.Save(nullptr)
            : c.Kind == TSave::CopyOnly
            ? project.SaveAs(nullptr, false, true, target.In("Copy.UUI").c_str())
            : project.SaveAs(nullptr, c.Kind == TSave::AutoIncrement, false, nullptr);
        EXPECT_EQ(result, c.Result);
        if (c.Kind == TSave::CopyOnly) {
            EXPECT_TRUE(boxes.Calls().empty());
            EXPECT_EQ(FileExists(target.In("Copy.UUI").c_str()), 1);
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u);
        const TMessageBoxCall& box = boxes.Calls()[0];
        EXPECT_EQ(box.Text,
                  L"There are alarm points with the same value for different alarm "
                  L"levels.\nThis may cause unpredictable behavior in Runtime.\n\n"
                  L"Do you want to continue saving?");
        EXPECT_EQ(box.Caption, L"Save");
        EXPECT_EQ(box.Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_YESNO | MB_ICONEXCLAMATION));
        if (c.Answer == IDNO) {
            EXPECT_EQ(FilesOf(changed.Disk.Folder), before);
            EXPECT_TRUE(target.Entries().empty());
            EXPECT_EQ(DirectoryExists(changed.Disk.Folder.In("Backup-1").c_str()), 0);
            EXPECT_TRUE(dialog.Calls().empty()) << "asked before the file dialog";
            EXPECT_STREQ(project.ProjectFile->GetPath(), changed.Disk.Path.c_str());
            EXPECT_EQ(project.VersionNumber, 0);
            changed.ExpectUnsavedMarks();
        } else {
            EXPECT_FALSE(project.IsModified());
            EXPECT_TRUE(Opens(project.ProjectFile->GetPath()));
        }
    }
}

// Save As to the project's own file, named in any letter case, is refused
// before anything is written.
TEST(ProjectSaveAs, OwnProjectInOtherLetterCaseIsRefused)
{
    for (const bool copyOnly : {true, false}) {
        ChangedProject changed("save-as-same");
        std::string upper = changed.Disk.Path;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        CommonDialogRecorder<TFileNameDialogW> dialog([&upper](TFileNameDataW& data) {
            std::wcscpy(data.Ofn.lpstrFile, std::wstring(upper.begin(), upper.end()).c_str());
            return IDOK;
        });
        const TFiles before = FilesOf(changed.Disk.Folder);
        MessageBoxRecorder boxes;
        EXPECT_EQ(changed.Project.SaveAs(nullptr, false, copyOnly, upper.c_str()), 0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Save Project As");
        EXPECT_EQ(FilesOf(changed.Disk.Folder), before);
        EXPECT_STREQ(changed.Project.ProjectFile->GetPath(), changed.Disk.Path.c_str());
        EXPECT_EQ(dialog.Calls().size(), copyOnly ? 0u : 1u);
    }
}

TEST(ProjectSaveAs, AutoIncrementSavesEachVersionIntoAFolderOfItsOwn)
{
    TempFolder root("save-as-increment");
    ChangedProject changed("save-as-increment-source");
    CreateDirectoryA(root.In("P").c_str(), nullptr);
    changed.Project.ProjectFile->SetPath((root.In("P") + "\\Plant.UUI").c_str());
    changed.Project.DeletedWindows->DeleteAll();
    for (int index = 0; index < changed.Project.Drawings->Count(); ++index)
        changed.Project.Drawings->At(index)->SetModified();
    MessageBoxRecorder boxes;
    for (const char* expected : {"P\\Backup-1\\Plant_1.UUI", "P\\Backup-2\\Plant_2.UUI"}) {
        ASSERT_EQ(changed.Project.SaveAs(nullptr, true, false, nullptr), -1) << expected;
        EXPECT_STREQ(changed.Project.ProjectFile->GetPath(), root.In(expected).c_str());
        EXPECT_EQ(FileExists(root.In(expected).c_str()), 1);
    }
    EXPECT_EQ(changed.Project.VersionNumber, 2);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_TRUE(Opens(root.In("P\\Backup-2\\Plant_2.UUI")));
}

// A copy changes nothing of the open project; the target's old window files
// go, in either naming, but not a sound file of the same name.
TEST(ProjectSaveAs, CopyOnlyCopiesTheFilesAndKeepsTheProjectAsItIs)
{
    ChangedProject changed("save-as-copy");
    TempFolder target("save-as-copy-target");
    for (const char* name : {"Copy.W0009", "Copy.W0a", "Copy.WAV"})
        OverwriteFile(target.In(name), "earlier");
    changed.Disk.Folder.AddFile("Alarm.WAV");
    const TFiles before = FilesOf(changed.Disk.Folder);
    MessageBoxRecorder boxes;
    ASSERT_EQ(changed.Project.SaveAs(nullptr, false, true, target.In("Copy.UUI").c_str()), -1);
    EXPECT_TRUE(boxes.Calls().empty());
    changed.ExpectUnsavedMarks();
    EXPECT_STREQ(changed.Project.ProjectFile->GetPath(), changed.Disk.Path.c_str());
    EXPECT_EQ(changed.Project.VersionNumber, 0);
    EXPECT_EQ(FilesOf(changed.Disk.Folder), before);
    const TFiles copied = FilesOf(target);
    EXPECT_EQ(copied, (TFiles{{"Copy.UUI", before.at("Plant.UUI")},
                              {"Copy.INI", before.at("Plant.INI")},
                              {"Copy.W0001", before.at("Plant.W0001")},
                              {"Copy.W0002", before.at("Plant.W0002")},
                              {"Copy.W0003", before.at("Plant.W0003")},
                              {"Copy.WAV", "earlier"},
                              {"Alarm.WAV", ""}}));
}

// A copy cut at every file operation, as when the program stopped there:
// the source stays as it was; a copy that failed says why and leaves the
// target's files as they were; one that reports success is there whole, at
// once or, after the user was told, once the target's next open completes
// it.
TEST(ProjectSaveAs, ACopyCutAtEveryFileOperationIsWholeOrNotMade)
{
    for (int at = 1;; ++at) {
        SCOPED_TRACE("cut at file operation " + std::to_string(at));
        ChangedProject changed("save-copy-cut");
        TempFolder target("save-copy-cut-target");
        OverwriteFile(target.In("Copy.W0009"), "earlier window");
        const TFiles source = FilesOf(changed.Disk.Folder);
        const TFiles earlier = FilesOf(target);
        const TFiles copied = {{"Copy.UUI", source.at("Plant.UUI")},
                               {"Copy.INI", source.at("Plant.INI")},
                               {"Copy.W0001", source.at("Plant.W0001")},
                               {"Copy.W0002", source.at("Plant.W0002")},
                               {"Copy.W0003", source.at("Plant.W0003")}};
        FailingFileOperations operations({at, ERROR_ACCESS_DENIED, AnyFileStep, true});
        int result = 0;
        std::vector<TMessageBoxCall> boxes;
        {
            MessageBoxRecorder recorder;
            {
                InstalledFileOperations installed(operations);
                result =
                    changed.Project.SaveAs(nullptr, false, true, target.In("Copy.UUI").c_str());
            }
            boxes = recorder.Calls();
        }
        EXPECT_EQ(FilesOf(changed.Disk.Folder), source);
        ASSERT_EQ(boxes.size(), result == 0 || FilesOf(target) != copied ? 1u : 0u);
        if (result == 0) {
            ExpectFailureReported(boxes[0], ERROR_ACCESS_DENIED);
            EXPECT_EQ(FilesButTemporaries(target), earlier);
        } else if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].Caption, L"Project Saved");
        }
        EXPECT_TRUE(CompleteInterruptedSave(ProjectSaveListPath(target.In("Copy.UUI"))));
        EXPECT_EQ(FilesOf(target), result == 0 ? earlier : copied);
        if (!operations.Failed())
            break;
    }
}

// Save As cut at every file operation: the source project stays as it was,
// the target as it was or, once its next open completes the commit, as the
// Save As retried at once writes it; a failed Save As leaves the project
// where it was.
TEST(ProjectSaveAs, SaveAsCutAtEveryFileOperationLeavesTheSourceAlone)
{
    for (int at = 1;; ++at) {
        SCOPED_TRACE("cut at file operation " + std::to_string(at));
        std::optional<ChangedProject> changed(std::in_place, "save-as-cut-" + std::to_string(at));
        TempFolder target("save-as-cut-target-" + std::to_string(at));
        OverwriteFile(target.In("Copy.UUI"), "earlier project");
        OverwriteFile(target.In("Copy.W0007"), "earlier window");
        const TFiles source = FilesOf(changed->Disk.Folder);
        const TFiles earlier = FilesOf(target);
        CommonDialogRecorder<TFileNameDialogW> dialog([&target](TFileNameDataW& data) {
            const std::string copy = target.In("Copy.UUI");
            std::wcscpy(data.Ofn.lpstrFile, std::wstring(copy.begin(), copy.end()).c_str());
            return IDOK;
        });
        const DWORD error = InjectedErrors[at % std::size(InjectedErrors)];
        FailingFileOperations operations({at, error});
        int result = 0;
        {
            MessageBoxRecorder boxes({IDYES});
            {
                InstalledFileOperations installed(operations);
                result = changed->Project.SaveAs(nullptr, false, false, nullptr);
            }
            EXPECT_EQ(FilesOf(changed->Disk.Folder), source);
            if (!operations.Failed()) {
                EXPECT_EQ(result, -1);
                break;
            }
            if (result == 0) {
                ASSERT_EQ(boxes.Calls().size(), 2u) << "the overwrite question, then the failure";
                ExpectFailureReported(boxes.Calls()[1], error);
                EXPECT_STREQ(changed->Project.ProjectFile->GetPath(), changed->Disk.Path.c_str());
                changed->ExpectUnsavedMarks();
            }
        }
        const bool listLeft =
            FileExists(ProjectSaveListPath(target.In("Copy.UUI")).c_str()) != 0;
        if (result == 0 && !listLeft) {
            EXPECT_EQ(FilesOf(target), earlier);
            continue;
        }
        TempFolder cut("save-as-cut-copy-" + std::to_string(at));
        CopyFiles(target, cut);
        if (result == 0) {
            MessageBoxRecorder overwrite({IDYES});
            ASSERT_EQ(changed->Project.SaveAs(nullptr, false, false, nullptr), -1);
        }
        const TFiles retried = FilesOf(target);
        EXPECT_EQ(retried.count("Copy.W0007"), 0u);
        changed.reset();
        ASSERT_TRUE(Opens(cut.In("Copy.UUI")));
        EXPECT_EQ(FilesOf(cut), retried);
    }
}

} // namespace

namespace {

// A project on disk whose two windows each hold a rectangle bound to a tag
// of a scanned engine, the tag's item address stale in memory and in the
// window file; the engine's strategy stamp and address prefix are taken, so
// that nothing asks for a regeneration yet. The registry is the test's own.
class ScannerProject {
  public:
    explicit ScannerProject(const std::string& prefix) : Folder(prefix)
    {
        CurrentFileVersion->Assign("A8.10a", 0);
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        for (const auto& [name, id] : {std::pair{L"One", 1}, {L"Two", 2}}) {
            TMMIDrawWindow* window = Engine.TaggedWindow(name, id);
            Project.Drawings->Add(window);
            EXPECT_EQ(Project.WriteWindowFile(window), -1);
        }
        const MessageBoxRecorder stampTaken;
        Project.CheckStrategyFiles(nullptr, true);
        Project.ControllerList->RefreshLastAddresses();
        Project.ScannerTagsNeedRegeneration = 0;
        EXPECT_EQ(Project.WriteProjectFile(), -1);
    }

    std::string FileOf(int id) const
    {
        return ReadWholeFile(WindowFilePath(*Project.ProjectFile, id));
    }

    // Whether the window's file holds the tag's item address built anew.
    bool Regenerated(int id) const
    {
        const std::string file = FileOf(id);
        EXPECT_NE(Holds(file, ScannerEngine::SpeedAddress), Holds(file, "stale")) << id;
        return Holds(file, ScannerEngine::SpeedAddress);
    }

    // A request for a regeneration from another program.
    void RequestRegeneration(DWORD value) const
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, ScannerRegenerationKey, 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, ScannerRegenerationValue, 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }

    bool RequestStands() const
    {
        DWORD value = 0;
        DWORD size = sizeof value;
        return RegGetValueA(HKEY_LOCAL_MACHINE, ScannerRegenerationKey, ScannerRegenerationValue,
                            RRF_RT_ANY, nullptr, &value, &size)
            == ERROR_SUCCESS;
    }

    // An engine whose strategy file does not exist.
    void AddEngineWithoutStrategy()
    {
        Project.ControllerList->AddNew("NOSTRATEGY")
            ->GetStrategyFile()
            ->SetPath(Folder.In("Missing.cdb").c_str());
    }

    const TRegistrySandbox Registry;
    TempFolder Folder;
    TConProject Project;
    ScannerEngine Engine{Project, Folder.Path(), "Plant"};
};

constexpr char RegenerationNotice[] =
    "Changes have been made to this project that require Daskel to regenerate all IO Scanner "
    "tag names.\nThis may take several minutes.";

// The program's name while the object lives.
struct NamedProgram {
    NamedProgram() { SetApplicationName("Daskel"); }
    ~NamedProgram() { SetApplicationName(""); }
    NamedProgram(const NamedProgram&) = delete;
    NamedProgram& operator=(const NamedProgram&) = delete;
};

// What the progress boxes did after the project-wide lists: every window's
// name shown in a box shown again, which closes at the end.
std::vector<std::string> WindowSteps(const std::vector<std::string>& log)
{
    const auto listsClosed = std::find(log.begin(), log.end(), "close 1");
    return listsClosed == log.end() ? log : std::vector<std::string>(listsClosed + 1, log.end());
}

} // namespace

// Whatever asks for it (an older project, a changed strategy, another
// program through the registry, a changed engine address), a save
// regenerates every name: the project-wide lists', then each window's as
// its file is written. The project's item addresses are then all current,
// also when it is opened again; nothing asks for a regeneration any more.
TEST(ProjectSaveRegeneration, EveryNameIsRegeneratedWhenAnythingAsks)
{
    const struct {
        const char* What;
        std::function<void(ScannerProject&)> Ask;
        bool Regenerates;
    } cases[] = {
        {"nothing asks", [](ScannerProject&) {}, false},
        {"older project", [](ScannerProject& p) { p.Project.ScannerTagsCurrent = 0; }, true},
        {"strategy changed", [](ScannerProject& p) { p.Project.ScannerTagsNeedRegeneration = 1; },
         true},
        {"registry request", [](ScannerProject& p) { p.RequestRegeneration(1); }, true},
        {"zero request", [](ScannerProject& p) { p.RequestRegeneration(0); }, false},
        {"engine address changed",
         [](ScannerProject& p) {
             p.Project.ControllerList->FindById(p.Engine.Id())->SetLastAddress("[CONT|ip|old]");
         },
         true},
    };
    const NamedProgram named;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The boxes' log outlives the project, which deletes its box.
        ProgressBoxes progress;
        ScannerProject scanner("save-regeneration");
        c.Ask(scanner);
        MessageBoxRecorder boxes;
        ASSERT_EQ(scanner.Project.Save(nullptr), -1);

        EXPECT_FALSE(scanner.RequestStands());
        EXPECT_EQ(scanner.Project.ScannerTagsCurrent, 1);
        EXPECT_EQ(scanner.Project.ScannerTagsNeedRegeneration, 0);
        for (const int id : {1, 2})
            EXPECT_EQ(scanner.Regenerated(id), c.Regenerates);
        if (!c.Regenerates) {
            EXPECT_TRUE(boxes.Calls().empty());
            EXPECT_TRUE(progress.Log.empty());
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, std::wstring(std::begin(RegenerationNotice),
                                                      std::end(RegenerationNotice) - 1));
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Daskel");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        ASSERT_GE(progress.Log.size(), 3u);
        EXPECT_EQ(progress.Log[2], "text Historical Logs...") << "the lists first";
        EXPECT_EQ(WindowSteps(progress.Log),
                  (std::vector<std::string>{"show", "text One", "text Two", "close 1"}));

        TConProject reopened;
        RecordsTaken taken;
        ASSERT_EQ(reopened.Open(scanner.Project.ProjectFile->GetPath(), nullptr), -1);
        EXPECT_EQ(reopened.ScannerTagsCurrent, 1);
    }
}

// An engine that cannot be scanned is named in the question, asked once by
// Save and by Save As: Yes saves the windows without building names that
// cannot be built, and the regeneration stays due; No saves nothing and
// leaves the menus enabled.
TEST(ProjectSaveRegeneration, AnEngineThatCannotBeScannedIsAskedAboutOnce)
{
    const auto save = [](TConProject& project) { return project.Save(nullptr); };
    const auto saveAs = [](TConProject& project) {
        return project.SaveAs(nullptr, true, false, nullptr);
    };
    const struct {
        const char* What;
        std::function<int(TConProject&)> Save;
        int Answer;
    } cases[] = {
        {"save, yes", save, IDYES},
        {"save, no", save, IDNO},
        {"save as, yes", saveAs, IDYES},
        {"save as, no", saveAs, IDNO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MenuFrame frame;
        ScannerProject scanner("save-engine-question");
        scanner.Project.ScannerTagsCurrent = 0;
        scanner.AddEngineWithoutStrategy();
        const std::string path = scanner.Project.ProjectFile->GetPath();
        const std::set<std::string> entries = scanner.Folder.Entries();
        const TFiles before = FilesOf(scanner.Folder);
        ProgressBoxes progress;
        MessageBoxRecorder boxes({c.Answer});
        EXPECT_EQ(c.Save(scanner.Project), c.Answer == IDYES ? -1 : 0);

        ASSERT_EQ(boxes.Calls().size(), 1u) << "the question alone";
        EXPECT_NE(boxes.Calls()[0].Text.find(L"\n\nNOSTRATEGY\n\n"), std::wstring::npos);
        EXPECT_TRUE(progress.Log.empty());
        EXPECT_TRUE(frame.Enabled());
        EXPECT_EQ(scanner.Project.Saving, 0);
        EXPECT_EQ(scanner.Project.ScannerTagsCurrent, 0);
        if (c.Answer == IDNO) {
            EXPECT_EQ(scanner.Folder.Entries(), entries);
            EXPECT_EQ(FilesOf(scanner.Folder), before);
            EXPECT_EQ(scanner.Project.ProjectFile->GetPath(), path);
            continue;
        }
        for (const int id : {1, 2})
            EXPECT_FALSE(scanner.Regenerated(id));
        EXPECT_EQ(scanner.Project.ScannerTagsNeedRegeneration, 1);
    }
}

// A save that fails keeps the request for a regeneration, also one taken
// from the registry: the next save regenerates.
TEST(ProjectSaveRegeneration, AFailedSaveKeepsTheRequest)
{
    const struct {
        const char* What;
        std::function<void(ScannerProject&)> Ask;
    } cases[] = {
        {"strategy changed", [](ScannerProject& p) { p.Project.ScannerTagsNeedRegeneration = 1; }},
        {"registry request", [](ScannerProject& p) { p.RequestRegeneration(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ScannerProject scanner("save-regeneration-failed");
        c.Ask(scanner);
        const TFiles before = FilesOf(scanner.Folder);
        MessageBoxRecorder boxes;
        FailingFileOperations operations({1, ERROR_DISK_FULL});
        {
            const InstalledFileOperations installed(operations);
            ASSERT_EQ(scanner.Project.Save(nullptr), 0);
        }
        EXPECT_EQ(FilesOf(scanner.Folder), before);
        EXPECT_EQ(scanner.Project.ScannerTagsNeedRegeneration, 1);

        ASSERT_EQ(scanner.Project.Save(nullptr), -1);
        EXPECT_EQ(scanner.Project.ScannerTagsNeedRegeneration, 0);
        for (const int id : {1, 2})
            EXPECT_TRUE(scanner.Regenerated(id));
    }
}

namespace {

// What the user is told of a save that wrote nothing, for the reason.
std::string NotSavedText(const std::string& reason)
{
    return "The project was not saved.\n\n" + reason
        + "\n\nNo file of the project was changed, and the project stays modified.";
}

constexpr char RegenerationStopped[] = "The regeneration of the IO Scanner tag names was stopped "
                                       "before it was complete. The next save regenerates them all.";

// The engine's address prefix as the project file holds it differs from
// the one the engine has now: the engine's address was changed since the
// names were last regenerated.
void ChangeEngineAddressOnDisk(ScannerProject& p)
{
    p.Project.ControllerList->FindById(p.Engine.Id())->SetLastAddress("[CONT|ip|old]");
    EXPECT_EQ(p.Project.WriteProjectFile(), -1);
}

} // namespace

// A regeneration stopped during a save (its Cancel pressed while the lists
// or the windows are regenerated) saves nothing, so that no file holds
// names of both kinds: the user is told the project was not saved and
// stays modified. The regeneration stays due: the next save regenerates
// every name, and so does the save of the project opened again as it is on
// disk.
TEST(ProjectSaveRegeneration, AStoppedRegenerationSavesNothingAndStaysDue)
{
    const struct {
        const char* What;
        std::function<void(ScannerProject&)> Ask;
        const char* StoppedAt;
        bool Requested;
    } cases[] = {
        {"address changed, stopped in the lists", ChangeEngineAddressOnDisk,
         "text AlarmPoints...", false},
        {"address changed, stopped between the windows", ChangeEngineAddressOnDisk, "text Two",
         false},
        {"registry request, stopped between the windows",
         [](ScannerProject& p) { p.RequestRegeneration(1); }, "text Two", true},
    };
    const NamedProgram named;
    for (const auto& c : cases) {
        for (const bool reopened : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (reopened ? ", opened again" : ""));
            ProgressBoxes progress;
            ScannerProject scanner("save-regeneration-stopped");
            c.Ask(scanner);
            scanner.Project.Modified = 0;
            const TFiles before = FilesOf(scanner.Folder);
            progress.When(c.StoppedAt, [&scanner] { scanner.Project.SuppressAddressBuilds(); });
            {
                MessageBoxRecorder boxes;
                ASSERT_EQ(scanner.Project.Save(nullptr), 0);
                ASSERT_EQ(boxes.Calls().size(), 2u) << "the notice, then what became of the save";
                EXPECT_EQ(boxes.Calls()[1].Caption, L"Project Not Saved");
                EXPECT_EQ(Narrow(boxes.Calls()[1].Text), NotSavedText(RegenerationStopped));
                EXPECT_EQ(boxes.Calls()[1].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
            }
            EXPECT_EQ(FilesOf(scanner.Folder), before);
            EXPECT_EQ(scanner.Project.Modified, 1);
            EXPECT_EQ(scanner.Project.ScannerTagsNeedRegeneration, 1);
            EXPECT_EQ(scanner.Project.StopScannerRegeneration, 0);
            EXPECT_EQ(scanner.RequestStands(), c.Requested);
            EXPECT_EQ(progress.Log.back(), "deleted") << "the box stayed";

            progress.When({}, {});
            progress.Log.clear();
            MessageBoxRecorder boxes;
            if (reopened) {
                TConProject again;
                RecordsTaken taken;
                ASSERT_EQ(again.Open(scanner.Project.ProjectFile->GetPath(), nullptr), -1);
                ASSERT_EQ(again.Save(nullptr), -1);
            } else {
                ASSERT_EQ(scanner.Project.Save(nullptr), -1);
                for (const int id : {1, 2})
                    EXPECT_TRUE(scanner.Regenerated(id));
            }
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text), RegenerationNotice);
            EXPECT_NE(std::find(progress.Log.begin(), progress.Log.end(), "text Applications..."),
                      progress.Log.end())
                << "the lists were not regenerated";
            EXPECT_FALSE(scanner.RequestStands());
        }
    }
}

// A save that must regenerate while a list open in another window holds
// changes not confirmed with OK writes nothing, and says why.
TEST(ProjectSaveRegeneration, AListHoldingChangesStopsTheSaveWithAWord)
{
    ProgressBoxes progress;
    ScannerProject scanner("save-regeneration-held");
    scanner.Project.ScannerTagsNeedRegeneration = 1;
    scanner.Project.Modified = 0;
    const TFiles before = FilesOf(scanner.Folder);
    RecordingListEditor editor;
    editor.Held = true;
    MessageBoxRecorder boxes;
    ASSERT_EQ(scanner.Project.Save(nullptr), 0);

    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Project Not Saved");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              NotSavedText("The IO Scanner tag names must be regenerated, but a list open in "
                           "another window holds changes that are not confirmed with OK yet. "
                           "Press OK or Cancel in that list, then save again."));
    EXPECT_TRUE(progress.Log.empty());
    EXPECT_EQ(FilesOf(scanner.Folder), before);
    EXPECT_EQ(scanner.Project.Modified, 1);
    EXPECT_EQ(scanner.Project.ScannerTagsNeedRegeneration, 1);
}

namespace {

// A window that asks for control-engine switching, its contents two
// rectangles whose fill colours follow tags of the engines given (-1: a tag
// bound to no engine).
TConDrawWindow* SwitchingWindow(int firstEngine, int secondEngine)
{
    auto* window = new TConDrawWindow(nullptr, WindowPropertiesFor(L"Switching", 5).get());
    window->MarkContentsLoaded();
    window->GetProperties()->AllowControllerSwitch = 1;
    for (int engine : {firstEngine, secondEngine}) {
        auto* rectangle = new TRectangle(0, 0, 10, 10, 1);
        auto* color = new TDynAttrColor(FillColorKind);
        auto* tag = new TQuelan200Tag;
        tag->engineId = engine;
        tag->SetEngineName(engine < 0 ? "" : "PLANT");
        tag->SetName("Tank1");
        color->SetTag(tag);
        rectangle->GetOrCreateInterface().SetEngineAttr(color);
        window->GetContents()->Add(rectangle);
    }
    window->SetModified();
    return window;
}

} // namespace

// A window whose tags name two engines may not switch engines at run time:
// the save stops before any file is touched and says why; tags of one
// engine and unbound tags save.
TEST(ProjectSave, AWindowThatMayNotSwitchEnginesStopsTheSave)
{
    const struct {
        const char* What;
        int First, Second;
        bool Saves;
    } cases[] = {
        {"engines 3 and 4", 3, 4, false},
        {"engine 3 and an unbound tag", 3, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ChangedProject changed(std::string("save-switching-") + (c.Saves ? "ok" : "refused"));
        changed.Project.Drawings->Add(SwitchingWindow(c.First, c.Second));
        changed.Project.WindowIds->Reserve(5);
        const TFiles before = FilesOf(changed.Disk.Folder);
        MessageBoxRecorder boxes;

        EXPECT_EQ(changed.Project.Save(nullptr), c.Saves ? -1 : 0);

        EXPECT_EQ(changed.Project.Saving, 0);
        if (c.Saves) {
            EXPECT_TRUE(boxes.Calls().empty());
            EXPECT_EQ(FilesOf(changed.Disk.Folder).count("Plant.W0005"), 1u);
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Control Engine Switching");
        EXPECT_EQ(FilesOf(changed.Disk.Folder), before) << "no file touched";
        changed.ExpectUnsavedMarks();
    }
}

// A save's commit list lies beside its project and is named after it; a
// project name too long to take ".saving" gives a list name as long as a
// name may be, of its own for each project of the folder and the same
// whatever the letter case the project is named in.
TEST(ProjectSave, TheCommitListOfAnyProjectNameLiesBesideIt)
{
    EXPECT_EQ(ProjectSaveListPath("C:\\P\\Plant.UUI"), "C:\\P\\Plant.UUI.saving");
    const std::string stem = "C:\\P\\" + std::string(LongestFileName - 5, 'p');
    const std::string list = ProjectSaveListPath(stem + "1.UUI");
    EXPECT_EQ(list.rfind(stem.substr(0, 100), 0), 0u) << list;
    EXPECT_EQ(list.find('\\', 5), std::string::npos) << "in the project's folder";
    EXPECT_EQ(list.size(), std::string("C:\\P\\").size() + LongestFileName) << list;
    EXPECT_EQ(list.substr(list.size() - 7), ".saving");
    EXPECT_NE(ProjectSaveListPath(stem + "2.UUI"), list);
    const std::string upper =
        ProjectSaveListPath("C:\\P\\" + std::string(LongestFileName - 5, 'P') + "1.uui");
    EXPECT_EQ(_stricmp(upper.c_str(), list.c_str()), 0) << upper;
}
