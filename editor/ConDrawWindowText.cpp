// The draw window's in-place text entry: a press of the Text tool opens the
// label input box over the point, the text typed there becomes a new label
// of the window exactly where the box was, and the entry's end, however it
// comes, gives the frame its accelerators back. Also the mouse messages
// the window's child controls relay to it.

#include "editor/ConDrawWindow.h"

#include "editor/EditorFrame.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MathRect.h"
#include "graphics/model/TextPen.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "ui/LabelInputDialog.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

wchar_t gTextEntryBuffer[TextEntryBufferSize] = {};
TConDrawWindow* gTextEntryWindow = nullptr;

namespace {

constexpr int EntryBoxWidth = 300;
// Room round the text inside the box, and the box's frame below it.
constexpr int EntryBoxTextMargin = 4;
constexpr int EntryBoxFrameHeight = 8;
// The box's top lies this far above the click plus the box's height, so
// that the click falls near the box's lower edge.
constexpr int ClickAboveBoxBottom = 10;
// The box's former area is repainted this much wider each way.
constexpr int EntryRepaintMargin = 2;

void SetFrameAccelerators(bool enabled)
{
    if (TEditorFrame* frame = EditorFrame())
        frame->SetAcceleratorsEnabled(enabled);
}

} // namespace

// The box runs modally here, and is deleted here when it returns, even when
// FinishTextEntry closed it meanwhile. Its modal loop takes the mouse, which
// ends the press that opened it: the window's press handling finishes the
// press once this returns. The pen's height is mapped as the distance from
// the mapped origin, so that it follows the zoom while a scrolled view does
// not change it.
void TConDrawWindow::TextMouseDown(TMMIPoint* point, UINT)
{
    if (TextEntryBox != nullptr) {
        FinishTextEntry();
        return;
    }
    SetFrameAccelerators(false);
    TGraphSpace* space = GetGraphSpace();
    const TMMIPoint origin(0, 0);
    const TMMIPoint height(0, TextPen->GetHeight());
    TMMIPoint mappedOrigin;
    TMMIPoint mappedHeight;
    space->LogicalToDevice(&origin, mappedOrigin);
    space->LogicalToDevice(&height, mappedHeight);
    const int textHeight = std::abs(mappedHeight.Y - mappedOrigin.Y);
    TMMIPoint device;
    space->LogicalToDevice(point, device);
    const int boxHeight = std::max(textHeight, gDefaultTextHeight) + EntryBoxTextMargin;
    const int top = device.Y + ClickAboveBoxBottom - boxHeight;
    TextEditRect->SetCorners(device.X, top, device.X + EntryBoxWidth, top + boxHeight);
    POINT screen = {device.X, top};
    ClientToScreen(Handle, &screen);

    gTextEntryBuffer[0] = L'\0';
    auto box = std::make_unique<TLabelInputDialog>(
        this, screen.x, screen.y, TextEditRect->Width(),
        TextEditRect->Height() + EntryBoxFrameHeight, TextEntryBufferSize, gTextEntryBuffer);
    TextEntryBox = box.get();
    gTextEntryWindow = this;
    Feedback->SetFirstCorner(point);
    Feedback->SetTextPen(TextPen.get());
    {
        const std::unique_ptr<TTextPen> entryPen(TextPen->Clone());
        entryPen->SetHeight(textHeight);
        TextEntryFont = entryPen->CreateGdiFont();
    }
    box->SetFont(TextEntryFont);

    const int result = box->Execute();
    box.reset();
    TextEntryBox = nullptr;
    ::SendMessageA(Handle, WM_NCACTIVATE, TRUE, 0);
    SetFocus(Handle);
    if (result == IDOK) {
        FinishTextEntry();
        return;
    }
    SetFrameAccelerators(true);
    if (TextEntryFont != nullptr) {
        DeleteObject(TextEntryFont);
        TextEntryFont = nullptr;
    }
}

// A box still open is ended from outside it (a click of the Text tool, a
// text command, a key that finishes the entry): what was typed in it counts
// as entered. The box's modal loop still runs in TextMouseDown, which
// deletes the box once the loop returns.
void TConDrawWindow::FinishTextEntry()
{
    if (TextEntryBox != nullptr) {
        TextEntryBox->KeepTypedText();
        TextEntryBox->CloseWindow(IDCANCEL);
        TextEntryBox = nullptr;
    }
    if (TextEntryFont != nullptr) {
        DeleteObject(TextEntryFont);
        TextEntryFont = nullptr;
    }
    auto* prototype = dynamic_cast<TMMILabel*>(Feedback.get());
    if (gTextEntryBuffer[0] != L'\0' && prototype != nullptr) {
        TMMIPoint corner;
        GetGraphSpace()->DeviceToLogical(&TextEditRect->FirstCorner(), corner);
        prototype->SetFirstCorner(&corner);
        prototype->SetLabelTextW(gTextEntryBuffer);
        TGraphic* label = prototype->Clone();
        AddOnTop(label);
        Selection->ForgetAll();
        Selection->Add(label);
        RecordInsert("Add Text");
        Selection->ForgetAll();
    }
    gTextEntryBuffer[0] = L'\0';
    const RECT area = {TextEditRect->Left() - EntryRepaintMargin,
                       TextEditRect->Top() - EntryRepaintMargin,
                       TextEditRect->Right() + EntryRepaintMargin,
                       TextEditRect->Bottom() + EntryRepaintMargin};
    InvalidateRect(Handle, &area, TRUE);
    TextEditRect->SetCorners(0, 0, 0, 0);
    SetFrameAccelerators(true);
}

// The point's coordinates are unsigned 16-bit values, as a control's relay
// packs them. The right button goes through the window's own message
// handling, where the context menu answers it.
void TConDrawWindow::RelayMouseMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point = {LOWORD(lParam), HIWORD(lParam)};
    const auto keys = static_cast<UINT>(wParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        TGWindow::EvLButtonDown(keys, point);
        break;
    case WM_LBUTTONUP:
        TGWindow::EvLButtonUp(keys, point);
        break;
    case WM_LBUTTONDBLCLK:
        EvLButtonDblClk(keys, point);
        break;
    case WM_RBUTTONDOWN:
        HandleMessage(message, wParam, lParam);
        break;
    case WM_RBUTTONUP:
        Default(message, wParam, lParam);
        break;
    default:
        break;
    }
}
