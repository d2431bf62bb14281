#pragma once
// The file open and save dialogs every command uses, with the same options
// and the same error report everywhere.
//
// Filters are pairs of a description and a pattern, each ended by a NUL,
// the list ended by an extra NUL. Filter texts are written with '@' for
// NUL; the caller replaces them (ReplaceChar('@', '\0')) before the call.
//
// The file buffer is the caller's string: its capacity is what the dialog
// may fill. An initial folder of one or two characters (a drive such as
// "C:") gets a backslash appended in the caller's string first.

#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "ui/SystemDialog.h"

#include <windows.h>
#include <commdlg.h>

#include <string>

// One run of GetOpenFileNameW or GetSaveFileNameW: the program runs the
// system's file dialogs wide only (below). Error is the extended error of a
// failed run, 0 after OK or a plain cancel.
struct TFileNameDataW {
    bool Save = false;
    OPENFILENAMEW Ofn = {};
    DWORD Error = 0;

    HWND Owner() const { return Ofn.hwndOwner; }
    void SetOwner(HWND owner) { Ofn.hwndOwner = owner; }
};
// The Explorer-style dialog refuses at OK a name whose path it could not
// hold (FileDialogNameGuard.h).
int ShowSystemDialog(TFileNameDataW& data);
using TFileNameDialogW = TSystemDialog<TFileNameDataW>;

// The 8-bit forms are the dialogs of the program's own paths, which it
// keeps as 8-bit text in the ANSI code page (the projects'). Every one runs
// the wide dialog, so that the name comes back as the user chose it and not
// fitted to the code page ("Ω" as "O", which names another folder or file),
// and takes it only when the code page holds it. A name it cannot hold is
// refused with a message naming it (TakeAnsiPath) and leaves the buffer
// empty: the open dialogs answer 0, as for a cancel, and the save dialogs'
// callers take the blank buffer for a cancel.
//
// Open dialogs: non-zero when the user chose a file, 0 on cancel, error or
// refusal (an error is reported to the owner). They show the wait cursor
// while they run. The wide form may allow multiple selection: its buffer
// then receives the folder and the names separated by NULs; firstName, when
// given, receives the offset of the first name in the buffer after every
// run.
int ShowOpenFileDialog(TVantikString& file, const TVantikString& filter, int filterIndex,
                       const TVantikString& title, const TVantikString& defaultExtension,
                       TVantikString& initialFolder, HWND owner, bool mustExist);
int ShowOpenFileDialogRawFilter(TVantikString& file, const char* filter, int filterIndex,
                                const TVantikString& title, const TVantikString& defaultExtension,
                                TVantikString& initialFolder, HWND owner, bool mustExist);
int ShowOpenFileDialogW(TVantikStringW& file, const TVantikStringW& filter, int filterIndex,
                        const TVantikStringW& title, const TVantikStringW& defaultExtension,
                        TVantikStringW& initialFolder, HWND owner, bool mustExist, bool multiSelect,
                        int* firstName = nullptr);
// The plain forms: no file-must-exist, no multiple selection, no sizing and
// no wait cursor.
int ShowOpenFileDialogPlain(TVantikString& file, const TVantikString& filter, int filterIndex,
                            const TVantikString& title, const TVantikString& defaultExtension,
                            TVantikString& initialFolder, HWND owner);
int ShowOpenFileDialogPlainW(TVantikStringW& file, const TVantikStringW& filter, int filterIndex,
                             const TVantikStringW& title, const TVantikStringW& defaultExtension,
                             TVantikStringW& initialFolder, HWND owner);

// Save dialogs, on the first filter entry: non-zero when the user chose a
// name, 0 on cancel, error or refusal, which leave the buffer empty. They
// do not ask before overwriting a file (see MayReplaceFile).
int ShowSaveFileDialog(TVantikString& file, const TVantikString& filter,
                        const TVantikString& title, const TVantikString& defaultExtension,
                        TVantikString& initialFolder, HWND owner);
int ShowSaveFileDialogRawFilter(TVantikString& file, const char* filter,
                                 const TVantikString& title, const TVantikString& defaultExtension,
                                 TVantikString& initialFolder, HWND owner);
int ShowSaveFileDialogW(TVantikStringW& file, const TVantikStringW& filter,
                         const TVantikStringW& title, const TVantikStringW& defaultExtension,
                         TVantikStringW& initialFolder, HWND owner);
// The save dialog of Save As: like ShowSaveFileDialogRawFilter, but it asks
// before an existing file is overwritten and never offers to create one.
int ShowSaveAsFileDialog(TVantikString& file, const char* filter, const TVantikString& title,
                          const TVantikString& defaultExtension, TVantikString& initialFolder,
                          HWND owner);

// Asked after a save dialog whose choice is written as it stands: true when
// no file is at path, else the user's Yes to "File already exists.
// Overwrite it?" under the caption (Yes and No, question icon).
bool MayReplaceFile(HWND owner, const std::string& path, const char* caption);

// The two-entry filter for one extension, NULs in place:
// ".ext Files (*.ext)" for "*.ext", then "All Files (*.*)" for "*.*".
void BuildExtensionFilter(const TVantikString& extension, TVantikString& filter);

// An old-style open dialog on the template IDD_OPEN_IN_FOLDER of instance,
// limited to the files of the initial folder (SameFolderOpenHook). The
// caller's buffer receives the chosen file's name only, taken as the 8-bit
// forms take a path. Non-zero when the user chose a file; a failure is
// reported by ShowCommonDialogError.
int ShowOpenFileDialogInFolder(TVantikString& fileTitle, const TVantikString& filter,
                               int filterIndex, const TVantikString& title,
                               const TVantikString& defaultExtension, TVantikString& initialFolder,
                               HWND owner, HINSTANCE instance);
