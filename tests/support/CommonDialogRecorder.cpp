/*
 * Gives five dialog classes the hook that fails the test and answers IDCANCEL; a further kind of
 * dialog needs its own line here.
 */
#include "CommonDialogRecorder.h"

#include "owl/ChooseFontDialog.h"
#include "owl/PrintDialog.h"
#include "ui/ColorDialog.h"
#include "ui/FileDialogs.h"
#include "ui/FolderDialog.h"

void InstallUnexpectedCommonDialogHooks()
{
    InstallUnexpectedCommonDialogHook<owl::TChooseFontDialog>();
    InstallUnexpectedCommonDialogHook<owl::TPrintDialog>();
    InstallUnexpectedCommonDialogHook<TFileNameDialogW>();
    InstallUnexpectedCommonDialogHook<TColorDialog>();
    InstallUnexpectedCommonDialogHook<TFolderDialogW>();
}
