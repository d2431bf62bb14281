#include "dialogs/trends/SuperTrendPage.h"

#include "foundation/system/Help.h"
#include "owl/Edit.h"
#include "ui/EditFieldCheck.h"
#include "ui/HtmlHelp.h"

#include <algorithm>

TSuperTrendPage::TSuperTrendPage(owl::TPropertySheet* sheet, TSuperTrend* trend, int templateId,
                                 const char* title, int helpContext, bool checksOnLeaving)
    : TPropertyPage(sheet, templateId, title), Trend(trend), HelpContext(helpContext),
      ChecksOnLeaving(checksOnLeaving)
{
    SetFlags(PSP_HASHELP);
}

bool TSuperTrendPage::KillActive() { return !ChecksOnLeaving || CanClose(); }

void TSuperTrendPage::Help()
{
    HtmlHelp(GetDesktopWindow(), HelpFilePath.c_str(), HH_HELP_CONTEXT, DWORD_PTR(HelpContext));
}

bool TSuperTrendPage::Refuse(owl::TEdit& edit, const char* title, const char* text,
                             bool focus) const
{
    TEditFieldCheck(Handle, edit, title).ShowBalloon(title, text);
    if (focus)
        ::SetFocus(edit.GetHandle());
    return false;
}

int WholeTextChars(const owl::TEdit& edit, int atLeast)
{
    return std::max(atLeast, GetWindowTextLengthA(edit.GetHandle()) + 1);
}
