// The main frame's picture import commands: a metafile, JPEG, GIF or PNG
// file chosen in the kind's open dialog is placed into the active draw
// window as a new picture. A successful import remembers the file's folder
// for the next symbol or picture dialog and records its undo step (a PNG
// import records none); a refused file is told once, naming it, with the
// reason its loader gave.

#include "app/ConMainWindow.h"
#include "app/KeptAcrossDialog.h"

#include "editor/ConDrawWindow.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "project/ResourceText.h"
#include "resources/app/SymbolStringIds.h"
#include "shapes/PictureLoadReport.h"
#include "shapes/SelectionUndo.h"
#include "ui/FileDialogs.h"

#include <string>

struct TConMainWindow::TPictureImport {
    int FilterId;
    int TitleId;
    int ExtensionId;
    int FilterIndex;
    bool MustExist;
    // The dialog is owned by the active draw window, else by the frame.
    bool OwnedByWindow;
    bool (TConDrawWindow::*Import)(const char* path);
    // Null for no undo step.
    const char* UndoLabel;
};

void TConMainWindow::ImportPicture(const TPictureImport& kind)
{
    TConDrawWindow* window = ActiveDrawWindow;
    if (window == nullptr)
        return;
    TStringResource filter(kind.FilterId);
    filter.ReplaceChar('@', '\0');
    const TStringResource title(kind.TitleId);
    TVantikString file(MAX_PATH);
    TVantikString folder = PictureFolder();
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Window(window);
    if (ShowOpenFileDialog(file, filter, kind.FilterIndex, title, TStringResource(kind.ExtensionId),
                           folder, kind.OwnedByWindow ? window->GetHandle() : Handle,
                           kind.MustExist)
            == 0
        || !kept.StillValid())
        return;
    const std::string path = file.GetText();
    TPictureLoadReport report;
    bool imported = false;
    {
        const TWaitCursor wait;
        imported = (window->*kind.Import)(path.c_str());
    }
    if (!imported) {
        std::string text = FormatStringResource(IDS_PICTURE_NOT_IMPORTED, path.c_str());
        if (!report.Reason().empty())
            text += "\n\n" + report.Reason();
        ShowMessageBox(Handle, text.c_str(), title.GetText(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    RememberPictureFolder(path);
    if (kind.UndoLabel != nullptr)
        RecordInsertUndo(window, window->GetSelection(), UndoGroupStart, kind.UndoLabel);
}

void TConMainWindow::CmImportMetafile()
{
    ImportPicture({IDS_METAFILE_IMPORT_FILTER, IDS_METAFILE_IMPORT_TITLE,
                   IDS_METAFILE_IMPORT_EXTENSION, 0, false, true,
                   &TConDrawWindow::ImportMetafile, "Import MetaFile"});
}

void TConMainWindow::CmImportJpeg()
{
    ImportPicture({IDS_JPEG_IMPORT_FILTER, IDS_JPEG_IMPORT_TITLE, IDS_JPEG_IMPORT_EXTENSION, 1,
                   true, false, &TConDrawWindow::ImportJpeg, "Import JPEG"});
}

void TConMainWindow::CmImportGif()
{
    ImportPicture({IDS_GIF_IMPORT_FILTER, IDS_GIF_IMPORT_TITLE, IDS_GIF_IMPORT_EXTENSION, 0, true,
                   false, &TConDrawWindow::ImportGif, "Import GIF"});
}

void TConMainWindow::CmImportPng()
{
    ImportPicture({IDS_PNG_IMPORT_FILTER, IDS_PNG_IMPORT_TITLE, IDS_PNG_IMPORT_EXTENSION, 1, true,
                   false, &TConDrawWindow::ImportPng, nullptr});
}
