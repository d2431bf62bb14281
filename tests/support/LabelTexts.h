#pragma once
// The text a label shows, as 8-bit text and as wide text, and where the
// port draws it.

#include "graphics/label/MMILabel.h"
#include "graphics/model/TextPen.h"

#include <windows.h>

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

// Where the text lies as the port draws it, from the label's left-top, in
// the font built from its text pen: measured here on the display, apart
// from the label's own measurement.
inline RECT DrawnLabelText(const TMMILabel& label)
{
    const HDC display = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    const HFONT font = label.GetTextPen()->CreateGdiFont();
    const HGDIOBJ previous = SelectObject(display, font);
    SIZE size = {};
    GetTextExtentPoint32W(display, label.GetWideText(), label.GetTextLength(), &size);
    SelectObject(display, previous);
    DeleteObject(font);
    DeleteDC(display);
    return {label.Left(), label.Top(), label.Left() + size.cx, label.Top() + size.cy};
}

} // namespace testing_support
