// Saving a project and Save As: a save cut short at any file operation
// leaves the project on disk as it was (or, once the next open completes
// its commit, as saved) and says why; the marks of what is unsaved stay.
// Save As moves the project only when the save at the target succeeds.

#include "project/ConProject.h"

#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/IdMgr.h"
#include "owl/FrameWindow.h"
#include "project/Drawings.h"
#include "project/RunTimeSetup.h"
#include "project/SaveChecks.h"
#include "project/WindowFiles.h"
#include "project/WindowProperties.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "ui/FileDialogs.h"

#include "ProjectOnDisk.h"
#include "RecordingProgressBox.h"
#include "RegistrySandbox.h"

#include "support/CommonDialogRecorder.h"
#include "support/FailingFileOperations.h"
#include "support/MessageBoxRecorder.h"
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

// Cut at the 1st, 2nd, ... file operation until a save makes them all: the
// failed save says why and keeps every mark. With no commit list left the
// old files are as they were; with one, the next open completes the save:
// the project opens as the same save retried at once writes it.
TEST(ProjectSave, SaveCutAtEveryFileOperationLeavesTheOldOrTheNewProject)
{
    for (int at = 1;; ++at) {
        SCOPED_TRACE("cut at file operation " + std::to_string(at));
        std::optional<ChangedProject> changed(std::in_place, "save-cut-" + std::to_string(at));
        const TFiles before = FilesOf(changed->Disk.Folder);
        const DWORD error = InjectedErrors[at % std::size(InjectedErrors)];
        FailingFileOperations operations({at, error});
        int result = 0;
        {
            MessageBoxRecorder boxes;
            {
                InstalledFileOperations installed(operations);
                result = changed->Project.Save(nullptr);
            }
            if (!operations.Failed()) {
                EXPECT_EQ(result, -1);
                break;
            }
            if (result == 0) {
                ASSERT_EQ(boxes.Calls().size(), 1u);
                ExpectFailureReported(boxes.Calls()[0], error);
                changed->ExpectUnsavedMarks();
            }
        }
        const bool listLeft = FileExists(ProjectSaveListPath(changed->Disk.Path).c_str()) != 0;
        if (result == 0 && !listLeft) {
            EXPECT_EQ(FilesOf(changed->Disk.Folder), before);
        }
        TempFolder cut("save-cut-copy-" + std::to_string(at));
        CopyFiles(changed->Disk.Folder, cut);
        MessageBoxRecorder none;
        ASSERT_EQ(changed->Project.Save(nullptr), -1);
        const TFiles retried = FilesOf(changed->Disk.Folder);
        changed.reset();
        ASSERT_TRUE(Opens(cut.In("Plant.UUI")));
        if (listLeft || result == -1) {
            EXPECT_EQ(FilesOf(cut), retried);
        }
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

bool Holds(const std::string& bytes, const char* text) { return bytes.find(text) != std::string::npos; }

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
        ScannerProject scanner("save-regeneration");
        c.Ask(scanner);
        ProgressBoxes progress;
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
