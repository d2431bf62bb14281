#include "editor/CoordDialog.h"

#include "graphics/color/MMIColor.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/port/Port.h"

#include <algorithm>
#include <cstdio>

namespace {

// Font kind 6: the variable-pitch Swiss family, with no face name.
constexpr int LabelFontKind = 6;

} // namespace

TCoordDialog::TCoordDialog(owl::TWindow* parent) : TGWindow(parent, "CoordinatesDialog")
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

std::unique_ptr<TMMILabel> TCoordDialog::MakeLabel(int x, int y, const wchar_t* text)
{
    auto label = std::make_unique<TMMILabel>(x, y, text, 0);
    label->SetTextFont(LabelFontKind, "");
    label->Draw(GetPort());
    return label;
}

void TCoordDialog::SetupWindow()
{
    TGWindow::SetupWindow();
    Reposition();
    ShowWindow(Handle, SW_SHOWNORMAL);
    GetPort()->AttachWindow(this);
    CaptionX = MakeLabel(8, 2, L"X:");
    ValueX = MakeLabel(30, 2, L"");
    CaptionY = MakeLabel(80, 2, L"Y:");
    ValueY = MakeLabel(102, 2, L"");
    CaptionW = MakeLabel(8, 15, L"W:");
    ValueW = MakeLabel(30, 15, L"");
    CaptionH = MakeLabel(80, 15, L"H:");
    ValueH = MakeLabel(102, 15, L"");
    GetPort()->Detach();
    ClearSize();
}

const TMMILabel* TCoordDialog::GetValueLabel(int index) const
{
    const TMMILabel* labels[] = {ValueX.get(), ValueY.get(), ValueW.get(), ValueH.get()};
    return index >= 0 && index < 4 ? labels[index] : nullptr;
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
    const int top = parent.top < 1 ? 0 : parent.top;
    const int right = std::min(parent.right, desktop.right);
    const int frame = GetSystemMetrics(SM_CYFRAME);
    int x = right - frame - Width;
    int y = top + frame + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU);
    if (desktop.bottom < y + Height)
        y = desktop.bottom - Height;
    if (x < 0)
        x = 0;
    SetWindowPos(Handle, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

template <class TChange>
void TCoordDialog::ChangeLabels(TChange change)
{
    if (ValueX == nullptr)
        return;
    GetPort()->AttachWindow(this);
    change();
    GetPort()->Detach();
    UpdateWindow(Handle);
}

void TCoordDialog::ShowValue(TMMILabel& label, int value, int& last)
{
    if (value == last)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%4d", value);
    label.Invalidate(GetPort());
    label.SetLabelText(text);
    label.Invalidate(GetPort());
    last = value;
}

void TCoordDialog::BlankValue(TMMILabel& label, int& last)
{
    label.Invalidate(GetPort());
    label.SetLabelText("");
    last = -1;
}

void TCoordDialog::ShowPosition(const TMMIPoint* point)
{
    if (point == nullptr)
        return;
    ChangeLabels([this, point] {
        ShowValue(*ValueX, point->X, LastX);
        ShowValue(*ValueY, point->Y, LastY);
    });
}

void TCoordDialog::ShowSize(int width, int height)
{
    ChangeLabels([this, width, height] {
        ShowValue(*ValueW, width, LastW);
        ShowValue(*ValueH, height, LastH);
    });
}

void TCoordDialog::ClearSize()
{
    ChangeLabels([this] {
        BlankValue(*ValueW, LastW);
        BlankValue(*ValueH, LastH);
    });
}

void TCoordDialog::Paint(TPort* port, TMathRect*)
{
    if (port == nullptr || ValueX == nullptr)
        return;
    for (TMMILabel* label : {CaptionX.get(), CaptionY.get(), ValueX.get(), ValueY.get(),
                             CaptionW.get(), CaptionH.get()})
        label->Draw(port);
    if (LastW != -1)
        ValueW->Draw(port);
    if (LastH != -1)
        ValueH->Draw(port);
}
