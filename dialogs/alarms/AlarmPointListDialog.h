#pragma once
// TAlarmPointListDialog: the resizable list of an alarm-point database, each
// point's name with the number of alarm windows that show it. From it the
// points are added, modified, duplicated and deleted, and the counts are
// taken afresh from every window of the project.
//
// It serves three openers. The Configure command hands in a copy of the
// installed database and installs it on OK; Find Tag opens it modeless on a
// copy it installs the same way. The alarm-window dialog hands in a copy
// with the alarm window it configures: the list then leaves out the points
// that window shows already, and OK hands back the selected points.
//
// Delete acts on the project's screens at once (alarm windows and linked
// attributes), which no Cancel could undo: once it has run, only OK
// closes the dialog.

#include "dialogs/tags/FindListDialogWindow.h"
#include "owl/ListViewCtrl.h"
#include "ui/DropDownMenuButton.h"
#include "ui/MMIDialog.h"

#include <windows.h>

#include <vector>

class TAlarm;
class TAlarmPoint;
class TAlarmPointDataBase;

class TAlarmPointListDialog : public TFindListDialogWindow {
  public:
    static constexpr int HelpContext = 16001;

    // The database and the alarm window stay the caller's; a null alarm
    // window gives the editing use.
    TAlarmPointListDialog(owl::TWindow* parent, TAlarmPointDataBase* database, TAlarm* alarmWindow);
    ~TAlarmPointListDialog() override;

    int GetHelpContextId(int) const override { return HelpContext; }
    const char* NameOf() const override { return "TAlarmPointListDialog"; }
    // The equal-limits question on the database OK keeps; in the choosing
    // use a selection is needed when there are rows, and the selected
    // points are collected.
    bool CanClose() override;

    // Selects, focuses and shows the row of the point with the id, every
    // row before it deselected, the buttons following as for a click;
    // nothing is selected when no row has it.
    void SelectAlarmPointById(int id);
    // The points OK chose in the choosing use, in row order; they belong to
    // the database.
    const std::vector<TAlarmPoint*>& GetSelectedPoints() const { return SelectedPoints; }
    // A point an import added to the edited database while the dialog is
    // open: Cancel offers to keep it.
    void NoteImportedId(int id) { ImportedIds.push_back(id); }
    // The steps the file exports and imports share.
    // An export needs a selected row while the list has rows: without one,
    // a balloon at the Export button says so and the answer is false.
    bool RequireExportSelection() const;
    // An imported point whose name the installed or the edited database
    // holds already is renamed (RenameImportedAlarmPoint).
    void RenameImported(TAlarmPoint& point) const;

    // Find Tag's view of the modeless dialog; the item is the point's id.
    void SelectItem(int item) override;

    // Makes this dialog Find Tag's dialog of the alarm points.
    static void RegisterWithFindTag();

  protected:
    // The list's styles, columns and rows, the buttons' state.
    void SetupWindow() override;

  private:
    // Rows for the database's points in its order, the choosing use's
    // filter applied.
    void FillRows();
    // The point's row, placed by the sort; its index.
    int InsertRow(TAlarmPoint& point);
    void ShowRefCount(int row, const TAlarmPoint& point);
    TAlarmPoint* PointOfRow(int row) const;
    std::vector<int> SelectedRows() const;
    void SelectRow(int row);
    // Modify, Delete, Export and Duplicate are enabled exactly when a row is
    // selected.
    void UpdateButtons();
    void ShowRefusal(int controlId, const char* title, const char* text) const;
    // Whether a point of either the installed or the edited database has
    // the name.
    bool NameIsTaken(const wchar_t* name) const;
    // Asks for the duplicate's name until it is free; false on Cancel.
    bool AskDuplicateName(TAlarmPoint& copy);
    // Deletes the points' ".apm" files, but none that a point kept in the
    // database names too.
    void DeletePointFiles(const std::vector<TAlarmPoint*>& deleted) const;
    // The installed database's equal-limits question; false for No.
    static bool AcceptEqualLimits(const TAlarmPointDataBase* database, HWND owner);
    // Rows for the points, placed by the sort without redrawing.
    void InsertRows(std::vector<TAlarmPoint*> points);

    // The comma-delimited list file: export of the selected points, import
    // of every point of a file.
    void CmExportList();
    void CmImportList();
    // Writes the selected points to the file the user chose, asking first
    // whether an existing file is overwritten or appended to.
    void ExportList(const char* path);
    // Appends the file's points to the edited database, renamed on a name
    // clash, each with its row and its id noted as imported.
    void ImportList(const char* path);

    void CmAdd();
    void CmModify();
    void CmDelete();
    void CmDuplicate();
    void CmRefCounts();
    // Export to and import from the "Exported AlarmPoints" folder.
    void CmExportSubfolder();
    void ExportSubfolderFiles();
    void CmImportSubfolder();
    void ImportSubfolderFile();
    void CmCancelList();
    // The edited database becomes the installed one with the imported
    // points added, each with a new id; false, changing nothing, without an
    // installed database apart from the edited one.
    bool KeepImportsOnly();
    void EvClose();
    LRESULT NmClick(NMHDR& header);
    LRESULT NmDblClk(NMHDR& header);
    void EvSize(UINT type, int width, int height);
    LRESULT EvGetMinMaxInfo(WPARAM, LPARAM lParam);
    void EvDestroy();

    TAlarmPointDataBase* Database;
    TAlarm* AlarmWindow;
    owl::TListViewCtrl List;
    TDropDownMenuButton ImportButton;
    TDropDownMenuButton ExportButton;
    std::vector<TAlarmPoint*> SelectedPoints;
    std::vector<int> ImportedIds;
    // The client rectangle of the last layout; empty before the set-up.
    RECT LaidOut = {};
    bool SetUp = false;

    DECLARE_RESPONSE_TABLE(TAlarmPointListDialog);
};
