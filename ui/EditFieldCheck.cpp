/*
 * Reads an edit's text within a size limit and shows refusals in a balloon at that edit. A reader
 * takes the text first and returns what Refuse or RefuseMissing answers, so their 0 becomes its
 * own result.
 */
#include "ui/EditFieldCheck.h"

#include "owl/Edit.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The title is kept as a pointer, so its text must outlive this object.
TEditFieldCheck::TEditFieldCheck(HWND owner, owl::TEdit& edit, const char* title)
    : Owner(owner), Edit(edit), Title(title)
{}

std::string TEditFieldCheck::Text(int maxChars) const
{
    if (maxChars < 2)
        return {};
    std::vector<char> buffer(std::size_t(maxChars), '\0');
    const int length = GetWindowTextA(Edit.GetHandle(), buffer.data(), maxChars);
    return std::string(buffer.data(), std::size_t(std::clamp(length, 0, maxChars - 1)));
}

std::string TEditFieldCheck::TextInto(char* buffer, int maxChars) const
{
    std::string text = Text(maxChars);
    // The text has at most maxChars - 1 characters, so its terminator fits too; a maxChars of 1
    // writes the terminator alone.
    if (buffer != nullptr && maxChars > 0)
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    return text;
}

int TEditFieldCheck::Refuse(const std::string& text) const
{
    ShowBalloon(Title, text.c_str());
    SetFocus(Edit.GetHandle());
    Edit.SetSelection(0, -1);
    return 0;
}

int TEditFieldCheck::RefuseMissing(int textId) const
{
    ShowBalloon(Title, TStringResource(textId).GetText());
    SetFocus(Edit.GetHandle());
    return 0;
}

// An error balloon with a close button and no time-out that follows the
// dialog when it moves.
void TEditFieldCheck::ShowBalloon(const char* title, const char* text) const
{
    CXBalloonMsg::Show(title, text, Edit.GetHandle(), Owner, owl::TModule::Program(), TTI_ERROR,
                       true, 0, nullptr, CXBalloonMsg::TrackParent);
}

// Tabs stay; "  42 " has its first other character at 2 and its last at 3, which gives 3 - 2 + 1 =
// 2 characters.
std::string TrimmedText(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
