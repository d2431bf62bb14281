#pragma once
// The open project as the lower layers know it. The project derives from
// this class and registers itself for as long as it exists; while none is
// registered every reader takes the defaults of a new project.

#include <windows.h>

#include <set>
#include <string>

// The colour dialog's 16 custom colours.
using TCustomColors = COLORREF[16];

// The colours graphics take while a control engine is off line, in the
// order the runtime options keep them, with a new project's values.
enum TEngineStatusColor : int {
    escDetachedByUser = 0,
    escCommFailure = 1,
    escLastKnownValue = 2,
};
inline constexpr int EngineStatusColorCount = 3;
inline constexpr COLORREF DefaultEngineStatusColors[EngineStatusColorCount] = {
    RGB(255, 255, 0), RGB(255, 0, 0), RGB(0, 128, 0)};
// A new project's colour; black for an index outside the three.
COLORREF DefaultEngineStatusColor(int index);

class TProjectContext {
  public:
    virtual ~TProjectContext() = default;

    // The project's persistent type id: the configurator's project reads
    // older files that the runtime's refuses.
    virtual int IsA() const = 0;

    // Recorded by the file-header reader: the project is read from a file
    // older than the current format; whether that file's controller item
    // addresses are in the current form.
    virtual void SetOlderFile() = 0;
    virtual void SetScannerTagsCurrent(bool current) = 0;

    // Where dialogs and message boxes are centred: top = bottom = -1 over the
    // main window, -2 over all monitors, else one monitor's rectangle; all 0
    // when unset.
    virtual RECT DialogCentringRect() const = 0;
    // The custom colours, kept with the project.
    virtual TCustomColors& CustomColorTable() = 0;

    // The runtime options that dates and logs follow: "Date Format" month
    // first, "User legacy date file format" (year first) and "Save Log
    // Files as ASCII".
    virtual bool DateFormatMonthFirst() const = 0;
    virtual bool LegacyDateFileFormat() const = 0;
    virtual bool SaveLogFilesAsAscii() const = 0;
    // "Enable 'Awaiting Connection' messages.": the scanner reports items
    // still waiting for their first connection.
    virtual bool AwaitingConnectionMessages() const { return false; }
    // The text of a scan error code. The configurator keeps no scan-error
    // texts: every code gives an empty text.
    virtual const char* ScanErrorText(int code) const
    {
        (void)code;
        return "";
    }

    // The runtime options' colour of an off-line engine status (the value
    // carries the colour's flags byte as its high byte); an index outside
    // the three gives black.
    virtual COLORREF EngineStatusColor(int index) const;

    // The folder of the project file, without a trailing backslash; empty
    // while the project has no file.
    virtual const char* GetFolder() const { return ""; }
    // The full path of the project file; empty while the project has none.
    virtual const char* GetFilePath() const { return ""; }
    // The runtime options keep the runtime users in an external user file as
    // well as in the project; the paths of that file and of its copy, null
    // when the project keeps none.
    virtual bool LoginUsersInExternalFile() const { return false; }
    virtual const char* GetLoginUserFile() const { return nullptr; }
    virtual const char* GetLoginUserBackupFile() const { return nullptr; }

    // Item-address builds: the first failure to read an engine's address
    // suppresses every further build until the next save starts.
    virtual bool AddressBuildsSuppressed() const { return false; }
    virtual void SuppressAddressBuilds() {}
    // Set during a save when the user chose to save although control
    // engines are not configured.
    virtual bool SaveDespiteEngineProblems() const { return false; }
    // While the project is being loaded, problems are collected as load
    // warnings, shown in one report after loading, instead of boxes.
    virtual bool IsLoading() const { return false; }
    virtual void AddLoadWarning(const char* text) { (void)text; }

    // A historic log starts and stops logging under its handle; the
    // configurator's projects keep no record of it.
    virtual void StartLogging(int handle) { (void)handle; }
    virtual void StopLogging(int handle) { (void)handle; }

    // The runtime options' SuperTrend logging: whether this computer logs,
    // and the logging computer as two backslashes and its name (empty for
    // the local computer).
    virtual bool SuperTrendThisComputerLogs() const { return false; }
    virtual const char* SuperTrendLoggingComputer() const { return ""; }
    // The project's own choice: another computer logs its SuperTrend data.
    virtual bool SuperTrendLoggedRemotely() const { return false; }

    // The runtime's file-name listener: log writers that announce their file
    // names tell it the path of each new log file. The configurator has no
    // listener and lets the names pass.
    virtual void AnnounceLogFileName(const char* path) { (void)path; }
};

// The open project, null while there is none.
TProjectContext* OpenProject();
void SetOpenProject(TProjectContext* project);

// The open project's colour of an off-line engine status, or a new
// project's while none is open.
COLORREF OpenProjectEngineStatusColor(int index);

// Names of control-engine tags read with a field that no item offers any
// more, sorted, each once. Readers note them while a project loads; the
// project reports them after opening and clears them.
void NoteInvalidFieldTypeTag(const char* tagName);
const std::set<std::string>& InvalidFieldTypeTags();
void ClearInvalidFieldTypeTags();

// Names of charts read from files older than the version that saved their
// state, sorted, each once. Attribute readers note them while a project
// loads; a new project starts with an empty list.
void NoteChartStateWarning(const char* chartName);
const std::set<std::string>& ChartStateWarnings();
void ClearChartStateWarnings();
