/*
 * Runs through a project's tags a step per timer tick, compares each with its strategy, corrects
 * what it can and logs the findings to a text file. ChooseWindows has to come before the dialog
 * executes, because SetupWindow takes the windows to visit from ChosenWindows. After that every
 * timer message runs one stage, or one window of the first stage; the walk hands each tag it meets
 * to CheckTag, which counts, corrects and records it. Stage, Stopped, Complete and StepCorrected
 * carry the state between these methods. Finishing, failing and the user's Cancel all end in
 * CmCancel, which closes the dialog.
 */
#include "dialogs/tags/AutoCorrectTagsDialog.h"

#include "alarms/AlarmingSetup.h"
#include "alarms/SoundList.h"
#include "dialogs/settings/ShowAllWindowsDialog.h"
#include "dialogs/tags/AutoCorrectWalks.h"
#include "foundation/system/File.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/system/ResourceCounters.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/tags/AutoCorrectTagsDialogIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/UnitTable.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Set while a step runs: a message box of the step lets further timer
// messages through, which must not start another step.
bool StepUnderWay = false;

const char* const AbortedCaption = "AutoCorrect Tags Aborted";
// The item type whose tags name a high-density module by address.
constexpr int HighDensityModules = 46;
// The longest engine address the module check compares.
constexpr int EngineAddressSize = 20;

// The label each stage shows, which also starts its records' locations.
const char* const StageLabels[] = {
    "Window - ",       "Historical Log - ", "Snapshots - ",
    "Applications - ", "Sounds - ",         "Window State - ",
    "Recipes - ",      "Alarm Points\n",    "Alarming Setup File Logging",
};

// The buffer starts zeroed, so a tag that writes no name gives an empty text.
std::string TagText(const TQuelan200Tag& tag)
{
    char name[TTag::NameBufferSize] = {};
    tag.GetTypedName(name, nullptr);
    return name;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TAutoCorrectTagsDialog, TMMIDialog)
    EV_WM_TIMER,
    EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;
// clang-format on

TAutoCorrectTagsDialog::TAutoCorrectTagsDialog(owl::TWindow* parent, TConProject* project)
    : TMMIDialog(parent, IDD_AUTOCORRECT_TAGS), Project(project)
{
    // Places must exist before Walk, which is built on a reference to it. The callback captures
    // this dialog, so every tag a walk reaches comes back to CheckTag with the text of its
    // location.
    Places = std::make_unique<TAutoCorrectPlaces>(
        [this](const std::string& location, TTag* tag) { CheckTag(location, tag); });
    Walk = std::make_unique<TAutoCorrectWalk>(
        *Places, project != nullptr && project->SearchGroupedObjects != 0);
}

TAutoCorrectTagsDialog::~TAutoCorrectTagsDialog() = default;

int TAutoCorrectTagsDialog::GetHelpContextId(int) const { return 0; }

// The choice comes before the run, while this dialog has no window yet: the
// chooser stands over the window the run will stand over.
bool TAutoCorrectTagsDialog::ChooseWindows()
{
    // The chooser is given ChosenWindows itself, so the choice is already in place when
    // SetupWindow counts it.
    TShowAllWindowsDialog chooser(
        GetParentO(), Project != nullptr ? Project->Drawings.get() : nullptr, &ChosenWindows);
    chooser.SelectAllAtStart();
    return chooser.Execute() == IDOK;
}

void TAutoCorrectTagsDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    StatusText = GetDlgItem(IDT_AUTOCORRECT_STATUS);
    ShowStatus(L" .... Starting .... ");
    GdiCount = ProcessGdiObjects();
    // With no window chosen the run starts at the historical logs; otherwise the window stage
    // would have nothing to step through.
    CurrentWindow = ChosenWindows.First();
    WindowsLeft = ChosenWindows.Count();
    Stage = WindowsLeft > 0 ? WindowsStage : HistoricLogsStage;

    const TControllerList* engines = GetControllerList();
    const auto files = engines != nullptr ? engines->CollectStrategyFiles() : nullptr;
    std::string missing;
    bool any = false;
    // The conditional yields a set of its own, empty when there is no engine list, and the loop
    // keeps it alive until it ends. Entries without a path are passed over and do not count as a
    // strategy file.
    for (const daskel::TFile* file : files ? *files : TControllerList::TStrategyFileSet{}) {
        if (file == nullptr || *file->GetPath() == '\0')
            continue;
        any = true;
        // Missing files are gathered first, so that one message names them all. A single missing
        // file is enough to call off the run, since its tags could not be checked.
        if (file->Exists() == 0)
            missing += std::string("Strategy file not found: ") + file->GetPath() + "\n\n";
    }
    if (!any) {
        Abort("No strategy files to check against");
        return;
    }
    if (!missing.empty()) {
        Abort(missing);
        return;
    }
    if (!OpenResults())
        return;
    // The timer starts last: each refusal above returns without it, so no step can run before the
    // strategy files are known to exist and the results file has its header.
    SetTimer(TimerId, TimerPeriod);
}

// A temporary name in the temporary folder, else "~VantikTag.txt" in the
// project's folder; the file is made through the file-operation layer.
bool TAutoCorrectTagsDialog::OpenResults()
{
    // _tempnam allocates the name with malloc, so it is copied and then released with free. On
    // null, ResultsPath stays empty and the project's folder is used instead.
    if (char* name = _tempnam(nullptr, "Vantik")) {
        ResultsPath = name;
        std::free(name);
    }
    if (ResultsPath.empty() || !MakeResultsFile(ResultsPath)) {
        // A project folder of C:\Plant gives C:\Plant\~VantikTag.txt; without a project the file
        // goes to the current folder as .\~VantikTag.txt.
        ResultsPath = std::string(Project != nullptr ? Project->GetFolder() : ".") + "\\~VantikTag.txt";
        if (!MakeResultsFile(ResultsPath)) {
            Stopped = true;
            Abort("Could not create a file for results \n" + ResultsPath);
            return false;
        }
    }
    ResultsOpen = true;
    if (!WriteResults(Header())) {
        Stopped = true;
        Abort("Could not write to Results File: \n" + ResultsPath);
        return false;
    }
    return true;
}

bool TAutoCorrectTagsDialog::MakeResultsFile(const std::string& path)
{
    // Writing no contents leaves an empty file, which also clears a file of the same name from an
    // earlier run; WriteResults then only appends.
    return ReplaceFileContents(path.c_str(), {});
}

bool TAutoCorrectTagsDialog::WriteResults(const std::string& text) const
{
    // Callers write plain line feeds and each becomes a carriage return and line feed here, so
    // "a\nb" is stored as "a\r\nb". Text passed in must not hold carriage returns before its line
    // feeds, or they would be doubled. The reserve allows for one line feed in eight characters;
    // more only cost a reallocation.
    std::string lines;
    lines.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    return AppendFileContents(ResultsPath.c_str(), {{lines.data(), DWORD(lines.size())}});
}

std::string TAutoCorrectTagsDialog::Header() const
{
    TTimeDate now;
    TVantikString date(32);
    TVantikString time(32);
    now.FormatDate(1, 1, 1, &date, 1);
    now.FormatTime(1, 1, 1, 0, &time, 1);
    // The path stays empty without a project or while the project has no file.
    const char* project = Project != nullptr && Project->ProjectFile ? Project->ProjectFile->GetPath() : "";
    return std::string("Title:   Daskel AutoCorrect Tags Results File\n") + "Project: " + project
         + "\n" + "File:    " + ResultsPath + "\n" + "Date:    " + date.GetText() + "\n"
         + "Time:    " + time.GetText() + "\n"
         + "Comment: This file is not deleted automatically. \n"
         + "         Summary information is provided at the end of this file.\n";
}

void TAutoCorrectTagsDialog::Warn(const std::string& text, const char* caption) const
{
    ShowMessageBox(Handle, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}

void TAutoCorrectTagsDialog::Abort(const std::string& text)
{
    // The cancel command is posted, not sent, so that SetupWindow can return before CmCancel
    // closes the dialog. Complete is still false then, so no summary is written and no results are
    // opened.
    Warn(text, AbortedCaption);
    ::PostMessageA(Handle, WM_COMMAND, IDCANCEL, 0);
}

void TAutoCorrectTagsDialog::ShowStatus(const std::wstring& text) const
{
    if (StatusText != nullptr)
        SetWindowTextW(StatusText, text.c_str());
}

void TAutoCorrectTagsDialog::EvTimer(UINT)
{
    // A tick that arrives after the end, or from within a step's message box, does nothing.
    if (Stopped || StepUnderWay)
        return;
    StepUnderWay = true;
    RunStep();
    // Whichever way the step ended the run, the close is posted, so it happens after this handler
    // has returned and the step's locals are gone.
    if (Stopped)
        ::PostMessageA(Handle, WM_COMMAND, IDCANCEL, 0);
    StepUnderWay = false;
}

void TAutoCorrectTagsDialog::RunStep()
{
    // CheckTag sets this again for a corrected tag, so after the step it tells whether this step,
    // not an earlier one, changed something.
    StepCorrected = false;
    // The window stage shows its own status, with the caption of the window.
    if (Stage != WindowsStage)
        ShowStatus(daskel::detail::AnsiToWide(StageLabels[Stage]));
    // Every tag of the step is checked against its strategy: the strategy
    // files and engine definitions are read once a step, not once a tag.
    const TStrategyHold strategies;
    switch (Stage) {
        case WindowsStage: StepWindow(); break;
        case HistoricLogsStage: StepHistoricLogs(); break;
        case SnapshotsStage:
            StepSnapshots();
            break;
        case ApplicationsStage: StepApplications(); break;
        case SoundsStage: StepSounds(); break;
        case WindowStatesStage: StepWindowStates(); break;
        case RecipesStage: StepRecipes(); break;
        case AlarmPointsStage: StepAlarmPoints(); break;
        case AlarmingSetupStage: StepAlarmingSetup(); break;
    }
    // One mark per step is enough, however many tags were corrected.
    if (StepCorrected && Project != nullptr)
        Project->SetModified();
}

// A hidden window is let go of again unless the step changed it: a changed
// one stays loaded and modified, so that nothing is written before the user
// saves the project.
void TAutoCorrectTagsDialog::StepWindow()
{
    // Either condition ends the stage; the tick is then spent on the change of stage alone.
    if (CurrentWindow == nullptr || WindowsLeft <= 0) {
        Stage = HistoricLogsStage;
        return;
    }
    TMMIDrawWindow* window = CurrentWindow;
    const wchar_t* caption = window->GetCaptionW() != nullptr ? window->GetCaptionW() : L"";
    ShowStatus(std::wstring(L"Window - ") + caption);
    // A window's graphics can be walked only once its contents are loaded, and the GDI count taken
    // next includes what the loading used.
    window->LoadContents(false);
    const DWORD count = ProcessGdiObjects();
    Walk->Graphics(*window->GetContents(), StageLabels[WindowsStage] + daskel::detail::WideToAnsi(caption));
    // Names can be updated without CheckTag correcting a tag. Such a window is marked modified and
    // stays loaded as well, or the new names would be lost with its contents.
    const bool namesUpdated = Places->TakeNamesUpdated();
    if (StepCorrected || namesUpdated)
        window->SetModified();
    // Only corrected windows are measured against the limit, as they stay loaded and their GDI
    // objects add up from window to window.
    if (StepCorrected) {
        GdiCount = count;
        if (GdiCount > GdiLimit) {
            ShowMessageBox(
                Handle,
                "Windows is running low on available GDI resources due the large number of "
                "metafiles in this project.\n\nAutoCorrect Tags cannot continue processing the "
                "remaining windows. The current results will be displayed. Please save this file "
                "for later viewing.\n\nTo complete AutoCorrect Tags, you must now save your "
                "project, then run AutoCorrect Tags again",
                "AutoCorrect Tags", MB_OK | MB_ICONEXCLAMATION);
            StopEarly();
            return;
        }
    }
    if (window->IsHidden() && !StepCorrected && !namesUpdated)
        window->UnloadContents();
    // NextWrapped starts over after the last window, so the counter ends the stage, not the list.
    // With three windows it goes 3, 2, 1, 0, and at 0 the logs follow.
    CurrentWindow = ChosenWindows.NextWrapped(window);
    if (--WindowsLeft <= 0)
        Stage = HistoricLogsStage;
}

// Like the stages after it, this takes a single tick and moves on even when the project has no
// such list. Stage is advanced after the walk, because the walk's tags belong to the label still
// showing.
void TAutoCorrectTagsDialog::StepHistoricLogs()
{
    if (Project != nullptr && Project->HistoricLogs)
        Walk->HistoricLogs(*Project->HistoricLogs, StageLabels[HistoricLogsStage]);
    Stage = SnapshotsStage;
}

void TAutoCorrectTagsDialog::StepSnapshots()
{
    if (Project != nullptr && Project->Snapshots)
        Walk->Snapshots(*Project->Snapshots, StageLabels[SnapshotsStage]);
    Stage = ApplicationsStage;
}

void TAutoCorrectTagsDialog::StepApplications()
{
    if (Project != nullptr && Project->ApplicationManagers)
        Walk->ApplicationManagers(*Project->ApplicationManagers, StageLabels[ApplicationsStage]);
    Stage = SoundsStage;
}

void TAutoCorrectTagsDialog::StepSounds()
{
    if (Project != nullptr && Project->Sounds)
        Walk->Sounds(*Project->Sounds, StageLabels[SoundsStage]);
    Stage = WindowStatesStage;
}

void TAutoCorrectTagsDialog::StepWindowStates()
{
    if (Project != nullptr && Project->WindowManagers)
        Walk->WindowManagers(*Project->WindowManagers, StageLabels[WindowStatesStage]);
    Stage = RecipesStage;
}

void TAutoCorrectTagsDialog::StepRecipes()
{
    if (Project != nullptr && Project->RecipeManagers)
        Walk->RecipeManagers(*Project->RecipeManagers, StageLabels[RecipesStage]);
    Stage = AlarmPointsStage;
}

// A controller-status point whose engine was renamed takes the new name,
// which the project must save.
void TAutoCorrectTagsDialog::StepAlarmPoints()
{
    if (Project != nullptr && Project->AlarmPoints) {
        // The walk reports renamed engines apart from corrected tags, so RunStep, which looks at
        // StepCorrected alone, would not mark the project for them.
        Walk->AlarmPoints(*Project->AlarmPoints, StageLabels[AlarmPointsStage]);
        if (Places->TakeNamesUpdated())
            Project->SetModified();
    }
    Stage = AlarmingSetupStage;
}

void TAutoCorrectTagsDialog::StepAlarmingSetup()
{
    if (Project != nullptr && Project->AlarmingSetup)
        Walk->AlarmingSetup(*Project->AlarmingSetup, StageLabels[AlarmingSetupStage]);
    // The last stage sets both flags: Stopped makes EvTimer post the close, and Complete lets
    // CmCancel add the summary and open the results.
    Complete = true;
    Stopped = true;
}

// Ends the run in the window stage but counts it as complete, so that the results gathered so far
// still get their summary and are shown. The later stages are not run.
void TAutoCorrectTagsDialog::StopEarly()
{
    KillTimer(TimerId);
    Stopped = true;
    Complete = true;
    GdiCount = 0;
}

// Returns 0 when the module's address is known and NotFound otherwise, in the same flags that
// RefreshTag gives, so CheckTag treats both results alike.
int TAutoCorrectTagsDialog::CheckModuleAddress(TQuelan200Tag& tag) const
{
    const TControllerList* engines = GetControllerList();
    const TController* engine = engines != nullptr ? engines->FindById(tag.engineId) : nullptr;
    // A tag whose engine id finds nothing is matched by the engine's name and takes over the id
    // found.
    if (engine == nullptr && engines != nullptr) {
        engine = engines->FindByName(tag.GetEngineName());
        if (engine != nullptr)
            tag.engineId = engine->GetId();
    }
    char address[EngineAddressSize] = {};
    int port = 0;
    if (engine == nullptr || !GetEngineAddress(engine->GetId(), address, sizeof address, &port))
        return TStrategyMgr::NotFound;
    // A module address that contains the engine's own address needs no look at the unit table.
    if (std::strstr(tag.GetItemAddress(), address) != nullptr)
        return 0;
    TUnitTable& units = GetUnitTable();
    // The type lists are requested only while the unit table is empty, so later modules use the
    // table as it stands.
    if (units.Count() == 0)
        if (TStrategyMgr* manager = GetStrategyMgr())
            manager->GetTypeLists(engine->GetId(), Handle, false, false);
    return units.AnyAddressIn(tag.GetItemAddress()) ? 0 : TStrategyMgr::NotFound;
}

void TAutoCorrectTagsDialog::CheckTag(const std::string& location, TTag* tag)
{
    // Other kinds of tag, null ones and unconfigured ones are skipped. After a failed write
    // Stopped is set, and the rest of the walk passes through here without checking anything.
    auto* engineTag = dynamic_cast<TQuelan200Tag*>(tag);
    if (Stopped || engineTag == nullptr || !engineTag->IsConfigured())
        return;
    std::string oldName;
    // Length and name are read before the refresh, which may overwrite both in the tag; the record
    // needs the old values.
    int oldLength = engineTag->tableLength;
    int flags = 0;
    // The remainder strips the pointer offset, so item types 46 and PointerOffset + 46 both take
    // the module check. That check never reports a new name, so the old name may stay empty.
    if (engineTag->itemType % TStrategyTypeLists::PointerOffset == HighDensityModules) {
        flags = CheckModuleAddress(*engineTag);
    } else {
        oldName = TagText(*engineTag);
        TStrategyMgr* manager = GetStrategyMgr();
        flags = manager != nullptr ? manager->RefreshTag(*engineTag, Handle) : TStrategyMgr::NotFound;
    }
    if ((flags & TStrategyMgr::NotFound) != 0)
        ++NotFound;
    // Each kind of correction counts by itself: a tag with a new name and a new table length adds
    // 2 to Corrections, yet gets one record.
    for (const int corrected : {TStrategyMgr::RefreshedName, TStrategyMgr::RefreshedObjectId,
                                TStrategyMgr::RefreshedTableLength})
        if ((flags & corrected) != 0) {
            ++Corrections;
            StepCorrected = true;
        }
    if ((flags & TStrategyMgr::OutsideTable) != 0)
        ++OutOfBounds;
    // A tag that matches its strategy leaves no trace in the results.
    if (flags != 0)
        WriteRecord(flags, *engineTag, oldName, oldLength, location);
}

void TAutoCorrectTagsDialog::WriteRecord(int flags, const TQuelan200Tag& tag,
                                         const std::string& oldName, int oldLength,
                                         const std::string& location)
{
    // Several flags may be set at once; their lines appear in this order above the shared details.
    static constexpr struct {
        int Flag;
        const char* Line;
    } Lines[] = {
        {TStrategyMgr::NotFound, "Tag not found in strategy (cannot correct): \n"},
        {TStrategyMgr::RefreshedName, "Name changed in strategy (tag corrected):\n"},
        {TStrategyMgr::RefreshedObjectId, "ID changed in strategy (tag corrected):\n"},
        {TStrategyMgr::RefreshedTableLength, "Table length changed in strategy (tag corrected):\n"},
        {TStrategyMgr::OutsideTable, "Index into table out of bounds (cannot correct):\n"},
    };
    std::string record = "\n\n";
    for (const auto& line : Lines)
        if ((flags & line.Flag) != 0)
            record += line.Line;
    if ((flags & TStrategyMgr::RefreshedName) != 0)
        record += "\tOld Tag Name: " + oldName + "\n\tNew Tag Name: " + TagText(tag) + "\n";
    else
        record += "\tTag name: " + TagText(tag) + "\n";
    // When the length was corrected, both lengths are shown, even if the index is out of bounds
    // too. A length corrected from 10 to 20 gives "Old Length: 10" and "New Length: 20".
    if ((flags & TStrategyMgr::RefreshedTableLength) != 0)
        record += "\tOld Length: " + std::to_string(oldLength) + "\n" + "\tNew Length: "
                + std::to_string(tag.tableLength) + "\n";
    else if ((flags & TStrategyMgr::OutsideTable) != 0)
        record += "\tTable Length: " + std::to_string(tag.tableLength) + "\n";
    record += "\tLocation: " + location + "\n";
    if (!WriteResults(record)) {
        // Stopped keeps CheckTag from trying the file again for every remaining tag. Clearing
        // ResultsOpen keeps CmCancel from adding a summary, even if the last stage still sets
        // Complete.
        Stopped = true;
        ResultsOpen = false;
        ShowMessageBox(Handle, "Result file error", "Error writing to Results File",
                       MB_OK | MB_ICONEXCLAMATION);
    }
}

void TAutoCorrectTagsDialog::CmCancel()
{
    // Further ticks are shut off first, since the message boxes below let messages through.
    Stopped = true;
    KillTimer(TimerId);
    // A run the user cancels midway is not complete: its file keeps the records written so far,
    // without a summary, and is not opened.
    if (Complete && ResultsOpen) {
        const std::string summary = "\n\n" + std::string(51, '-') + "\n"
                                  + "\tNumber of tags changed: " + std::to_string(Corrections) + "\n"
                                  + "\tNumber of tags not found: " + std::to_string(NotFound) + "\n"
                                  + "\tNumber of tags index into tables out of bounds: "
                                  + std::to_string(OutOfBounds) + "\n\n";
        WriteResults(summary);
        if (!StartWordPad(ResultsPath))
            Warn("Failed to launch WRITE due to ", "WinExec Problem");
    }
    // Cleared before the question, so that a second cancel command arriving while the box is open
    // does not write the summary again.
    ResultsOpen = false;
    // The question comes at every end of the run, cancelled and aborted ones included. The command
    // is sent rather than posted, so the frame has handled it before this dialog closes.
    if (ShowMessageBox(Handle, TStringResource(IDS_AUTOCORRECT_REGENERATE_QUESTION).GetText(),
                       "AutoCorrect Tags Finished", MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        if (owl::TWindow* frame = GetParentO(); frame != nullptr && frame->GetHandle() != nullptr)
            ::SendMessageA(frame->GetHandle(), WM_COMMAND, CM_REGENERATE_SCANNER_TAGS, 0);
    CloseWindow(IDCANCEL);
}
