/*
 * Registers the application manager and its list for streaming, holds the pointer to the current
 * list and starts a manager's application. Start either looks for the running instance's window or
 * launches the program from its working folder, and passes failures to the application's
 * ReportLaunchError along with the manager. Setting the list only stores the pointer; the list
 * before it is not deleted.
 */
#include "project/ApplicationManager.h"

#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/system/ModulePath.h"

#include <windows.h>

namespace {

const owl::TStreamRegistration<TApplicationManager> ApplicationManagerRegistration;
const owl::TStreamRegistration<TAppMangList> ListRegistration;

TAppMangList* CurrentList = nullptr;

std::string TextOf(const TVantikString& text)
{
    // A std::string must not be built from a null pointer.
    return text.GetText() != nullptr ? text.GetText() : "";
}

} // namespace

TAppMangList* GetAppMangList() { return CurrentList; }

void SetAppMangList(TAppMangList* list) { CurrentList = list; }

TApplicationManager::TApplicationManager() : TActionManager(L"Example Application Manager")
{
    auto* notification = new TDynAttrNotification;
    notification->SetKind(NotificationKind);
    GetOrCreateInterface().SetOperatorAttr(notification);
}

TApplicationManager* TApplicationManager::Clone() const { return NewCopy(); }

void TApplicationManager::AppendReport(THugeBufferW& report) const
{
    AppendNameLine(report);
    if (Interface)
        GetAction().AppendReport(report);
}

void TApplicationManager::Start(const char* appendText)
{
    TDynAttrApplication& application = GetAction();
    if (application.launchOption != 0 && application.IsInstanceRunning()) {
        // EnumWindows returns only after its callbacks are done, so handing them a plain pointer
        // to the application is enough.
        EnumWindows(TDynAttrApplication::ActivateInstanceProc,
                    reinterpret_cast<LPARAM>(&application));
        return;
    }
    const std::string folder = TextOf(*application.workingDirectory);
    const std::string previous = CurrentFolder();
    if (!folder.empty() && !SetCurrentDirectoryA(folder.c_str())) {
        application.ReportLaunchError(nullptr, folder.c_str(),
                                       TDynAttrApplication::WorkingDirectoryInvalid, this);
        return;
    }
    unsigned long error = 0;
    const bool started = application.Launch(error, appendText);
    // The current folder belongs to the whole process, so it is put back whether or not the launch
    // succeeded. Launch has already filled error, so this call cannot disturb the code reported
    // below.
    if (!folder.empty())
        SetCurrentDirectoryA(previous.c_str());
    if (!started)
        application.ReportLaunchError(nullptr, TextOf(*application.commandLine).c_str(), error,
                                       this);
}
