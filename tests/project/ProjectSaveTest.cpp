// Saving a project and Save As: a save cut short at any file operation
// leaves the project on disk as it was (or, once the next open completes
// its commit, as saved) and says why; the marks of what is unsaved stay.
// Save As moves the project only when the save at the target succeeds.

#include "project/ConProject.h"

#include "editor/EditorFrame.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/IdMgr.h"
#include "owl/FrameWindow.h"
#include "project/Drawings.h"
#include "project/RunTimeSetup.h"
#include "project/WindowProperties.h"
#include "ui/FileDialogs.h"

#include "ProjectOnDisk.h"

#include "support/CommonDialogRecorder.h"
#include "support/FailingFileOperations.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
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

// A save of the project with the fault; the files before and after.
struct CutSave {
    TFiles Before;
    int Result;
    bool Failed;
    DWORD Error;
    std::vector<TMessageBoxCall> Boxes;
};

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

// Cut at the 1st, 2nd, ... file operation until a save makes them all: the
// failed save says why, keeps every mark and leaves the old files; the
// project opens afterwards as it was or, when the commit list was on the
// disk, as saved.
TEST(ProjectSave, SaveCutAtEveryFileOperationLeavesTheOldOrTheNewProject)
{
    TFiles saved;
    {
        ChangedProject clean("save-cut-reference");
        MessageBoxRecorder boxes;
        ASSERT_EQ(clean.Project.Save(nullptr), -1);
        saved = FilesOf(clean.Disk.Folder);
    }
    for (int at = 1;; ++at) {
        SCOPED_TRACE("cut at file operation " + std::to_string(at));
        ChangedProject changed("save-cut-" + std::to_string(at));
        const TFiles before = FilesOf(changed.Disk.Folder);
        const DWORD error = InjectedErrors[at % std::size(InjectedErrors)];
        FailingFileOperations operations({at, error});
        MessageBoxRecorder boxes;
        int result = 0;
        {
            InstalledFileOperations installed(operations);
            result = changed.Project.Save(nullptr);
        }
        if (!operations.Failed()) {
            EXPECT_EQ(result, -1);
            break;
        }
        if (result == -1) {
            EXPECT_EQ(FilesOf(changed.Disk.Folder), saved) << "a fault after the commit";
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Project Save Failed");
        const std::string reason = SystemMessageText(error);
        EXPECT_NE(boxes.Calls()[0].Text.find(std::wstring(reason.begin(), reason.end())),
                  std::wstring::npos);
        changed.ExpectUnsavedMarks();
        const bool listLeft = FileExists(ProjectSaveListPath(changed.Disk.Path).c_str()) != 0;
        if (!listLeft) {
            EXPECT_EQ(FilesOf(changed.Disk.Folder), before);
        }
        ASSERT_TRUE(Opens(changed.Disk.Path));
        EXPECT_EQ(FilesOf(changed.Disk.Folder), listLeft ? saved : before);
    }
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

// Save As to the project's own file, named in any letter case, is refused
// before anything is written.
TEST(ProjectSaveAs, OwnProjectInOtherLetterCaseIsRefused)
{
    for (const bool copyOnly : {true, false}) {
        ChangedProject changed("save-as-same");
        std::string upper = changed.Disk.Path;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        CommonDialogRecorder<TFileNameDialogA> dialog([&upper](TFileNameDataA& data) {
            std::strcpy(data.Ofn.lpstrFile, upper.c_str());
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

// Save As cut at every file operation: the source project stays as it was,
// the target as it was or complete, and a failed Save As leaves the project
// where it was.
TEST(ProjectSaveAs, SaveAsCutAtEveryFileOperationLeavesTheSourceAlone)
{
    TFiles saved;
    {
        ChangedProject clean("save-as-cut-reference");
        TempFolder target("save-as-cut-reference-target");
        OverwriteFile(target.In("Copy.UUI"), "earlier project");
        OverwriteFile(target.In("Copy.W0007"), "earlier window");
        CommonDialogRecorder<TFileNameDialogA> dialog([&target](TFileNameDataA& data) {
            std::strcpy(data.Ofn.lpstrFile, target.In("Copy.UUI").c_str());
            return IDOK;
        });
        MessageBoxRecorder boxes({IDYES});
        ASSERT_EQ(clean.Project.SaveAs(nullptr, false, false, nullptr), -1);
        saved = FilesOf(target);
        EXPECT_EQ(saved.count("Copy.W0007"), 0u);
        EXPECT_EQ(saved.count("Copy.W0004"), 0u);
    }
    for (int at = 1;; ++at) {
        SCOPED_TRACE("cut at file operation " + std::to_string(at));
        ChangedProject changed("save-as-cut-" + std::to_string(at));
        TempFolder target("save-as-cut-target-" + std::to_string(at));
        OverwriteFile(target.In("Copy.UUI"), "earlier project");
        OverwriteFile(target.In("Copy.W0007"), "earlier window");
        const TFiles source = FilesOf(changed.Disk.Folder);
        const TFiles earlier = FilesOf(target);
        CommonDialogRecorder<TFileNameDialogA> dialog([&target](TFileNameDataA& data) {
            std::strcpy(data.Ofn.lpstrFile, target.In("Copy.UUI").c_str());
            return IDOK;
        });
        const DWORD error = InjectedErrors[at % std::size(InjectedErrors)];
        FailingFileOperations operations({at, error});
        MessageBoxRecorder boxes({IDYES});
        int result = 0;
        {
            InstalledFileOperations installed(operations);
            result = changed.Project.SaveAs(nullptr, false, false, nullptr);
        }
        EXPECT_EQ(FilesOf(changed.Disk.Folder), source);
        if (!operations.Failed()) {
            EXPECT_EQ(result, -1);
            break;
        }
        if (result == -1) {
            EXPECT_EQ(FilesOf(target), saved) << "a fault after the commit";
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 2u) << "the overwrite question, then the failure";
        EXPECT_EQ(boxes.Calls()[1].Caption, L"Project Save Failed");
        EXPECT_STREQ(changed.Project.ProjectFile->GetPath(), changed.Disk.Path.c_str());
        changed.ExpectUnsavedMarks();
        const std::string copy = target.In("Copy.UUI");
        const bool listLeft = FileExists(ProjectSaveListPath(copy).c_str()) != 0;
        if (!listLeft) {
            EXPECT_EQ(FilesOf(target), earlier);
        } else {
            ASSERT_TRUE(Opens(copy));
            EXPECT_EQ(FilesOf(target), saved);
        }
    }
}

} // namespace
