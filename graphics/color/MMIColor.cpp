/*
 * Keeps an RGB colour as separate numbers and composes the 32-bit value from them. The setters
 * store the numbers uncut and then rebuild the cached value. GetValue composes afresh, but the
 * inherited byte getters read the cached value and so depend on that rebuild.
 */
#include "graphics/color/MMIColor.h"

#include <array>

namespace {

const owl::TStreamRegistration<TMMIColor> MMIColorRegistration;

struct TRGB {
    int Red;
    int Green;
    int Blue;
};

constexpr std::array<TRGB, StandardColorCount> StandardColors = {{
    {0, 0, 0},       // black
    {255, 255, 255}, // white
    {255, 0, 0},     // red
    {0, 255, 0},     // green
    {0, 0, 255},     // blue
    {0, 255, 255},   // cyan
    {255, 0, 255},   // magenta
    {255, 255, 0},   // yellow
}};

bool IsStandardIndex(int index) { return index >= 0 && index < StandardColorCount; }

} // namespace

TMMIColor::TMMIColor(int standardIndex)
{
    SetStandardColor(standardIndex);
    Rebuild();
}

TMMIColor::TMMIColor(int red, int green, int blue)
    : RedValue(red), GreenValue(green), BlueValue(blue)
{
    Rebuild();
}

void TMMIColor::SetInverseRGB(int red, int green, int blue)
{
    // (255, 0, 0) becomes (0, 255, 255). Numbers above 255 turn negative, and only composing cuts
    // them: 300 gives -45, which ends up as the byte 211.
    SetRGB(255 - red, 255 - green, 255 - blue);
}

void TMMIColor::SetStandardColor(int index)
{
    if (!IsStandardIndex(index))
        return;
    const TRGB& rgb = StandardColors[static_cast<std::size_t>(index)];
    SetRGB(rgb.Red, rgb.Green, rgb.Blue);
}

void TMMIColor::SetRGB(int red, int green, int blue)
{
    RedValue = red;
    GreenValue = green;
    BlueValue = blue;
    Rebuild();
}

// Every number is cut to its byte, so no number can spill into another's
// bits or into the kind byte.
COLORREF TMMIColor::Compose() const
{
    // Red 255, green 128, blue 0 and flags 1 give 0x010080FF.
    return (static_cast<COLORREF>(RedValue) & 0xFF)
        | (static_cast<COLORREF>(GreenValue) & 0xFF) << 8
        | (static_cast<COLORREF>(BlueValue) & 0xFF) << 16 | static_cast<COLORREF>(FlagsValue) << 24;
}

void TMMIColor::SetRed(int value)
{
    RedValue = value;
    Rebuild();
}

void TMMIColor::SetGreen(int value)
{
    GreenValue = value;
    Rebuild();
}

void TMMIColor::SetBlue(int value)
{
    BlueValue = value;
    Rebuild();
}

void TMMIColor::SetInverseRed(int value) { SetRed(255 - value); }

void TMMIColor::SetInverseGreen(int value) { SetGreen(255 - value); }

void TMMIColor::SetInverseBlue(int value) { SetBlue(255 - value); }

void TMMIColor::SetFlags(std::uint8_t value)
{
    FlagsValue = value;
    Rebuild();
}

void TMMIColor::Assign(const TMMIColor* other)
{
    // The flags are copied along with the numbers, so the target loses its own.
    if (other != nullptr)
        *this = *other;
}

void TMMIColor::Streamer::Write(owl::opstream& os) const
{
    const TMMIColor& color = *Target();
    os << color.RedValue << color.BlueValue << color.GreenValue
       << static_cast<unsigned char>(color.FlagsValue);
}

void TMMIColor::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TMMIColor& color = *Target();
    unsigned char flags = 0;
    is >> color.RedValue >> color.BlueValue >> color.GreenValue >> flags;
    color.FlagsValue = flags;
    // The composed value is not in the stream; without this call the inherited byte getters would
    // still read the old one.
    color.Rebuild();
}
