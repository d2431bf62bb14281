/*
 * Prepares the run-time log's path and header, and keeps the user and computer names for its
 * lines. A log writer and a title are registered first; PrepareRuntimeLogFile then combines them
 * with the open project, and does nothing while either writer or project is missing. The names
 * stay empty until their refresh functions ask Windows for them. A substitute user goes through
 * Set, Begin and End in that order, and in between RuntimeUserName gives the substitute to every
 * caller.
 */
#include "runtime/RuntimeLog.h"

#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "logs/FileAccess.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Not owned: setting another writer does not delete the earlier one, so its owner must reset this
// to nullptr before destroying it.
TFileAccess* RuntimeLogWriterObject = nullptr;

std::string& RuntimeLogTitleText()
{
    static std::string title;
    return title;
}

// The two formats of a log line, behind the title: a control-engine tag's
// change of value and an operator's action.
constexpr const char* RuntimeLogLineFormats =
    "\r\n\r\nLine Formats:\r\n"
    "Date  Time  Control Engine Tag   Old Value   New Value   User   Computer\r\n"
    "Date  Time  Action Taken                             User   Computer\r\n\r\n";

// The room the header starts with; a longer title grows it.
constexpr int RuntimeLogHeaderRoom = 16384;

// The operator identity of the log lines.
struct TRuntimeIdentity {
    TVantikStringW UserName{16};
    TVantikStringW SavedUserName{16};
    TVantikStringW SubstituteUserName{16};
    TVantikStringW ComputerName{16};
    // Raised by Set and lowered by End, so one Set serves a single Begin and End pair.
    bool SubstitutionArmed = false;
    // Begin put the substitute in place; End puts the saved name back.
    bool SubstituteInPlace = false;
};

TRuntimeIdentity& RuntimeIdentity()
{
    static TRuntimeIdentity identity;
    return identity;
}

// The first size - 1 characters of text.
void AssignIdentityText(TVantikStringW& to, const wchar_t* text, int size)
{
    // One place is kept for the terminator: with size 5, "operator" is stored as "oper". Null and
    // empty text both clear the target.
    if (text == nullptr || text[0] == L'\0')
        to.Clear();
    else
        to.Assign(text, static_cast<int>(wcsnlen(text, static_cast<std::size_t>(size - 1))));
}

} // namespace

TFileAccess* RuntimeLogWriter() { return RuntimeLogWriterObject; }

void SetRuntimeLogWriter(TFileAccess* writer) { RuntimeLogWriterObject = writer; }

// The pointer holds only until the title is next set.
const char* RuntimeLogTitle() { return RuntimeLogTitleText().c_str(); }

void SetRuntimeLogTitle(const char* title)
{
    RuntimeLogTitleText() = title != nullptr ? title : "";
}

// Returns 1 on every path, including the early exit, so the result does not tell whether a header
// was set.
int PrepareRuntimeLogFile()
{
    TFileAccess* log = RuntimeLogWriter();
    const TProjectContext* project = OpenProject();
    if (log == nullptr || project == nullptr || project->GetFilePath()[0] == '\0')
        return 1;

    daskel::TFile projectLog(project->GetFilePath());
    projectLog.SetExt("LOG");
    if (log->fileNameSource == lfFromString)
        log->defaultExtension = std::make_unique<TVantikString>(projectLog.GetExt());
    // The project directory setting wins. Otherwise the file name is appended only if the path
    // does not already contain it, so "D:\Logs" first gains a backslash and then the name. A path
    // from a string is left as it is.
    if (log->useProjectDirectory != 0) {
        log->SetLogPath(&projectLog);
    } else if (log->fileNameSource != lfFromString
               && std::strstr(log->logPath->GetPath(), RuntimeLogFileName) == nullptr) {
        std::string path = log->logPath->GetPath();
        if (path.empty() || path.back() != '\\')
            path += '\\';
        path += RuntimeLogFileName;
        log->logPath->SetPath(path.c_str());
        log->logPath->SetExt("LOG");
    }

    auto header = std::make_unique<THugeBufferW>(RuntimeLogHeaderRoom, 0.05F);
    header->Append(RuntimeLogTitle());
    header->Append(RuntimeLogLineFormats);
    // release() hands the header over; this function no longer frees it.
    log->SetHeader(header.release());
    return 1;
}

const TVantikStringW& RuntimeUserName() { return RuntimeIdentity().UserName; }

void RefreshRuntimeUserName()
{
    wchar_t name[RuntimeUserNameSize] = {};
    DWORD size = RuntimeUserNameSize;
    if (GetUserNameW(name, &size) == 0)
        name[0] = L'\0';
    AssignIdentityText(RuntimeIdentity().UserName, name, RuntimeUserNameSize);
}

const TVantikStringW& RuntimeComputerName() { return RuntimeIdentity().ComputerName; }

void RefreshRuntimeComputerName()
{
    wchar_t name[RuntimeComputerNameSize] = {};
    DWORD size = RuntimeComputerNameSize;
    if (GetComputerNameW(name, &size) == 0)
        name[0] = L'\0';
    AssignIdentityText(RuntimeIdentity().ComputerName, name, RuntimeComputerNameSize);
}

void SetSubstituteRuntimeUser(const wchar_t* name)
{
    TRuntimeIdentity& identity = RuntimeIdentity();
    AssignIdentityText(identity.SubstituteUserName, name, RuntimeUserNameSize);
    identity.SubstitutionArmed = true;
}

void BeginSubstituteRuntimeUser()
{
    TRuntimeIdentity& identity = RuntimeIdentity();
    // A second Begin must stop here, or the substitute would be saved over the real name.
    if (!identity.SubstitutionArmed || identity.SubstituteInPlace)
        return;
    identity.SavedUserName.CopyFrom(&identity.UserName);
    identity.UserName.CopyFrom(&identity.SubstituteUserName);
    identity.SubstituteInPlace = true;
}

int EndSubstituteRuntimeUser()
{
    TRuntimeIdentity& identity = RuntimeIdentity();
    if (!identity.SubstitutionArmed)
        return 0;
    // With user "anna" and substitute "bert", Begin saves "anna" and shows "bert"; this puts
    // "anna" back. Without a Begin there is no saved name to restore, so UserName stays untouched.
    if (identity.SubstituteInPlace)
        identity.UserName.CopyFrom(&identity.SavedUserName);
    identity.SubstituteInPlace = false;
    identity.SubstitutionArmed = false;
    identity.SubstituteUserName.Clear();
    return 0;
}

void ShowLastErrorMessage(const char* caption)
{
    // Read before anything else, since later system calls can replace the thread's error code.
    const DWORD error = GetLastError();
    wchar_t text[512] = {};
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, 511, nullptr);
    // An error code without a system text shows no box.
    if (text[0] == L'\0')
        return;
    const TVantikStringW wideCaption(caption != nullptr ? caption : "");
    const wchar_t* captionText = wideCaption.GetText();
    ShowMessageBoxW(GetFocus(), text, captionText != nullptr ? captionText : L"",
                    MB_OK | MB_ICONEXCLAMATION);
}

TRuntimeLogAction::TRuntimeLogAction(const char* text, int a, int b, int c)
{
    (void)text;
    (void)a;
    (void)b;
    (void)c;
}
