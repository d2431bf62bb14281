// The main frame's Help menu: the help file, the user guide, the maker's web
// pages and the About box.

#include "app/ConMainWindow.h"

#include "dialogs/common/AboutDialog.h"
#include "foundation/system/Help.h"
#include "resources/app/MenuCommandIds.h"
#include "ui/HtmlHelp.h"

namespace {

struct TWebPage {
    UINT Command;
    const char* Address;
};

// The maker's pages, one a command of the "Vantik on the Web" menu.
constexpr TWebPage WebPages[] = {
    {CM_WEB_PRODUCT_FAMILY, "https://www.example.com/millbay/"},
    {CM_WEB_DOWNLOADS, "https://www.example.com/downloads/"},
    {CM_WEB_SUPPORT, "https://www.example.com/support/"},
    {CM_WEB_PRODUCTS, "https://www.example.com/products/"},
    {CM_WEB_DATA_SHEETS, "https://www.example.com/products/daskel/documents/"},
    {CM_WEB_HOME, "https://www.example.com/"},
};

} // namespace

// Without the help control or the file no window comes, and nothing is
// said: the flag is cleared.
void TConMainWindow::CmHelpContents()
{
    ShowHelp(HH_DISPLAY_TOPIC, 0);
}

void TConMainWindow::CmUserGuide() { OpenManual(UserGuideFileName); }

void TConMainWindow::CmWebProductFamily() { OpenWebPage(CM_WEB_PRODUCT_FAMILY); }

void TConMainWindow::CmWebDownloads() { OpenWebPage(CM_WEB_DOWNLOADS); }

void TConMainWindow::CmWebSupport() { OpenWebPage(CM_WEB_SUPPORT); }

void TConMainWindow::CmWebProducts() { OpenWebPage(CM_WEB_PRODUCTS); }

void TConMainWindow::CmWebDataSheets() { OpenWebPage(CM_WEB_DATA_SHEETS); }

void TConMainWindow::CmWebHome() { OpenWebPage(CM_WEB_HOME); }

void TConMainWindow::OpenWebPage(UINT command)
{
    for (const TWebPage& page : WebPages)
        if (page.Command == command)
            OpenInHtmlViewer(page.Address, true);
}

void TConMainWindow::CmAbout() { TAboutDialog(this, 0).Execute(); }
