/*
 * Gives the pages of the sheet their shared behaviour: a working "Help" button, the topic it
 * opens, and a way to hand the focus back to the sheet.
 */
#include "dialogs/alarms/AlarmSetupPage.h"

#include "foundation/system/Help.h"
#include "ui/HtmlHelp.h"

TAlarmSetupPage::TAlarmSetupPage(owl::TPropertySheet* sheet, TAlarmingSetup* setup, int templateId,
                                 const char* title)
    : TPropertyPage(sheet, templateId, title), Setup(setup)
{
    // The property sheet enables its "Help" button for a page only when that page carries this
    // flag.
    SetFlags(PSP_HASHELP);
}

void TAlarmSetupPage::Help()
{
    HtmlHelp(GetDesktopWindow(), HelpFilePath.c_str(), HH_HELP_CONTEXT, DWORD_PTR(HelpContext));
}

void TAlarmSetupPage::FocusSheetOk() const
{
    if (const owl::TPropertySheet* sheet = GetSheet(); sheet != nullptr)
        ::SetFocus(::GetDlgItem(sheet->GetHandle(), IDOK));
}
