// The alarm-point list dialog's commands of the comma-delimited list file:
// Export to and Import from Comma Delimited File.

#include "dialogs/alarms/AlarmPointListDialog.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dialogs/alarms/AlarmPointListFile.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "resources/dialogs/alarms/AlarmPointListFileIds.h"
#include "resources/foundation/StringIds.h"
#include "ui/FileDialogs.h"

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// The path buffers of the save and the open dialog, in bytes.
constexpr int AlarmListSavePathSize = 256;
constexpr int AlarmListOpenPathSize = 5200;
constexpr const char* AlarmListExportCaption = "Export Alarm Point";

// The list files' filter, its '@' made NULs.
TStringResource AlarmListFilter()
{
    TStringResource filter(IDS_FILTER_ALARM_POINTS_DELIMITED);
    filter.ReplaceChar('@', '\0');
    return filter;
}

TVantikString AlarmListProjectFolder()
{
    const TProjectContext* project = OpenProject();
    return TVantikString(project != nullptr ? project->GetFolder() : "");
}

} // namespace

void TAlarmPointListDialog::CmExportList()
{
    TVantikString path(AlarmListSavePathSize);
    TVantikString folder = AlarmListProjectFolder();
    ShowSaveFileDialog(path, AlarmListFilter(), TVantikString("Export AlarmPoint"),
                       TVantikString("*.ADL"), folder, MainFrameHandle());
    if (!path.IsBlank())
        ExportList(path.GetText());
    UpdateButtons();
}

// Overwriting deletes nothing up front: the file is replaced only once the
// new one is written, so a stop for want of a selection, or a failed write,
// leaves it as it was.
void TAlarmPointListDialog::ExportList(const char* path)
{
    bool appending = false;
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) {
        const int answer =
            ShowMessageBox(Handle, TStringResource(IDS_ALARM_LIST_OVERWRITE).GetText(),
                           AlarmListExportCaption, MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return;
        appending = answer == IDNO;
    }
    if (!RequireExportSelection())
        return;
    std::vector<const TAlarmPoint*> points;
    for (const int row : SelectedRows())
        points.push_back(PointOfRow(row));
    bool written;
    DWORD error;
    {
        const TWaitCursor wait;
        written = WriteAlarmPointList(path, appending, points);
        error = GetLastError();
    }
    if (written)
        return;
    const std::string text = std::string("The Alarm Points could not be written to ") + path
        + ".\n\n" + SystemMessageText(error);
    ShowMessageBox(Handle, text.c_str(), AlarmListExportCaption, MB_OK | MB_ICONERROR);
}

void TAlarmPointListDialog::CmImportList()
{
    TVantikString path(AlarmListOpenPathSize);
    TVantikString folder = AlarmListProjectFolder();
    if (ShowOpenFileDialog(path, AlarmListFilter(), 0, TVantikString("Import Alarm Point"),
                           TVantikString("*.TXT"), folder, MainFrameHandle(), false)
        != 0)
        ImportList(path.GetText());
    UpdateButtons();
}

// The records are read in file order; a failed one ends the reading, and
// the points read before it stay.
void TAlarmPointListDialog::ImportList(const char* path)
{
    TAlarmPointListReader reader(path);
    switch (reader.Open()) {
        case TAlarmPointListReader::NotOpened:
            ShowMessageBox(Handle, path, "Unable to Open File", MB_OK | MB_ICONERROR);
            return;
        case TAlarmPointListReader::NotAList:
            ShowMessageBox(Handle, TStringResource(IDS_ALARM_LIST_NOT_VALID).GetText(), path,
                           MB_OK | MB_ICONERROR);
            return;
        case TAlarmPointListReader::Opened:
            break;
    }
    // The names either database holds, and those imported so far: a point
    // whose name is none of them keeps it, so the rename rule, which
    // searches both databases, is asked only for a name that may clash
    // (thousands of points would otherwise take a time that grows with
    // their square).
    std::unordered_set<std::wstring> taken;
    for (const TAlarmPointDataBase* database : {GetAlarmPointDataBase(), Database})
        if (database != nullptr)
            for (database->First(); const TAlarmPoint* point = database->Next();)
                taken.insert(point->GetWideName());
    std::vector<TAlarmPoint*> imported;
    while (!reader.AtEnd()) {
        auto point = std::make_unique<TAlarmPoint>(-1);
        if (!reader.ReadNext(*point)) {
            ShowMessageBoxTextId(Handle, IDS_ALARM_LIST_IMPORT_FAILED, "Import",
                                 MB_OK | MB_ICONERROR);
            break;
        }
        if (taken.count(point->GetWideName()) != 0)
            RenameImported(*point);
        taken.insert(point->GetWideName());
        imported.push_back(point.get());
        Database->AddAlarmPoint(point.release());
        NoteImportedId(imported.back()->GetId());
    }
    InsertRows(std::move(imported));
    // The next save names the imported points' scanner tags.
    if (TProjectContext* project = OpenProject())
        project->SetScannerTagsCurrent(false);
}
