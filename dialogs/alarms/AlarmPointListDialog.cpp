#include "dialogs/alarms/AlarmPointListDialog.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "dialogs/alarms/AlarmPointNameClash.h"
#include "dialogs/alarms/AlarmPointSheet.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/File.h"
#include "foundation/system/FileOperations.h"
#include "foundation/system/Registry.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "resources/dialogs/alarms/AlarmPointFileStringIds.h"
#include "resources/dialogs/alarms/AlarmPointListDialogIds.h"
#include "resources/foundation/PopupMenuIds.h"
#include "resources/foundation/StringIds.h"
#include "shapes/PictureWalk.h"
#include "ui/DialogLayout.h"
#include "ui/MMIInputDialog.h"
#include "ui/SortedListOrder.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

// The buttons that need a selected row, and those that follow the right edge.
constexpr int AlarmListSelectionButtons[] = {IDB_ALARM_POINT_MODIFY, IDB_ALARM_POINT_DELETE,
                                             IDB_ALARM_POINT_EXPORT, IDB_ALARM_POINT_DUPLICATE};
constexpr int AlarmListRightButtons[] = {IDB_ALARM_POINT_ADD,       IDB_ALARM_POINT_MODIFY,
                                         IDB_ALARM_POINT_DELETE,    IDB_ALARM_POINT_IMPORT,
                                         IDB_ALARM_POINT_EXPORT,    IDB_ALARM_POINT_DUPLICATE,
                                         IDB_ALARM_POINT_REF_COUNTS};

// The Ref Count column is as wide as its header with two blanks each side.
constexpr char AlarmListCountHeader[] = "  Ref Count  ";

// A duplicate's name, terminator included.
constexpr int AlarmListNameSize = 256;

// The windows of the three kinds whose rows count towards a point.
bool AlarmListCountsView(int view)
{
    return view == TAlarm::SummaryView || view == TAlarm::HistoryView
        || view == TAlarm::DetailedView;
}

// Lists the window's alarm windows in the register, as loading the window
// did.
void AlarmListRegisterAlarms(TAlarmDataBase& alarms, const TMMIDrawWindow& window)
{
    auto add = [&alarms](TGraphic* member) {
        if (auto* alarm = OfType<TAlarm>(member, TypeId::TAlarm))
            alarms.AppendAlarmWindow(alarm);
    };
    VisitMembers(window.GetContents(), add);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmPointListDialog, TMMIDialog)
    EV_COMMAND(IDB_ALARM_POINT_ADD, CmAdd),
    EV_COMMAND(IDB_ALARM_POINT_MODIFY, CmModify),
    EV_COMMAND(IDB_ALARM_POINT_DELETE, CmDelete),
    EV_COMMAND(IDB_ALARM_POINT_DUPLICATE, CmDuplicate),
    EV_COMMAND(IDB_ALARM_POINT_REF_COUNTS, CmRefCounts),
    EV_COMMAND(CM_EXPORT_SUBFOLDER, CmExportSubfolder),
    EV_COMMAND(CM_EXPORT_CSV, CmExportList),
    EV_COMMAND(CM_IMPORT_SUBFOLDER, CmImportSubfolder),
    EV_COMMAND(CM_IMPORT_CSV, CmImportList),
    EV_COMMAND(IDCANCEL, CmCancelList),
    EV_NOTIFY(IDC_ALARM_POINT_LIST, NM_CLICK, NmClick),
    EV_NOTIFY(IDC_ALARM_POINT_LIST, NM_DBLCLK, NmDblClk),
    EV_WM_CLOSE,
    EV_WM_SIZE,
    EV_MESSAGE(WM_GETMINMAXINFO, EvGetMinMaxInfo),
    EV_WM_DESTROY,
END_RESPONSE_TABLE;
// clang-format on

TAlarmPointListDialog::TAlarmPointListDialog(owl::TWindow* parent, TAlarmPointDataBase* database,
                                             TAlarm* alarmWindow)
    : TFindListDialogWindow(parent, IDD_ALARM_POINT_LIST), Database(database),
      AlarmWindow(alarmWindow), List(this, IDC_ALARM_POINT_LIST),
      ImportButton(this, IDB_ALARM_POINT_IMPORT, "POPUPMENUIMPORT"),
      ExportButton(this, IDB_ALARM_POINT_EXPORT, "POPUPMENUEXPORT")
{
    // Ten thousand points are three messages each to fill.
    List.SetRouted(false);
}

// A modeless list its owner deletes while it is open loses its window here,
// while the object is still this dialog, so the rectangle is written as on
// any other close.
TAlarmPointListDialog::~TAlarmPointListDialog() { Destroy(); }

void TAlarmPointListDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                          LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    SIZE countWidth = {};
    const HDC dc = ::GetDC(Handle);
    GetTextExtentPoint32A(dc, AlarmListCountHeader, int(sizeof AlarmListCountHeader - 1),
                          &countWidth);
    ::ReleaseDC(Handle, dc);
    RECT client;
    ::GetClientRect(List.GetHandle(), &client);
    List.InsertColumn(0, "Name", int(client.right - client.left - countWidth.cx), LVCFMT_LEFT);
    List.InsertColumn(1, "Ref Count", int(countWidth.cx), LVCFMT_CENTER);
    FillRows();
    ::GetClientRect(Handle, &LaidOut);
    SetUp = true;
    UpdateButtons();
}

void TAlarmPointListDialog::FillRows()
{
    std::vector<TAlarmPoint*> points;
    Database->First();
    while (TAlarmPoint* point = Database->Next())
        if (AlarmWindow == nullptr || !point->HasAlarmWindowId(AlarmWindow->GetAlarmWindowId()))
            points.push_back(point);
    InsertRows(std::move(points));
}

void TAlarmPointListDialog::InsertRows(std::vector<TAlarmPoint*> points)
{
    OrderForSortedListView(points, [](const TAlarmPoint* point) { return point->GetWideName(); });
    // Without redrawing, the list neither repaints nor scrolls per row.
    List.SendMessage(WM_SETREDRAW, FALSE);
    for (TAlarmPoint* point : points)
        InsertRow(*point);
    List.SendMessage(WM_SETREDRAW, TRUE);
}

int TAlarmPointListDialog::InsertRow(TAlarmPoint& point)
{
    const int row = List.InsertItem(List.GetItemCount(), point.GetWideName(), LPARAM(&point));
    ShowRefCount(row, point);
    return row;
}

void TAlarmPointListDialog::ShowRefCount(int row, const TAlarmPoint& point)
{
    char count[16];
    std::snprintf(count, sizeof count, "%d", int(point.GetAlarmWindowIds().size()));
    List.SetItemText(row, 1, count);
}

TAlarmPoint* TAlarmPointListDialog::PointOfRow(int row) const
{
    return reinterpret_cast<TAlarmPoint*>(List.GetItemData(row));
}

std::vector<int> TAlarmPointListDialog::SelectedRows() const
{
    std::vector<int> rows;
    for (int row = List.GetNextSelected(); row >= 0; row = List.GetNextSelected(row))
        rows.push_back(row);
    return rows;
}

void TAlarmPointListDialog::SelectRow(int row)
{
    List.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void TAlarmPointListDialog::UpdateButtons()
{
    const BOOL selected = List.GetSelectedCount() > 0;
    for (const int id : AlarmListSelectionButtons)
        ::EnableWindow(GetDlgItem(id), selected);
}

void TAlarmPointListDialog::ShowRefusal(int controlId, const char* title, const char* text) const
{
    CXBalloonMsg::Show(title, text, GetDlgItem(controlId), Handle, owl::TModule::Program(),
                       TTI_ERROR);
}

bool TAlarmPointListDialog::AcceptEqualLimits(const TAlarmPointDataBase* database, HWND owner)
{
    return database == nullptr || database->LimitsAreDistinct()
        || ShowMessageBox(owner,
                          "There are alarm points with the same value for different alarm "
                          "levels.\nThis may cause unpredictable behavior in Runtime.\n\nDo you "
                          "want to continue?",
                          "Alarm Points", MB_YESNO | MB_ICONEXCLAMATION)
        == IDYES;
}

// OK keeps the edited database, so that is the one to check: the installed
// one still holds the points as they were before the dialog opened.
bool TAlarmPointListDialog::CanClose()
{
    if (!AcceptEqualLimits(Database, Handle))
        return false;
    if (AlarmWindow == nullptr)
        return true;
    const std::vector<int> rows = SelectedRows();
    if (List.GetItemCount() > 0 && rows.empty()) {
        ShowRefusal(IDOK, "Alarm Point List Dialog",
                    "You must select an entry to close this dialog.");
        return false;
    }
    SelectedPoints.clear();
    for (const int row : rows)
        SelectedPoints.push_back(PointOfRow(row));
    return true;
}

// Once a Delete has disabled Cancel, Esc asks nothing: the dialog is left
// with OK only. Every use imports into the database it edits, which its
// opener drops on Cancel: No leaves the imports with it. Yes keeps them, and
// nothing else the dialog changed (KeepImportsOnly): the dialog then ends as
// OK does, so that its opener installs the database as it installs an OK'd
// one, with its undo step.
void TAlarmPointListDialog::CmCancelList()
{
    if (!::IsWindowEnabled(GetDlgItem(IDCANCEL)))
        return;
    if (!AcceptEqualLimits(GetAlarmPointDataBase(), Handle))
        return;
    const bool keep = !ImportedIds.empty()
        && ShowMessageBox(Handle,
                          "One or more Alarm Points have been imported.\nDo you want to keep "
                          "these Alarm Points?",
                          "Alarm Points imported", MB_YESNO | MB_ICONQUESTION)
            == IDYES;
    if (keep && KeepImportsOnly()) {
        SelectedPoints.clear();
        CloseWindow(IDOK);
        return;
    }
    CloseWindow(IDCANCEL);
}

// The imported points are copied before the database takes the installed
// points again, which deletes its own; they then join it as new points.
bool TAlarmPointListDialog::KeepImportsOnly()
{
    const TAlarmPointDataBase* installed = GetAlarmPointDataBase();
    if (installed == nullptr || installed == Database)
        return false;
    std::vector<std::unique_ptr<TAlarmPoint>> imported;
    for (const int id : ImportedIds)
        if (const TAlarmPoint* point = Database->FindById(id))
            imported.emplace_back(point->Clone());
    List.DeleteAllItems();
    Database->CopyFrom(installed);
    for (std::unique_ptr<TAlarmPoint>& point : imported)
        Database->AddAlarmPoint(point.release());
    ImportedIds.clear();
    return true;
}

void TAlarmPointListDialog::EvClose()
{
    if (::IsWindowEnabled(GetDlgItem(IDCANCEL)))
        CloseWindow(IDCANCEL);
}

// The sheet edits a new point; Cancel drops it.
void TAlarmPointListDialog::CmAdd()
{
    auto point = std::make_unique<TAlarmPoint>(0);
    if (TAlarmPointSheet(this, point.get(), Database).Execute() == IDOK) {
        TAlarmPoint& added = *point;
        Database->AddAlarmPoint(point.release());
        InsertRow(added);
    }
    FocusControl(IDOK);
    UpdateButtons();
}

// The sheet edits a copy, which the point takes over on OK; its row goes
// in again so that a new name sorts into place.
void TAlarmPointListDialog::CmModify()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1) {
        ShowRefusal(IDB_ALARM_POINT_MODIFY, "Modify Entry",
                    rows.empty() ? "You must select an entry to modify."
                                 : "Only one Alarm Point may be selected.");
        return;
    }
    TAlarmPoint& point = *PointOfRow(rows.front());
    const std::unique_ptr<TAlarmPoint> copy(point.Clone());
    if (TAlarmPointSheet(this, copy.get(), Database).Execute() == IDOK) {
        point.CopyFrom(copy.get());
        List.DeleteItem(rows.front());
        const int row = InsertRow(point);
        ::SetFocus(List.GetHandle());
        SelectRow(row);
        List.SendMessage(LVM_REDRAWITEMS, WPARAM(row), LPARAM(row));
    }
    UpdateButtons();
}

bool TAlarmPointListDialog::NameIsTaken(const wchar_t* name) const
{
    const TAlarmPointDataBase* installed = GetAlarmPointDataBase();
    return (installed != nullptr && installed->FindByName(name) != nullptr)
        || Database->FindByName(name) != nullptr;
}

bool TAlarmPointListDialog::RequireExportSelection() const
{
    if (List.GetItemCount() == 0 || List.GetSelectedCount() > 0)
        return true;
    ShowRefusal(IDB_ALARM_POINT_EXPORT, "Export",
                TStringResource(IDS_ALARM_POINT_SELECT_TO_EXPORT).GetText());
    return false;
}

void TAlarmPointListDialog::RenameImported(TAlarmPoint& point) const
{
    RenameImportedAlarmPoint(point, GetAlarmPointDataBase(), *Database);
}

bool TAlarmPointListDialog::AskDuplicateName(TAlarmPoint& copy)
{
    wchar_t name[AlarmListNameSize] = {};
    std::wcsncpy(name, copy.GetWideName(), AlarmListNameSize - 1);
    for (;;) {
        char unused[AlarmListNameSize] = {};
        if (TMMIInputDialog(this, "New AlarmPoint Name", "Enter New Alarm Point Name", unused,
                            AlarmListNameSize, name)
                .Execute()
            != IDOK)
            return false;
        if (!NameIsTaken(name)) {
            copy.SetWideName(name);
            return true;
        }
        ShowMessageBox(Handle, "Alarm Point name alaredy exists.", "Alarm Point duplicate error",
                       MB_OK | MB_ICONERROR);
    }
}

// Every selected row is duplicated in turn. A copy shows in no alarm
// window, so the choosing use's filter passes it: the new rows sort into
// place beside the others, leaving the list as filling it afresh would,
// without rebuilding every row (which takes seconds on a large database).
void TAlarmPointListDialog::CmDuplicate()
{
    const std::vector<int> rows = SelectedRows();
    std::vector<TAlarmPoint*> originals;
    for (const int row : rows)
        originals.push_back(PointOfRow(row));
    std::vector<TAlarmPoint*> copies;
    for (TAlarmPoint* original : originals) {
        std::unique_ptr<TAlarmPoint> copy(original->Clone());
        if (!AskDuplicateName(*copy))
            continue;
        copy->ClearAlarmWindowIds();
        copy->ClearLinkedGraphics();
        copies.push_back(copy.get());
        Database->AddAlarmPoint(copy.release());
    }
    for (const int row : rows)
        List.SetItemState(row, 0, LVIS_SELECTED);
    for (TAlarmPoint* copy : copies)
        InsertRow(*copy);
    UpdateButtons();
}

// Names are compared as the file system does, without regard to case, so
// that "A/B" and "AB" share one file.
void TAlarmPointListDialog::DeletePointFiles(const std::vector<TAlarmPoint*>& deleted) const
{
    auto fileOf = [](const TAlarmPoint& point) {
        daskel::TFile file;
        point.GetPersistFileName(file);
        return std::string(file.GetPath());
    };
    std::vector<std::string> kept;
    Database->First();
    while (const TAlarmPoint* point = Database->Next())
        if (std::find(deleted.begin(), deleted.end(), point) == deleted.end())
            kept.push_back(fileOf(*point));
    for (const TAlarmPoint* point : deleted) {
        const std::string path = fileOf(*point);
        const bool named = std::any_of(kept.begin(), kept.end(), [&path](const std::string& file) {
            return lstrcmpiA(file.c_str(), path.c_str()) == 0;
        });
        if (!path.empty() && !named && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            FileOperations().Delete(path.c_str());
    }
}

// The installed point of the same id owns the links to the screens'
// attributes; the edited copy owns none.
void TAlarmPointListDialog::CmDelete()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        ShowRefusal(IDB_ALARM_POINT_DELETE, "Delete Entry", "You must select an entry to delete.");
        return;
    }
    std::vector<TAlarmPoint*> points;
    for (const int row : rows)
        points.push_back(PointOfRow(row));
    if (ShowMessageBox(::GetFocus(),
                       "The selected alarm point(s) will be removed from all alarms, and from "
                       "graphics that use the alarm point(s) in a dynamic attribute.\n\nIf you "
                       "will be importing alarm point(s) with the same name(s), you will need to  "
                       "close this dialog and then re-open it prior to importing.\n\nDo you want "
                       "to continue?",
                       "Alarm Point Delete", MB_YESNO)
        == IDYES) {
        DeletePointFiles(points);
        TAlarmPointDataBase* installed = GetAlarmPointDataBase();
        for (TAlarmPoint* point : points) {
            point->DetachFromAlarmWindows();
            if (TAlarmPoint* linked =
                    installed != nullptr ? installed->FindById(point->GetId()) : nullptr)
                linked->RemoveLinkedAttributes();
            Database->RemoveAlarmPoint(point);
            delete point;
        }
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            List.DeleteItem(*row);
    }
    ::EnableWindow(GetDlgItem(IDCANCEL), FALSE);
    FocusControl(IDOK);
    UpdateButtons();
}

// Loading a window registers its alarm windows with the installed register
// and its points. The register is put back as it was once the windows
// loaded here are unloaded again; but a window that holds alarm windows
// stays in memory, and its alarm windows stay registered. The count only
// reads the windows: a hidden one's alarm windows make their controls when
// it is shown.
void TAlarmPointListDialog::CmRefCounts()
{
    const TWaitCursor wait;
    const TAlarmDataBase* registered = GetAlarmDataBase();
    const std::unique_ptr<TAlarmDataBase> kept(registered != nullptr ? registered->Clone()
                                                                     : nullptr);
    const TDrawings* windows = CurrentProject != nullptr ? CurrentProject->Drawings.get() : nullptr;
    // The windows themselves: a window that was never shown is not found by
    // its id.
    std::vector<TMMIDrawWindow*> loadedHere;
    for (int index = 0; windows != nullptr && index < windows->Count(); ++index) {
        TMMIDrawWindow* window = windows->At(index);
        if (window == nullptr || window->IsLoaded())
            continue;
        window->LoadContentsToRead();
        if (window->IsLoaded())
            loadedHere.push_back(window);
    }
    // The installed point of a row's id takes the count too: installing the
    // edited database takes the window ids from the installed points.
    TAlarmPointDataBase* installed = GetAlarmPointDataBase();
    const int rows = List.GetItemCount();
    for (int row = 0; row < rows; ++row) {
        TAlarmPoint& point = *PointOfRow(row);
        TAlarmPoint* same = installed != nullptr && installed != Database
            ? installed->FindById(point.GetId())
            : nullptr;
        for (TAlarmPoint* counted : {&point, same}) {
            if (counted == nullptr)
                continue;
            counted->ClearAlarmWindowIds();
            if (const TAlarmDataBase* alarms = GetAlarmDataBase()) {
                alarms->First();
                while (const TAlarm* alarm = alarms->Next())
                    if (AlarmListCountsView(alarm->GetView()) && alarm->ShowsAlarmPoint(counted))
                        counted->AddAlarmWindowId(alarm->GetAlarmWindowId());
            }
        }
        ShowRefCount(row, point);
    }
    std::vector<const TMMIDrawWindow*> stayed;
    for (TMMIDrawWindow* window : loadedHere) {
        window->UnloadContents();
        if (window->IsLoaded())
            stayed.push_back(window);
    }
    if (kept == nullptr || CurrentProject == nullptr)
        return;
    CurrentProject->AlarmWindows.Install(std::unique_ptr<TAlarmDataBase>(kept->Clone()));
    for (const TMMIDrawWindow* window : stayed)
        AlarmListRegisterAlarms(*CurrentProject->AlarmWindows, *window);
}

void TAlarmPointListDialog::SelectAlarmPointById(int id)
{
    const int rows = List.GetItemCount();
    for (int row = 0; row < rows; ++row) {
        List.SetItemState(row, 0, LVIS_SELECTED);
        if (PointOfRow(row)->GetId() == id) {
            SelectRow(row);
            List.SendMessage(LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
            break;
        }
    }
    UpdateButtons();
}

void TAlarmPointListDialog::SelectItem(int item)
{
    SelectAlarmPointById(item);
    ShowSelectionIn(List);
}

void TAlarmPointListDialog::RegisterWithFindTag()
{
    SetModelessFindListFactory<TAlarmPointDataBase>(
        TFindListKind::AlarmPoints, [](owl::TWindow* parent, TAlarmPointDataBase& database) {
            return std::make_unique<TAlarmPointListDialog>(parent, &database, nullptr);
        });
}

LRESULT TAlarmPointListDialog::NmClick(NMHDR&)
{
    UpdateButtons();
    return 0;
}

LRESULT TAlarmPointListDialog::NmDblClk(NMHDR&)
{
    CmModify();
    return 0;
}

// The closing buttons follow the bottom edge, the others the right edge,
// and the list and its Name column take up the rest.
void TAlarmPointListDialog::EvSize(UINT, int width, int height)
{
    if (!SetUp)
        return;
    const int dx = FollowListDialogResize(Handle, LaidOut, width, height, IDC_ALARM_POINT_LIST,
                                          AlarmListRightButtons);
    const int nameWidth = int(List.SendMessage(LVM_GETCOLUMNWIDTH, 0, 0));
    List.SendMessage(LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(nameWidth + dx, 0));
}

LRESULT TAlarmPointListDialog::EvGetMinMaxInfo(WPARAM, LPARAM lParam)
{
    LimitTrackSizeByOkButton(Handle, *reinterpret_cast<MINMAXINFO*>(lParam), 4, 8);
    return 0;
}

// The rectangle is known only while the window exists, so it is written as
// the window goes.
void TAlarmPointListDialog::EvDestroy()
{
    WriteWindowRectById(IDS_REG_CONFIGURATOR_KEY, IDS_REG_ALIST_POS, Handle);
}
