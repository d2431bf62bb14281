#pragma once
// What the edit-field readers share: reading the edit's text and showing a
// refusal at the edit.

#include "foundation/text/StringResource.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace owl {
class TEdit;
}

class TEditFieldCheck {
  public:
    // title is the balloon's title: the caller's name for the field.
    TEditFieldCheck(HWND owner, owl::TEdit& edit, const char* title);

    // At most maxChars - 1 characters of the edit's text; none for a
    // maxChars below 2.
    std::string Text(int maxChars) const;
    // Text(maxChars), also copied into a caller's buffer of maxChars
    // characters (nothing is copied when there is no such buffer).
    std::string TextInto(char* buffer, int maxChars) const;

    // Shows the text in the error balloon at the edit and gives the edit the
    // focus with its whole text selected; answers 0, a reader's refusal.
    int Refuse(const std::string& text) const;
    // A missing entry: the balloon, and the focus without a selection;
    // answers 0.
    int RefuseMissing(int textId) const;
    // Nothing but the balloon, under its own title.
    void ShowBalloon(const char* title, const char* text) const;

  private:
    HWND Owner;
    owl::TEdit& Edit;
    const char* Title;
};

// A copy of the text without the spaces at either end.
std::string TrimmedText(const std::string& text);

// A string-table text used as the printf format of the arguments.
template <class... Args>
std::string FormatResource(int id, Args... args)
{
    const TStringResource format(id);
    const int length = std::snprintf(nullptr, 0, format.GetText(), args...);
    if (length <= 0)
        return {};
    std::string text(std::size_t(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format.GetText(), args...);
    return text;
}
