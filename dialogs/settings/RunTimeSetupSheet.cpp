/*
 * Builds the runtime setup's property sheet, whose pages all edit one setup copy owned by the
 * caller. After editing, the sheet compares that copy with the project's current setup to decide
 * on redrawing, and passes on what the security page has recorded.
 */
#include "dialogs/settings/RunTimeSetupSheet.h"

#include "dialogs/settings/RuntimeSetupPage1.h"
#include "dialogs/settings/RuntimeSetupPage2.h"
#include "dialogs/settings/RuntimeSetupPage3.h"
#include "dialogs/settings/RuntimeSetupPage4.h"
#include "dialogs/settings/RuntimeSetupPage5.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/Help.h"
#include "foundation/ui/MessageBox.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "ui/HtmlHelp.h"

namespace {

constexpr int RuntimeSetupHelpContext = 137217;

} // namespace

void OpenRuntimeSetupHelp()
{
    HtmlHelp(GetDesktopWindow(), HelpFilePath.c_str(), HH_HELP_CONTEXT,
             DWORD_PTR(RuntimeSetupHelpContext));
}

TRunTimeSetupSheet::TRunTimeSetupSheet(owl::TWindow* parent, TRunTimeSetup* copy,
                                       TDrawings* drawings)
    : TPropertySheet(parent, "Runtime Setup", 0, false, PSH_NOAPPLYNOW | PSH_HASHELP), Copy(*copy),
      Drawings(drawings)
{
    Pages.push_back(std::make_unique<TRuntimeSetupPage1>(this, copy, drawings));
    // Page 5 goes in second, so a position in Pages does not match the number in the class name.
    Pages.push_back(std::make_unique<TRuntimeSetupPage5>(this, copy));
    Pages.push_back(std::make_unique<TRuntimeSetupPage2>(this, copy));
    auto security = std::make_unique<TRuntimeSetupPage3>(this, copy);
    // Moving the unique_ptr leaves the page where it is on the heap, so this plain pointer stays
    // good as long as Pages holds the page.
    Security = security.get();
    Pages.push_back(std::move(security));
    Pages.push_back(std::make_unique<TRuntimeSetupPage4>(this, copy));
}

// The window is destroyed here, while the page objects in Pages still exist; members go only after
// this body.
TRunTimeSetupSheet::~TRunTimeSetupSheet() { Destroy(); }

void TRunTimeSetupSheet::SetupWindow()
{
    TPropertySheet::SetupWindow();
    PlaceSheetWithoutContextHelp(Handle, GetParentH());
}

// Has to run while the project still holds its former setup: once the copy's value is installed
// there, the two agree and nothing is redrawn.
void TRunTimeSetupSheet::RedrawSuperTrendWindows() const
{
    if (CurrentProject == nullptr || !CurrentProject->RunTimeSetup || Drawings == nullptr)
        return;
    // Both flags are reduced to zero or non-zero before comparing, so 1 against 2 counts as no
    // change while 0 against 1 does.
    if ((CurrentProject->RunTimeSetup->DateFormatMonthFirst != 0)
        == (Copy.DateFormatMonthFirst != 0))
        return;
    for (int index = 0; index < Drawings->Count(); ++index)
        if (TMMIDrawWindow* window = Drawings->At(index); window->HasSuperTrend())
            window->InvalidateAll();
}

bool TRunTimeSetupSheet::TookRuntimeModifiedUsers() const
{
    return Security->TookRuntimeModifiedUsers();
}
