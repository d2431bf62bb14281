#include "CommonDialogRecorder.h"

#include "foundation/ui/ColorDialog.h"
#include "foundation/ui/FileDialogs.h"
#include "foundation/ui/FolderDialog.h"
#include "owl/ChooseFontDialog.h"
#include "owl/PrintDialog.h"

void InstallUnexpectedCommonDialogHooks()
{
    InstallUnexpectedCommonDialogHook<owl::TChooseFontDialog>();
    InstallUnexpectedCommonDialogHook<owl::TPrintDialog>();
    InstallUnexpectedCommonDialogHook<TFileNameDialogA>();
    InstallUnexpectedCommonDialogHook<TFileNameDialogW>();
    InstallUnexpectedCommonDialogHook<TColorDialog>();
    InstallUnexpectedCommonDialogHook<TFolderDialogA>();
    InstallUnexpectedCommonDialogHook<TFolderDialogW>();
}
