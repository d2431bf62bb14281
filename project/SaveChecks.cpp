// The checks before a project is saved, exported or archived, the errors
// collected while I/O scanner tag names are generated, and the registry's
// request for their regeneration.

#include "project/SaveChecks.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/RegistryKey.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "project/ConProject.h"
#include "project/ProjectWalks.h"
#include "project/ResourceText.h"
#include "resources/project/ProjectStringIds.h"
#include "tags/ControllerList.h"

#include <windows.h>

#include <cstring>

namespace {

bool Exporting = false;
bool Archiving = false;

// The registry request holds a 32-bit number in front; longer data is not
// read.
constexpr DWORD RequestReadSize = 80;

constexpr char ScannerErrorLogName[] = "IOScannerErrorLog.txt";

// How the engine question ends: what the running command asks to do anyway.
const char* QuestionEnd(bool enginesNamed)
{
    if (Exporting)
        return "\n\nDo you want to export the project anyway?";
    if (Archiving)
        return "\n\nDo you want to archive the project anyway?";
    return enginesNamed ? "\n\nIf saved, this project will not run correctly in Daskel Runtime!"
                          "\n\nDo you want to save the project anyway?"
                        : "\n\nThis project will not run correctly in Daskel Runtime."
                          "\n\nDo you want to try to save the project anyway?";
}

} // namespace

void SetProjectExporting(bool exporting) { Exporting = exporting; }

bool IsProjectExporting() { return Exporting; }

void SetProjectArchiving(bool archiving) { Archiving = archiving; }

std::string EngineCheckQuestion(const std::vector<std::string>& names, bool ask)
{
    std::string text =
        TStringResource(names.empty() ? IDS_ENGINE_CHECK_FAILED : IDS_ENGINES_NOT_CONFIGURED)
            .GetText();
    if (!names.empty())
        text += "\n";
    for (const std::string& name : names)
        text += "\n" + name;
    return ask ? text + QuestionEnd(!names.empty()) : text;
}

bool TConProject::CheckControlEnginesBeforeSave(bool ask)
{
    std::vector<std::string> names;
    if (ControllerList->VerifyEngines(names) != 0)
        return true;
    if (!names.empty() && !ask)
        return false;
    const UINT icon = names.empty() ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    SaveDespiteEngines = ShowMessageBox(MainFrameHandle(), EngineCheckQuestion(names, ask).c_str(),
                                        ApplicationName(), MB_YESNO | icon)
        == IDYES;
    return SaveDespiteEngines;
}

void TConProject::ClearIOScannerErrors() { ScannerErrors.clear(); }

// The errors, sorted, are added to the log of the project's folder, which
// keeps those of earlier runs in front.
void TConProject::ReportIOScannerErrors()
{
    if (!ScannerErrors.empty()
        && ShowMessageBox(MainFrameHandle(),
                          "There were errors in the IO Scanner Tag Generation.\n"
                          "Press Yes to see the errors.",
                          "Generate IO Scanner Tags", MB_YESNO | MB_ICONEXCLAMATION)
            == IDYES) {
        const std::string log = std::string(GetFolder()) + "\\" + ScannerErrorLogName;
        if (!AppendLinesToFile(log, {ScannerErrors.begin(), ScannerErrors.end()}))
            ShowMessageBox(MainFrameHandle(),
                           FormatStringResource(IDS_REPORT_NOT_WRITTEN, log.c_str()).c_str(),
                           ApplicationName(), MB_OK | MB_ICONEXCLAMATION);
        else
            OpenErrorFileInNotepad(log);
    }
    ClearIOScannerErrors();
}

// A request is taken once: the value goes whatever it holds.
bool TConProject::TakeScannerRegenerationRequest()
{
    const TRegistryKey key =
        TRegistryKey::Open(HKEY_LOCAL_MACHINE, ScannerRegenerationKey, KEY_ALL_ACCESS);
    if (!key.IsOpen()
        || RegQueryValueExA(key.GetHandle(), ScannerRegenerationValue, nullptr, nullptr, nullptr,
                            nullptr)
            != ERROR_SUCCESS)
        return false;
    BYTE data[RequestReadSize] = {};
    const bool read = key.ReadValue(ScannerRegenerationValue, data, sizeof data);
    RegDeleteValueA(key.GetHandle(), ScannerRegenerationValue);
    DWORD first = 0;
    std::memcpy(&first, data, sizeof first);
    return read && first != 0;
}

void TConProject::RenewScannerRegenerationRequest()
{
    TRegistryKey::Open(HKEY_LOCAL_MACHINE, ScannerRegenerationKey, KEY_SET_VALUE)
        .SetDword(ScannerRegenerationValue, 1);
}
