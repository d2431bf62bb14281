// The main frame's window pictures of the File menu: the active draw window
// (or its selection) saved as a bitmap file, the bitmap the Bitmap tool
// places chosen, and the selected metafile saved as a WMF or EMF file.

#include "app/ConMainWindow.h"
#include "app/KeptAcrossDialog.h"

#include "editor/ConDrawWindow.h"
#include "editor/PortBinding.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/MathRect.h"
#include "project/ConProject.h"
#include "resources/app/ArchiveStringIds.h"
#include "resources/foundation/StringIds.h"
#include "shapes/Chosen.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Metafile.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "ui/FileDialogs.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// The folder of the open project's file; empty without a project.
TVantikString ProjectFolderOf(const TConProject* project)
{
    const std::string path = project != nullptr ? project->GetFilePath() : "";
    const std::size_t slash = path.rfind('\\');
    // The last backslash ends the folder: "C:\Plant\Line.UUI" gives "C:\Plant". A path with no
    // backslash, and so a missing project too, gives an empty folder.
    return slash == std::string::npos ? TVantikString("") : TVantikString(path.substr(0, slash).c_str());
}

TStringResource BitmapFilter()
{
    TStringResource filter(IDS_FILTER_BITMAPS);
    // Windows file dialogs expect a NUL after each part of a filter, so the resource text carries
    // '@' in those places until it is loaded.
    filter.ReplaceChar('@', '\0');
    return filter;
}

// "Windows Metafiles (*.WMF)|*.wmf|Enhanced Metafile (*.EMF)|*.emf" with
// each bar a NUL, closed by two.
const char MetafileFilter[] =
    "Windows Metafiles (*.WMF)\0*.wmf\0Enhanced Metafile (*.EMF)\0*.emf\0";

} // namespace

// Settles the file name first and draws only after the last question is answered, so a cancelled
// dialog costs no rendering. Failures of drawing and of writing end in one message box.
void TConMainWindow::CmSaveAsBitmap()
{
    TConDrawWindow* window = GetActiveDrawWindow();
    if (window == nullptr || window->GetContents() == nullptr)
        return;
    TMathRect bounds;
    window->GetContents()->GetBounds(bounds);
    // Right and Bottom are taken as the last positions inside the contents, hence the 1 added:
    // edges 0 and 99 are passed as 0 and 100.
    TMMIBitmap bitmap(bounds.Left(), bounds.Top(), bounds.Right() + 1, bounds.Bottom() + 1, 0);

    const TStringResource title(IDS_SAVE_AS_BITMAP_TITLE);
    TVantikString file(MAX_PATH);
    TVantikString folder = ProjectFolderOf(Project());
    // Messages still run while a dialog is open, so the window can close under this command. It is
    // noted here, before the first dialog, and checked after each one before the window is used
    // again.
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Window(window);
    ShowSaveFileDialog(file, BitmapFilter(), title, TStringResource(IDS_BITMAP_EXTENSION), folder,
                       GetHandle());
    const std::string path = file.GetText();
    if (path.empty() || !kept.StillValid())
        return;
    // The question about replacing a file can also keep the user waiting, so the earlier check no
    // longer suffices once it returns.
    if (!MayReplaceFile(GetHandle(), path, title.GetText()) || !kept.StillValid())
        return;
    // The selection is drawn on the whole contents' area, so the picture
    // has the window's size whatever is selected.
    TGraphic* source = window->GetSelectionCount() > 0 ? static_cast<TGraphic*>(window->GetSelection())
                                                       : window->GetContents();
    bool drawn = false;
    // Cleared so that a failed drawing that sets no error code is not explained by one left over
    // from an earlier call.
    SetLastError(ERROR_SUCCESS);
    {
        // The binding lasts for this block only and is gone before the file is written or a
        // message shown. Without a port, drawn stays false and the failure is reported below.
        const TWindowPortBinding binding(*window);
        if (TPort* port = binding.GetPort())
            drawn = source->RenderAreaToBitmap(port, 1, &bitmap, bounds);
    }
    std::string failure;
    if (!drawn)
        failure = SystemMessageText(GetLastError(), "No bitmap could be made of the window.");
    else if (!bitmap.WriteBmpFile(path.c_str()))
        failure = "Cannot write " + path + ".\n\n" + SystemMessageText(GetLastError());
    if (!failure.empty())
        ShowMessageBox(GetHandle(), failure.c_str(), title.GetText(), MB_ICONSTOP);
}

void TConMainWindow::CmChooseBitmap()
{
    TVantikString file(MAX_PATH);
    const std::size_t slash = ChosenBitmap.rfind('\\');
    TVantikString folder(slash == std::string::npos ? "" : ChosenBitmap.substr(0, slash).c_str());
    ShowOpenFileDialog(file, BitmapFilter(), 1, TStringResource(IDS_CHOOSE_BITMAP_TITLE),
                       TStringResource(IDS_BITMAP_EXTENSION), folder, GetHandle(), false);
    // A cancelled dialog leaves the name empty, and the earlier choice then stays in force.
    if (file.Length() > 0)
        ChosenBitmap = file.GetText();
}

void TConMainWindow::CmSaveMetafileAs()
{
    TConDrawWindow* window = GetActiveDrawWindow();
    if (window == nullptr)
        return;
    const char* const title = "Save Metafile As";
    TVantikString file(MAX_PATH);
    TVantikString folder = ProjectFolderOf(Project());
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Window(window);
    ShowSaveFileDialogRawFilter(file, MetafileFilter, TVantikString(title), TVantikString("emf"),
                                folder, GetHandle());
    const std::string path = file.GetText();
    // The selection is counted after the dialog, as it may have changed meanwhile, and At(0) needs
    // at least one item.
    if (path.empty() || !kept.StillValid() || window->GetSelectionCount() == 0)
        return;
    const auto* metafile = OfType<TMetafile>(window->GetSelection()->At(0), TypeId::TMetafile);
    const std::size_t dot = path.rfind('.');
    // Replacing a file is asked about only once there is a metafile to save and a dot in the path
    // to find the extension by.
    if (metafile == nullptr || dot == std::string::npos || !MayReplaceFile(GetHandle(), path, title)
        || !kept.StillValid())
        return;
    // The typed extension decides the format, whatever filter was picked: "pump.WMF" gives a
    // Windows metafile, any other ending an enhanced one.
    if (_stricmp(path.c_str() + dot, ".wmf") == 0)
        metafile->SaveAsWindowsMetafile(path.c_str());
    else
        metafile->SaveAsEnhancedMetafile(path.c_str());
}
