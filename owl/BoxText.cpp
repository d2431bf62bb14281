#include "owl/BoxText.h"

#include "owl/CallbackGuard.h"
#include "owl/TextInk.h"
#include "owl/WorkArea.h"

#include <commctrl.h>

#include <algorithm>

namespace owl {

namespace {

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// The child's place in the box's client area.
RECT PlaceInBox(HWND child, HWND box)
{
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void Resize(HWND window, int width, int height)
{
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool IsButton(HWND window)
{
    char name[8] = {};
    GetClassNameA(window, name, sizeof name);
    return lstrcmpiA(name, "Button") == 0;
}

// The bottom of the box's icon, or of its top when the box shows none.
int IconBottom(HWND box, HWND label)
{
    int bottom = 0;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        if (child != label && SendMessageW(child, STM_GETICON, 0, 0) != 0)
            bottom = std::max<int>(bottom, PlaceInBox(child, box).bottom);
    return bottom;
}

// The width a laid-out label wraps its text at, kept with the label.
constexpr const char* WrapWidthProperty = "owl.TextWrapWidth";

// The label paints its text wrapped at the width kept with it, on the
// background its box gives it; when painting fails, the label paints itself.
LRESULT CALLBACK PaintWrapped(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                              DWORD_PTR)
{
    const auto paint = [label](HDC dc) {
        RECT client;
        GetClientRect(label, &client);
        const auto brush =
            HBRUSH(SendMessageW(GetParent(label), WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(label)));
        FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
        const HGDIOBJ font = SelectObject(dc, HGDIOBJ(SendMessageW(label, WM_GETFONT, 0, 0)));
        TLabelText(label).Draw(dc, {0, 0, TextWrapWidth(label), client.bottom});
        SelectObject(dc, font);
    };
    if (message == WM_NCDESTROY) {
        RemovePropA(label, WrapWidthProperty);
        RemoveWindowSubclass(label, PaintWrapped, id);
    }
    if (message != WM_PAINT && message != WM_PRINTCLIENT)
        return DefSubclassProc(label, message, wParam, lParam);
    return GuardCallback(
        {"message box text", label, message},
        [&] { return DefSubclassProc(label, message, wParam, lParam); },
        [&]() -> LRESULT {
            if (message == WM_PRINTCLIENT) {
                paint(HDC(wParam));
                return 0;
            }
            PAINTSTRUCT painting;
            const HDC dc = BeginPaint(label, &painting);
            paint(dc);
            EndPaint(label, &painting);
            return 0;
        });
}

// The label's text and the width it wraps at, within the widest width
// allowed: as wide as the system gave it, narrower where its drawn glyphs
// would reach past the widest width. A few rounds, since a narrower wrap
// may break the lines anew.
struct TTextFit {
    TTextFit(HWND label, int width, int widest) : Text(label)
    {
        constexpr int Rounds = 4;
        Wrap = std::max(1, std::min(width, widest));
        Ink = Text.InkEnd(Wrap);
        for (int round = 0; round < Rounds && Ink.cx > widest && Wrap > 1; ++round) {
            Wrap = std::max(1, Wrap - int(Ink.cx - widest));
            Ink = Text.InkEnd(Wrap);
        }
        Width = std::clamp(int(Ink.cx), std::min(width, widest), widest);
        Height = std::max(Text.Height(Wrap), int(Ink.cy));
    }

    TLabelText Text;
    int Wrap;
    SIZE Ink;
    int Width;
    int Height;
};

} // namespace

HWND BoxTextLabel(HWND box)
{
    // The system's box shows its text in a label of this id.
    constexpr int BoxTextId = 0xFFFF;
    return GetDlgItem(box, BoxTextId);
}

int TextWrapWidth(HWND label)
{
    if (const HANDLE wrap = GetPropA(label, WrapWidthProperty); wrap != nullptr)
        return int(reinterpret_cast<INT_PTR>(wrap));
    RECT client = {};
    GetClientRect(label, &client);
    return client.right;
}

void FitBoxText(HWND box)
{
    const HWND label = BoxTextLabel(box);
    if (label == nullptr)
        return;
    SetWindowLongW(label, GWL_STYLE, GetWindowLongW(label, GWL_STYLE) | SS_EDITCONTROL);
    RECT frame;
    GetWindowRect(box, &frame);
    const RECT area = WorkAreaNear(frame);
    const RECT text = PlaceInBox(label, box);
    // What the box holds beside its text (frame, icon, margins) keeps its
    // width.
    const TTextFit fit(label, Width(text), Width(area) - (Width(frame) - Width(text)));
    SetPropA(label, WrapWidthProperty, reinterpret_cast<HANDLE>(INT_PTR(fit.Wrap)));
    SetWindowSubclass(label, PaintWrapped, 0, 0);
    const int icon = IconBottom(box, label);
    const auto growth = [&](int height) {
        return std::max(int(text.top) + height, icon) - std::max(int(text.bottom), icon);
    };
    const int excess = Height(frame) + growth(fit.Height) - Height(area);
    const int height = fit.Height - std::clamp(excess, 0, fit.Height);
    const int wider = fit.Width - Width(text);
    const int taller = growth(height);
    Resize(label, fit.Width, height);
    Resize(box, Width(frame) + wider, Height(frame) + taller);
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsButton(child))
            continue;
        const RECT place = PlaceInBox(child, box);
        SetWindowPos(child, nullptr, place.left + wider / 2, place.top + taller, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace owl
