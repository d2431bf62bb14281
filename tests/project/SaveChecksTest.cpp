// The checks before a save: the control engines named in a question whose
// last sentence depends on what asked, the answer kept as the save-anyway
// flag; the registry's request for a regeneration, taken once; and the
// errors of a scanner tag generation, offered in Notepad.

#include "project/SaveChecks.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "project/ConProject.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include "RegistrySandbox.h"

#include "support/EngineDefinitions.h"
#include "support/FailingFileOperations.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr char NotConfigured[] = "The following control engine(s) are not properly configured, or "
                                 "the strategy file(s) cannot be found:\n";
constexpr char CheckFailed[] = "One or more control engine(s) are not properly configured, or the "
                               "strategy file(s) cannot be found.";
constexpr char SaveEnd[] = "\n\nIf saved, this project will not run correctly in Daskel Runtime!"
                           "\n\nDo you want to save the project anyway?";
constexpr char ExportEnd[] = "\n\nDo you want to export the project anyway?";
constexpr char ArchiveEnd[] = "\n\nDo you want to archive the project anyway?";

// What the program is while the object lives: named, and exporting or
// archiving as told.
struct RunningCommand {
    RunningCommand(bool exporting, bool archiving)
    {
        SetApplicationName("Daskel");
        SetProjectExporting(exporting);
        SetProjectArchiving(archiving);
    }
    ~RunningCommand()
    {
        SetProjectArchiving(false);
        SetProjectExporting(false);
        SetApplicationName("");
    }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;
};

// A project whose engines have an address and a strategy file, or not.
class EngineProject {
  public:
    void AddEngine(bool configured)
    {
        const std::string name = configured ? Definitions.Define("10.0.0.1", "", 0, 0, 0)
                                            : Definitions.Name();
        Project.ControllerList->AddNew(name.c_str())
            ->GetStrategyFile()
            ->SetPath(Strategy.Name().c_str());
        if (!configured)
            Failing.push_back(name);
    }

    TestEngines Definitions;
    TempFile Strategy;
    TConProject Project;
    std::vector<std::string> Failing;
};

} // namespace

TEST(EngineCheckBeforeSave, NamesTheEnginesAndKeepsTheAnswer)
{
    const struct {
        const char* What;
        int Good, Bad;
        bool Ask, Exporting, Archiving;
        int Answer;
        bool GoesOn;
        const char* End; // null: no question
    } cases[] = {
        {"all configured", 2, 0, true, false, false, IDNO, true, nullptr},
        {"not asked", 1, 1, false, false, false, IDYES, false, nullptr},
        {"saved anyway", 1, 2, true, false, false, IDYES, true, SaveEnd},
        {"not saved", 0, 1, true, false, false, IDNO, false, SaveEnd},
        {"exported anyway", 0, 1, true, true, true, IDYES, true, ExportEnd},
        {"archived anyway", 0, 1, true, false, true, IDYES, true, ArchiveEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const RunningCommand command(c.Exporting, c.Archiving);
        EngineProject engines;
        for (int i = 0; i < c.Good + c.Bad; ++i)
            engines.AddEngine(i < c.Good);
        // The answer decides the flag, whatever it was.
        engines.Project.SaveDespiteEngines = c.Answer == IDNO;
        MessageBoxRecorder boxes({c.Answer});
        EXPECT_EQ(engines.Project.CheckControlEnginesBeforeSave(c.Ask), c.GoesOn);
        if (c.End == nullptr) {
            EXPECT_TRUE(boxes.Calls().empty());
            continue;
        }
        std::string expected = NotConfigured;
        for (const std::string& name : engines.Failing)
            expected += "\n" + name;
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, Widen(expected + c.End));
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Daskel");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
                  UINT(MB_YESNO | MB_ICONEXCLAMATION));
        EXPECT_EQ(engines.Project.SaveDespiteEngines, c.GoesOn);
    }
}

// A check that fails without naming an engine says so in other words, and
// its saving sentence is its own.
TEST(EngineCheckBeforeSave, QuestionWithoutNames)
{
    const struct {
        bool Ask, Exporting, Archiving;
        std::string Expected;
    } cases[] = {
        {false, true, false, CheckFailed},
        {true, false, false,
         std::string(CheckFailed)
             + "\n\nThis project will not run correctly in Daskel Runtime.\n\nDo you want to try "
               "to save the project anyway?"},
        {true, true, false, std::string(CheckFailed) + ExportEnd},
        {true, false, true, std::string(CheckFailed) + ArchiveEnd},
    };
    for (const auto& c : cases) {
        const RunningCommand command(c.Exporting, c.Archiving);
        EXPECT_EQ(EngineCheckQuestion({}, c.Ask), c.Expected);
    }
}

// Other programs ask through the machine's registry: a request is taken by
// the first save that reads it, whatever it asked.
TEST(ScannerRegenerationRequest, IsTakenOnce)
{
    const struct {
        const char* What;
        bool Key;
        DWORD Type;
        std::vector<BYTE> Data; // empty: no value
        bool Requested;
    } cases[] = {
        {"no key", false, REG_NONE, {}, false},
        {"no value", true, REG_NONE, {}, false},
        {"one", true, REG_DWORD, {1, 0, 0, 0}, true},
        {"zero", true, REG_DWORD, {0, 0, 0, 0}, false},
        {"a high byte", true, REG_BINARY, {0, 0, 0, 2, 9}, true},
        {"more than is read", true, REG_BINARY, std::vector<BYTE>(81, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const TRegistrySandbox registry;
        HKEY key = nullptr;
        if (c.Key) {
            ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, ScannerRegenerationKey, 0, nullptr, 0,
                                      KEY_ALL_ACCESS, nullptr, &key, nullptr),
                      ERROR_SUCCESS);
            if (!c.Data.empty()) {
                ASSERT_EQ(RegSetValueExA(key, ScannerRegenerationValue, 0, c.Type, c.Data.data(),
                                         static_cast<DWORD>(c.Data.size())),
                          ERROR_SUCCESS);
            }
        }
        TConProject project;
        EXPECT_EQ(project.TakeScannerRegenerationRequest(), c.Requested);
        EXPECT_FALSE(project.TakeScannerRegenerationRequest());
        if (key != nullptr) {
            EXPECT_EQ(RegQueryValueExA(key, ScannerRegenerationValue, nullptr, nullptr, nullptr,
                                       nullptr),
                      ERROR_FILE_NOT_FOUND);
            RegCloseKey(key);
        }
    }
}

namespace {

// A project in a folder of its own that collected the errors, one twice.
class ProjectWithScannerErrors {
  public:
    explicit ProjectWithScannerErrors(const std::string& prefix) : Folder(prefix)
    {
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        Project.AddIOScannerError("not collected");
        Project.CollectScannerErrors = 1;
        for (const char* error : {"Tank2: no address", "Tank1: no address", "Tank2: no address"})
            Project.AddIOScannerError(error);
    }

    std::string Log() const { return Folder.In("IOScannerErrorLog.txt"); }

    TempFolder Folder;
    TConProject Project;
};

} // namespace

// The errors are offered once: a yes appends them, sorted and each once,
// to the log that keeps earlier runs in front, and opens it in Notepad; a
// log that cannot be written is named instead. The errors are gone either
// way.
TEST(ScannerErrorReport, OffersTheErrorsInNotepad)
{
    const struct {
        const char* What;
        int Answer;
        bool Writable;
        bool NotepadStarts;
        std::size_t Launches;
        const char* Failure; // the message after the question (the log's path
                             // follows when it cannot be written), or null
    } cases[] = {
        {"declined", IDNO, true, true, 0, nullptr},
        {"shown", IDYES, true, true, 1, nullptr},
        {"Notepad fails", IDYES, true, false, 1, "Cannot open error file in Notepad."},
        {"log not written", IDYES, false, true, 0, "The report file cannot be written:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const RunningCommand command(false, false);
        ProjectWithScannerErrors errors("ScannerErrorReport");
        WriteWholeFile(errors.Log(), "earlier\r\n");
        MessageBoxRecorder boxes({c.Answer});
        LaunchRecorder launches({c.NotepadStarts});
        FailingFileOperations operations({c.Writable ? 0 : 1, ERROR_ACCESS_DENIED});
        {
            const InstalledFileOperations installed(operations);
            errors.Project.ReportIOScannerErrors();
        }

        EXPECT_TRUE(errors.Project.ScannerErrors.empty());
        ASSERT_EQ(boxes.Calls().size(), c.Failure != nullptr ? 2u : 1u);
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"There were errors in the IO Scanner Tag Generation.\nPress Yes to see the errors.");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Generate IO Scanner Tags");
        if (c.Failure != nullptr) {
            EXPECT_EQ(boxes.Calls()[1].Text,
                      Widen(c.Failure + (c.Writable ? std::string() : errors.Log())));
            EXPECT_EQ(boxes.Calls()[1].Caption, L"Daskel");
        }
        ASSERT_EQ(launches.Calls().size(), c.Launches);
        if (c.Answer == IDNO || !c.Writable) {
            EXPECT_EQ(ReadWholeFile(errors.Log()), "earlier\r\n");
            continue;
        }
        EXPECT_EQ(ReadWholeFile(errors.Log()),
                  "earlier\r\nTank1: no address\r\nTank2: no address\r\n");
        EXPECT_EQ(launches.Calls()[0].Application, SystemNotepad());
        EXPECT_EQ(launches.Calls()[0].CommandLine,
                  L"\"" + SystemNotepad() + L"\" \"" + Widen(errors.Log()) + L"\"");
    }
}

TEST(ScannerErrorReport, NothingCollectedAsksNothing)
{
    TempFolder folder("ScannerErrorReportEmpty");
    TConProject project;
    project.ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
    project.AddIOScannerError("not collected");
    MessageBoxRecorder boxes;
    project.ReportIOScannerErrors();
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_TRUE(folder.Entries().empty());
}
