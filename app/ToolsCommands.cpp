// The main frame's Tools menu: AutoCorrect Tags, the regeneration of the I/O
// scanner tag names, the recipe files, and the product's outside tools (the
// SuperTrend file converter, and from the View menu the tag information
// viewer and the runtime operator-log reader).

#include "app/ConMainWindow.h"

#include "app/KeptAcrossDialog.h"
#include "dialogs/recipes/CreateRecipeFileDialog.h"
#include "dialogs/recipes/EditRecipeFileDialog.h"
#include "dialogs/recipes/ValidateRecipeDialog.h"
#include "dialogs/tags/AutoCorrectTagsDialog.h"
#include "foundation/system/File.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "owl/LongRun.h"
#include "platform/DaskelTools/DaskelTools.h"
#include "project/ConProject.h"
#include "project/ProjectListGate.h"
#include "resources/app/FrameStringIds.h"

#include <string>

bool TConMainWindow::EnginesReady(const char* caption) const
{
    TConProject* project = Project();
    if (project != nullptr && project->CheckControlEnginesBeforeSave(false))
        return true;
    ShowMessageBox(GetHandle(), TStringResource(IDS_ENGINES_NOT_READY).GetText(), caption,
                   MB_OK | MB_ICONSTOP);
    return false;
}

void TConMainWindow::CmAutoCorrectTags()
{
    if (!EnginesReady("Autocorrect Tags"))
        return;
    if (ShowMessageBox(GetHandle(),
                       "Control engine tags will be potentially modified through this option.\n"
                       "These changes will be saved when the project is saved.\n"
                       "These changes can only be discarded by not saving the project.  \n\n"
                       "This operation may not be undone.\n\nDo you want to continue?",
                       "AutoCorrect Tag", MB_YESNO)
            != IDYES
        || !OpenProjectListsForChange())
        return;
    TAutoCorrectTagsDialog dialog(this, Project());
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Windows(dialog.GetChosenWindows());
    if (dialog.ChooseWindows() && kept.StillValid())
        dialog.Execute();
}

// The run holds the program and the lists until the user is told how it
// ended: its pauses serve only its progress box, so no command closes or
// saves the project, and no list editor opens, under it.
void TConMainWindow::CmRegenerateScannerTags()
{
    if (!EnginesReady("Regenerate Scanner Tags") || !OpenProjectListsForChange())
        return;
    const owl::TLongRun run;
    const TProjectListsChanging changing;
    TConProject& project = *Project();
    project.CollectScannerErrors = 1;
    project.SaveNewScannerTagNames();
    project.ScannerTagsCurrent = 1;
    project.CollectScannerErrors = 0;
    project.ReportIOScannerErrors();
}

// A recipe file can be written without a project: the engines are checked
// only when there is one.
void TConMainWindow::CmCreateRecipeFile()
{
    if (Project() != nullptr && !EnginesReady("Create Recipe File"))
        return;
    TCreateRecipeFileDialog(this, nullptr, true).Execute();
}

void TConMainWindow::CmValidateRecipeFile()
{
    if (!EnginesReady("Validate Recipe File"))
        return;
    TValidateRecipeDialog(this).Execute();
}

void TConMainWindow::CmEditRecipeFile()
{
    if (!EnginesReady("Edit Recipe File"))
        return;
    const TKeptAcrossDialog kept(*this);
    TEditRecipeFileDialog choice(this);
    if (choice.Execute() != IDOK || !kept.StillValid())
        return;
    TCreateRecipeFileDialog(this, choice.GetPath().c_str(), choice.IsDownload()).Execute();
}

void TConMainWindow::CmConvertTrendFiles() { LaunchTool(daskel_tools::TrendConvertProgram, true); }

void TConMainWindow::CmLaunchTagView() { LaunchTool(daskel_tools::TagViewProgram, true); }

void TConMainWindow::CmLaunchLogReader() { LaunchTool(daskel_tools::LogDecryptProgram, false); }

// The tools live beside the configurator. Started by name alone, the system
// would look in the current folder first, often a project's, which others
// may fill: a program of the tool's name there would run in its place.
void TConMainWindow::LaunchTool(const char* program, bool withProjectFolder)
{
    std::string commandLine = std::string(program) + " ";
    if (withProjectFolder) {
        const TConProject* project = Project();
        if (project == nullptr)
            return;
        // Appended piece by piece: GCC 12 at -O3 warns falsely of an overlap
        // in a "literal" + string.
        commandLine += '"';
        commandLine += project->ProjectFile->GetDir();
        commandLine += '"';
    }
    StartProgramBesideSystem(GetFocus(), program, commandLine, program);
}
