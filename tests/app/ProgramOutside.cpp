/*
 * Stands the tests' own programs in for what the program starts or loads outside itself, through
 * registry values and environment variables held by objects. A constructor sets its variable and
 * its destructor clears it, so the program must be started while the object lives. The recorded
 * starts are then read back from files by polling or waiting.
 */
#include "ProgramOutside.h"

#include "platform/DaskelTools/DaskelTools.h"
#include "support/LaunchedPrograms.h"

using testing_support::LaunchTargetPath;

namespace {

// The HTML Help control's class, whose server the program loads.
constexpr const char* HelpServerKey =
    "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";
constexpr const char* HelpRecordVariable = "DASKEL_HELP_RECORD";
constexpr const char* LaunchRecordVariable = "DASKEL_LAUNCH_RECORD";
// The program id of the file types the launch target opens.
constexpr const char* ViewerProgramId = "DaskelTestLaunchViewer";

constexpr DWORD WaitLimitMs = 10000;
constexpr DWORD PollMs = 50;

// The quotes keep a target path with spaces one word of the command line.
std::string QuotedTarget() { return "\"" + LaunchTargetPath() + "\""; }

} // namespace

ProgramHelpRecorder::ProgramHelpRecorder(const testing_support::TempFolder& folder)
    : Record(folder.In("help.txt")), Server(HelpServerKey, DASKEL_HELP_RECORDER)
{
    SetEnvironmentVariableA(HelpRecordVariable, Record.c_str());
}

ProgramHelpRecorder::~ProgramHelpRecorder() { SetEnvironmentVariableA(HelpRecordVariable, nullptr); }

LaunchTargetRecord::LaunchTargetRecord(std::string file) : File(std::move(file))
{
    SetEnvironmentVariableA(LaunchRecordVariable, File.c_str());
}

LaunchTargetRecord::~LaunchTargetRecord() { SetEnvironmentVariableA(LaunchRecordVariable, nullptr); }

std::vector<std::string> LaunchTargetRecord::NextArguments() const
{
    std::vector<std::string> lines = testing_support::WaitForTargetReport(File);
    // Without the deletion the next call would find this same report again instead of waiting for
    // a new one.
    DeleteFileA(File.c_str());
    // The lines path, "a.html", "end" give {"a.html"}; with fewer than two lines the range below
    // would run backwards.
    if (lines.size() < 2)
        return {};
    return {lines.begin() + 1, lines.end() - 1};
}

FolderBrowserOfLaunchTarget::FolderBrowserOfLaunchTarget(const std::string& record)
    : Starts(record), Command("Folder\\shell\\open\\command", QuotedTarget() + " /idlist,%I,%L")
{
}

// Members go in reverse order, so the file types are put back before the program id they name is
// withdrawn.
ViewerOfLaunchTarget::ViewerOfLaunchTarget(const std::string& record)
    : Starts(record),
      ProgramId(ViewerProgramId, "Viewer of the tests"),
      Command(std::string(ViewerProgramId) + "\\shell\\open\\command",
              QuotedTarget() + " \"%1\""),
      HtmlType(".html", ViewerProgramId),
      PdfType(".pdf", ViewerProgramId)
{
}

OutsideToolsLog::OutsideToolsLog(std::string file) : File(std::move(file))
{
    SetEnvironmentVariableA(daskel_tools::LogVariable, File.c_str());
}

OutsideToolsLog::~OutsideToolsLog() { SetEnvironmentVariableA(daskel_tools::LogVariable, nullptr); }

std::vector<std::string> OutsideToolsLog::Starts(std::size_t count) const
{
    std::vector<std::string> lines;
    // Reads before it sleeps, so a count of 0 returns after one read; otherwise at most 200 reads,
    // 50 ms apart.
    for (DWORD waited = 0; waited < WaitLimitMs; waited += PollMs) {
        lines = testing_support::LinesOf(File);
        if (lines.size() >= count)
            break;
        Sleep(PollMs);
    }
    return lines;
}
