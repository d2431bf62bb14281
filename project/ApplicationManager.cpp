#include "project/ApplicationManager.h"

#include "dynattr/AttrKinds.h"

#include <windows.h>

namespace {

std::string CurrentFolder()
{
    std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
    folder.resize(GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

std::string TextOf(const TVantikString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

} // namespace

TApplicationManager::TApplicationManager(const wchar_t* name)
    : Name(name != nullptr ? name : L""), Trigger(LaunchApplicationKind)
{}

void TApplicationManager::OnTriggerValue(float sample, const char* appendText)
{
    if (Trigger.Evaluate(sample) != 0)
        Start(appendText);
}

void TApplicationManager::Start(const char* appendText)
{
    if (Application.launchOption != 0 && Application.IsInstanceRunning()) {
        EnumWindows(TDynAttrApplication::ActivateInstanceProc,
                    reinterpret_cast<LPARAM>(&Application));
        return;
    }
    const std::string folder = TextOf(*Application.workingDirectory);
    const std::string previous = CurrentFolder();
    if (!folder.empty() && !SetCurrentDirectoryA(folder.c_str())) {
        Application.ReportLaunchError(nullptr, folder.c_str(),
                                      TDynAttrApplication::WorkingDirectoryInvalid, this);
        return;
    }
    unsigned long error = 0;
    const bool started = Application.Launch(error, appendText);
    if (!folder.empty())
        SetCurrentDirectoryA(previous.c_str());
    if (!started)
        Application.ReportLaunchError(nullptr, TextOf(*Application.commandLine).c_str(), error,
                                      this);
}
