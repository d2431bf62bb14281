/*
 * Opens the file dialog in the folder of the current path and repeats it until the user picks a
 * file that TStrategyMgr recognises as a strategy or cancels.
 */
#include "dialogs/engines/StrategyFileChoice.h"

#include "foundation/system/File.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/engines/StrategyFileChoiceIds.h"
#include "tags/StrategyMgr.h"
#include "ui/FileDialogs.h"

namespace {

// The folder part of a path, up to its last backslash; empty without one.
std::string FolderOf(const char* path)
{
    const std::string text(path != nullptr ? path : "");
    const std::size_t backslash = text.rfind('\\');
    // "C:\a\b.idb" gives "C:\a", without the backslash.
    return backslash == std::string::npos ? std::string() : text.substr(0, backslash);
}

} // namespace

std::string ChooseStrategyFile(HWND owner, const char* currentPath, const char* wrongKindText)
{
    TStringResource filter(IDS_STRATEGY_CHOICE_FILTER);
    // The file dialog wants the parts of its filter separated by NULs; the resource text has '@'
    // in their place.
    filter.ReplaceChar('@', '\0');
    const TStringResource title(IDS_STRATEGY_CHOICE_TITLE);
    const TStringResource extension(IDS_STRATEGY_CHOICE_EXTENSION);
    for (;;) {
        TVantikString file(MAX_PATH);
        TVantikString folder(FolderOf(currentPath).c_str());
        ShowOpenFileDialog(file, filter, 1, title, extension, folder, owner, false);
        // A blank name means that the user cancelled, and it is the only way out without a file.
        if (file.IsBlank())
            return {};
        if (TStrategyMgr::StrategyKind(daskel::TFile(file.GetText())) != TStrategyMgr::NoStrategy)
            return file.GetText();
        ShowMessageBox(owner, wrongKindText, "Severe Warning!", MB_OK);
    }
}
