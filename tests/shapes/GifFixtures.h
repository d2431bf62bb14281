#pragma once
// Small GIF files written byte by byte for the GIF picture's tests: a
// four-colour palette (red, green, blue, white), frames that each fill their
// rectangle with one colour, optional frame delays and transparency, and the
// knobs that make a file malformed. Also the draw window of the picture tests
// and a wait on the animation thread.

#include "PictureTestWindow.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace gif_test {

using Bytes = std::vector<std::uint8_t>;

// Palette indexes and their colours.
inline constexpr std::uint8_t Red = 0;
inline constexpr std::uint8_t Green = 1;
inline constexpr std::uint8_t Blue = 2;
inline constexpr std::uint8_t White = 3;
inline constexpr COLORREF PaletteColors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                             RGB(255, 255, 255)};

struct TFrame {
    std::uint8_t Color = Red;
    // Hundredths of a second; none writes no control extension.
    std::optional<std::uint16_t> Delay;
    // The frame's rectangle on the screen; a zero size is the whole screen.
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    // Declared LZW code size; the data is always coded with 2.
    std::uint8_t CodeSize = 2;
    std::optional<std::uint8_t> TransparentIndex;
    // A local colour table: the four colours again.
    bool LocalTable = false;
};

struct TGif {
    int Width = 8;
    int Height = 8;
    // Without the global colour table, only frames with a table of their
    // own have colours.
    bool GlobalTable = true;
    std::vector<TFrame> Frames;
};

namespace detail {

// Codes packed least significant bit first.
class TBitWriter {
  public:
    void Put(unsigned code, int width)
    {
        for (int i = 0; i < width; ++i) {
            if (Used == 0)
                Out.push_back(0);
            Out.back() |= static_cast<std::uint8_t>(((code >> i) & 1u) << Used);
            Used = (Used + 1) % 8;
        }
    }
    Bytes Out;

  private:
    int Used = 0;
};

inline void Put16(Bytes& out, int value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// LZW data of count pixels of one index with code size 2: a clear code
// before every second pixel keeps the codes 3 bits wide.
inline Bytes LzwData(std::uint8_t index, int count)
{
    constexpr unsigned Clear = 4;
    constexpr unsigned End = 5;
    TBitWriter bits;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0)
            bits.Put(Clear, 3);
        bits.Put(index, 3);
    }
    bits.Put(End, 3);
    return bits.Out;
}

inline void PutPalette(Bytes& out)
{
    for (const COLORREF color : PaletteColors)
        out.insert(out.end(), {GetRValue(color), GetGValue(color), GetBValue(color)});
}

} // namespace detail

inline Bytes GifBytes(const TGif& gif)
{
    using detail::Put16;
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, gif.Width);
    Put16(out, gif.Height);
    // A global table of four colours (or none); background white.
    out.insert(out.end(), {static_cast<std::uint8_t>(gif.GlobalTable ? 0x91 : 0x11), White, 0});
    if (gif.GlobalTable)
        detail::PutPalette(out);
    if (gif.Frames.size() > 1)
        out.insert(out.end(),
                   {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03,
                    0x01, 0x00, 0x00, 0x00});
    for (const TFrame& frame : gif.Frames) {
        if (frame.Delay || frame.TransparentIndex) {
            out.insert(
                out.end(),
                {0x21, 0xF9, 0x04, static_cast<std::uint8_t>(frame.TransparentIndex ? 1 : 0)});
            Put16(out, frame.Delay.value_or(0));
            out.insert(out.end(), {frame.TransparentIndex.value_or(0), 0x00});
        }
        const int w = frame.Width != 0 ? frame.Width : gif.Width;
        const int h = frame.Height != 0 ? frame.Height : gif.Height;
        out.push_back(0x2C);
        Put16(out, frame.X);
        Put16(out, frame.Y);
        Put16(out, w);
        Put16(out, h);
        out.push_back(frame.LocalTable ? 0x81 : 0x00);
        if (frame.LocalTable)
            detail::PutPalette(out);
        out.push_back(frame.CodeSize);
        const Bytes data = detail::LzwData(frame.Color, w * h);
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - at);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                       data.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        out.push_back(0x00);
    }
    out.push_back(0x3B);
    return out;
}

// Frames of the colours, each with the delay.
inline TGif Animated(std::initializer_list<std::uint8_t> colors,
                     std::optional<std::uint16_t> delay = 10)
{
    TGif gif;
    for (const std::uint8_t color : colors) {
        TFrame frame;
        frame.Color = color;
        frame.Delay = delay;
        gif.Frames.push_back(frame);
    }
    return gif;
}

// A frame of the colour over the rectangle (x, y, w, h) of the screen.
inline TFrame Placed(std::uint8_t color, int x, int y, int w, int h)
{
    TFrame frame;
    frame.Color = color;
    frame.X = x;
    frame.Y = y;
    frame.Width = w;
    frame.Height = h;
    return frame;
}

using picture_test::TestDrawWindow;

// Waits for the event while delivering the messages other threads send to
// this one's windows (the animation brings its window to the top); false
// when a generous guard time passes, so that a fault fails instead of
// hanging.
inline bool AwaitWithMessages(HANDLE event)
{
    constexpr DWORD HangGuard = 20000;
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD spent = GetTickCount() - start;
        if (spent >= HangGuard)
            return false;
        const DWORD result =
            MsgWaitForMultipleObjects(1, &event, FALSE, HangGuard - spent, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0)
            return true;
        if (result != WAIT_OBJECT_0 + 1)
            return false;
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

} // namespace gif_test
