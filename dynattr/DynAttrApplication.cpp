/*
 * Starts another program from a stored command line and, for a single instance, remembers the
 * process so that a later use can find its window. Launch has LaunchCommandLine build a quoted
 * line, runs it, and keeps the process id and a query handle when launchOption is set.
 * IsInstanceRunning tests that handle, and ActivateInstanceProc matches windows against the id.
 * The remaining methods copy, compare, report and stream the settings. They rely on the two owned
 * strings and the append tag being non-null, which the default constructor and Streamer::Read both
 * ensure.
 */
#include "dynattr/DynAttrApplication.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/AttrReporter.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "owl/OwnedPointer.h"
#include "resources/dynattr/AttrStringIds.h"
#include "tags/Quelan200Tag.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// A namespace-scope object: its constructor runs during static initialization, with no call from
// the code here.
const owl::TStreamRegistration<TDynAttrApplication> DynAttrApplicationRegistration;

// The fields each file version adds.
constexpr const char* WorkingDirectoryVersion = "1.0.9";
constexpr const char* LaunchOptionVersion = "2.4.2";
constexpr const char* ShowCommandVersion = "2.4.6";
constexpr const char* AppendTagVersion = "2.4.7";
constexpr const char* RelativeFolderVersion = "A8.5o";
// Files older than this hold the relative folder as a string pointer.
constexpr const char* EmbeddedFolderVersion = "A8.6a";

// The event category "Launch Application".
constexpr int LaunchApplicationCategory = 12;
constexpr const char* ScanErrorCaption = "Launch Application Error";

bool Older(const char* version) { return CompareFileVersion(version) == fvOlder; }

// The owned strings are never null: a missing one is a new empty string.
std::unique_ptr<TVantikString> StringOrEmpty(std::unique_ptr<TVantikString> read)
{
    return read ? std::move(read) : std::make_unique<TVantikString>(16);
}

// A null string, or one without characters, widens to an empty text, so the report still prints
// its label.
std::wstring Widened(const TVantikString* text)
{
    const char* chars = text != nullptr ? text->GetText() : nullptr;
    return daskel::detail::AnsiToWide(chars != nullptr ? chars : "");
}

const char* TextOf(const TVantikString* text)
{
    const char* chars = text != nullptr ? text->GetText() : nullptr;
    return chars != nullptr ? chars : "";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Just the characters of text are lowered, so end must be given in lower case. The size test comes
// first because the start position would otherwise lie before the text.
bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size()
        && std::equal(
               end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
               [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool HasExecutableExtension(std::string_view path)
{
    static constexpr std::array<std::string_view, 4> Extensions{".exe", ".com", ".bat", ".cmd"};
    return std::any_of(Extensions.begin(), Extensions.end(),
                       [&](std::string_view ext) { return EndsWithNoCase(path, ext); });
}

bool IsFile(const std::string& path)
{
    // A folder does not count. For a line such as "C:\My App\run", an existing folder "C:\My" must
    // not pass for the program.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Whether the path names a file, as the system would start it: a name
// without an extension is tried with ".exe" as well.
bool NamesProgramFile(const std::string& path)
{
    // A dot counts as an extension just when it follows the last separator. In "C:\v1.2\tool" the
    // separator is at 7 and the dot at 5, so there is no extension and "C:\v1.2\tool.exe" is tried
    // too.
    const std::size_t name = path.find_last_of("\\/:");
    const std::size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && (name == std::string::npos || dot > name);
    return IsFile(path) || (!hasExtension && IsFile(path + ".exe"));
}

// The ends of the blank-separated parts of a line, first to last.
std::vector<std::size_t> PartEnds(std::string_view line)
{
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= line.size(); ++i)
        if ((i == line.size() || IsBlank(line[i])) && !IsBlank(line[i - 1]))
            ends.push_back(i);
    return ends;
}

// The length of the program path at the start of an unquoted line.
std::size_t ProgramPathLength(std::string_view line)
{
    const std::vector<std::size_t> ends = PartEnds(line);
    // Shortest candidate first, so that a later argument which also ends in .exe is not drawn into
    // the path. "C:\My App\run.exe /x" has ends 5, 17 and 20; the part of length 5 has no
    // extension, and 17 is returned without looking at the disk.
    for (const std::size_t end : ends)
        if (HasExecutableExtension(line.substr(0, end)))
            return end;
    // No extension to go by, so the disk decides. Going from the longest part down prefers a path
    // with blanks over a shorter file name that happens to match its start.
    for (auto end = ends.rbegin(); end != ends.rend(); ++end)
        if (NamesProgramFile(std::string(line.substr(0, *end))))
            return *end;
    // Nothing matched: the first word is taken, and starting it may then fail with the system's
    // own error. An empty line gives 0.
    return ends.empty() ? 0 : ends.front();
}

// A text fit to stand inside one quoted argument: no quote (it would end
// the argument) and no control character.
bool IsArgumentText(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Without the cast, bytes above 0x7F would be negative where char is signed and would be
        // refused as control characters.
        const auto code = static_cast<unsigned char>(c);
        return c == '"' || code < 0x20 || code == 0x7F;
    });
}

// Appends the text as one quoted argument. Backslashes in front of the
// closing quote are doubled, or they would escape it. The line grows in
// place: building the argument apart and prepending a blank to it sends
// GCC 12's -O3 inliner into a false overlap warning on the copy.
void AppendQuotedArgument(std::string& line, std::string_view text)
{
    line += '"';
    line += text;
    const std::size_t kept = line.find_last_not_of('\\'); // the opening quote at least
    line.append(line.size() - kept - 1, '\\');
    line += '"';
}

// How an iconic window comes back in the show state: showing a minimized
// window normally (SW_SHOW) would leave it minimized, so Normal restores it.
int RestoreCommand(int showCommand)
{
    return showCommand == SW_SHOWMINIMIZED || showCommand == SW_SHOWMAXIMIZED ? showCommand
                                                                              : SW_RESTORE;
}

std::string LaunchErrorPrefix(unsigned long code)
{
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
            return "File Not Found: ";
        case ERROR_PATH_NOT_FOUND:
            return "Path Not Found: ";
        case TDynAttrApplication::WorkingDirectoryInvalid:
            return "Working Directory Invalid: ";
        default:
            return "Error #" + std::to_string(code) + " : ";
    }
}

// The text for the message box, taken from the string resources; LaunchErrorPrefix gives the
// wording for the event. Both switches cover the same codes, so a new code needs a case in each.
std::string LaunchErrorBoxText(unsigned long code)
{
    TStringResource text;
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
            return text.GetString(IDS_LAUNCH_FILE_NOT_FOUND);
        case ERROR_PATH_NOT_FOUND:
            return text.GetString(IDS_LAUNCH_PATH_NOT_FOUND);
        case TDynAttrApplication::WorkingDirectoryInvalid:
            return text.GetString(IDS_LAUNCH_FOLDER_INVALID);
        default: {
            // The resource serves as the format and must hold one conversion for an unsigned long.
            // A longer result is cut to 127 characters and the terminator.
            char formatted[128] = {};
            std::snprintf(formatted, sizeof formatted, text.GetString(IDS_LAUNCH_FAILED), code);
            return formatted;
        }
    }
}

} // namespace

bool LaunchCommandLine(const char* stored, const char* appendText, std::string& out)
{
    const std::string_view appended = appendText != nullptr ? appendText : "";
    // Tested before anything is built, so a refusal leaves out untouched. A quote inside the text
    // could otherwise close the argument early and add further ones.
    if (!IsArgumentText(appended))
        return false;
    std::string_view line = stored != nullptr ? stored : "";
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    std::string result;
    if (!line.empty() && line.front() == '"') {
        // A line that opens with a quote already marks where its program path ends, so it is taken
        // over whole, arguments included.
        result = line;
    } else {
        const std::size_t program = ProgramPathLength(line);
        // The rest keeps its leading blank, so no separator is added. With "C:\My App\run.exe /x"
        // stored and "Tank 1" appended, the path of 17 characters is quoted, " /x" follows, and
        // the result is "C:\My App\run.exe" /x "Tank 1".
        AppendQuotedArgument(result, line.substr(0, program));
        result += line.substr(program);
    }
    // An empty text adds no argument at all, not even an empty pair of quotes.
    if (!appended.empty()) {
        result += ' ';
        AppendQuotedArgument(result, appended);
    }
    out = std::move(result);
    return true;
}

TDynAttrApplication::TDynAttrApplication()
    : TDynAttrGraphic(LaunchApplicationKind), commandLine(std::make_unique<TVantikString>(16)),
      workingDirectory(std::make_unique<TVantikString>(16)),
      appendTag(std::make_unique<TQuelan200Tag>())
{}

TDynAttrApplication::TDynAttrApplication(owl::streamable_init init) : TDynAttrGraphic(init)
{
    // The stream constructor sets just the kind; the owned strings and the tag stay null until
    // Streamer::Read has filled them, so the object must not be used before that.
    SetKind(LaunchApplicationKind);
}

TDynAttrApplication::~TDynAttrApplication() = default;

TDynAttrApplication* TDynAttrApplication::Clone() const
{
    auto* copy = new TDynAttrApplication;
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrApplication::IsEqual(const Object& other) const
{
    const auto* attr = dynamic_cast<const TDynAttrApplication*>(&other);
    return attr != nullptr && TDynamicAttr::IsEqual(other)
        && SameParts(commandLine.get(), attr->commandLine.get())
        && SameParts(workingDirectory.get(), attr->workingDirectory.get())
        && launchOption == attr->launchOption && showCommand == attr->showCommand
        && SameParts(appendTag.get(), attr->appendTag.get())
        && relativeToProject == attr->relativeToProject
        && relativeWorkingDirectory.IsEqual(attr->relativeWorkingDirectory);
}

bool TDynAttrApplication::AssignFrom(const TDynAttrApplication* source)
{
    // Must succeed before the source is dereferenced, since a null source ends here.
    if (!AssignBase(source))
        return false;
    commandLine->CopyFrom(source->commandLine.get());
    workingDirectory->CopyFrom(source->workingDirectory.get());
    launchOption = source->launchOption;
    showCommand = source->showCommand;
    // The copy refers to the same running process and shares ownership of its handle, so it can
    // find and activate the instance that the source started.
    processId = source->processId;
    processHandle = source->processHandle;
    appendTag->Assign(source->appendTag.get());
    relativeToProject = source->relativeToProject;
    if (source->relativeWorkingDirectory.Length() > 0)
        relativeWorkingDirectory.CopyFrom(&source->relativeWorkingDirectory);
    return true;
}

void TDynAttrApplication::AppendReport(THugeBufferW& report) const
{
    AppendOperatorAttrHeader(report, GetKind());
    AppendLabelLine(report, 2, L"WorkingDirectory", Widened(workingDirectory.get()).c_str());
    AppendLabelLine(report, 2, L"Command Line", Widened(commandLine.get()).c_str());
    // The label is written by hand because the tag appends its own text; without a tag the line
    // ends after the colon.
    report.Append(L"  Tolvin String               : ");
    if (const auto* tag = dynamic_cast<const TQuelan200Tag*>(GetTag()))
        tag->AppendReport(report);
    report.Append(L"\r\n");
    AppendLabelLine(report, 2, L"Launch Options",
                    launchOption != 0 ? L"Single Instance" : L"Multiple Instance");
    // Any show command other than these two is reported as Normal, among them the default SW_SHOW.
    const wchar_t* shown = showCommand == SW_SHOWMINIMIZED ? L"Minimized"
        : showCommand == SW_SHOWMAXIMIZED                  ? L"Maximized"
                                                           : L"Normal";
    AppendLabelLine(report, 2, L"Show Options", shown);
}

//
// Run time
//

bool TDynAttrApplication::Launch(unsigned long& error, const char* appendText)
{
    std::string line;
    if (!LaunchCommandLine(TextOf(commandLine.get()), appendText, line)) {
        error = ERROR_INVALID_PARAMETER;
        return false;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // Without this flag the system ignores wShowWindow, and the stored show state would have no
    // effect.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCommand);
    PROCESS_INFORMATION process = {};
    // With no application name given, the system takes the program from the first part of the
    // line, which is why that part is quoted. The line goes in as a writable buffer, as the
    // parameter is not const.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        // Fetched at once, before another system call can replace the code.
        error = GetLastError();
        return false;
    }
    if (launchOption != 0) {
        processId = process.dwProcessId;
        // Opened while process.hProcess is still held, so the id cannot have passed to another
        // process. If opening fails the handle is null and IsInstanceRunning reports false,
        // although the launch itself succeeded.
        HANDLE query = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, process.dwProcessId);
        processHandle = query != nullptr ? std::shared_ptr<void>(query, CloseHandle) : nullptr;
    }
    // The caller owns both handles after a successful start. Closing them does not end the
    // program; a single instance lives on in the separate query handle.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool TDynAttrApplication::IsInstanceRunning() const
{
    DWORD exitCode = 0;
    // Without a remembered handle, or when the query fails, the answer is false, so an unknown
    // instance counts as not running.
    return processHandle != nullptr && GetExitCodeProcess(processHandle.get(), &exitCode) != 0
        && exitCode == STILL_ACTIVE;
}

BOOL CALLBACK TDynAttrApplication::ActivateInstanceProc(HWND window, LPARAM attribute)
{
    // The parameter carries a plain pointer to the attribute, which must stay alive for the whole
    // enumeration.
    const auto* attr = reinterpret_cast<const TDynAttrApplication*>(attribute);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != attr->processId)
        return TRUE;
    // Restoring comes before the move to the front; a window that is not iconic keeps its present
    // size and state.
    if (IsIconic(window))
        ShowWindow(window, RestoreCommand(attr->showCommand));
    SetForegroundWindow(window);
    return FALSE;
}

void TDynAttrApplication::ReportScanError(int code, const TQuelan200Tag& tag, HWND owner,
                                          const TProjectContext* errorTexts,
                                          const TReportingManager* manager) const
{
    // The same message is passed as both texts of the event call; a launch error passes a resource
    // text as the second one.
    const std::string message = std::string("Scan error - [")
        + (errorTexts != nullptr ? errorTexts->ScanErrorText(code) : "")
        + " ]\n while accessing: " + ReportTagName(tag);
    ReportAttrEvent(LaunchApplicationCategory, manager, message, owner, message, ScanErrorCaption);
}

void TDynAttrApplication::ReportLaunchError(HWND owner, const char* text, unsigned long code,
                                            const TReportingManager* manager) const
{
    const std::string subject = text != nullptr ? text : "";
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(GetTag());
    // The tag's name follows the subject directly and is left out when the attribute has no tag of
    // this type.
    const std::string message =
        LaunchErrorPrefix(code) + subject + (tag != nullptr ? ReportTagName(*tag) : "");
    ReportAttrEvent(LaunchApplicationCategory, manager, message, owner, LaunchErrorBoxText(code),
                    subject);
}

//
// Stream record
//

void TDynAttrApplication::Streamer::Write(owl::opstream& os) const
{
    // Writes the newest layout whatever version was read, with the relative folder embedded and
    // not as a pointer. A field added here needs a version test in Read.
    const TDynAttrApplication& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    os << attr.commandLine.get() << attr.workingDirectory.get();
    os << attr.launchOption << attr.showCommand;
    os << attr.appendTag.get();
    os << attr.relativeToProject;
    os << attr.relativeWorkingDirectory;
}

void TDynAttrApplication::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrApplication& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    // Fields come in the order of Write. For a version that lacks a field nothing is read from the
    // stream, since any read would take the bytes of the next field, and the default is set
    // instead.
    attr.commandLine = StringOrEmpty(owl::ReadOwnedPointer<TVantikString>(is));
    attr.workingDirectory = StringOrEmpty(
        Older(WorkingDirectoryVersion) ? nullptr : owl::ReadOwnedPointer<TVantikString>(is));
    attr.launchOption = 0;
    if (!Older(LaunchOptionVersion))
        is >> attr.launchOption;
    attr.showCommand = SW_SHOW;
    if (!Older(ShowCommandVersion))
        is >> attr.showCommand;
    attr.appendTag = Older(AppendTagVersion) ? nullptr : owl::ReadOwnedPointer<TQuelan200Tag>(is);
    // Covers both an older file and a null pointer in the stream; AssignFrom calls through this
    // pointer without a test.
    if (!attr.appendTag)
        attr.appendTag = std::make_unique<TQuelan200Tag>();
    attr.relativeToProject = 0;
    if (Older(RelativeFolderVersion))
        return;
    is >> attr.relativeToProject;
    // Between the two versions the folder was stored as a pointer: it is read into a temporary,
    // copied when not empty, and freed at the end of the block.
    if (Older(EmbeddedFolderVersion)) {
        const std::unique_ptr<TVantikString> folder = owl::ReadOwnedPointer<TVantikString>(is);
        if (folder && folder->Length() > 0)
            attr.relativeWorkingDirectory.CopyFrom(folder.get());
    } else {
        is >> attr.relativeWorkingDirectory;
    }
}
