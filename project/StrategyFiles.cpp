// The checks of the control engines' strategy files: while the project file
// is read (files that are configured but gone), and once a project is open
// or about to be saved (changed time stamps, missing files).

#include "project/ConProject.h"

#include "foundation/system/File.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TimeDate.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Window.h"
#include "project/ResourceText.h"
#include "project/StrategyNotFoundNotice.h"
#include "resources/project/ProjectStringIds.h"
#include "resources/tags/StrategyStringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "resources/app/MenuCommandIds.h"
#include "tags/StrategyMgr.h"

#include <memory>
#include <string>

namespace {

// Set, for as long as the program runs, once the user declines the
// missing-strategy notice.
bool MissingStrategyNoticesDeclined = false;

// "Relative Path: %s => %s": the path as configured, relative to the
// project folder when the engine keeps it so, and the full path.
std::string MissingStrategyLine(const TController& engine)
{
    const char* full = engine.GetStrategyFile()->GetPath();
    const char* configured =
        engine.UsesRelativeStrategyPath() ? engine.GetRelativeStrategyPath() : full;
    return FormatStringResource(IDS_MISSING_STRATEGY_LINE, configured, full);
}

} // namespace

bool TMMIProject::CheckStrategyFilesOnLoad()
{
    std::string lines;
    for (int slot = 0; slot < TControllerList::SlotCount; ++slot) {
        const TController* engine = ControllerList->At(slot);
        if (engine == nullptr)
            continue;
        const char* path = engine->GetStrategyFile()->GetPath();
        if (*path != '\0' && FileExists(path) == 0)
            lines += MissingStrategyLine(*engine) + '\n';
    }
    if (!lines.empty()) {
        const std::string text =
            std::string(TStringResource(IDS_MISSING_STRATEGY_FILES).GetText()) + '\n' + lines;
        ShowMessageBox(nullptr, text.c_str(), TStringResource(IDS_PROJECT_LOAD_ERROR).GetText(),
                       MB_OK | MB_SYSTEMMODAL | MB_ICONEXCLAMATION);
    }
    return true;
}

// An engine without a strategy file has nothing to check.
bool TConProject::CheckStrategyFiles(owl::TWindow* owner, bool quiet)
{
    const std::unique_ptr<TControllerList::TStrategyFileSet> files =
        ControllerList->CollectStrategyFiles();
    bool missing = false;
    for (daskel::TFile* file : *files)
        if (*file->GetPath() != '\0' && !CheckStrategyFile(*file, owner))
            missing = true;
    if (!missing || quiet)
        return true;
    if (const HWND handle = owl::HandleOf(owner))
        SendMessageA(handle, WM_COMMAND, CM_CONFIGURE_CONTROL_ENGINES, 0);
    return false;
}

bool TConProject::CheckStrategyFile(daskel::TFile& file, owl::TWindow* owner)
{
    if (StrategyManager->StrategyFileExists(file.GetPath())) {
        TTimeDate stamp = *file.GetTimeDate();
        if (StrategyManager->StampStrategyFile(file, stamp, false)
            && !stamp.IsEqual(*file.GetTimeDate())) {
            SetModified();
            ScannerTagsNeedRegeneration = 1;
            ShowMessageBoxTextId(owl::HandleOf(owner), IDS_STRATEGY_FILE_MODIFIED, file.GetPath(),
                                 MB_OK | MB_ICONEXCLAMATION);
            RefreshStrategyStamp(file, stamp);
        }
        return true;
    }
    if (!MissingStrategyNoticesDeclined) {
        const TStrategyNotFoundNotice notice = GetStrategyNotFoundNotice();
        if (notice != nullptr
            && !notice(owner, TStringResource(IDS_STRATEGY_MISSING_FILE).GetText(), file.GetPath()))
            MissingStrategyNoticesDeclined = true;
    }
    return false;
}

void TConProject::RefreshStrategyStamp(daskel::TFile& file, const TTimeDate& stamp)
{
    file.SetTimeDate(stamp);
    for (int slot = 0; slot < TControllerList::SlotCount; ++slot)
        if (TController* engine = ControllerList->At(slot))
            if (engine->GetStrategyFile()->IsEqual(file))
                engine->GetStrategyFile()->SetTimeDate(stamp);
}
