// The main frame's Help menu commands that are built: the About box.

#include "app/ConMainWindow.h"

#include "dialogs/common/AboutDialog.h"

void TConMainWindow::CmAbout() { TAboutDialog(this, 0).Execute(); }
