/*
 * Prepares the process for its main frame in separate steps that the caller puts in order. The two
 * connecting functions hand callbacks to the lower layers, which can then reach this layer without
 * knowing it. CreateRegistryHive settles the per-user key, filling a new one through
 * CopyFormerSettings and SetSymbolFactoryLocation. It and CheckStrategyDllVersion have shown their
 * own message by the time they answer false, so a caller needs no second one.
 */
#include "app/Startup.h"

#include "alarms/LostBindingNotice.h"
#include "app/ConMainWindow.h"
#include "dialogs/alarms/AlarmPointListDialog.h"
#include "dialogs/alarms/AlarmPointMessageDialog.h"
#include "dialogs/alarms/SoundListDialog.h"
#include "dialogs/notices/NoInt64Dialog.h"
#include "dialogs/recipes/RecipeManagerListDialog.h"
#include "dialogs/settings/ApplicationManagerListDialog.h"
#include "dialogs/settings/WindowManagerListDialog.h"
#include "dialogs/tags/DlgStrategyNotFoundError.h"
#include "dialogs/tags/MakeOPCNameMessageDialog.h"
#include "dialogs/trends/HistoricLogListDialog.h"
#include "dialogs/trends/SnapshotMgrDialog.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/AbortLog.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/ModulePath.h"
#include "foundation/system/RegistryKey.h"
#include "foundation/system/VersionText.h"
#include "foundation/ui/MessageBox.h"
#include "owl/CallbackGuard.h"
#include "owl/Validator.h"
#include "platform/DaskelPng/DaskelPng.h"
#include "project/NoInt64Notice.h"
#include "project/ResourceText.h"
#include "project/ScannerProgress.h"
#include "project/StrategyNotFoundNotice.h"
#include "resources/app/StartupStringIds.h"
#include "resources/foundation/StringIds.h"
#include "tags/opc/OpcGroup.h"
#include "trends/SuperTrendMgr.h"

#include <objbase.h>

#include <cstring>

namespace {

constexpr const char* RegistryCaption = "Daskel Configurator";

void ShowValidatorError(HWND owner, const char* text, const char* caption)
{
    ShowMessageBox(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

// A failure that a window, dialog or hook procedure caught is kept in the
// global handler's abort log and shown as the program shows its fatal
// errors; the message that failed has been answered, and the program goes
// on.
void ReportUnhandledException(const char* text)
{
    // The text goes to the log before the box opens, so it is logged even when the program ends
    // while the box is still up.
    TAbortLogWalker log(TAbortLogWalker::GlobalHandlerLog, GetCurrentProcessId(),
                        GetCurrentProcess());
    log.OnOutput(text);
    ShowMessageBox(nullptr, text, "Fatal Error", MB_OK | MB_ICONSTOP);
}

// The project last open and the recently used projects belong to the former
// product's files; they stay behind.
bool IsMigrated(const char* valueName)
{
    // A case-sensitive search anywhere in the name: "MRU0" to "MRU9" are all held back by the one
    // test, and so is any longer name containing either text.
    return std::strstr(valueName, "Project Name") == nullptr
        && std::strstr(valueName, "MRU") == nullptr;
}

void CopyFormerSettings(const char* formerKeyPath, const TRegistryKey& key)
{
    const TRegistryKey former = TRegistryKey::Open(HKEY_CURRENT_USER, formerKeyPath, KEY_READ);
    // Type and bytes are passed on as they were read, so numbers and texts are copied alike
    // without conversion.
    former.ForEachValue([&key](const char* name, DWORD type, const BYTE* data, DWORD size) {
        if (IsMigrated(name))
            key.SetValue(name, type, data, size);
    });
}

} // namespace

void ConnectProgramServices()
{
    SetApplicationName("Daskel");
    owl::SetValidatorErrorReporter(&ShowValidatorError);
    owl::SetUnhandledExceptionReporter(&ReportUnhandledException);
    // The flag is read at each call of the lambda, so a later change of it is seen.
    SetSuperTrendOpcReadyReader([] { return opcDeliveryEnabled != 0; });
    SetLostBindingNotice(&MarkWindowsHoldingModified);
}

void ConnectProgramDialogs()
{
    SetStrategyNotFoundNotice(&ShowStrategyNotFoundError);
    SetScannerProgressMaker(&MakeScannerProgressBox);
    SetNoInt64Notice(&ShowNoInt64Notice);
    SetAlarmPointMessageMaker(&MakeAlarmPointMessageDialog);
    TAlarmPointListDialog::RegisterWithFindTag();
    TSoundListDialog::RegisterWithFindTag();
    TApplicationManagerListDialog::RegisterWithFindTag();
    TWindowManagerListDialog::RegisterWithFindTag();
    TSnapshotMgrDialog::RegisterWithFindTag();
    THistoricLogListDialog::RegisterWithFindTag();
    TRecipeManagerListDialog::RegisterWithFindTag();
}

void InitializeComAndPictures()
{
    // Enters a single-threaded apartment for the calling thread only, so the matching
    // CoUninitialize belongs on this same thread.
    CoInitialize(nullptr);
    DaskelPngInitialize();
}

void UninitializeComAndPictures()
{
    CoUninitialize();
    DaskelPngShutdown();
}

// A key that exists has been prepared by an earlier start and is left as it
// is.
bool CreateRegistryHive(const std::string& keyPath, const char* formerKeyPath)
{
    // Write access is asked for too, so a key that opens only for reading does not count as
    // prepared and goes on to the create step.
    if (TRegistryKey::Open(HKEY_CURRENT_USER, keyPath.c_str(), KEY_READ | KEY_WRITE).IsOpen())
        return true;
    const TRegistryKey key = TRegistryKey::Create(HKEY_CURRENT_USER, keyPath.c_str());
    if (!key.IsOpen()) {
        ShowMessageBox(nullptr, "Failed to create Daskel Registry Hive", RegistryCaption,
                       MB_OK | MB_ICONSTOP);
        return false;
    }
    CopyFormerSettings(formerKeyPath, key);
    // Written after the copy, so the current folder's path replaces a "SymFac" taken over from the
    // former key. A failure here only warns: the key exists and the answer stays true.
    if (!SetSymbolFactoryLocation(key.GetHandle()))
        ShowMessageBox(nullptr,
                       "Failed to set SymbolFactory registry location.\nPlease contact Vantik "
                       "Product Support.",
                       RegistryCaption, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

bool SetSymbolFactoryLocation(HKEY key)
{
    const std::string location = CurrentFolder() + "\\SymbolFactory";
    // The size counts the terminating NUL, as REG_SZ data should: with "C:\Daskel" as the current
    // folder the text has 23 characters and 24 bytes are written.
    return RegSetValueExA(key, "SymFac", 0, REG_SZ, reinterpret_cast<const BYTE*>(location.c_str()),
                          DWORD(location.size() + 1))
        == ERROR_SUCCESS;
}

bool CheckStrategyDllVersion()
{
    constexpr const char* moduleName = "pelcdb.dll";
    char loaded[VersionTextSize] = "";
    GetModuleVersionText(loaded, moduleName);
    const HMODULE library = GetModuleHandleA(moduleName);
    return CheckStrategyDllVersion(loaded,
                                   library != nullptr ? ModuleFileNameA(library) : moduleName);
}

bool CheckStrategyDllVersion(const char* loadedVersion, const std::string& libraryFile)
{
    // The whole text must match, letter case included: "R10.5" or "r10.5b" is refused.
    if (std::strcmp(loadedVersion, ExpectedStrategyLibraryVersion) == 0)
        return true;
    // A library whose version cannot be read is named by its file.
    const char* loaded = *loadedVersion != '\0' ? loadedVersion : libraryFile.c_str();
    const std::string text =
        FormatStringResource(IDS_WRONG_STRATEGY_LIBRARY, loaded, ExpectedStrategyLibraryVersion);
    ShowMessageBox(nullptr, text.c_str(), "Fatal Error", MB_OK | MB_ICONSTOP);
    return false;
}

void BringRunningInstanceForward()
{
    const HWND running = FindWindowA(MainFrameClassName, nullptr);
    if (running == nullptr)
        return;
    // Only a minimised frame is restored, because SW_RESTORE would also shrink a maximised one to
    // its normal size.
    if (IsIconic(running))
        ShowWindow(running, SW_RESTORE);
    SetForegroundWindow(running);
}

int StartupShowCommand(int showCommand, const TStartupKey& key)
{
    // Stays 0 when the value cannot be read, so the caller's command is used; a stored 1 gives
    // SW_SHOWMAXIMIZED.
    DWORD maximized = 0;
    key.ReadDword(IDS_REG_MAXIMIZED, &maximized);
    return maximized != 0 ? SW_SHOWMAXIMIZED : showCommand;
}
