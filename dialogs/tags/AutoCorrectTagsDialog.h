#pragma once
// TAutoCorrectTagsDialog: the AutoCorrect Tags run. After a strategy was
// rebuilt, a tag may name an item whose name, object id or table length
// changed, or one that is gone. The run checks every tag reference of the
// chosen windows and of the project-wide lists against the current
// strategies, lets the strategy manager correct it, and writes each
// correction and each tag it cannot correct to a results file, which opens
// in WordPad at the end.
//
// The dialog is a progress window: the status text names the part being
// checked and Cancel stops the run. The work goes in steps on timer 111
// every 50 ms, one window or one whole list a step, so the window stays
// responsive. No window file is written during the run: a changed window
// stays loaded and modified, for the user to save or discard with the
// project.

#include "project/Drawings.h"
#include "ui/MMIDialog.h"

#include <windows.h>

#include <memory>
#include <string>

class TAutoCorrectPlaces;
class TAutoCorrectWalk;
class TConProject;
class TQuelan200Tag;
class TTag;

class TAutoCorrectTagsDialog : public TMMIDialog {
  public:
    // The parts of the run, in order.
    enum TStage : int {
        WindowsStage,
        HistoricLogsStage,
        SnapshotsStage,
        ApplicationsStage,
        SoundsStage,
        WindowStatesStage,
        RecipesStage,
        AlarmPointsStage,
        AlarmingSetupStage,
    };

    static constexpr UINT_PTR TimerId = 111;
    static constexpr UINT TimerPeriod = 50;
    // Past this many GDI objects after a changed window the run stops.
    static constexpr DWORD GdiLimit = 8000;

    TAutoCorrectTagsDialog(owl::TWindow* parent, TConProject* project);
    ~TAutoCorrectTagsDialog() override;

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TAutoCorrectTagsDialog"; }
    // The dialog closes through Cancel only: Enter does nothing.
    bool CanClose() override { return false; }

    // "Select Window" over the project's windows, every one selected at
    // the start, into the chosen set; true on OK. Called before the run,
    // it is owned by this dialog's parent.
    bool ChooseWindows();
    TSubDrawings& GetChosenWindows() { return ChosenWindows; }

    // One step of the run, unless it has stopped or another step is under
    // way; a step that ends the run posts Cancel.
    void EvTimer(UINT id);
    // Ends the run: the summary and WordPad when it got far enough, then
    // the question whether to regenerate the scanner tag names.
    void CmCancel();

    // Checks and corrects one tag reference and writes its record.
    void CheckTag(const std::string& location, TTag* tag);

    TStage GetStage() const { return Stage; }
    bool IsStopped() const { return Stopped; }
    bool IsComplete() const { return Complete; }
    const std::string& GetResultsPath() const { return ResultsPath; }
    int GetCorrections() const { return Corrections; }
    int GetNotFound() const { return NotFound; }
    int GetOutOfBounds() const { return OutOfBounds; }

  protected:
    void SetupWindow() override;

  private:
    // The steps of the stages.
    void StepWindow();
    void StepHistoricLogs();
    void StepSnapshots();
    void StepApplications();
    void StepSounds();
    void StepWindowStates();
    void StepRecipes();
    void StepAlarmPoints();
    void StepAlarmingSetup();
    void RunStep();
    void ShowStatus(const std::wstring& text) const;

    // The results file made, and its header written; false after the
    // message that ends the run.
    bool OpenResults();
    bool MakeResultsFile(const std::string& path);
    // Appends the text with each line feed written as CR LF, as a text
    // stream writes it.
    bool WriteResults(const std::string& text) const;
    std::string Header() const;
    // The type-46 check: whether the tag's item address still holds its
    // engine's or a known I/O unit's address.
    int CheckModuleAddress(TQuelan200Tag& tag) const;
    void WriteRecord(int flags, const TQuelan200Tag& tag, const std::string& oldName,
                     int oldLength, const std::string& location);
    void StopEarly();
    // A message of the run, exclamation icon.
    void Warn(const std::string& text, const char* caption) const;
    // Aborted in SetupWindow: the message, and Cancel posted.
    void Abort(const std::string& text);

    TConProject* Project;
    HWND StatusText = nullptr;
    bool Stopped = false;
    bool Complete = false;
    std::string ResultsPath;
    // Made with its header, and no write failed since: only such a file
    // gets the summary, whatever stage the run reached.
    bool ResultsOpen = false;
    TStage Stage = WindowsStage;
    TMMIDrawWindow* CurrentWindow = nullptr;
    int WindowsLeft = 0;
    int Corrections = 0;
    int NotFound = 0;
    int OutOfBounds = 0;
    // Set by a check that corrected a tag during the current step.
    bool StepCorrected = false;
    DWORD GdiCount = 0;
    TSubDrawings ChosenWindows;
    std::unique_ptr<TAutoCorrectPlaces> Places;
    std::unique_ptr<TAutoCorrectWalk> Walk;

    DECLARE_RESPONSE_TABLE(TAutoCorrectTagsDialog);
};
