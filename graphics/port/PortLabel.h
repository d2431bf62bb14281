#pragma once
// What the port hands GDI+ for the text of a translucent label: the text is
// drawn half transparent at any opacity below 255, from the label's first
// corner. The port's DrawLabel draws with these; they are kept apart so that
// the values can be checked without reading GDI+ output.

#include <windows.h>

#include <objidl.h>
#include <gdiplus.h>

class TMMILabel;

struct TTranslucentLabelText {
    // The text pen's text colour at alpha 128, whatever the label's opacity.
    Gdiplus::ARGB Color;
    Gdiplus::PointF Origin;
};

TTranslucentLabelText TranslucentLabelText(const TMMILabel& label);

// The font DrawString falls back to when GDI+ refuses the label's own.
inline constexpr const wchar_t* FallbackLabelFace = L"Arial";
inline constexpr float FallbackLabelPoints = 16.0f;
