// The main frame's symbol-file commands and the Symbol Factory launcher.
// Copy to File writes the active draw window's selection to a symbol file
// (the stream's version marker, the "MMI File" header of kind 2, then the
// selection group when there is one); Built in symbols pastes a symbol
// file's graphics into the active window as one undo step. Symbol Factory,
// a program installed beside the configurator, is brought to the front when
// it runs and started otherwise.

#include "app/ConMainWindow.h"
#include "app/KeptAcrossDialog.h"

#include "editor/ConDrawWindow.h"
#include "editor/MMIWindow.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/ModulePath.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "owl/ObjStream.h"
#include "project/MMIProject.h"
#include "project/ObjectStreamFile.h"
#include "project/ResourceText.h"
#include "resources/app/SymbolStringIds.h"
#include "shapes/SelectionUndo.h"
#include "ui/FileDialogs.h"

#include <memory>
#include <string>

namespace {

// Room for the path the dialogs fill.
// The room the remembered folder starts with.
constexpr int FolderRoom = 16;
const char* const SymbolFactoryTitle = "Symbol Factory";
const char* const SymbolFactoryProgram = "\\Symfac1.exe";
const char* const SymbolFactoryBesideProgram = "\\SymbolFactory\\Symfac1.exe";

// The symbol files' filter, its '@' made NULs.
TStringResource SymbolFilter()
{
    TStringResource filter(IDS_SYMBOL_FILTER);
    filter.ReplaceChar('@', '\0');
    return filter;
}

// Started by its full path, which is also the command line's first word.
bool StartSymbolFactory(const std::string& program)
{
    const std::wstring path = daskel::detail::AnsiToWide(program.c_str());
    return StartProcess(path, L"\"" + path + L"\"");
}

// Enumeration callback: the first top-level window whose title contains
// "Symbol Factory" (a document's name may stand in front) is stored where
// the parameter points, and ends the enumeration.
BOOL CALLBACK FindSymbolFactoryWindow(HWND window, LPARAM found)
{
    if (!WindowTitleContains(window, SymbolFactoryTitle))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

} // namespace

TVantikString TConMainWindow::PictureFolder() const
{
    return TVantikString(LastPictureFolder ? LastPictureFolder->GetText() : "");
}

void TConMainWindow::RememberPictureFolder(const std::string& path)
{
    if (!LastPictureFolder)
        LastPictureFolder = std::make_unique<TVantikString>(FolderRoom);
    LastPictureFolder->Assign(FolderOfPath(path).c_str(), 0);
}

// The file is written whole beside its place and only then replaces it, so
// that a failed write leaves an existing file as it was; the failure is
// told with the system's reason. The remembered folder stays.
void TConMainWindow::CmCopyToFile()
{
    TConDrawWindow* window = ActiveDrawWindow;
    if (window == nullptr)
        return;
    TVantikString file(MAX_PATH);
    TVantikString folder = PictureFolder();
    if (folder.IsBlank() && CurrentProject != nullptr)
        folder.Assign(FolderOfPath(CurrentProject->ProjectFile->GetPath()).c_str(), 0);
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Window(window);
    ShowSaveFileDialog(file, SymbolFilter(), TStringResource(IDS_COPY_SYMBOL_TITLE),
                       TStringResource(IDS_SYMBOL_EXTENSION), folder, Handle);
    if (file.IsBlank() || !kept.StillValid())
        return;
    const std::string path = file.GetText();
    if (!MayReplaceFile(Handle, path, TStringResource(IDS_COPY_SYMBOL_CAPTION).GetText())
        || !kept.StillValid())
        return;
    SetLastError(ERROR_SUCCESS);
    if (WriteObjectStreamFile(path.c_str(), [window](owl::opstream& os) {
            WriteFileHeader(os, fkSymbol);
            window->CopySelectionToFile(os);
        }))
        return;
    const DWORD error = GetLastError();
    const std::string reason = error != ERROR_SUCCESS ? SystemMessageText(error) : "";
    ShowMessageBoxCaptionId(
        Handle, FormatStringResource(IDS_SYMBOL_FILE_NOT_WRITTEN, path.c_str(), reason.c_str()).c_str(),
        IDS_COPY_SYMBOL_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

// A file the header check refuses has been told by the check. A body that
// cannot be read is told here, naming the file; either way nothing is
// inserted and nothing recorded. A file holding only its header pastes
// nothing.
void TConMainWindow::CmPasteFromFile()
{
    TConDrawWindow* window = ActiveDrawWindow;
    if (window == nullptr)
        return;
    TVantikString file(MAX_PATH);
    TVantikString folder = PictureFolder();
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Window(window);
    if (ShowOpenFileDialog(file, SymbolFilter(), 0, TStringResource(IDS_PASTE_SYMBOL_TITLE),
                           TStringResource(IDS_SYMBOL_EXTENSION), folder, window->GetHandle(),
                           false)
            == 0
        || !kept.StillValid())
        return;
    const std::string path = file.GetText();
    bool pasted = false;
    {
        owl::ifpstream is(path.c_str(), std::ios_base::in | std::ios_base::binary);
        char header[FileHeaderSize];
        if (ReadFileHeader(path.c_str(), is, fkSymbol, CurrentProject, header, false, false) != 0
            && is.Holds(1)) {
            pasted = window->PasteFromFile(is);
            if (pasted) {
                window->AttachButtonControls();
                window->AttachComboControls();
            } else {
                ShowMessageBox(Handle,
                               FormatStringResource(IDS_SYMBOL_FILE_UNREADABLE, path.c_str()).c_str(),
                               ApplicationName(), MB_OK | MB_ICONEXCLAMATION);
            }
        }
    }
    RememberPictureFolder(path);
    if (pasted)
        RecordInsertUndo(window, window->GetSelection(), UndoGroupStart, "Paste From File");
}

void TConMainWindow::CmSymbolFactory()
{
    SymbolFactoryWindow = nullptr;
    EnumWindows(&FindSymbolFactoryWindow, reinterpret_cast<LPARAM>(&SymbolFactoryWindow));
    if (SymbolFactoryWindow != nullptr) {
        if (IsIconic(SymbolFactoryWindow))
            ShowWindow(SymbolFactoryWindow, SW_RESTORE);
        SetForegroundWindow(SymbolFactoryWindow);
        BringWindowToTop(SymbolFactoryWindow);
        return;
    }
    const std::string folder = StartupKey.ReadText("SymFac");
    if (!folder.empty() && StartSymbolFactory(folder + SymbolFactoryProgram))
        return;
    const std::string beside = FolderOfPath(ModuleFileNameA(nullptr)) + SymbolFactoryBesideProgram;
    if (StartSymbolFactory(beside))
        return;
    const std::string text = "Error launching Symbol Factory application at\r\n" + beside
        + "\r\nMake sure SymbolFactory is installed";
    ShowMessageBox(Handle, text.c_str(), "Error", MB_ICONEXCLAMATION);
}
