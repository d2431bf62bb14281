// The alarm-point list's export to and import from the project's "Exported
// AlarmPoints" folder: one single-point file (".ape") per point.

#include "dialogs/alarms/AlarmPointListDialog.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dialogs/alarms/AlarmPointEngineCheck.h"
#include "dialogs/alarms/AlarmPointFile.h"
#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "project/ResourceText.h"
#include "resources/dialogs/alarms/AlarmPointFileStringIds.h"
#include "resources/foundation/StringIds.h"
#include "ui/FileDialogs.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const ApSubfolderExportCaption = "Export Alarm Points";
const wchar_t* const ApSubfolderExportCaptionW = L"Export Alarm Points";
// The failure summary names at most this many points.
constexpr std::size_t ApSubfolderListedFailures = 10;
// The open dialog's path buffer, in bytes.
constexpr int ApSubfolderPathSize = 5200;

// The point's file in the export folder, the folder made when missing (a
// box names a folder that cannot be made). False when the file was not
// written: no folder, or a step of the file layer failed, which leaves an
// existing file as it was.
bool ApSubfolderExport(const TAlarmPoint& point)
{
    daskel::TFile file;
    point.GetExportFileName(file);
    const char* path = file.GetPath();
    return path != nullptr && *path != '\0' && WriteAlarmPointFile(point, path);
}

// The text's first "%s" replaced by the wide text.
std::wstring ApSubfolderFill(int textId, const wchar_t* value)
{
    std::wstring text = TStringResourceW(textId).GetText();
    if (const std::size_t field = text.find(L"%s"); field != std::wstring::npos)
        text.replace(field, 2, value);
    return text;
}

} // namespace

void TAlarmPointListDialog::CmExportSubfolder()
{
    ExportSubfolderFiles();
    UpdateButtons();
}

// The points are written in row order; a failed one is named in the summary
// and the others are still written.
void TAlarmPointListDialog::ExportSubfolderFiles()
{
    std::vector<std::wstring> failed;
    {
        const TWaitCursor wait;
        if (!RequireExportSelection())
            return;
        for (const int row : SelectedRows()) {
            const TAlarmPoint& point = *PointOfRow(row);
            if (!ApSubfolderExport(point))
                failed.emplace_back(point.GetWideName());
        }
    }
    if (failed.empty()) {
        ShowMessageBox(Handle, TStringResource(IDS_ALARM_POINTS_EXPORTED).GetText(),
                       ApSubfolderExportCaption, MB_OK);
        return;
    }
    std::wstring text = L"The following Alarm Points could not be exported:\n";
    for (std::size_t i = 0; i < failed.size() && i < ApSubfolderListedFailures; ++i)
        text += failed[i] + L"\n";
    text += TStringResourceW(IDS_ALARM_POINT_EXPORT_REASONS).GetText();
    ShowMessageBoxW(Handle, text.c_str(), ApSubfolderExportCaptionW, MB_OK | MB_ICONEXCLAMATION);
}

void TAlarmPointListDialog::CmImportSubfolder()
{
    ImportSubfolderFile();
    UpdateButtons();
}

// The point comes without the alarm windows and graphics of the project it
// was exported from; its name is made free, and a point naming engines this
// project lacks is taken only when the user says so.
void TAlarmPointListDialog::ImportSubfolderFile()
{
    TVantikString path(ApSubfolderPathSize);
    TStringResource filter(IDS_FILTER_EXPORTED_ALARM_POINT);
    filter.ReplaceChar('@', '\0');
    TVantikString folder(TAlarmPoint::GetExportFolder().c_str());
    if (ShowOpenFileDialog(path, filter, 0, TStringResource(IDS_IMPORT_ALARM_POINT_TITLE),
                           TStringResource(IDS_EXPORTED_ALARM_POINT_EXTENSION), folder,
                           MainFrameHandle(), false)
        == 0)
        return;
    std::unique_ptr<TAlarmPoint> point;
    switch (ReadAlarmPointFile(path.GetText(), point)) {
        case TAlarmPointFileRead::NotOpened:
            ShowMessageBoxCaptionId(
                Handle, FormatStringResource(IDS_ALARM_POINT_NOT_OPENED, path.GetText()).c_str(),
                IDS_ALARM_POINT_IMPORT_ERROR, MB_OK | MB_ICONERROR);
            return;
        case TAlarmPointFileRead::NoPoint:
            ShowMessageBoxCaptionId(
                Handle,
                FormatStringResource(IDS_ALARM_POINT_NOT_CONSTRUCTED, path.GetText()).c_str(),
                IDS_ALARM_POINT_IMPORT_ERROR, MB_OK | MB_ICONERROR);
            return;
        case TAlarmPointFileRead::Read:
            break;
    }
    point->ClearAlarmWindowIds();
    point->ClearLinkedGraphics();
    RenameImported(*point);
    if (!AlarmPointEnginesExist(*point)
        && ShowMessageBoxWCaptionId(
               Handle,
               ApSubfolderFill(IDS_ALARM_POINT_INVALID_ENGINES, point->GetWideName()).c_str(),
               IDS_ALARM_POINT_IMPORT_ERROR, MB_YESNO | MB_ICONEXCLAMATION)
            != IDYES)
        return;
    TAlarmPoint& added = *point;
    Database->AddAlarmPoint(point.release());
    InsertRow(added);
    NoteImportedId(added.GetId());
}
