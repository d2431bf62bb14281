/*
 * Supplies the base colour's byte-wise setter and the helpers that copy, compare and print colours
 * a holder may lack. Past their null checks the helpers use the colours' virtual members, so each
 * kind answers for itself.
 */
#include "graphics/color/LogColor.h"

#include "graphics/color/MMIColor.h"

#include <cstdio>

void TLogColor::SetRGB(int red, int green, int blue)
{
    Value = (Value & 0xFF000000u) | (static_cast<COLORREF>(blue) & 0xFF) << 16
        | (static_cast<COLORREF>(green) & 0xFF) << 8 | (static_cast<COLORREF>(red) & 0xFF);
}

bool TLogColor::IsEqual(const Object& other) const
{
    const auto* color = dynamic_cast<const TLogColor*>(&other);
    return color != nullptr && IsSameValue(*color);
}

TLogColorPtr CloneColor(const TLogColor* color)
{
    return TLogColorPtr(color != nullptr ? color->Clone() : nullptr);
}

COLORREF ColorValue(const TLogColor* color) { return color != nullptr ? color->GetValue() : 0; }

bool SameColorValue(const TLogColor* a, const TLogColor* b)
{
    // With at least one pointer null, they are equal only when both are.
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->IsSameValue(*b);
}

std::wstring ColorReportText(const TLogColor* color)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    // This kind keeps its numbers as full ints: a red of 300 prints as 300, where the value's byte
    // would print 44.
    if (const auto* rgb = dynamic_cast<const TMMIColor*>(color)) {
        red = rgb->Red();
        green = rgb->Green();
        blue = rgb->Blue();
    } else if (color != nullptr) {
        red = color->GetRed();
        green = color->GetGreen();
        blue = color->GetBlue();
    }
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"Red - %d, Green - %d, Blue - %d", red, green, blue);
    return text;
}
