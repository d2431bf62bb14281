// The draw window's Style and Text setters: each applies one attribute to
// every selected graphic through the selection and repaints what changed. A
// fill change keeps the graphics' extent; a pen or text change may alter it,
// so the bounds and the handles are rebuilt.

#include "editor/ConDrawWindow.h"

#include "editor/PortBinding.h"
#include "graphics/color/MMIColor.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"

#include <windows.h>

void TConDrawWindow::ChangeSelectionFill(const std::function<void()>& change)
{
    if (Selection->GetCount() == 0)
        return;
    change();
    SetModified();
    InvalidateSelection();
}

void TConDrawWindow::ChangeSelectionTools(const std::function<void()>& change, bool text)
{
    if (Selection->GetCount() == 0)
        return;
    const TWindowPortBinding binding(*this);
    TPort* port = binding.GetPort();
    InvalidateHandleArea(port);
    // A label's text may reach beyond the handles: it is repainted where it
    // was as well as where it is.
    if (text)
        Selection->Invalidate(port);
    change();
    SetModified();
    Selection->RecalcBounds();
    GetContents()->RecalcBounds();
    UpdateSelectionHandles();
    InvalidateHandleArea(port);
    if (text)
        Selection->Invalidate(port);
}

void TConDrawWindow::SetSelectionFillColor(const TMMIColor* color)
{
    ChangeSelectionFill([this, color] { Selection->SetBrushColor(color); });
}

void TConDrawWindow::SetSelectionBackgroundColor(const TMMIColor* color)
{
    ChangeSelectionFill([this, color] { Selection->SetBrushBackColor(color); });
}

void TConDrawWindow::SetSelectionFillPattern(int style)
{
    ChangeSelectionFill([this, style] { Selection->SetBrushStyle(style); });
}

void TConDrawWindow::SetSelectionLineColor(const TMMIColor* color)
{
    ChangeSelectionTools([this, color] { Selection->SetPenColor(color); }, false);
}

void TConDrawWindow::SetSelectionLineStyle(int style)
{
    ChangeSelectionTools([this, style] { Selection->SetPenStyle(style); }, false);
}

void TConDrawWindow::SetSelectionLineWidth(int width)
{
    ChangeSelectionTools([this, width] { Selection->SetPenWidth(width); }, false);
}

void TConDrawWindow::SetSelectionBackgroundMode(int mode)
{
    ChangeSelectionTools([this, mode] { Selection->SetPenTransparency(mode); }, false);
}

void TConDrawWindow::SetSelectionTextColor(const TMMIColor* color)
{
    ChangeSelectionTools([this, color] { Selection->SetTextPenColor(color); }, true);
}

void TConDrawWindow::SetSelectionTextBackgroundColor(const TMMIColor* color)
{
    ChangeSelectionTools([this, color] { Selection->SetTextBackColor(color); }, true);
}

void TConDrawWindow::SetSelectionFont(int fontKind, const void* faceOrLogFont, int trueType)
{
    ChangeSelectionTools(
        [this, fontKind, faceOrLogFont, trueType] {
            if (trueType != 0)
                Selection->SetTextLogFont(fontKind, static_cast<const LOGFONTA*>(faceOrLogFont));
            else
                Selection->SetTextFont(fontKind, static_cast<const char*>(faceOrLogFont));
        },
        true);
}

void TConDrawWindow::SetSelectionTextStyle(int bits)
{
    ChangeSelectionTools([this, bits] { Selection->SetTextStyle(bits); }, true);
}

void TConDrawWindow::ClearSelectionTextStyle(int bits)
{
    ChangeSelectionTools([this, bits] { Selection->ToggleTextStyle(bits); }, true);
}

void TConDrawWindow::SetSelectionTextBackgroundMode(int mode)
{
    ChangeSelectionTools([this, mode] { Selection->SetTextTransparency(mode); }, true);
}

void TConDrawWindow::SetSelectionTextHeight(int height)
{
    ChangeSelectionTools([this, height] { Selection->SetTextHeight(height); }, true);
}
