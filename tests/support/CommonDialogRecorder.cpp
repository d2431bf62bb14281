#include "CommonDialogRecorder.h"

#include "owl/ChooseFontDialog.h"
#include "owl/PrintDialog.h"

void InstallUnexpectedCommonDialogHooks()
{
    InstallUnexpectedCommonDialogHook<owl::TChooseFontDialog>();
    InstallUnexpectedCommonDialogHook<owl::TPrintDialog>();
}
