#include "ui/ColorButton.h"

#include "foundation/system/ProjectContext.h"
#include "graphics/color/MMIColor.h"
#include "ui/ColorDialog.h"

#include <algorithm>
#include <iterator>

TColorButton::TColorButton(owl::TWindow* parent, int resourceId, TMMIColor* color)
    : TButton(parent, resourceId), Color(color)
{
    ReadColor();
}

TColorButton::~TColorButton() { DeleteObject(Brush); }

void TColorButton::SetColor(TMMIColor* color)
{
    Color = color;
    ReadColor();
}

// The swatch shows red, green and blue only: the flags byte of a colour
// marked as a palette entry would otherwise make GDI read it as a palette
// index.
void TColorButton::ReadColor()
{
    ColorRef = Color != nullptr ? RGB(Color->Red(), Color->Green(), Color->Blue()) : RGB(0, 0, 0);
    if (Brush != nullptr)
        DeleteObject(Brush);
    Brush = CreateSolidBrush(ColorRef);
}

// Without a project the chooser still needs custom colours: it gets white
// ones, which are not kept.
void TColorButton::CmChooseColor()
{
    if (Color == nullptr)
        return;
    TCustomColors unkept;
    std::fill(std::begin(unkept), std::end(unkept), RGB(255, 255, 255));
    TProjectContext* project = OpenProject();
    TCustomColors& customColors = project != nullptr ? project->CustomColorTable() : unkept;
    const HWND owner = GetParentH() != nullptr ? GetParentH() : ::GetParent(Handle);
    if (ShowColorDialog(owner, *Color, customColors) == 0)
        return;
    ReadColor();
    InvalidateRect(Handle, nullptr, TRUE);
}

void TColorButton::Paint(const DRAWITEMSTRUCT& item, HPEN framePen) const
{
    RECT rect = item.rcItem;
    FillRect(item.hDC, &rect, Brush);
    const HGDIOBJ oldPen = framePen != nullptr ? SelectObject(item.hDC, framePen) : nullptr;
    const HGDIOBJ oldBrush = SelectObject(item.hDC, GetStockObject(HOLLOW_BRUSH));
    Rectangle(item.hDC, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(item.hDC, oldBrush);
    if (oldPen != nullptr)
        SelectObject(item.hDC, oldPen);
    if ((item.itemState & ODS_FOCUS) != 0) {
        InflateRect(&rect, -2, -2);
        DrawFocusRect(item.hDC, &rect);
    }
}

void TColorButton::ODADrawEntire(DRAWITEMSTRUCT& item) { Paint(item, nullptr); }

// Gaining or losing the focus redraws the swatch with or without its focus
// rectangle.
void TColorButton::ODAFocus(DRAWITEMSTRUCT& item) { Paint(item, nullptr); }

// A pressed button has a white frame; released, it gets its own frame back.
void TColorButton::ODASelect(DRAWITEMSTRUCT& item)
{
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    Paint(item, pressed ? static_cast<HPEN>(GetStockObject(WHITE_PEN)) : nullptr);
}
