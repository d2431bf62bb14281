/*
 * Gives the SuperTrend pages a common leave check, help call and error balloon, and offers two
 * readers for number fields. Leaving a page runs its CanClose if the page was built to ask for
 * that, so its values are checked and stored before another page shows. The readers answer false
 * on failure, which a caller can pass on as its own refusal.
 */
#include "dialogs/trends/SuperTrendPage.h"

#include "foundation/system/Help.h"
#include "owl/Edit.h"
#include "resources/dialogs/trends/SuperTrendSheetIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"
#include "ui/HtmlHelp.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <vector>

namespace {

constexpr int PageCountChars = 20;

} // namespace

TSuperTrendPage::TSuperTrendPage(owl::TPropertySheet* sheet, TSuperTrend* trend, int templateId,
                                 const char* title, int helpContext, bool checksOnLeaving)
    : TPropertyPage(sheet, templateId, title), Trend(trend), HelpContext(helpContext),
      ChecksOnLeaving(checksOnLeaving)
{
    SetFlags(PSP_HASHELP);
}

// A page built without the check is left at once, and its CanClose does not run here.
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

bool ReadWholeFloat(HWND owner, owl::TEdit& edit, float& value, int atLeast, const char* title,
                    std::string* text)
{
    // The extra character holds the terminator: with atLeast 30, a text of 40 characters gets 41
    // and one of 12 gets 30.
    const int chars = std::max(atLeast, GetWindowTextLengthA(edit.GetHandle()) + 1);
    std::vector<char> buffer(std::size_t(chars), '\0');
    const int read = ReadField(owner, edit, value,
                               TFieldRead<float>(chars, title).Required().TextTo(buffer.data()));
    if (text != nullptr)
        *text = buffer.data();
    return read != 0;
}

bool ReadCount(HWND owner, owl::TEdit& edit, int& count)
{
    unsigned int value = unsigned(count);
    const int read = ReadField(owner, edit, value,
                               TFieldRead<unsigned int>(PageCountChars, IDS_ST_VALUE).Required());
    count = int(value);
    return read != 0;
}
