#include "ui/FileDialogs.h"

#include "foundation/system/AnsiPath.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/WaitCursor.h"
#include "resources/foundation/FileDialogRes.h"
#include "ui/CommonDialogErrors.h"
#include "ui/OpenDialogHooks.h"

#include <cderr.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace {

constexpr DWORD OpenFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
constexpr DWORD SaveFlags =
    OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_CREATEPROMPT | OFN_EXPLORER | OFN_LONGNAMES;
constexpr DWORD SaveAsFlags =
    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_LONGNAMES | OFN_ENABLESIZING;

template <class TString>
struct TFileDialogKind;

template <>
struct TFileDialogKind<TVantikString> {
    using TChar = char;
    using TDialog = TFileNameDialogA;
};

template <>
struct TFileDialogKind<TVantikStringW> {
    using TChar = wchar_t;
    using TDialog = TFileNameDialogW;
};

template <class TString>
using TCharOf = typename TFileDialogKind<TString>::TChar;

// The system call of one run; both forms of the structure.
template <class TData, class TOpenFileName>
int RunFileNameDialog(TData& data, BOOL(WINAPI* open)(TOpenFileName*),
                      BOOL(WINAPI* save)(TOpenFileName*))
{
    const BOOL chosen = data.Save ? save(&data.Ofn) : open(&data.Ofn);
    data.Error = chosen ? 0 : CommDlgExtendedError();
    return chosen ? IDOK : IDCANCEL;
}

// The dialog's arguments as the callers give them.
template <class TString>
struct TFileRequest {
    TString& File;
    const TCharOf<TString>* Filter;
    int FilterIndex;
    const TString& Title;
    const TString& DefaultExtension;
    TString& InitialFolder;
    HWND Owner;
};

// A drive alone ("C:") opens at its root only with the backslash.
template <class TString>
void CompleteDriveFolder(TString& folder)
{
    const int length = folder.Length();
    if (length == 1 || length == 2)
        folder.Append(TCharOf<TString>('\\'));
}

// The description every open and save dialog starts from; the file buffer
// is the caller's, all of it.
template <class TString>
typename TFileDialogKind<TString>::TDialog::TData Describe(const TFileRequest<TString>& request,
                                                           DWORD flags)
{
    CompleteDriveFolder(request.InitialFolder);
    typename TFileDialogKind<TString>::TDialog::TData data;
    auto& ofn = data.Ofn;
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = request.Owner;
    ofn.lpstrFilter = request.Filter;
    ofn.nFilterIndex = DWORD(request.FilterIndex);
    ofn.lpstrFile = request.File.GetText();
    ofn.nMaxFile = DWORD(request.File.Capacity());
    ofn.lpstrInitialDir = request.InitialFolder.GetText();
    ofn.lpstrTitle = request.Title.GetText();
    ofn.lpstrDefExt = request.DefaultExtension.GetText();
    ofn.Flags = flags;
    return data;
}

// Runs the dialog and reports a failure. A buffer too small for the choice
// holds the size the dialog wanted in its first characters, which must not
// pass for a path: the buffer is emptied.
template <class TString>
int RunFileDialog(const TFileRequest<TString>& request, bool save, DWORD flags, int* firstName)
{
    auto data = Describe(request, flags);
    data.Save = save;
    const int result = TFileDialogKind<TString>::TDialog::Execute(data);
    if (firstName != nullptr)
        *firstName = data.Ofn.nFileOffset;
    if (result == IDOK)
        return 1;
    if (data.Error == FNERR_BUFFERTOOSMALL && request.File.Capacity() > 0)
        request.File.GetText()[0] = 0;
    ReportCommonDialogFailure(request.Owner, save ? "SaveAsFileName" : "GetOpenFileName",
                              data.Error);
    return 0;
}

DWORD OpenFlagsFor(bool mustExist, bool multiSelect)
{
    return OpenFlags | OFN_ENABLESIZING | (mustExist ? OFN_FILEMUSTEXIST : 0)
        | (multiSelect ? OFN_ALLOWMULTISELECT : 0);
}

template <class TString>
int OpenWithWaitCursor(const TFileRequest<TString>& request, bool mustExist, bool multiSelect,
                       int* firstName)
{
    TWaitCursor wait;
    return RunFileDialog(request, false, OpenFlagsFor(mustExist, multiSelect), firstName);
}

// A list of NUL-ended texts, ended by an empty one, in wide text.
std::wstring WideList(const char* list)
{
    std::wstring wide;
    for (const char* entry = list; *entry != '\0'; entry += std::strlen(entry) + 1) {
        wide += daskel::detail::AnsiToWide(entry);
        wide += L'\0';
    }
    wide += L'\0';
    return wide;
}

// The wide twin of an 8-bit text; none for a string without a buffer.
TVantikStringW WideOf(const TVantikString& text)
{
    return text.GetText() != nullptr ? TVantikStringW(text.GetText()) : TVantikStringW(0);
}

// An 8-bit request run as the wide dialog, so that the name comes back as
// the user chose it and not fitted to the ANSI code page; the name is taken
// only when the code page holds it (TakeAnsiPath). A name refused empties
// the caller's buffer, which the save dialogs' callers take for a cancel.
int RunForAnsiPath(const TFileRequest<TVantikString>& request, bool save, DWORD flags)
{
    CompleteDriveFolder(request.InitialFolder);
    const std::wstring filter =
        request.Filter != nullptr ? WideList(request.Filter) : std::wstring();
    TVantikStringW file(request.File.Capacity());
    if (file.Capacity() > 0 && request.File.GetText() != nullptr)
        std::wcsncpy(file.GetText(), daskel::detail::AnsiToWide(request.File.GetText()).c_str(),
                     static_cast<std::size_t>(file.Capacity() - 1));
    const TVantikStringW title = WideOf(request.Title);
    const TVantikStringW defaultExtension = WideOf(request.DefaultExtension);
    TVantikStringW initialFolder = WideOf(request.InitialFolder);
    const int chosen = RunFileDialog<TVantikStringW>(
        {file, request.Filter != nullptr ? filter.c_str() : nullptr, request.FilterIndex, title,
         defaultExtension, initialFolder, request.Owner},
        save, flags, nullptr);
    if (chosen == 0)
        return 0;
    std::string path;
    if (!TakeAnsiPath(request.Owner, file.GetText(), path)) {
        if (request.File.Capacity() > 0)
            request.File.GetText()[0] = '\0';
        return 0;
    }
    request.File.Assign(path.c_str(), 0);
    return 1;
}

} // namespace

int ShowSystemDialog(TFileNameDataA& data)
{
    return RunFileNameDialog(data, GetOpenFileNameA, GetSaveFileNameA);
}

int ShowSystemDialog(TFileNameDataW& data)
{
    return RunFileNameDialog(data, GetOpenFileNameW, GetSaveFileNameW);
}

int ShowOpenFileDialog(TVantikString& file, const TVantikString& filter, int filterIndex,
                       const TVantikString& title, const TVantikString& defaultExtension,
                       TVantikString& initialFolder, HWND owner, bool mustExist, bool multiSelect,
                       int* firstName)
{
    return OpenWithWaitCursor<TVantikString>(
        {file, filter.GetText(), filterIndex, title, defaultExtension, initialFolder, owner},
        mustExist, multiSelect, firstName);
}

int ShowOpenFileDialogW(TVantikStringW& file, const TVantikStringW& filter, int filterIndex,
                        const TVantikStringW& title, const TVantikStringW& defaultExtension,
                        TVantikStringW& initialFolder, HWND owner, bool mustExist, bool multiSelect,
                        int* firstName)
{
    return OpenWithWaitCursor<TVantikStringW>(
        {file, filter.GetText(), filterIndex, title, defaultExtension, initialFolder, owner},
        mustExist, multiSelect, firstName);
}

int ShowOpenFileDialogRawFilter(TVantikString& file, const char* filter, int filterIndex,
                                const TVantikString& title, const TVantikString& defaultExtension,
                                TVantikString& initialFolder, HWND owner, bool mustExist,
                                bool multiSelect, int* firstName)
{
    return OpenWithWaitCursor<TVantikString>(
        {file, filter, filterIndex, title, defaultExtension, initialFolder, owner}, mustExist,
        multiSelect, firstName);
}

int ShowOpenFileDialogPlain(TVantikString& file, const TVantikString& filter, int filterIndex,
                            const TVantikString& title, const TVantikString& defaultExtension,
                            TVantikString& initialFolder, HWND owner)
{
    return RunFileDialog<TVantikString>(
        {file, filter.GetText(), filterIndex, title, defaultExtension, initialFolder, owner}, false,
        OpenFlags, nullptr);
}

int ShowOpenFileDialogPlainW(TVantikStringW& file, const TVantikStringW& filter, int filterIndex,
                             const TVantikStringW& title, const TVantikStringW& defaultExtension,
                             TVantikStringW& initialFolder, HWND owner)
{
    return RunFileDialog<TVantikStringW>(
        {file, filter.GetText(), filterIndex, title, defaultExtension, initialFolder, owner}, false,
        OpenFlags, nullptr);
}

void ShowSaveFileDialog(TVantikString& file, const TVantikString& filter,
                        const TVantikString& title, const TVantikString& defaultExtension,
                        TVantikString& initialFolder, HWND owner)
{
    ShowSaveFileDialogRawFilter(file, filter.GetText(), title, defaultExtension, initialFolder,
                                owner);
}

void ShowSaveFileDialogRawFilter(TVantikString& file, const char* filter,
                                 const TVantikString& title, const TVantikString& defaultExtension,
                                 TVantikString& initialFolder, HWND owner)
{
    RunFileDialog<TVantikString>({file, filter, 1, title, defaultExtension, initialFolder, owner},
                                 true, SaveFlags | OFN_ENABLESIZING, nullptr);
}

int ShowOpenAnsiPathDialog(TVantikString& file, const TVantikString& filter, int filterIndex,
                           const TVantikString& title, const TVantikString& defaultExtension,
                           TVantikString& initialFolder, HWND owner, bool mustExist)
{
    TWaitCursor wait;
    return RunForAnsiPath(
        {file, filter.GetText(), filterIndex, title, defaultExtension, initialFolder, owner}, false,
        OpenFlagsFor(mustExist, false));
}

void ShowSaveAsFileDialog(TVantikString& file, const char* filter, const TVantikString& title,
                          const TVantikString& defaultExtension, TVantikString& initialFolder,
                          HWND owner)
{
    RunForAnsiPath({file, filter, 1, title, defaultExtension, initialFolder, owner}, true,
                   SaveAsFlags);
}

void ShowSaveFileDialogW(TVantikStringW& file, const TVantikStringW& filter,
                         const TVantikStringW& title, const TVantikStringW& defaultExtension,
                         TVantikStringW& initialFolder, HWND owner)
{
    RunFileDialog<TVantikStringW>(
        {file, filter.GetText(), 1, title, defaultExtension, initialFolder, owner}, true, SaveFlags,
        nullptr);
}

void BuildExtensionFilter(const TVantikString& extension, TVantikString& filter)
{
    filter.Assign(".", 0);
    for (const char* part : {" Files (*.", ")@*.", "@All Files (*.*)@*.*@@"}) {
        filter.Append(extension);
        filter.Append(part);
    }
    filter.ReplaceChar('@', '\0');
}

// The full path goes to a buffer of our own; the caller gets the name.
int ShowOpenFileDialogInFolder(TVantikString& fileTitle, const TVantikString& filter,
                               int filterIndex, const TVantikString& title,
                               const TVantikString& defaultExtension, TVantikString& initialFolder,
                               HWND owner, HINSTANCE instance)
{
    TVantikString path(255);
    auto data = Describe<TVantikString>(
        {path, filter.GetText(), filterIndex, title, defaultExtension, initialFolder, owner},
        OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK);
    data.Ofn.lpstrFileTitle = fileTitle.GetText();
    data.Ofn.nMaxFileTitle = DWORD(fileTitle.Capacity());
    data.Ofn.hInstance = instance;
    data.Ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_OPEN_IN_FOLDER);
    data.Ofn.lpfnHook = SameFolderOpenHook;
    if (TFileNameDialogA::Execute(data) == IDOK)
        return 1;
    ShowCommonDialogError(data.Error, owner);
    return 0;
}
