#pragma once
// The configurator's project: the project with what only the editor needs,
// writing the project file, the windows the user deleted since the last save
// and the problems met while saving.

#include "project/MMIProject.h"
#include "resources/TypeIds.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace daskel {
class TFile;
}
namespace owl {
class opstream;
class TStreamableBase;
}
class TSaveTransaction;
class TScannerProgressBox;
class TTimeDate;

// A file step of a save that failed: the file it was about and the system's
// error (0 when the step left none).
struct TSaveFailure {
    std::string Path;
    DWORD Error = 0;
};
// The file's path, and under it the system's reason.
std::string SaveFailureText(const TSaveFailure& failure);

class TConProject : public TMMIProject {
  public:
    // Starts the item-address builder's caches afresh.
    TConProject();
    // Closes Symbol Factory and deletes the windows deleted since the last
    // save.
    ~TConProject() override;

    int IsA() const override { return TypeId::TConProject; }
    const char* NameOf() const override { return "TConProject"; }

    // Reads the project and its windows, then does the editor's part: the
    // strategy data loaded, a project converted from an older version
    // backed up, the windows shown as they were saved, the strategy files
    // checked, the main frame's menu, and the questions about what the
    // project read needs repaired. -1 when open, 0 when the project could
    // not be read.
    int Open(const char* path, owl::TWindow* owner) override;
    // The editor's draw window for the properties.
    TMMIDrawWindow* CreateDrawWindow(owl::TWindow* owner, TWindowProperties* properties) override;

    // Asks whether to save a modified project: true when the caller may go
    // on (No, or a save that succeeded), false for Cancel or a failed save.
    bool QuerySave(owl::TWindow* owner);
    // Saves the project's changed files, its project file and its INI file
    // together: -1 saved, 0 not saved (every file on disk then as it was,
    // the modified marks kept, the reason shown).
    int Save(owl::TWindow* owner);
    // Save As (neither flag), the next numbered version (autoIncrement) or
    // a copy of the files only (copyOnly, to target): -1 done, 0 not. With
    // failure given, a copy that fails is told there, for the caller's own
    // message, instead of in a box.
    int SaveAs(owl::TWindow* owner, bool autoIncrement, bool copyOnly, const char* target,
               TSaveFailure* failure = nullptr);
    // "<folder>\Backup-n\<name>_n.<ext>" for n = VersionNumber + 1, the
    // folder made; false after a message when it cannot be.
    bool MakeAutoIncrementTarget(std::string& target);
    // Whether the file fits on the folder's volume; false after a message,
    // or, with failure given, with the folder and ERROR_DISK_FULL there.
    bool HasDiskSpaceFor(const char* file, const char* folder, TSaveFailure* failure = nullptr);
    // The project's own modified mark or any draw window's.
    bool IsModified() const;
    void AddSaveError(const std::string& text);
    // Appends the save errors to "SaveErrorLog.txt" and empties them.
    void WriteSaveErrorLog();
    // Greys (or enables again) every top-level item of the main frame's
    // menu bar.
    void GrayMainMenu(bool gray);

    // Writes the project file: -1 when written, 0 when the stream reported
    // an error (the file on disk is then as it was and Modified stays set).
    int WriteProjectFile();
    // Writes the window's file, in the current naming: -1 when written (the
    // window is then no longer modified), 0 when the stream reported an
    // error. The caller brings the properties up to date and makes sure the
    // contents are loaded.
    int WriteWindowFile(TMMIDrawWindow* window);
    // A window file's bytes (an exported window's too); false when the
    // stream failed. An object of the window that has no stream form and
    // failed the stream is put in unstreamable, when one is given.
    static bool StreamWindowFile(const TMMIDrawWindow& window, std::string& bytes,
                                 const owl::TStreamableBase** unstreamable = nullptr);

    // Checks the control engines' strategy files. A file whose time stamp
    // changed marks the project modified and asks for the I/O scanner tags
    // to be regenerated at the next save; a missing file is shown in the
    // missing-strategy notice, until the user declines further ones. False
    // when a file is missing and quiet is clear: the owner has then been
    // sent the Configure Controllers command.
    bool CheckStrategyFiles(owl::TWindow* owner, bool quiet);

    // What a report of load warnings lists.
    enum TLoadWarnings : int { ChartWarnings = 0, FieldTypeWarnings = 1 };
    // Writes the texts, sorted and each once, under their heading into a new
    // temporary file and opens it in Notepad.
    void ReportLoadWarnings(const std::vector<std::string>& texts, TLoadWarnings kind);

    // Copies the project's main files (every file of its folder named like
    // the project file, with any extension) into the folder's
    // "PROJECT_BACKUP" folder, replacing earlier copies: 1 when every file
    // was copied, else 0 after a message.
    int BackupProject(const daskel::TFile& projectFile);

    // A window's settings in the project INI file: loading takes the
    // configurator's section; saving writes it and the runtime's; removing
    // removes both.
    void LoadWindowSettings(TWindowProperties* properties) override;
    void SaveWindowSettings(TWindowProperties* properties) override;
    void RemoveWindowSettings(TWindowProperties* properties) override;

    // The pre-save check of the control engines: true to go on. With ask
    // set, engines that are not configured are named in a question whether
    // to save (export, archive) anyway, whose Yes sets the save-anyway flag.
    bool CheckControlEnginesBeforeSave(bool ask);
    // The control engines changed: the next save builds the tags' item
    // addresses anew, and the strategy lists cached per engine id are
    // dropped, since an id may now name another engine.
    void MarkControlEnginesChanged();
    // Regenerates the item addresses of the tags the project-wide lists
    // hold, the progress box shown; false when a control engine's strategy
    // cannot be loaded or the run was stopped.
    bool RegenerateOPCNames();
    // Regenerates the item addresses of the window's tags, its name in the
    // progress box; null ends the run and closes the box. False when
    // stopped.
    bool UpdateScannerProgress(TMMIDrawWindow* window);
    // Regenerates every item address and rewrites every window file (the
    // Generate IO Scanner Tags command).
    void SaveNewScannerTagNames();
    // Offers the collected scanner errors in Notepad, then empties them.
    void ReportIOScannerErrors();
    // Collects the text while CollectScannerErrors is set.
    void AddIOScannerError(const std::string& text);
    void ClearIOScannerErrors();
    // Something changed the tags the project holds (a historic log came in
    // from a file): the next save builds their item addresses anew.
    void RequestScannerTagRegeneration() { ScannerTagsNeedRegeneration = 1; }
    // Reads and deletes the registry's request for a regeneration at the
    // next save; true when one was made.
    bool TakeScannerRegenerationRequest();
    // Makes the registry's request again, for a request taken by a save
    // that did not complete the regeneration.
    void RenewScannerRegenerationRequest();
    // Whether a window file of the project's folder still holds
    // control-engine tags in their old stream form.
    bool WindowFilesNeedTagConversion() const;
    // The window's top-level trends (SuperTrends) take its id and join the
    // project's trend (SuperTrend) manager.
    void RegisterWindowTrends(TMMIDrawWindow* window);
    void RegisterWindowSuperTrends(TMMIDrawWindow* window);

    // The dynamic-attribute report of the windows, built on a worker thread
    // behind a progress box, then opened in Notepad.
    void ViewDynamicAttributes(const TSubDrawings& windows);
    // Export Project: after the engine check, the file asked for (never one
    // of the project's own), then every setting and window written to it.
    void ExportProject(owl::TWindow* owner);

    // Draw windows the user deleted since the last save; a save removes
    // their files and then deletes them.
    std::unique_ptr<TDrawings> DeletedWindows;
    // Set by changes that alter controller item addresses; cleared at the
    // end of a save.
    unsigned char ScannerTagsNeedRegeneration = 0;
    // 1 while a save runs.
    unsigned char Saving = 0;
    // Problems met while saving, for "SaveErrorLog.txt".
    std::vector<std::string> SaveErrors;
    // The progress box of a regeneration of the I/O scanner tag names;
    // null while none is shown.
    std::unique_ptr<TScannerProgressBox> ScannerProgress;
    // While set, failures of I/O scanner tag generation are collected.
    unsigned char CollectScannerErrors = 0;
    std::set<std::string> ScannerErrors;

  private:
    // The project file's bytes; false when the stream failed. The project
    // file lists the windows whose files are on disk or written by the save,
    // when one is given.
    bool StreamProjectFile(const TSaveTransaction* save, std::string& bytes) const;
    void WriteFields(owl::opstream& os, const daskel::TFile& path,
                     const TSaveTransaction* save) const;
    void WriteWindowRecords(owl::opstream& os, const daskel::TFile& path,
                            const TSaveTransaction* save) const;
    // What every save does first: the address builds started afresh and
    // the engines checked; false when the user chose not to save.
    bool BeginCheckedSave();
    // Before a save writes anything that the project then goes on from:
    // when an alarm point uses one value for two of its alarm levels, the
    // user is asked whether to save anyway; false when not.
    bool MayStoreEqualLimits(owl::TWindow* owner) const;
    // What the write step of a save came to.
    struct TSaveOutcome;
    // The save's steps into the transaction (Save As brings its copies of
    // the files in it), the project moved to target, committed at their
    // end: -1 saved, 0 not saved. Saving is set and the main menu greyed
    // while it runs; both are restored however it ends.
    int SaveWith(TSaveTransaction& save, owl::TWindow* owner, const std::string& target);
    // A save's regeneration of the I/O scanner tag names, held from the
    // lists' walk to the end of the save.
    struct TSaveRegeneration;
    // The save's first step, with the user: the strategy files checked and
    // the I/O scanner tag names regenerated when due, the regeneration
    // started in run. False when a window does not allow switching engines
    // (the user is shown it), or when the lists cannot be opened for the
    // change or their regeneration was stopped (the user is told the
    // project was not saved): nothing is written.
    bool PrepareSave(owl::TWindow* owner, TSaveRegeneration& run);
    // The save's second step, which asks and tells the user nothing: every
    // file written into the transaction, the project moved to target, and
    // the transaction committed.
    TSaveOutcome WriteSaveFiles(TSaveTransaction& save, const std::string& target,
                                bool regenerated);
    // The save's last step: a saved project's marks, undo history and
    // deleted windows cleared; the user told of a failure, of a commit left
    // to the next open, and of the problems met.
    void FinishSave(owl::TWindow* owner, const TSaveOutcome& outcome);
    // Whether every I/O scanner tag name is to be regenerated by this save;
    // run learns whether the registry's request was taken.
    bool RegenerationDue(TSaveRegeneration& run);
    // After a save: a regeneration it did not complete stays due until a
    // save completes it.
    void KeepRegenerationDue(bool saved, const TSaveRegeneration& run);
    // What a window whose file the save writes needs before it is streamed;
    // false when the regeneration was stopped: the window is not written.
    bool PrepareWindowToWrite(TMMIDrawWindow* window);
    void StageDeletedWindows(TSaveTransaction& save);
    // "Project Name" and "UseWindowDefaults" into the INI file; false,
    // GetLastError telling why, when they cannot be written.
    bool WriteIniProjectKeys(const std::string& ini) const;
    // Whether the save writes the window's file.
    bool NeedsWriting(const TMMIDrawWindow& window) const;
    // The first window whose properties ask for control-engine switching
    // and whose contents do not allow it (its check told the user why);
    // null when every such window allows it.
    TMMIDrawWindow* WindowRefusingEngineSwitching() const;
    // The contents of every window whose file the save writes, loaded from
    // the project's files.
    void LoadWindowsToWrite();
    // Save As's copies of the project's files to target, and the removal
    // of window files of an earlier project there: false after a message
    // naming the file, or, with failure given, with the file and the error
    // there.
    bool CopyFilesTo(TSaveTransaction& save, const std::string& target, TSaveFailure* failure);
    // Whether the file of every window, beside the project file target, is
    // one the open can read back (its path shorter than MAX_PATH); when not,
    // failure holds the first that is not and the system's error for it.
    bool WindowFilesFit(const daskel::TFile& target, TSaveFailure& failure) const;
    void CompleteSaveCutShort(const char* path);
    // The steps of Open after the project was read.
    void BackUpConvertedProject();
    void ShowWindows();
    void AskAboutLoadWarnings(const std::set<std::string>& texts, int question, int caption,
                              TLoadWarnings kind);
    // Whether the strategy file is on disk; a changed time stamp is taken
    // over, a missing file is shown.
    bool CheckStrategyFile(daskel::TFile& file, owl::TWindow* owner);
    // The time stamp into the file and into every engine's file of that path.
    void RefreshStrategyStamp(daskel::TFile& file, const TTimeDate& stamp);
    // The regeneration's progress box made when there is none, and shown:
    // a box closed at the end of an earlier run shows again.
    void ShowScannerProgress();
    // Closes the box at the end of a run; a stopped run deletes it.
    void EndScannerProgress();

    // Set by the first window of a run of UpdateScannerProgress, cleared at
    // the run's end.
    bool ScannerRunStarted = false;
};

// Marks every draw window of the open project modified, when it is the
// configurator's project; the next save then writes every window file.
void MarkProjectWindowsModified();

// Set by the export and archive commands while they run: the pre-save
// engine check then asks whether to export (archive) anyway.
void SetProjectExporting(bool exporting);
bool IsProjectExporting();
void SetProjectArchiving(bool archiving);

// The commit list of a save of the project file at the path, beside it and
// named after it.
std::string ProjectSaveListPath(const std::string& projectPath);

// Whether the path is that of a project never saved, "(Untitled)".
bool IsUntitled(const daskel::TFile& file);
