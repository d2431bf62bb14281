/*
 * Gives the sheet's pages their common behaviour: help, refusals shown at a control, and wide
 * comment texts moved between controls and strings. A refusal first brings its page to the front
 * through the sheet's page list, then shows the balloon and moves the focus.
 */
#include "dialogs/alarms/AlarmPointPage.h"

#include "foundation/system/Help.h"
#include "foundation/text/VantikStringW.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "ui/HtmlHelp.h"

#include <algorithm>
#include <vector>

TAlarmPointPage::TAlarmPointPage(owl::TPropertySheet* sheet, int templateId, const char* title,
                                 TAlarmPoint* point)
    : TPropertyPage(sheet, templateId, title), Point(*point)
{
    // Makes the sheet's Help button available while this page is active.
    SetFlags(PSP_HASHELP);
}

void TAlarmPointPage::Help()
{
    HtmlHelp(GetDesktopWindow(), HelpFilePath.c_str(), HH_HELP_CONTEXT, DWORD_PTR(HelpContext));
}

void TAlarmPointPage::SelectOwnPage()
{
    owl::TPropertySheet* sheet = GetSheet();
    if (sheet == nullptr)
        return;
    // The position in the sheet's list is the index SelectPage takes; a page not in the list
    // selects nothing.
    const auto& pages = sheet->GetPages();
    const auto found = std::find(pages.begin(), pages.end(), this);
    if (found != pages.end())
        sheet->SelectPage(static_cast<int>(found - pages.begin()));
}

void TAlarmPointPage::RefuseAt(HWND control, const char* title, const char* text)
{
    SelectOwnPage();
    // The balloon follows the sheet when it is moved, as the field checks'
    // balloons on the same pages do.
    CXBalloonMsg::Show(title, text, control, Handle, owl::TModule::Program(), TTI_ERROR, true, 0,
                       nullptr, CXBalloonMsg::TrackParent);
    SetFocus(control);
}

void TAlarmPointPage::EnableItem(int id, bool enable) const
{
    EnableWindow(::GetDlgItem(Handle, id), enable ? TRUE : FALSE);
}

void TAlarmPointPage::ShowComment(int id, const TVantikStringW& text) const
{
    SetDlgItemTextW(Handle, id, TextOrEmpty(text));
}

void TAlarmPointPage::ReadComment(int id, TVantikStringW& text) const
{
    // The extra element holds the terminating null, so a 300-character text is cut to 256.
    std::vector<wchar_t> buffer(CommentChars + 1, L'\0');
    GetDlgItemTextW(Handle, id, buffer.data(), static_cast<int>(buffer.size()));
    text = TVantikStringW(buffer.data());
}
