#pragma once
// The message that refuses a path the ANSI code page cannot hold, as the
// program's 8-bit file and folder dialogs show it.

#include "foundation/text/StringResource.h"
#include "resources/foundation/StringIds.h"

#include "support/FileNameDialogAnswer.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

namespace testing_support {

// The refusal's text (string 1304) naming the path as it was chosen.
inline std::wstring PathRefusalText(const std::wstring& path)
{
    std::wstring text = TStringResourceW(IDS_PATH_NOT_IN_CODE_PAGE).GetText();
    const std::size_t place = text.find(L"%s");
    EXPECT_NE(place, std::wstring::npos);
    if (place != std::wstring::npos)
        text.replace(place, 2, path);
    return text;
}

// The boxes shown are that refusal alone, for the path, with the
// exclamation icon.
inline void ExpectOnlyPathRefusal(const MessageBoxRecorder& boxes, const std::wstring& path)
{
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, PathRefusalText(path));
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
}

// The action's one file dialog answered with the path: the refusal alone
// is shown for it.
inline void ExpectChoiceRefused(const std::wstring& path, const std::function<void()>& action)
{
    FileNameDialogAnswer files;
    files.WideAnswer = path;
    MessageBoxRecorder boxes;
    action();
    EXPECT_EQ(files.Calls().size(), 1u);
    ExpectOnlyPathRefusal(boxes, path);
}

} // namespace testing_support
