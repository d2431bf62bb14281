#include "ui/FileDialogs.h"

#include "foundation/system/AnsiPath.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "resources/app/SymbolStringIds.h"
#include "resources/foundation/FileDialogRes.h"
#include "ui/CommonDialogErrors.h"
#include "ui/FileDialogNameGuard.h"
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
};

template <>
struct TFileDialogKind<TVantikStringW> {
    using TChar = wchar_t;
};

template <class TString>
using TCharOf = typename TFileDialogKind<TString>::TChar;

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

using TAnsiPathRequest = TFileRequest<TVantikString>;
using TWideRequest = TFileRequest<TVantikStringW>;

// A drive alone ("C:") opens at its root only with the backslash.
template <class TString>
void CompleteDriveFolder(TString& folder)
{
    const int length = folder.Length();
    if (length == 1 || length == 2)
        folder.Append(TCharOf<TString>('\\'));
}

// The description every open and save dialog starts from; the file buffer
// is the request's, all of it. The initial folder is complete already.
TFileNameDataW Describe(const TWideRequest& request, DWORD flags)
{
    TFileNameDataW data;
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

// The longest path the system's wide calls take, with its NUL.
constexpr int LongestChosenPath = 32768;

// The characters the dialog's choice takes in its buffer, its ending NUL
// included: a multiple selection is a list of names ended by an empty one.
std::size_t ChosenLength(const wchar_t* chosen, bool multiSelect)
{
    std::size_t length = std::wcslen(chosen) + 1;
    if (multiSelect && length > 1)
        while (chosen[length] != L'\0')
            length += std::wcslen(chosen + length) + 1;
    return multiSelect && length > 1 ? length + 1 : length;
}

// Runs the dialog and reports a failure. The dialog fills a buffer of its
// own, long enough for any path, starting from the request's text: a name
// longer than the request's buffer holds is refused naming it, rather than
// failing in the dialog with no name to show. Without a choice (a cancel
// included) the request's buffer is emptied: callers that start the dialog
// on a name take a blank buffer for no choice.
int RunFileDialog(const TWideRequest& request, bool save, DWORD flags, int* firstName)
{
    const int capacity = request.File.Capacity();
    std::wstring chosen(std::size_t(LongestChosenPath), L'\0');
    if (capacity > 0)
        std::wcsncpy(chosen.data(), request.File.GetText(), std::size_t(capacity - 1));
    auto data = Describe(request, flags);
    data.Save = save;
    data.Ofn.lpstrFile = chosen.data();
    data.Ofn.nMaxFile = LongestChosenPath;
    const int result = TFileNameDialogW::Execute(data);
    if (firstName != nullptr)
        *firstName = data.Ofn.nFileOffset;
    const std::size_t length =
        result == IDOK ? ChosenLength(chosen.c_str(), (flags & OFN_ALLOWMULTISELECT) != 0) : 0;
    if (result == IDOK && length <= std::size_t(capacity)) {
        std::wmemcpy(request.File.GetText(), chosen.data(), length);
        return 1;
    }
    if (capacity > 0)
        request.File.GetText()[0] = 0;
    if (result == IDOK || data.Error == FNERR_BUFFERTOOSMALL)
        ReportFileNameTooLong(request.Owner, result == IDOK ? chosen.c_str() : L"");
    else
        ReportCommonDialogFailure(request.Owner, save ? "SaveAsFileName" : "GetOpenFileName",
                                  data.Error);
    return 0;
}

// A wide caller's request, its folder completed in the caller's string.
int RunWideRequest(const TWideRequest& request, bool save, DWORD flags, int* firstName)
{
    CompleteDriveFolder(request.InitialFolder);
    return RunFileDialog(request, save, flags, firstName);
}

DWORD OpenFlagsFor(bool mustExist, bool multiSelect)
{
    return OpenFlags | OFN_ENABLESIZING | (mustExist ? OFN_FILEMUSTEXIST : 0)
        | (multiSelect ? OFN_ALLOWMULTISELECT : 0);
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

// An 8-bit request's texts widened for one run of the wide dialog: the file
// buffer of the same capacity, starting from the caller's text. The request
// must outlive it.
class TWidenedRequest {
  public:
    explicit TWidenedRequest(const TAnsiPathRequest& request)
        : Narrow(request), Filter(request.Filter != nullptr ? WideList(request.Filter) : L""),
          File(request.File.Capacity()), Title(WideOf(request.Title)),
          DefaultExtension(WideOf(request.DefaultExtension))
    {
        CompleteDriveFolder(request.InitialFolder);
        InitialFolder = WideOf(request.InitialFolder);
        if (File.Capacity() > 0 && request.File.GetText() != nullptr)
            std::wcsncpy(File.GetText(), daskel::detail::AnsiToWide(request.File.GetText()).c_str(),
                         static_cast<std::size_t>(File.Capacity() - 1));
    }

    TWideRequest Wide()
    {
        return {File,
                Narrow.Filter != nullptr ? Filter.c_str() : nullptr,
                Narrow.FilterIndex,
                Title,
                DefaultExtension,
                InitialFolder,
                Narrow.Owner};
    }
    const wchar_t* Chosen() const { return File.GetText(); }

    // The chosen path into the caller's buffer when the code page holds it;
    // one it cannot hold is refused with its message (TakeAnsiPath) and
    // empties the buffer. True when the path was taken.
    bool TakeChoice() const
    {
        std::string path;
        if (TakeAnsiPath(Narrow.Owner, Chosen(), path)) {
            Narrow.File.Assign(path.c_str(), 0);
            return true;
        }
        if (Narrow.File.Capacity() > 0)
            Narrow.File.GetText()[0] = '\0';
        return false;
    }

  private:
    const TAnsiPathRequest& Narrow;
    std::wstring Filter;
    TVantikStringW File;
    TVantikStringW Title;
    TVantikStringW DefaultExtension;
    TVantikStringW InitialFolder;
};

// The one road of every 8-bit file dialog: the request run as the wide
// dialog, the choice taken only when the ANSI code page holds it.
int RunForAnsiPath(const TAnsiPathRequest& request, bool save, DWORD flags)
{
    TWidenedRequest widened(request);
    if (RunFileDialog(widened.Wide(), save, flags, nullptr) == 0)
        return 0;
    return widened.TakeChoice() ? 1 : 0;
}

int OpenForAnsiPath(const TAnsiPathRequest& request, bool mustExist)
{
    TWaitCursor wait;
    return RunForAnsiPath(request, false, OpenFlagsFor(mustExist, false));
}

} // namespace

int ShowSystemDialog(TFileNameDataW& data)
{
    const TFileDialogNameGuard guard(data.Ofn);
    const BOOL chosen = data.Save ? GetSaveFileNameW(&data.Ofn) : GetOpenFileNameW(&data.Ofn);
    data.Error = chosen ? 0 : CommDlgExtendedError();
    return chosen ? IDOK : IDCANCEL;
}

int ShowOpenFileDialog(TVantikString& file, const TVantikString& filter, int filterIndex,
                       const TVantikString& title, const TVantikString& defaultExtension,
                       TVantikString& initialFolder, HWND owner, bool mustExist)
{
    return OpenForAnsiPath(
        {file, filter.GetText(), filterIndex, title, defaultExtension, initialFolder, owner},
        mustExist);
}

int ShowOpenFileDialogRawFilter(TVantikString& file, const char* filter, int filterIndex,
                                const TVantikString& title, const TVantikString& defaultExtension,
                                TVantikString& initialFolder, HWND owner, bool mustExist)
{
    return OpenForAnsiPath(
        {file, filter, filterIndex, title, defaultExtension, initialFolder, owner}, mustExist);
}

int ShowOpenFileDialogW(TVantikStringW& file, const TVantikStringW& filter, int filterIndex,
                        const TVantikStringW& title, const TVantikStringW& defaultExtension,
                        TVantikStringW& initialFolder, HWND owner, bool mustExist, bool multiSelect,
                        int* firstName)
{
    TWaitCursor wait;
    return RunWideRequest(
        {file, filter.GetText(), filterIndex, title, defaultExtension, initialFolder, owner}, false,
        OpenFlagsFor(mustExist, multiSelect), firstName);
}

int ShowOpenFileDialogPlain(TVantikString& file, const TVantikString& filter, int filterIndex,
                            const TVantikString& title, const TVantikString& defaultExtension,
                            TVantikString& initialFolder, HWND owner)
{
    return RunForAnsiPath(
        {file, filter.GetText(), filterIndex, title, defaultExtension, initialFolder, owner}, false,
        OpenFlags);
}

int ShowOpenFileDialogPlainW(TVantikStringW& file, const TVantikStringW& filter, int filterIndex,
                             const TVantikStringW& title, const TVantikStringW& defaultExtension,
                             TVantikStringW& initialFolder, HWND owner)
{
    return RunWideRequest(
        {file, filter.GetText(), filterIndex, title, defaultExtension, initialFolder, owner}, false,
        OpenFlags, nullptr);
}

int ShowSaveFileDialog(TVantikString& file, const TVantikString& filter,
                        const TVantikString& title, const TVantikString& defaultExtension,
                        TVantikString& initialFolder, HWND owner)
{
    return ShowSaveFileDialogRawFilter(file, filter.GetText(), title, defaultExtension,
                                       initialFolder, owner);
}

int ShowSaveFileDialogRawFilter(TVantikString& file, const char* filter,
                                 const TVantikString& title, const TVantikString& defaultExtension,
                                 TVantikString& initialFolder, HWND owner)
{
    return RunForAnsiPath({file, filter, 1, title, defaultExtension, initialFolder, owner}, true,
                          SaveFlags | OFN_ENABLESIZING);
}

int ShowSaveFileDialogW(TVantikStringW& file, const TVantikStringW& filter,
                         const TVantikStringW& title, const TVantikStringW& defaultExtension,
                         TVantikStringW& initialFolder, HWND owner)
{
    return RunWideRequest({file, filter.GetText(), 1, title, defaultExtension, initialFolder, owner},
                          true, SaveFlags, nullptr);
}

int ShowSaveAsFileDialog(TVantikString& file, const char* filter, const TVantikString& title,
                          const TVantikString& defaultExtension, TVantikString& initialFolder,
                          HWND owner)
{
    return RunForAnsiPath({file, filter, 1, title, defaultExtension, initialFolder, owner}, true,
                          SaveAsFlags);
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

// The full path goes to a buffer of our own, checked as every 8-bit
// dialog's choice is; the caller gets the name.
int ShowOpenFileDialogInFolder(TVantikString& fileTitle, const TVantikString& filter,
                               int filterIndex, const TVantikString& title,
                               const TVantikString& defaultExtension, TVantikString& initialFolder,
                               HWND owner, HINSTANCE instance)
{
    TVantikString path(255);
    const TAnsiPathRequest request{
        path, filter.GetText(), filterIndex, title, defaultExtension, initialFolder, owner};
    TWidenedRequest widened(request);
    TVantikStringW name(fileTitle.Capacity());
    auto data = Describe(
        widened.Wide(), OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK);
    data.Ofn.lpstrFileTitle = name.GetText();
    data.Ofn.nMaxFileTitle = DWORD(name.Capacity());
    data.Ofn.hInstance = instance;
    data.Ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_OPEN_IN_FOLDER);
    data.Ofn.lpfnHook = SameFolderOpenHook;
    if (TFileNameDialogW::Execute(data) != IDOK) {
        ShowCommonDialogError(data.Error, owner);
        return 0;
    }
    if (!widened.TakeChoice())
        return 0;
    fileTitle.Assign(daskel::detail::WideToAnsi(name.GetText()).c_str(), 0);
    return 1;
}

bool MayReplaceFile(HWND owner, const std::string& path, const char* caption)
{
    return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES
        || ShowMessageBoxTextId(owner, IDS_FILE_EXISTS, caption, MB_YESNO | MB_ICONQUESTION)
        == IDYES;
}
