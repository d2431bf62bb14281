/*
 * Reads the current project's ClearSendDialogInput flag; a missing project or setup gives false.
 */
#include "dialogs/common/PromptOptions.h"

#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"

bool ProjectClearsPromptInput()
{
    return CurrentProject != nullptr && CurrentProject->RunTimeSetup != nullptr
        && CurrentProject->RunTimeSetup->ClearSendDialogInput != 0;
}
