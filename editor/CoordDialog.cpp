/*
 * Places a captioned popup at its parent's top right and hands every number and paint call to the
 * readout member. The constructor only fills in window attributes. SetupWindow runs the base
 * setup, moves and shows the window, then makes the labels and blanks the size.
 */
#include "editor/CoordDialog.h"

#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPoint.h"

#include <algorithm>

namespace {

// Captions from x 8, rows at y 2 and 15, in font kind 6: the variable-pitch
// Swiss family, with no face name; 16 pixels high, the height of the system
// font on a display of 96 dots an inch.
constexpr TPositionSizeReadout::TLayout ReadoutLayout = {8, 2, 15, 6, 16};

} // namespace

TCoordDialog::TCoordDialog(owl::TWindow* parent)
    : TGWindow(parent, "CoordinatesDialog"), Readout(*this, ReadoutLayout)
{
    const TMMIColor lightGrey(192, 192, 192);
    const TMMIBrush background(&lightGrey);
    SetBackgroundBrush(&background);
    Attr().Style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION;
    Attr().X = 0;
    Attr().Y = 0;
    Attr().W = Width;
    Attr().H = Height;
    SetCaption("Coordinates");
}

TCoordDialog::~TCoordDialog() = default;

void TCoordDialog::SetupWindow()
{
    TGWindow::SetupWindow();
    Reposition();
    ShowWindow(Handle, SW_SHOWNORMAL);
    Readout.CreateLabels();
    ClearSize();
}

void TCoordDialog::Reposition()
{
    RECT parent = {};
    if (GetParentH() != nullptr)
        GetWindowRect(GetParentH(), &parent);
    else
        GetWindowRect(GetDesktopWindow(), &parent);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    // A maximized parent can have a negative top; counting from 0 keeps the popup on the desktop.
    const int top = parent.top < 1 ? 0 : parent.top;
    const int right = std::min(parent.right, desktop.right);
    const int frame = GetSystemMetrics(SM_CYFRAME);
    // With the right edge at 1024 and a frame of 4, x is 1024 - 4 - 150 = 870.
    int x = right - frame - Width;
    int y = top + frame + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU);
    // On a desktop 600 high, a y of 560 would end at 630, so y becomes 530.
    if (desktop.bottom < y + Height)
        y = desktop.bottom - Height;
    if (x < 0)
        x = 0;
    SetWindowPos(Handle, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCoordDialog::ShowPosition(const TMMIPoint* point)
{
    // A null point leaves the shown numbers as they are.
    if (point != nullptr)
        Readout.ShowPosition(point->X, point->Y);
}

void TCoordDialog::ShowSize(int width, int height) { Readout.ShowSize(width, height); }

void TCoordDialog::ClearSize() { Readout.ClearSize(); }

void TCoordDialog::Paint(TPort* port, TMathRect*) { Readout.Paint(port); }
