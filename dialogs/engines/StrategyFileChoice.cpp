#include "dialogs/engines/StrategyFileChoice.h"

#include "foundation/system/File.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/engines/StrategyFileIds.h"
#include "tags/StrategyMgr.h"
#include "ui/FileDialogs.h"

std::string ChooseStrategyFile(HWND owner, const std::string& initialFolder, const char* refusal)
{
    TStringResource filter(IDS_STRATEGY_FILE_FILTER);
    filter.ReplaceChar('@', '\0');
    const TStringResource title(IDS_STRATEGY_FILE_TITLE);
    const TStringResource extension(IDS_STRATEGY_FILE_EXTENSION);
    for (;;) {
        TVantikString file(MAX_PATH);
        // The dialog may add a backslash to a drive-only folder.
        TVantikString folder(initialFolder.c_str());
        ShowOpenFileDialog(file, filter, 1, title, extension, folder, owner, false, false);
        if (file.IsBlank())
            return {};
        const daskel::TFile chosen(file.GetText());
        if (TStrategyMgr::StrategyKind(chosen) != TStrategyMgr::NoStrategy)
            return file.GetText();
        ShowMessageBox(owner, refusal, "Severe Warning!", MB_OK | MB_ICONEXCLAMATION);
    }
}
