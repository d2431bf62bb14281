/*
 * Handles the start and end of the configurator's project, its modified marks and the INI settings
 * of its windows. The settings methods pass the window file letter, a section suffix from the
 * string resources and the project file on to the window's properties, and do nothing for null
 * properties.
 */
#include "project/ConProject.h"

#include "foundation/text/StringResource.h"
#include "foundation/ui/WaitCursor.h"
#include "project/Drawings.h"
#include "project/ProjectWalks.h"
#include "project/ScannerProgress.h"
#include "project/WindowFiles.h"
#include "project/WindowProperties.h"
#include "resources/project/ProjectStringIds.h"
#include "tags/TypeListCache.h"

#include <windows.h>

TConProject::TConProject() : DeletedWindows(std::make_unique<TDrawings>())
{
    TypeListCache->Clear();
}

TConProject::~TConProject()
{
    // SendMessage waits until the other program has handled the close request.
    if (const HWND symbolFactory = FindWindowA(nullptr, "Symbol Factory"))
        SendMessageA(symbolFactory, WM_CLOSE, 0, 0);
    {
        // The deleted windows are freed here, not left to the member's own destruction, so that
        // the wait cursor covers the work.
        const TWaitCursor wait;
        DeletedWindows.reset();
    }
}

void TConProject::MarkControlEnginesChanged()
{
    ScannerTagsNeedRegeneration = 1;
    ReleaseStrategyCache();
}

void MarkProjectWindowsModified()
{
    // The cast gives null both without a project and for one of another type.
    const auto* project = dynamic_cast<TConProject*>(CurrentProject);
    if (project == nullptr)
        return;
    for (int index = 0; index < project->Drawings->Count(); ++index)
        project->Drawings->At(index)->SetModified();
}

void TConProject::LoadWindowSettings(TWindowProperties* properties)
{
    if (properties != nullptr)
        properties->LoadIniSettings(WindowFileLetter,
                                    TStringResource(IDS_INI_CONFIGURATOR_SUFFIX).GetText(),
                                    ProjectFile.get());
}

void TConProject::SaveWindowSettings(TWindowProperties* properties)
{
    if (properties == nullptr)
        return;
    for (const int suffix : {IDS_INI_CONFIGURATOR_SUFFIX, IDS_INI_RUNTIME_SUFFIX})
        properties->SaveIniSettings(WindowFileLetter, TStringResource(suffix).GetText(),
                                    ProjectFile.get());
}

void TConProject::RemoveWindowSettings(TWindowProperties* properties)
{
    if (properties == nullptr)
        return;
    // Goes through the same two suffixes as saving, so that no runtime section stays behind.
    for (const int suffix : {IDS_INI_CONFIGURATOR_SUFFIX, IDS_INI_RUNTIME_SUFFIX})
        properties->RemoveIniSettings(WindowFileLetter, TStringResource(suffix).GetText(),
                                      ProjectFile.get());
}
