#pragma once
// TConMainWindow: the configurator's single top-level window. It owns the
// menu bar, the accelerators, the floating tool palette, the pen, brush and
// text pen new graphics take, and the current project; it keeps track of
// the active draw window and of the current drawing tool, routes every menu,
// accelerator and palette command, reopens the last project at start, and
// writes its placement to the start-up key when it closes.
//
// One command table drives the routing: every command of the frame is
// listed in it with its handler.
//
// The frame owns the program's one undo history and offers a recorder per
// kind of undo record. A recorder called before its change says whether the
// change may go on: with no draw window active most record nothing and say
// yes; short of memory they ask the user whether to go on without a record.

#include "app/EditingDialogRunner.h"
#include "app/StartupKey.h"
#include "dynattr/AttributeEngines.h"
#include "editor/EditorFrame.h"
#include "editor/MMIWindow.h"
#include "project/ProjectListGate.h"
#include "shapes/SelectionUndo.h"

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Object;
class TAlarmingSetup;
class TAlarmPointDataBase;
class TAppMangList;
class TChosen;
class TConProject;
class TControllerList;
class TDynObjInterface;
class TEventMessageLog;
class TGraphic;
class THistoricLogList;
class TMMIDrawWindow;
class TMMIPoint;
class TPicture;
class TRecipeManagerList;
class TRefreshTimeList;
class TRunTimeSetup;
class TSnapshotDOMgr;
class TSoundList;
class TToolBar;
class TUndoManager;
class TVantikString;
class TWindowManagerList;
class TWindowProperties;
class UndoNode;
struct TConfigOptions;
struct TReplaceTagRequest;
struct TUndoMenuFacts;

// Set by the Window Properties command when its dialog is cancelled, and
// cleared when that command starts: the import of a window runs the command
// and reads it afterwards.
extern bool gWindowPropertiesCancelled;

// The main frame's window class; a second start finds the running program
// by it.
extern const char* const MainFrameClassName;

class TConMainWindow : public TMMIWindow, public TEditorFrame, public TSelectionUndo {
  public:
    // The frame with the "ConfiguratorMenuBar" menu, the accelerators and
    // the icon "ConfigIcon", maximised, with a new empty project and its
    // palette; registered as the editor's frame.
    TConMainWindow(owl::TWindow* parent, const char* title);
    // The pens, the palette and the project go with the frame; a running
    // Symbol Factory is asked to end.
    ~TConMainWindow() override;

    // The key the frame reads its placement and the recent projects from,
    // and writes them to. Set before the window is created.
    void SetStartupKey(TStartupKey key) { StartupKey = std::move(key); }
    const TStartupKey& GetStartupKey() const { return StartupKey; }

    // The current project, null while there is none.
    TConProject* Project() const;
    TToolBar* GetToolPalette() const { return ToolPalette.get(); }
    // Whether the project being opened was accepted for updating from an
    // older file version (the file-header reader tells the frame).
    bool OpeningOlderProject() const { return ProjectUpdatedOnOpen != 0; }

    // The editor's view of the frame.
    int GetCurrentTool() const override { return CurrentTool; }
    // Makes the tool current in the palette and in every draw window. The
    // Resize Tool asks first whether to go on; No goes back to Select.
    void CmSelectTool(int toolId) override;
    TMMIPen* GetDefaultPen() const override { return DefaultPen.get(); }
    TMMIBrush* GetDefaultBrush() const override { return DefaultBrush.get(); }
    TTextPen* GetDefaultTextPen() const override { return DefaultTextPen.get(); }
    TConDrawWindow* GetActiveDrawWindow() const override { return ActiveDrawWindow; }
    void ActivateDrawWindow(int ignored, int windowId) override;
    bool IsToolPaletteVisible() const override { return ToolPaletteVisible != 0; }
    void ShowPaletteSize(int width, int height) override;
    void ShowPalettePosition(int x, int y) override;
    void ClearPaletteSize() override;
    void KeepToolboxOnScreen() override;
    bool IsProjectUpdatedOnOpen() const override { return OpeningOlderProject(); }
    const char* GetChosenBitmap() const override
    {
        return ChosenBitmap.empty() ? nullptr : ChosenBitmap.c_str();
    }
    void MarkAllWindowsModified() override;
    // The full menu of an open project (resource 11111), with the palette
    // shown when it is meant to be.
    void InstallAlternateMenu() override;

    // The short menu the frame started with (resource 11110), without the
    // palette, which has no tools to offer without a project.
    virtual void RefreshMenuBar();
    // The help file opened at the topic of the menu command highlighted
    // last, else at its index; the help window counts as open when the
    // help control answered with one.
    virtual void ShowContextHelp();
    // F1 held down while a menu waits.
    void ShowMenuItemHelp() override { ShowContextHelp(); }
    // Brings the window to the top without leaving it topmost, and shows
    // the project's minimised draw windows again.
    virtual void RepositionChildWindows(HWND window);
    // The Window menu's entries: the open window at that place, or the one
    // chosen from the list of all open windows ("More Windows..."), opened
    // restored and made active.
    virtual void CmWindowList(int id);

    // The recorders of drawing changes: the active draw window's graphics,
    // recorded with the window and its selection. The insert recorder
    // records after the insertion and warns when short of memory; the
    // others record before the change, and those with ask go on silently
    // when short of memory unless ask is set.
    void RecordInsertUndo(TConDrawWindow* window, TChosen* selection, int groupFlag,
                          const char* label) override;
    bool RecordDeleteUndo(TConDrawWindow* window, TChosen* selection, int groupFlag,
                          const char* label);
    bool RecordAttributeChangeUndo(TConDrawWindow* window, TChosen* selection, int groupFlag,
                                   const char* label, int ask) override;
    bool RecordSuperTrendChangeUndo(TConDrawWindow* window, TChosen* selection, const char* label,
                                    std::shared_ptr<TSuperTrendLogSet> convertedLogs) override;
    // For Ungroup, group is the dissolved group, which the record takes.
    bool RecordByCommandUndo(TConDrawWindow* window, TChosen* selection, int command, int groupFlag,
                             const char* label, TPicture* group, int ask);
    bool RecordMoveUndo(TConDrawWindow* window, TChosen* selection, int groupFlag,
                        const char* label) override;
    // The selection undo the graphics use: through the active draw window.
    bool RecordAttributeChangeUndo(TChosen* selection, int groupFlag, const char* label,
                                   int ask) override;

    // The recorders of project-wide objects: a copy of the object in use,
    // before the edited one is installed.
    bool RecordRTSetupUndo(const TRunTimeSetup* setup, const char* label);
    bool RecordRefreshTimeUndo(const TRefreshTimeList* list, const char* label);
    bool RecordAlarmPointDBUndo(const TAlarmPointDataBase* database, const char* label);
    bool RecordControllersUndo(const TControllerList* list, const char* label);
    bool RecordAlarmingSetupUndo(const TAlarmingSetup* setup, const char* label);
    bool RecordHistoricLogUndo(const THistoricLogList* list, const char* label);
    bool RecordEventLogUndo(const TEventMessageLog* log, const char* label);
    bool RecordAppManagerUndo(const TAppMangList* list, const char* label);
    bool RecordSoundListUndo(const TSoundList* list, const char* label);
    bool RecordWindowManagerUndo(const TWindowManagerList* list, const char* label);
    bool RecordRecipeManagerUndo(const TRecipeManagerList* list, const char* label);
    // The SuperTrend remote-logging settings before the change.
    bool RecordSTRemoteLoggingUndo(const TVantikString* computerName, int useLocalMachine,
                                   const char* label);
    // The snapshot manager in use, copied into the record; records with no
    // draw window active too.
    bool RecordSnapshotUndo(const TSnapshotDOMgr* inUse, const char* label);
    // The dynamic attributes of the window's graphic, before the editor
    // runs; recorded with or without an active draw window.
    bool RecordDynamicAttrUndo(TConDrawWindow* window, TGraphic* graphic) override;
    // The contents of the windows a Replace Tags run over all windows
    // reaches, before the run; nothing recorded while no draw window is
    // active.
    bool RecordReplaceTagsUndo(const std::vector<TConDrawWindow*>& windows, const char* label);

    // The recorders of window and configuration changes, which record
    // whether or not a draw window is active. The grid recorder takes over
    // the copy of the former spacing, recorded or not.
    bool RecordWindowStateUndo(TConDrawWindow* window, int command, const char* label) override;
    bool RecordOpenCloseUndo(const std::vector<TConDrawWindow*>& windows, int command,
                             const char* label);
    virtual bool RecordGridUndo(TConDrawWindow* window, std::unique_ptr<TMMIPoint> formerSpacing,
                                int formerShowGrid, int formerSnap, const char* label);
    bool RecordOptionsUndo(const TConfigOptions& before, const TConfigOptions& after);
    void ClearActiveDrawWindow() override { ActiveDrawWindow = nullptr; }
    // The load-previous-project option (1 set), kept as "Reload Previous".
    int GetReloadPrevious() const { return ReloadPrevious; }
    void SetReloadPrevious(int reload) { ReloadPrevious = reload; }

    // One action back, with or without an active draw window; one action
    // forward, only with one. Nothing without a history. An action that
    // replaces project objects first passes the project list gate, and does
    // not happen while it is shut.
    void Undo();
    void Redo();
    // Takes back the last record, whose action turned out to change
    // nothing, and restores Redo as it was before it.
    void DropLastUndo() override;
    void ReplaceObjectInUndo(TGraphic* old, TGraphic* replacement) override;
    // The newest step of the undo history, null when there is none.
    const UndoNode* LastUndoStep() const;
    // The steps recorded after the given one undone, the newest first, as
    // far as they can be.
    void UndoStepsAfter(const UndoNode* step);
    // Deletes the history; the next record starts a new one.
    void ClearUndoHistory() override;
    // The accelerators-enabled flag that the application honours.
    void SetAcceleratorsEnabled(bool enabled) override
    {
        if (enabled)
            EnableFrameKeys();
        else
            DisableFrameKeys();
    }
    // The history, null until the first record.
    TUndoManager* GetUndoManager() const { return UndoManager.get(); }
    // How many projects the frame has closed: the project open now and
    // earlier under the same count is the same one.
    unsigned GetProjectsClosed() const { return ProjectsClosed; }

    // Placement from the start-up key, then the window.
    bool Create() override;
    // A project is asked whether to save first; Cancel keeps the frame.
    // Then the help viewer is closed and the frame's settings are written
    // to the start-up key.
    bool CanClose() override;
    // Whether the command reaches a handler: an operation of a command
    // range, or a handler of the frame's table or of its base's. Every
    // command of the menus and the accelerators does.
    bool HandlesCommand(UINT id) const;

  protected:
    // Common controls, the base's set-up, then the project is reopened
    // (WM_USER+1) when "Reload Previous" asks for it or the command line
    // names a project; otherwise the frame stays without one.
    void SetupWindow() override;
    const char* GetClassName() const override { return MainFrameClassName; }
    // The base's class with the icon "ConfigIcon".
    void GetWindowClass(WNDCLASSA& windowClass) const override;
    // The operations of the command ranges, then the response tables.
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;

  private:
    struct TCommand;
    static const TCommand Commands[];
    template <void (TConMainWindow::*Method)(int)>
    static LRESULT CallWithId(owl::TEventHandler& handler, const owl::TEventInfo& info);

    // The project named by the command line's one argument, else the one
    // the start-up key remembers, is opened; else the frame has none.
    void ReopenProject();
    // Opens the project file into a new current project; false, with no
    // project left, when it cannot be read.
    bool OpenProjectFile(const std::string& path);
    // The active draw window forgotten, the project deleted, the short menu
    // and a caption without a path.
    void DropProject();
    void DeleteProject();
    void SetProjectCaption();
    // The draw windows of the project in their order; empty without one.
    template <class TAction>
    void ForEachDrawWindow(TAction action) const;
    // The first visible draw window becomes the active one.
    void ActivateFirstVisible();
    // The tool in the palette and in every draw window.
    void SetToolEverywhere(int toolId);
    // The Resize Tool's question; No returns every window to Select.
    void ConfirmResizeTool();
    // The first window of a new project: "(Untitled)", shown, modified.
    void AddFirstWindow();

    LRESULT EvInitMenu(WPARAM menu, LPARAM);
    // The Help button of a common dialog ("commdlg_help").
    LRESULT EvCommonDialogHelp(WPARAM, LPARAM);
    LRESULT EvNcActivate(WPARAM active, LPARAM);
    LRESULT EvReopenProject(WPARAM, LPARAM);
    LRESULT EvOlderProject(WPARAM, LPARAM);
    // The alarm value thread's point values (their records freed) and
    // repaint requests, and the discrete values to commit.
    LRESULT EvAlarmPointValue(WPARAM wParam, LPARAM lParam);
    // An alarm point's notification request, for the alarm-point database.
    LRESULT EvAlarmNotificationRequest(WPARAM wParam, LPARAM lParam);
    void EvDestroy();

    // The project commands of the File menu. Each that would replace or
    // close an open project asks it whether to save first, and a refusal
    // ends the command with the project, its windows and the undo history
    // as they were.
    void CmNewProject();
    void CmOpenProject();
    void CmOpenRecent(int id);
    void CmCloseProject();
    void CmSaveProject();
    void CmSaveProjectAs();
    void CmProjectPath();
    void CmPasswordProtect();
    void CmMarkAllWindowsModified() { MarkAllWindowsModified(); }
    void CmExportProject();
    // Saves the project exactly once and hands it to the runtime program.
    void CmSaveAndLoadRuntime();
    // The hand-off of the saved project to the runtime (the flag is not
    // used).
    void LoadRuntime(bool flag);
    // Whether the open project, if any, may be replaced or closed: Find Tag
    // may make way (FindTagMayClose), the project asks to be saved, and
    // then Find Tag closes (FindTagClosed); a question answered Cancel
    // leaves Find Tag and its lists as they were.
    bool QuerySaveProject();
    // Archive Project saves first and shows where the zip went; Archive and
    // Email packs the project as last saved and mails the zip to support.
    void CmArchiveProject();
    void CmArchiveAndEmail();
    // The project's files copied to the temporary folder and zipped into
    // the archive folder; a failure is reported. With showResult the user
    // is offered the file browser there and the answer is empty; without,
    // the zip's path, empty when no archive was made.
    std::string ArchiveProject(bool showResult);
    // A message to support with the zip attached, through the system's mail
    // client, the frame disabled meanwhile; every failure is reported.
    void EmailArchive(const std::string& zipPath);
    // The window pictures: Save as Bitmap, Choose Bitmap for the Bitmap
    // tool, and Save Metafile As of the selected metafile.
    void CmSaveAsBitmap();
    void CmChooseBitmap();
    void CmSaveMetafileAs();
    // "Save As Complete" with the project's new path.
    void ShowSavedAs();

    // The Configure menu's commands: the project-wide object's copy edited
    // in its dialog and, on OK, recorded for undo when it differs, then
    // installed in its place with the project marked modified. Each row
    // fills the one flow with its particulars.
    template <class T>
    struct TInstallSteps;
    template <class T>
    struct TConfigureRow;
    // Most rows swap the copy in for the object; the alarming options,
    // which others hold, take the copy's contents instead.
    enum class TConfigureInstall { Swap, Assign };
    template <TConfigureInstall Kind, class T, class TMember>
    void RunConfigureFlow(TMember& current, const TConfigureRow<T>& row);
    // The install half of the flow, which Find Tag's list dialogs share.
    template <TConfigureInstall Kind, class T, class TMember>
    void InstallEdited(TMember& current, std::unique_ptr<T> copy, const TInstallSteps<T>& steps);
    // How a project list's copy is installed, by its Configure command and
    // by Find Tag's list dialog alike.
    template <class T>
    TInstallSteps<T> ProjectListSteps();
    // A clone that Find Tag's list dialog accepted with OK: installed as
    // the list's Configure command installs its copy, unless it equals the
    // project's list.
    void InstallFindTagList(TProjectList list, std::unique_ptr<Object> clone);
    template <class T, class TMember>
    void InstallFindTagList(TMember& current, std::unique_ptr<Object> clone);
    void CmConfigureControlEngines();
    void CmConfigureRefreshTimes();
    void CmConfigureRuntime();
    // Window managers and application managers first check the control
    // engines, since their triggers name engine tags.
    void CmConfigureWindowManagers();
    void CmConfigureApplications();
    // The recipe managers check the control engines too.
    void CmConfigureRecipes();
    // Alarm points check the control engines too; the list edits a copy of
    // the installed database.
    void CmConfigureAlarmPoints();
    // The alarming options: the project's setup, which others hold, takes
    // the edited copy's contents.
    void CmConfigureAlarmingSetup();
    // The event log's settings: whether its file is written and the file's
    // settings.
    void CmConfigureEventLog();
    // Sounds check the control engines too, as their triggers name engine
    // tags; the list dialog edits a copy of the project's sound list.
    void CmConfigureSounds();
    // The snapshots check the control engines first; the dialog edits a
    // copy of the manager.
    void CmConfigureHistoricLogs();
    void CmConfigureSnapshots();
    // Which computer logs the SuperTrend data: the project's two fields as
    // one value, recorded when changed.
    void CmConfigureSuperTrendLogging();
    // The scanner's location is edited in the runtime options themselves:
    // OK marks the project modified, with no undo step.
    void CmConfigureScannerLocation();
    // The frame's and the project's options in their dialog: OK stores them
    // and, when any differs, marks the project and records a step. Each
    // window's properties then take the project's scroll-bar option, whose
    // change is told to take effect on reopening.
    void CmConfiguratorOptions();
    // The View menu's commands, and Edit > Z-Order > Arrange. The menu bar
    // and the palette are shown and hidden (Esc brings a hidden menu bar
    // back); the grid, snap, scale and repaint commands act on the active
    // draw window, and do nothing without one. Configure Grid is one undo
    // step when the dialog changed the grid; Show Grid and Turn Snap On
    // mark the window modified without one.
    void CmToggleMenuBar();
    void CmToggleToolbox();
    void CmConfigureGrid();
    void CmToggleGrid();
    void CmToggleSnap();
    void CmRedraw();
    void CmNormalScale();
    void CmZoomTool();
    // The list dialogs' remembered places, and the palette's, centred on
    // the screen; those of them open in this program move there.
    void CmResetDialogPositions();
    // The dynamic-attribute report of the windows chosen from all of the
    // project's.
    void CmDynamicAttributeReport();
    void CmArrangeZOrder();
    // The text of a View item as the grid's state says, in the menu bar
    // even while it is hidden.
    void SetViewItemText(int id, int stringId) const;
    // "&Find Tag...": a Find Tag dialog of its own, modeless; several may be
    // open at once.
    void CmFindTag();
    // Whether Find Tag may make way for the project to go. A modal window
    // up over Find Tag or one of its lists still uses them, and a list
    // holding edits not yet confirmed with OK would lose them: that window
    // is brought forward instead, and the answer is false.
    bool FindTagMayClose();
    // Find Tag makes way, once it may: every Find Tag dialog closes with
    // its lists, whose OKs installed what they accepted.
    bool FindTagClosed();
    // "&Replace...": the Replace Tag dialog's request over the scope it
    // chose. A run over the windows begins at the window a stopped run left
    // in the project INI file, when the user chooses to go on from there;
    // it stops when GDI objects run low and keeps that window there.
    // "Finished." with the count of changed tags ends a run that was not
    // stopped.
    void CmReplaceTags();
    // Each scope's run; false when it stopped or its undo record was
    // refused, and no "Finished." follows.
    bool ReplaceTagsInSelection(const TReplaceTagRequest& request);
    bool ReplaceTagsInAllWindows(TConProject& project, const TReplaceTagRequest& request,
                                 int storedId);
    bool ReplaceTagsInProject(TConProject& project, const TReplaceTagRequest& request,
                              int storedId);
    bool ReplaceTagsInWindows(TConProject& project, const TReplaceTagRequest& request, int storedId,
                              bool entireProject);
    // With a window: the low-GDI warning, and the window is where the next
    // run goes on. Without one the next run begins with the first window.
    void SaveReplaceTagsResumePoint(TMMIDrawWindow* window);
    // "Transparency...": the selected graphics of the active draw window
    // faded under the transparency dialog's preview; Cancel gives every
    // graphic it changed, group members included, its opacity back.
    void CmSetTransparency();

    // The Help menu. Contents and Index opens the help file's first topic
    // and keeps whether a help window came, so that closing the frame
    // closes it. The user guide opens in the viewer of its file type. Each
    // web page opens in the default HTML viewer (OpenWebPage, by the
    // command's address).
    void CmHelpContents();
    void CmUserGuide();
    void CmWebProductFamily();
    void CmWebDownloads();
    void CmWebSupport();
    void CmWebProducts();
    void CmWebDataSheets();
    void CmWebHome();
    void OpenWebPage(UINT command);
    // Help > About: the About box of the configurator, modal over the frame.
    void CmAbout();

    // The Tools menu's tag maintenance. Each first checks the project's
    // control engines and strategy files, and stops with a message when
    // they are not ready (caption as given).
    bool EnginesReady(const char* caption) const;
    // Asks, lets the user choose windows and runs the AutoCorrect Tags
    // dialog; no undo step.
    void CmAutoCorrectTags();
    // Every item address built anew and every window file rewritten, the
    // scanner errors met offered in Notepad.
    void CmRegenerateScannerTags();
    // Tools > Create Recipe File and Edit Recipe File: the recipe editor on
    // a new recipe, or on the file and kind chosen first.
    void CmCreateRecipeFile();
    void CmEditRecipeFile();
    // Tools > Validate Recipe File: the validator once the engines are ready.
    void CmValidateRecipeFile();
    // The product's outside tools, started and left to run: the SuperTrend
    // file converter and the tag information viewer on the project folder,
    // and the runtime operator-log reader on nothing. LaunchTool starts the
    // program of the name found beside this one or in the system's folders,
    // never in the current folder, with the name and the quoted project
    // folder when asked; a tool that does not start is told.
    void CmConvertTrendFiles();
    void CmLaunchTagView();
    void CmLaunchLogReader();
    void LaunchTool(const char* program, bool withProjectFolder);

    // The Style and Text menus' commands. With a selection in the active
    // draw window each changes the selected graphics, after one undo step
    // when a selected graphic's value differs from the new one; without, it
    // changes the frame's default pen, brush or text pen, moves the check
    // mark of its radio group and hands the default to every draw window.
    void CmLineColor();
    void CmFillColor();
    void CmBackgroundColor();
    void CmTextColor();
    void CmTextBackgroundColor();
    void CmLineWidth();
    void CmPenOpaque();
    void CmPenTransparent();
    virtual void CmLineStyle(int id, int style);
    virtual void CmFillPattern(int id, int style);
    void CmTextOpaque();
    void CmTextTransparent();
    virtual void CmTextFont(int id, int fontKind, const char* face);
    // The font chooser, then CmTrueTypeFont with the chosen font.
    void CmChooseTrueTypeFont();
    virtual void CmTrueTypeFont(int id, int fontKind, const LOGFONT* font);
    void CmTextNormal();
    // Sets or clears the bit as the item's check mark says.
    virtual void CmTextStyle(int id, int bit);
    // Asks for the height, then SetTextHeight.
    void CmTextSize();
    virtual void SetTextHeight(int height);
    // Asks for percentages and scales the selection, as one undo step.
    void CmScaleSelection();
    // The commands of the radio groups by their ids.
    void CmLineStyleItem(int id);
    void CmFillPatternItem(int id);
    void CmTextFontItem(int id);
    void CmTextStyleItem(int id);
    // Which default a format command changed.
    enum class TDefaultTool { Pen, Brush, TextPen };
    // Every draw window of the project takes the frame's default.
    void HandDefaultToDrawWindows(TDefaultTool tool);
    // The steps the colour commands and the radio groups share: on the
    // active window's selection the undo test, the step and the setter;
    // without one the default changed, the check mark moved and the default
    // handed on. A font is a face name, or a LOGFONT when one is given.
    struct TColorCommand;
    struct TRadioCommand;
    void RunColorCommand(const TColorCommand& command);
    void RunRadioCommand(const TRadioCommand& command, int id, int value);
    void RunFontCommand(int id, int fontKind, const char* face, const LOGFONT* font);

    // The text commands on the active draw window's one selected graphic:
    // Edit Text by kind (label, button caption, URL), a button's caption,
    // command 821 on a single text label, and a button's or combo box's
    // font and a combo box's run-time height.
    void CmEditText();
    bool EditButtonText(TGraphic* graphic);
    void CmEditNewText();
    void CmChangeFont();
    void CmMultiplyRuntimeHeight();

    // Symbol files and Symbol Factory: the selection written to a symbol
    // file, a symbol file's graphics pasted into the active window, and
    // Symbol Factory started or brought to the front.
    void CmCopyToFile();
    void CmPasteFromFile();
    void CmSymbolFactory();
    // Window export and import: the active draw window written to an
    // ".ixw" file without its id, and such a file read into the project as
    // a new window, its control engines mapped onto the project's and
    // renamed through Window Properties. ReadImportedWindow answers whether
    // the import is finished (also after a refused header); false leaves
    // nothing of it.
    void CmExportWindow();
    bool WriteExportedWindow(TConDrawWindow* window, const TVantikString& path);
    void CmImportWindow();
    bool ReadImportedWindow(const TVantikString& path);
    // The engines each imported engine id is replaced by, chosen by the
    // user; false when the choice was cancelled.
    bool ChooseImportedEngines(const TPicture& contents, TEngineMap& engines);
    // The imported window of the id, made active, runs Window Properties
    // until it has a name of its own; false when that was cancelled.
    bool RenameImportedWindow(int windowId);
    // The steps recorded after the given one taken out again.
    void DropUndoStepsAfter(const UndoNode* step);
    // A picture file of a kind placed into the active draw window.
    void CmImportMetafile();
    void CmImportJpeg();
    void CmImportGif();
    void CmImportPng();
    // The last picture folder, empty while none is set, as a dialog's
    // initial folder; and the folder of a chosen file remembered as it.
    TVantikString PictureFolder() const;
    void RememberPictureFolder(const std::string& path);
    // One kind of picture import: its dialog, the window's operation and
    // the undo label.
    struct TPictureImport;
    void ImportPicture(const TPictureImport& kind);

    // The attribute and permission clipboard commands on the active draw
    // window. Each attribute command records an attribute change of the
    // selection first (Copy too, so that its Undo restores the selection
    // unchanged) and stops when the recorder says not to go on; Delete
    // likewise. Edit leaves its undo step to the draw window's editor; View
    // (the report) records nothing.
    void CmEditDynamicAttributes();
    void CmViewDynamicAttributes();
    void CmDeleteDynamicAttributes();
    void CmCopyDynamicAttributes();
    void CmPasteDynamicAttributesDeleteExisting();
    void CmPasteDynamicAttributesReplaceDuplicates();
    void CmPasteDynamicAttributesIgnoreDuplicates();
    template <class TAction>
    void RunAttributeCommand(const char* label, TAction action);
    void CmCopySecurity();
    void CmPasteSecurity();
    void CmMergeSecurity();

    // The Window menu's commands: a window made, opened, closed, copied,
    // deleted or reconfigured through the window dialogs, each one undo step
    // (Properties that switch scroll bars clear the history instead, as the
    // window is made anew).
    void CmNewWindow();
    void CmOpenWindow();
    void CmCloseWindow();
    void CmCopyWindow();
    void CmDeleteWindow();
    void CmWindowProperties();
    // A free window id into the properties; false after the message.
    bool AllocateWindowId(TWindowProperties& properties);
    // Whether the process may open another window: false after the message
    // when it holds too many GDI objects or free memory runs short.
    bool MayOpenAnotherWindow();
    // The active draw window, or null after the message.
    TConDrawWindow* ActiveWindowForCommand();
    // A window made for the installed properties of the old one, which it
    // replaces in the project and the frame, with clones of its contents
    // bound to it; the old window is destroyed. Rescaling scales the
    // contents from the former size.
    void RebuildDrawWindow(TConDrawWindow& old, int formerWidth, int formerHeight);

    // The edit commands: Undo with or without an active draw window, the
    // others on the active window's selection, each with its undo step.
    void CmEditCommand(int id);
    void CmArrange(int id);
    void CmFlipRotate(int id);
    void CmDuplicate();
    void CmSelectAll();
    void CmResizeTool();
    void CmLockPosition();
    void CmUnlockPosition();
    // The arrow keys move the selection by one unit.
    void CmMoveSelection(int id);
    // The insertion into the window, then its undo step for the window's
    // selection, which the insertion left holding the new graphics.
    template <class TInsert>
    void InsertIntoWindow(TConDrawWindow& window, const char* label, TInsert insert);
    void CmNotImplemented();
    void NoOperation() {}

    // What a recorder does when memory runs out: ask whether to go on, go
    // on silently, or warn and go on.
    enum class TLowMemory { Ask, GoOn, Warn };
    // The recorders' steps: with no draw window active and needsWindow,
    // nothing; else the record made and added to the history, which is
    // created first when there is none. Whether the action may go on.
    template <class TMake>
    bool Record(bool needsWindow, TLowMemory lowMemory, TMake make);
    // A record made from the arguments, with no record while no draw window
    // is active.
    template <class TRecord, class... TArgs>
    bool RecordWithWindow(TLowMemory lowMemory, TArgs... args);
    // Ask when the caller asks, else go on silently.
    static TLowMemory LowMemoryAnswer(int ask);
    // The answer to a lack of memory while recording.
    static bool GoOnWithoutRecord(TLowMemory lowMemory);
    // One step of the history; a lack of memory during it is reported and
    // leaves the history as it was.
    template <class TStep>
    void StepHistory(TStep step);
    // The history's state for the menu.
    TUndoMenuFacts UndoMenuFacts() const;

    TStartupKey StartupKey;
    // The message the common dialogs' Help buttons send.
    UINT HelpMessageId = 0;
    int CurrentTool = 301;
    std::unique_ptr<TMMIPen> DefaultPen;
    std::unique_ptr<TMMIBrush> DefaultBrush;
    std::unique_ptr<TTextPen> DefaultTextPen;
    // The checked item of each radio group of the Style and Text menus:
    // Solid line, Transparent pen, Solid fill, Prop SansSerif font and
    // Transparent text at first.
    int CurrentLineStyleCommand = 411;
    int CurrentBackgroundModeCommand = 451;
    int CurrentFillPatternCommand = 431;
    int CurrentFontCommand = 605;
    int CurrentTextBackgroundCommand = 648;
    std::unique_ptr<TToolBar> ToolPalette;
    TConDrawWindow* ActiveDrawWindow = nullptr;
    int ToolPaletteVisible = 1;
    int ReloadPrevious = 1;
    unsigned char ProjectUpdatedOnOpen = 0;
    // A recent project's path that Open Project takes instead of asking.
    std::string ProjectPathToOpen;
    unsigned char OpenFromRecentList = 0;
    std::unique_ptr<TUndoManager> UndoManager;
    unsigned ProjectsClosed = 0;
    // The folder of the last symbol or picture file opened; null until the
    // first.
    std::unique_ptr<TVantikString> LastPictureFolder;
    // The running Symbol Factory's window the last launch found; 0 for none.
    HWND SymbolFactoryWindow = nullptr;
    // The attribute clipboard: a copy of the last copied graphic's
    // attribute container (null until a copy) and its beep and focus-frame
    // options (0 or 1). It outlives changes of the active window.
    std::unique_ptr<TDynObjInterface> CopiedAttributes;
    int CopiedBeepOption = 0;
    int CopiedFocusFrameOption = 0;
    // The bitmap file the Bitmap tool places; empty until one is chosen.
    std::string ChosenBitmap;
    // The draw windows' editing dialogs, installed while the frame lives.
    TEditingDialogRunner EditingDialogRunner{*this};

    DECLARE_RESPONSE_TABLE(TConMainWindow);
};
