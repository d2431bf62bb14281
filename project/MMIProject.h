#pragma once
// The project: the one object that owns everything a project consists of,
// as members or as the project-wide objects it publishes through their
// global accessors while it exists. It reads its project file (.UUI); the
// configurator's project writes it. There is at most one project; while it
// exists it owns the version of the file being read, which every stream
// reader consults, and the options that other subsystems read through
// CurrentProject.

#include "foundation/system/ProjectContext.h"
#include "foundation/text/VantikStringW.h"
#include "graphics/model/MathRect.h"
#include "project/PublishedObject.h"
#include "project/WindowRecordLoader.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace daskel {
class TFile;
}
namespace owl {
class ipstream;
class TWindow;
}
class TAlarmDataBase;
class TAlarmingSetup;
class TAlarmPointDataBase;
class TAppMangList;
class TControllerList;
class TDrawings;
class TEventMessageLog;
class TEventSource;
class TFileAccess;
class THistoricLogList;
class TIdMgr;
class TLoginUserGroupManager;
class TMMIDrawWindow;
class TPermissionList;
class TRecipeManagerList;
class TRefreshTimeList;
class TReplaceTagReport;
class TRTProjectProgressDialog;
class TRunTimeSetup;
class TSnapshotDOMgr;
class TSoundList;
class TStrategyMgr;
class TSubDrawings;
class TSuperTrendMgr;
class TTrendMgr;
class TTypeListCache;
class TVantikString;
class TWindowManagerList;
class TWindowProperties;

class TMMIProject;
// The open project, null while there is none.
extern TMMIProject* CurrentProject;

class TMMIProject : public TProjectContext {
  public:
    static constexpr int WindowIdCount = 5000;
    // The id that the old base-36 window-file naming writes "av": its file
    // would take the extension of sound files, so no window gets it.
    static constexpr int ReservedWindowId = 391;
    static constexpr int ReservedTextCount = 4;

    TMMIProject();
    ~TMMIProject() override;
    TMMIProject(const TMMIProject&) = delete;
    TMMIProject& operator=(const TMMIProject&) = delete;

    int IsA() const override { return TypeId::TMMIProject; }
    virtual const char* NameOf() const { return "TMMIProject"; }

    // Reads the project file: -1 when the project was read, 0 when not. A
    // damaged file is named in a message and leaves no window behind; the
    // windows whose own files could not be read are named in one message
    // once the rest of the project is read.
    virtual int Open(const char* path, owl::TWindow* owner);
    // The project file's fields after its header, at the version of the file
    // being read: Refused when the password was not given or window files
    // are missing (the user was told), Damaged when the data is not a
    // project file's.
    enum class TReadResult { Read, Refused, Damaged };
    TReadResult ReadFields(owl::ipstream& is, owl::TWindow* owner);
    // The draw window for a window's properties: none in the base project.
    virtual TMMIDrawWindow* CreateDrawWindow(owl::TWindow* owner, TWindowProperties* properties);
    // Reads the window files of the records firstIndex to lastIndex (both
    // included) on the calling thread, meant to be a worker thread: each
    // window is created for the owner, which creates its system window on
    // its own thread, and added to the project. Work on shared objects runs
    // under the window-load lock. A window whose file cannot be opened, or
    // whose id or name is not the record's, is left out with a message.
    void LoadWindowRange(int firstIndex, int lastIndex, const std::vector<int>& windowIds,
                         const std::vector<std::wstring>& windowNames,
                         const std::vector<std::string>& fileNames, owl::TWindow* owner);
    // Lists, in one message, every control engine whose strategy file is
    // configured but does not exist; the read goes on, so always true.
    bool CheckStrategyFilesOnLoad();
    void SetModified() { Modified = 1; }
    void ClearModified() { Modified = 0; }
    // The editor's options kept in the project file. Setting one only
    // stores it: "Scroll bars in Windows" takes effect when the project is
    // next opened, the others when they are next used.
    void SetSearchGroupedObjects(int on) { SearchGroupedObjects = std::uint32_t(on); }
    int GetSearchGroupedObjects() const { return int(SearchGroupedObjects); }
    void SetAutoIncrementVersion(std::uint16_t on) { AutoIncrementVersion = std::int16_t(on); }
    std::uint16_t GetAutoIncrementVersion() const { return std::uint16_t(AutoIncrementVersion); }
    void SetShowScrollBars(int on) { ShowScrollBars = std::uint32_t(on); }
    int GetShowScrollBars() const { return int(ShowScrollBars); }
    // "Use Older Dynamic Attribute Dialogs": which editors Edit Dynamic
    // Attributes opens.
    void SetDAEditorStyle(int on) { OlderDAEditors = std::uint32_t(on); }
    int GetDAEditorStyle() const { return int(OlderDAEditors); }
    // The window's settings in the project INI file: the base project keeps
    // none.
    virtual void LoadWindowSettings(TWindowProperties* properties);
    virtual void SaveWindowSettings(TWindowProperties* properties);
    virtual void RemoveWindowSettings(TWindowProperties* properties);
    // OpenWindows anew from Drawings: shown windows that are not minimized
    // in front (the later of Drawings first), minimized ones after them.
    void RebuildOpenWindowList();
    // Moves the window within OpenWindows as its current state says.
    void UpdateOpenWindowOrder(TMMIDrawWindow* window);

    // The project password, kept scrambled: StorePassword scrambles the
    // clear text into Password (an empty text clears it); PasswordMatches
    // scrambles an entry and compares it with Password.
    void StorePassword(const wchar_t* clearText);
    bool PasswordMatches(const wchar_t* entered) const;
    // Turn a scrambled password back into clear text, in place: the wide
    // form, and the 8-bit form of files before "A8.5o".
    static void UnscramblePassword(TVantikStringW& text);
    static void UnscrambleNarrowPassword(TVantikString& text);
    // Asks for the password once; true when the entry matches.
    bool CheckPassword();

    const char* GetLoginUserFile() const override;
    const char* GetLoginUserBackupFile() const override;
    bool LoginUsersInExternalFile() const override;
    void SetLoginUserFile(const TVantikString* text);
    void SetLoginUserBackupFile(const TVantikString* text);

    void SetOlderFile() override { Modified = 1; }
    void SetScannerTagsCurrent(bool current) override { ScannerTagsCurrent = current; }
    RECT DialogCentringRect() const override;
    TCustomColors& CustomColorTable() override { return CustomColors; }
    bool DateFormatMonthFirst() const override;
    bool LegacyDateFileFormat() const override;
    bool SaveLogFilesAsAscii() const override;
    bool AwaitingConnectionMessages() const override;
    COLORREF EngineStatusColor(int index) const override;
    const char* ScanErrorText(int code) const override { return NullValueRef(code).c_str(); }
    // The text kept for a scan error code: a cleared text in the
    // configurator, which reads no scan errors.
    const std::string& NullValueRef(int code) const;

    bool AddressBuildsSuppressed() const override { return StopScannerRegeneration != 0; }
    void SuppressAddressBuilds() override { StopScannerRegeneration = 1; }
    bool SaveDespiteEngineProblems() const override { return SaveDespiteEngines; }
    bool IsLoading() const override { return Loading; }
    void AddLoadWarning(const char* text) override;
    // The folder of the project file: the directory of its path name.
    const char* GetFolder() const override;
    const char* GetFilePath() const override;
    bool SuperTrendLoggedRemotely() const override { return UseLocalMachine == 0; }
    // What a save does first: item addresses are built anew, from a fresh
    // type-list cache and with no engine problem chosen yet.
    void BeginSave();

    // 1 when the project-level data changed since the last save.
    int Modified = 0;
    // The path of the .UUI file; "(Untitled)" for a project never saved.
    std::unique_ptr<daskel::TFile> ProjectFile;
    // Window ids 0 to 4999; ReservedWindowId is never handed out.
    std::unique_ptr<TIdMgr> WindowIds;
    // Every draw window of the project, in the order they were added;
    // published as the project's draw windows while the project exists.
    std::unique_ptr<TDrawings> Drawings;
    // The shown windows in z-order, not owning them.
    std::unique_ptr<TSubDrawings> OpenWindows;
    std::unique_ptr<TRunTimeSetup> RunTimeSetup;
    std::unique_ptr<TEventMessageLog> EventLog;
    TPublishedObject<TTrendMgr> TrendMgr;
    TPublishedObject<TSuperTrendMgr> SuperTrendMgr;
    TPublishedObject<TAlarmingSetup> AlarmingSetup;
    // The other computer whose runtime logs SuperTrend data and serves OPC;
    // empty when UseLocalMachine says this one does.
    std::unique_ptr<TVantikString> LoggingMachine;
    std::uint32_t UseLocalMachine = 1;
    // The custom colours offered by the colour dialog.
    TCustomColors CustomColors;
    // The permission clipboard: a copy of the list the last Copy of security
    // permissions took, for Paste and Merge in any window; null until then.
    std::unique_ptr<TPermissionList> CopiedPermissions;
    bool HasCopiedPermissions() const { return CopiedPermissions != nullptr; }
    // The project password, scrambled; empty for none.
    TVantikStringW Password{16};
    // The runtime operator log's settings.
    std::unique_ptr<TFileAccess> RuntimeLog;
    // Set by the header reader: whether the file read is at least "A8.0a",
    // so its controller item addresses are in the current form.
    unsigned char ScannerTagsCurrent = 1;
    // The window being loaded or saved at this moment.
    TMMIDrawWindow* CurrentWindow = nullptr;
    // The program's event-log source, registered while the project exists.
    std::unique_ptr<TEventSource> EventSource;
    // The failures of the tag replace commands, published as the program's
    // report while the project exists.
    std::unique_ptr<TReplaceTagReport> TagReplaceReport;
    // The runtime login-user file kept with the project, and its backup.
    std::unique_ptr<TVantikString> LoginUserFile;
    std::unique_ptr<TVantikString> LoginUserBackupFile;
    // Carried in the project file and written back unchanged.
    TVantikStringW ReservedTexts[ReservedTextCount] = {TVantikStringW(16), TVantikStringW(16),
                                                       TVantikStringW(16), TVantikStringW(16)};
    std::int32_t ReservedValue = -1;
    std::uint32_t ReservedFlag = 0;
    // Where dialogs and message boxes are centred: top = bottom = -1 over
    // the main window, -2 over all monitors, else one monitor's rectangle.
    TMathRect DialogCentring{0, -1, 0, -1};
    // "Auto Increment Version on Save" and the version number it raises.
    std::int16_t AutoIncrementVersion = 0;
    std::int16_t VersionNumber = 0;
    // The "Project Load Status" box while the project file is read.
    std::unique_ptr<TRTProjectProgressDialog> ProgressDialog;
    // "Search Grouped Objects", "Scroll bars in Windows" and "Use Older
    // Dynamic Attribute Dialogs".
    std::uint32_t SearchGroupedObjects = 0;
    std::uint32_t ShowScrollBars = 0;
    std::uint32_t OlderDAEditors = 0;

    // The project-wide objects, each published through its accessor.
    TPublishedObject<TControllerList> ControllerList;
    TPublishedObject<THistoricLogList> HistoricLogs;
    TPublishedObject<TRefreshTimeList> RefreshTimes;
    TPublishedObject<TWindowManagerList> WindowManagers;
    TPublishedObject<TAppMangList> ApplicationManagers;
    TPublishedObject<TRecipeManagerList> RecipeManagers;
    TPublishedObject<TSoundList> Sounds;
    TPublishedObject<TStrategyMgr> StrategyManager;
    TPublishedObject<TAlarmPointDataBase> AlarmPoints;
    TPublishedObject<TAlarmDataBase> AlarmWindows;
    TPublishedObject<TSnapshotDOMgr> Snapshots;
    TPublishedObject<TLoginUserGroupManager> LoginGroups;
    // The type lists item addresses are built from, published as the
    // program's cache while the project exists.
    TPublishedObject<TTypeListCache> TypeListCache;

    // A window record whose window could not be read when the project was
    // opened, and its index among the records. The project keeps it, and
    // its id, so that a save lists it where it stood and no new window
    // takes its file.
    struct TUnreadWindow {
        TWindowRecord Record;
        int Position = 0;
    };
    std::vector<TUnreadWindow> UnreadWindows;
    // A line for each window the open left out, shown once the open is done.
    std::vector<std::wstring> LeftOutWindows;

    // While the project is read from its file.
    bool Loading = false;
    // The warnings collected while loading, for the report after it.
    std::vector<std::string> LoadWarnings;
    // Stops every item-address build and a running regeneration of the
    // I/O scanner tag names: set by the first failure to read an engine's
    // address and by the Cancel of the regeneration's progress box.
    unsigned char StopScannerRegeneration = 0;
    // Set by the pre-save engine check when the user saves anyway.
    bool SaveDespiteEngines = false;

  private:
    class TFileReader;

    // One message naming the windows the open left out.
    void ShowLeftOutWindows(owl::TWindow* owner);
};

// The message of a project's file (the project file, a window file) that
// cannot be read: the string textId, whose one %s takes the path.
void ShowUnreadableFile(int textId, const char* path);

// The window loader the project file's reader hands its window records to:
// the project's own, unless another was installed in its place (null puts
// the project's back).
void SetWindowRecordLoader(TWindowRecordLoader* loader);
TWindowRecordLoader* GetWindowRecordLoader();
