/*
 * Lays out the texts of a window's direct children without drawing them and compares the result
 * with the room each control has. ExpectEveryTextWhole walks the children and hands each to
 * TextOverflow, which picks labels and boxes by window class and style. A null answer skips the
 * control; an overflow is a non-fatal failure, so one run names each cut text.
 */
#include "support/TextsShownWhole.h"

#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace testing_support {

std::optional<SIZE> TextOverflow(HWND control)
{
    char className[16] = {};
    GetClassNameA(control, className, sizeof className);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const LONG kind = style & BS_TYPEMASK;
    const bool box = std::strcmp(className, "Button") == 0
        && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON
            || kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE);
    // SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and 2, so icons, frames and the other static kinds
    // above them are left out.
    const bool label = std::strcmp(className, "Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT;
    const std::string shown = TextOf(control);
    if ((!box && !label) || shown.empty())
        return std::nullopt;
    const HDC dc = GetDC(control);
    const HGDIOBJ font = SelectObject(dc, HGDIOBJ(SendMessageA(control, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    RECT client = {};
    GetClientRect(control, &client);
    const int room =
        client.right - (box ? GetSystemMetrics(SM_CXMENUCHECK) + int(metrics.tmAveCharWidth) : 0);
    const bool wraps = box ? (style & BS_MULTILINE) != 0 : true;
    // With word breaks the rectangle grows downwards, and sideways only for a word wider than the
    // room: a 112-pixel word in 100 pixels gives cx 12.
    RECT text = {0, 0, room, 0};
    DrawTextA(dc, shown.c_str(), -1, &text,
              DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE)
                  | (label && (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0)
                  | (label && (style & SS_EDITCONTROL) != 0 ? DT_EDITCONTROL : 0));
    SelectObject(dc, font);
    ReleaseDC(control, dc);
    return SIZE{std::max(0L, text.right - room), std::max(0L, text.bottom - client.bottom)};
}

int ExpectEveryTextWhole(HWND window)
{
    int measured = 0;
    for (HWND control = GetWindow(window, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        const std::optional<SIZE> overflow = TextOverflow(control);
        if (!overflow)
            continue;
        ++measured;
        EXPECT_EQ(overflow->cx, 0) << '"' << TextOf(control) << "\" is cut on the right";
        EXPECT_EQ(overflow->cy, 0) << '"' << TextOf(control) << "\" is cut at the bottom";
    }
    return measured;
}

} // namespace testing_support
