#pragma once
// THistoricLogListDialog: the historic logs of a list by name, from which
// they are added, modified, deleted and duplicated, the selected one
// exported to the project's "Exported Historical Logs" folder (".hle", an
// object stream; ".csv", its CSV record), and logs imported from such
// files. Every change goes into the list it was given at once, so the
// owner hands it a copy: the Configure command installs the copy on OK,
// Find Tag opens it modeless on its own copy with the found log selected.
//
// A log's files are named by its name. A name that cannot name a file of
// the folder (a character a file name cannot hold or the code page has no
// place for, or a device such as "CON") fails the export, and nothing is
// written.

#include "dialogs/tags/FindListDialogWindow.h"
#include "owl/ListBox.h"
#include "ui/DropDownMenuButton.h"

#include <windows.h>

#include <memory>
#include <string>

class THistoricLog;
class THistoricLogList;

class THistoricLogListDialog : public TFindListDialogWindow {
  public:
    static constexpr int HelpContext = 70659;

    // The list stays the caller's.
    THistoricLogListDialog(owl::TWindow* parent, THistoricLogList* logList);
    ~THistoricLogListDialog() override;

    int GetHelpContextId(int) const override { return HelpContext; }
    const char* NameOf() const override { return "THistoricLogListDialog"; }

    // Selects the entry of the log's id, as a click would; nothing when no
    // entry has it.
    void SelectLogById(const THistoricLog* log);
    // Find Tag's view: the log of the id selected, the list focused.
    void SelectItem(int logId) override;
    // Find Tag's dialog for historic logs.
    static void RegisterWithFindTag();

    // Whether every enabled point, trigger and notification of the log
    // that names a control engine names one of the project's.
    static bool HasValidEngineIds(const THistoricLog& log);
    // "<project folder>\Exported Historical Logs".
    static std::string ExportFolder();
    // The log's file of the extension in the export folder; false when its
    // name cannot name a file there.
    static bool ExportPath(const THistoricLog& log, const char* extension, std::string& path);
    // The log's ".hle" or ".csv" file written in the export folder, made
    // when missing, in place of an earlier one; false when nothing could be
    // written.
    static bool ExportLogFile(const THistoricLog& log);
    static bool ExportLogCsv(const THistoricLog& log);

  protected:
    void SetupWindow() override;

  private:
    // The entry of the log's name, its id as item data; its index.
    int AddLogToList(const THistoricLog& log);
    // The id of the selected entry; -1 without one.
    int SelectedId() const;
    void SelectEntry(int entry);
    // Modify, Delete, Duplicate and Export.
    void EnableSelectionButtons(bool enabled);
    // A new log takes the next id and the first free slot, and its entry;
    // on a full list the id is given back, the refusal shown under the
    // caption, and the log deleted. The index of its entry; -1 when
    // refused.
    int StoreNewLog(std::unique_ptr<THistoricLog> log, const char* caption);
    void ReportImportError(const std::wstring& text);
    void Export(bool (*write)(const THistoricLog&));
    // The ".hle" file's log, to be stored; null after a message.
    std::unique_ptr<THistoricLog> ReadLogFile(const char* path);
    void ImportCsvFile(const std::wstring& path);
    static void RequestScannerTagRegeneration();

    void LbnSelChange();
    void CmAdd();
    void CmModify();
    void CmDelete();
    void CmDuplicate();
    void CmExportSubfolder();
    void CmExportCsv();
    void CmImportSubfolder();
    void CmImportCsv();
    void EvSize(UINT type, int width, int height);
    LRESULT EvGetMinMaxInfo(WPARAM, LPARAM lParam);
    void EvDestroy();

    THistoricLogList* LogList;
    owl::TListBox List;
    TDropDownMenuButton ImportButton;
    TDropDownMenuButton ExportButton;
    // The client rectangle of the last layout; empty before the set-up.
    RECT LaidOut = {};
    bool SetUp = false;

    DECLARE_RESPONSE_TABLE(THistoricLogListDialog);
};
