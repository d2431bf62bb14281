#pragma once
// The child controls that graphics host in an owner window: a fixture whose
// owner is a shown window of the test's own, and a control's class and its
// place in its parent's client area.

#include "owl/Window.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace testing_support {

class ControlOwnerTest : public testing::Test {
  protected:
    ControlOwnerTest()
    {
        Owner.Attr().Style = WS_POPUP | WS_VISIBLE;
        Owner.MoveWindow(0, 0, 300, 300);
        EXPECT_TRUE(Owner.Create());
    }

    owl::TWindow Owner{nullptr, "Control owner"};
};

inline std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

inline RECT PlaceOf(HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The control's left, top, right and bottom in its parent's client area.
inline std::array<long, 4> EdgesOf(HWND control)
{
    const RECT place = PlaceOf(control);
    return {place.left, place.top, place.right, place.bottom};
}

// An italic Arial of the height, weight and character set, as a control's
// font record holds it.
inline LOGFONTA ItalicArial(LONG height, LONG weight, BYTE charSet)
{
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = 1;
    font.lfCharSet = charSet;
    std::strcpy(font.lfFaceName, "Arial");
    return font;
}

// The font's 60 bytes as a record holds them.
inline Bytes FontBytes(const LOGFONTA& font)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&font);
    return Bytes(bytes, bytes + sizeof font);
}

// The rectangle part of a hosted control with id 9 and the shared tools, as
// its record holds it: the part's version, the graphic part (its version,
// the rectangle's, the corners, angle 0, the frame, no attributes, the
// option flags, the id, option words, lock, no hint, the opacity when the
// version has it), then null pen and brush.
inline Bytes HostedRectanglePart(const std::array<std::uint32_t, 4>& corners, std::uint32_t flags,
                                 bool withOpacity)
{
    const Bytes frame =
        Concat({Word32(corners[0]), Word32(corners[1]), Word32(corners[2]), Word32(corners[3])});
    return Concat({Word32(1), Word32(1), Word32(1), frame, Word32(0), frame, NullPointer,
                   Word32(flags), Word32(9), Word32(0), Word32(0), Word32(0), NullPointer,
                   withOpacity ? Word32(255) : Bytes{}, NullPointer, NullPointer});
}

} // namespace testing_support
