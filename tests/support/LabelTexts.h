#pragma once
// The text a label shows, as 8-bit text and as wide text.

#include "graphics/label/MMILabel.h"

#include <string>

namespace testing_support {

inline std::string AnsiLabelText(const TMMILabel* label)
{
    char text[32] = {};
    label->GetText(text, sizeof text);
    return text;
}

inline std::wstring WideLabelText(const TMMILabel& label)
{
    wchar_t text[128] = {};
    label.GetTextW(text, 128);
    return text;
}

} // namespace testing_support
