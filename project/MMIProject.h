#pragma once
// The project object. There is at most one; while it exists it owns the
// version of the file being read, which every stream reader consults, and
// the options that other subsystems read through CurrentProject.

#include "foundation/system/ProjectContext.h"
#include "graphics/model/MathRect.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace daskel {
class TFile;
}
class TDrawings;
class TEventSource;
class TIdMgr;
class TRefreshTimeList;
class TReplaceTagReport;
class TRunTimeSetup;
class TStrategyMgr;
class TTypeListCache;
class TVantikString;

class TMMIProject;
// The open project, null while there is none.
extern TMMIProject* CurrentProject;

class TMMIProject : public TProjectContext {
  public:
    static constexpr int WindowIdCount = 5000;

    TMMIProject();
    ~TMMIProject() override;
    TMMIProject(const TMMIProject&) = delete;
    TMMIProject& operator=(const TMMIProject&) = delete;

    int IsA() const override { return TypeId::TMMIProject; }

    void SetOlderFile() override { OlderFile = true; }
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

    bool AddressBuildsSuppressed() const override { return AddressBuildSuppression; }
    void SuppressAddressBuilds() override { AddressBuildSuppression = true; }
    bool SaveDespiteEngineProblems() const override { return SaveDespiteEngines; }
    bool IsLoading() const override { return Loading; }
    void AddLoadWarning(const char* text) override;
    // The folder of the project file: the directory of its path name.
    const char* GetFolder() const override;
    // What a save does first: item addresses are built anew, from a fresh
    // type-list cache and with no engine problem chosen yet.
    void BeginSave();

    int Modified = 0;
    // The path name of the project file; empty while the project has none.
    std::unique_ptr<daskel::TFile> File;
    // Every draw window of the project, in the order they were added;
    // published as the project's draw windows while the project exists.
    std::unique_ptr<TDrawings> Drawings;
    std::unique_ptr<TIdMgr> WindowIds;
    std::unique_ptr<TRunTimeSetup> RunTimeSetup;
    // The refresh groups, published as the program's list while the project
    // exists.
    std::unique_ptr<TRefreshTimeList> RefreshTimes;
    // The type lists item addresses are built from, published as the
    // program's cache while the project exists.
    std::unique_ptr<TTypeListCache> TypeListCache;
    // The cache of the engines' strategies, published as the program's
    // strategy manager while the project exists.
    std::unique_ptr<TStrategyMgr> StrategyManager;
    // The program's event-log source, registered while the project exists.
    std::unique_ptr<TEventSource> EventSource;
    // The failures of the tag replace commands, published as the program's
    // report while the project exists.
    std::unique_ptr<TReplaceTagReport> ReplaceTagReport;
    // The custom colours offered by the colour dialog.
    TCustomColors CustomColors;
    // Set by the header reader: whether the file read is at least "A8.0a",
    // so its controller item addresses are in the current form.
    unsigned char ScannerTagsCurrent = 1;
    // Set when the project was read from a file older than the current
    // format; windows created while it is set are marked modified.
    bool OlderFile = false;
    // Where dialogs and message boxes are centred: top = bottom = -1 over
    // the main window, -2 over all monitors, else one monitor's rectangle;
    // all 0 when unset.
    TMathRect DialogCentring{-1, -1, -1, -1};
    // Set while the project is read from its file.
    bool Loading = false;
    // The warnings collected while loading, for the report after it.
    std::vector<std::string> LoadWarnings;
    // Set by the first failure to read an engine's address.
    bool AddressBuildSuppression = false;
    // Set by the pre-save engine check when the user saves anyway.
    bool SaveDespiteEngines = false;
};
