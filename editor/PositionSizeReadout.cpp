/*
 * Shows four numbers as text graphics and rewrites them in place. CreateLabels must run first;
 * until then the Show and Clear methods and Paint return early. Each change passes through
 * ChangeLabels, which binds the port, runs the change and updates the window. The stored numbers
 * decide whether a label is rewritten and whether Paint draws a size.
 */
#include "editor/PositionSizeReadout.h"

#include "editor/GWindow.h"
#include "editor/PortBinding.h"
#include "graphics/label/MMILabel.h"
#include "graphics/port/Port.h"

#include <windows.h>

#include <cstdio>

namespace {

// The Y and H captions and the numbers stand at these lefts.
constexpr int ValueLeft = 30;
constexpr int SecondCaptionLeft = 80;
constexpr int SecondValueLeft = 102;

} // namespace

TPositionSizeReadout::TPositionSizeReadout(TGWindow& window, const TLayout& layout)
    : Window(window), Layout(layout)
{}

// Defined here because the header only declares TMMILabel, and unique_ptr needs the complete type
// to delete a label.
TPositionSizeReadout::~TPositionSizeReadout() = default;

std::unique_ptr<TMMILabel> TPositionSizeReadout::MakeLabel(int x, int y, const wchar_t* text) const
{
    auto label = std::make_unique<TMMILabel>(x, y, text, 0);
    label->SetTextFont(Layout.FontKind, "");
    label->SetTextHeight(Layout.TextHeight);
    // The label is drawn through the window's port, so the caller must hold a binding at this
    // point.
    label->Draw(Window.GetPort());
    return label;
}

void TPositionSizeReadout::CreateLabels()
{
    // Not used by name: its lifetime keeps the port bound until the last label is drawn.
    const TWindowPortBinding binding(Window);
    CaptionX = MakeLabel(Layout.CaptionLeft, Layout.TopRow, L"X:");
    ValueX = MakeLabel(ValueLeft, Layout.TopRow, L"");
    CaptionY = MakeLabel(SecondCaptionLeft, Layout.TopRow, L"Y:");
    ValueY = MakeLabel(SecondValueLeft, Layout.TopRow, L"");
    CaptionW = MakeLabel(Layout.CaptionLeft, Layout.BottomRow, L"W:");
    ValueW = MakeLabel(ValueLeft, Layout.BottomRow, L"");
    CaptionH = MakeLabel(SecondCaptionLeft, Layout.BottomRow, L"H:");
    ValueH = MakeLabel(SecondValueLeft, Layout.BottomRow, L"");
}

const TMMILabel* TPositionSizeReadout::GetValueLabel(int index) const
{
    const TMMILabel* labels[] = {ValueX.get(), ValueY.get(), ValueW.get(), ValueH.get()};
    return index >= 0 && index < 4 ? labels[index] : nullptr;
}

const TMMILabel* TPositionSizeReadout::GetCaptionLabel(int index) const
{
    const TMMILabel* labels[] = {CaptionX.get(), CaptionY.get(), CaptionW.get(), CaptionH.get()};
    return index >= 0 && index < 4 ? labels[index] : nullptr;
}

template <class TChange>
void TPositionSizeReadout::ChangeLabels(TChange change)
{
    // ValueX stands for all eight labels, since CreateLabels makes them in one go.
    if (ValueX == nullptr)
        return;
    {
        const TWindowPortBinding binding(Window);
        change();
    }
    UpdateWindow(Window.GetHandle());
}

void TPositionSizeReadout::ShowValue(TMMILabel& label, int value, int& shown)
{
    if (value == shown)
        return;
    char text[16];
    // 42 becomes two spaces and "42"; the longest int takes 11 characters, so 16 bytes hold any
    // value.
    std::snprintf(text, sizeof text, "%4d", value);
    // Invalidated while the label still holds the old text: going from 12345 to 42 shortens it
    // from five characters to four, and the area left over must be repainted too.
    label.Invalidate(Window.GetPort());
    label.SetLabelText(text);
    label.Invalidate(Window.GetPort());
    shown = value;
}

void TPositionSizeReadout::BlankValue(TMMILabel& label, int& shown)
{
    label.Invalidate(Window.GetPort());
    label.SetLabelText("");
    // -1 makes Paint pass over the label, and makes the next size differ from the stored one, so
    // that it is written again.
    shown = -1;
}

void TPositionSizeReadout::ShowPosition(int x, int y)
{
    ChangeLabels([this, x, y] {
        ShowValue(*ValueX, x, X);
        ShowValue(*ValueY, y, Y);
    });
}

void TPositionSizeReadout::ShowSize(int width, int height)
{
    ChangeLabels([this, width, height] {
        ShowValue(*ValueW, width, Width);
        ShowValue(*ValueH, height, Height);
    });
}

void TPositionSizeReadout::ClearSize()
{
    ChangeLabels([this] {
        BlankValue(*ValueW, Width);
        BlankValue(*ValueH, Height);
    });
}

void TPositionSizeReadout::Paint(TPort* port) const
{
    if (port == nullptr || ValueX == nullptr)
        return;
    for (TMMILabel* label : {CaptionX.get(), CaptionY.get(), CaptionW.get(), CaptionH.get(),
                             ValueX.get(), ValueY.get()})
        label->Draw(port);
    if (Width != -1)
        ValueW->Draw(port);
    if (Height != -1)
        ValueH->Draw(port);
}
