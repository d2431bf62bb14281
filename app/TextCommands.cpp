// The main frame's text commands on the active draw window's one selected
// graphic: Edit Text by the graphic's kind (a label's text, a button's
// caption, a URL control's address), command 821 on a single text label,
// and a button's or combo box's font and a combo box's run-time height.
// A label's text change is one undo step, and so is taking a label out; an
// edit that changes nothing leaves no step.

#include "app/ConMainWindow.h"
#include "app/KeptAcrossDialog.h"

#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/URLControl.h"
#include "editor/ConDrawWindow.h"
#include "editor/PortBinding.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MathRect.h"
#include "graphics/port/Port.h"
#include "owl/InputDialog.h"
#include "resources/TypeIds.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/SelectionUndo.h"
#include "ui/MMIInputDialog.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Buffer sizes in characters (bytes for the URL), with the terminator.
constexpr int LabelTextSize = 512;
constexpr int ButtonTextSize = 255;
constexpr int URLSize = 256;

const char* const EditTextCaption = "Edit Text";
const char* const EmptyLabelQuestion =
    "Editing has resulted in a Text object\nwhich has no text string specified.\n\n"
    "Do you want to delete the Text object?\n\nPress Yes to delete Text object.\n"
    "Press No  to re-edit text string.\nPress Cancel to abort editing.";

// The window's only selected graphic; null without a window or unless
// exactly one graphic is selected.
TGraphic* OnlySelected(const TConDrawWindow* window)
{
    if (window == nullptr || window->GetSelectionCount() != 1)
        return nullptr;
    return window->GetSelection()->At(0);
}

// The label's text, cut to the buffer, in the "Edit Text" prompt; whether
// the prompt was answered with OK.
bool AskLabelText(owl::TWindow* parent, const TMMILabel& label, wchar_t (&buffer)[LabelTextSize])
{
    const wchar_t* text = label.GetWideText();
    std::wcsncpy(buffer, text != nullptr ? text : L"", LabelTextSize - 1);
    buffer[LabelTextSize - 1] = L'\0';
    TMMIInputDialog dialog(parent, EditTextCaption, "Enter New Text", nullptr, LabelTextSize,
                           buffer);
    return dialog.Execute() == IDOK;
}

// The area the label covered repainted, and the label drawn as it is now.
void RedrawLabel(TConDrawWindow& window, TMMILabel& label, const TMathRect& oldBounds)
{
    const TWindowPortBinding binding(window);
    if (TPort* port = binding.GetPort()) {
        port->InvalidateArea(&oldBounds, 1);
        label.Draw(port);
    }
    window.SetModified();
}

// The label, the window's only selected graphic, taken out of the window
// as one undo step that gives it back as it was.
void RemoveLabel(TConMainWindow& frame, TConDrawWindow& window, const TMathRect& bounds)
{
    frame.RecordDeleteUndo(&window, window.GetSelection(), UndoGroupStart, "Delete Text Object");
    window.DeleteSelection();
    const TWindowPortBinding binding(window);
    if (TPort* port = binding.GetPort())
        port->InvalidateArea(&bounds, 1);
    frame.ActivateDrawWindow(0, window.GetWindowId());
}

// No undo step: the address is no part of what Undo restores.
void EditURL(TConMainWindow& frame, TConDrawWindow& window, TURLControl& control)
{
    char buffer[URLSize] = {};
    const char* address = control.GetURL();
    std::strncpy(buffer, address != nullptr && address[0] != '\0' ? address : "http://",
                 URLSize - 1);
    const TKeptAcrossDialog kept = TKeptAcrossDialog(frame).ChosenIn(window);
    owl::TInputDialog dialog(&frame, "URL Control", "URL:", buffer, URLSize);
    if (dialog.Execute() != IDOK || !kept.StillValid())
        return;
    control.SetURL(buffer);
    {
        const TWindowPortBinding binding(window);
        if (TPort* port = binding.GetPort())
            control.Draw(port);
    }
    window.SetModified();
}

// The "Edit Text" step is taken back when the edit ends without a change.
// An emptied text asks whether to take the label out (Yes), to edit it
// again (No, which opens Edit Text once more with its step kept) or to
// leave it (Cancel).
void EditLabelText(TConMainWindow& frame, TConDrawWindow& window, TMMILabel& label)
{
    if (!frame.RecordAttributeChangeUndo(&window, window.GetSelection(), UndoGroupStart,
                                         EditTextCaption, UndoAsk))
        return;
    TMathRect bounds;
    label.GetPaintedBounds(bounds);
    const std::wstring old = label.GetWideText() != nullptr ? label.GetWideText() : L"";
    wchar_t buffer[LabelTextSize];
    const TKeptAcrossDialog kept = TKeptAcrossDialog(frame).ChosenIn(window);
    const bool asked = AskLabelText(&frame, label, buffer);
    if (!kept.StillValid())
        return;
    if (!asked) {
        frame.DropLastUndo();
        return;
    }
    if (buffer[0] != L'\0') {
        window.EraseHandles();
        if (old != buffer)
            label.SetLabelTextW(buffer);
        else
            frame.DropLastUndo();
        RedrawLabel(window, label, bounds);
    } else {
        const int answer =
            ShowMessageBox(frame.GetHandle(), EmptyLabelQuestion, EditTextCaption, MB_YESNOCANCEL);
        if (!kept.StillValid())
            return;
        window.EraseHandles();
        if (answer == IDYES) {
            frame.DropLastUndo();
            RemoveLabel(frame, window, bounds);
        } else if (answer == IDNO) {
            PostMessageA(frame.GetHandle(), WM_COMMAND, CM_EDIT_TEXT, 0);
        } else {
            frame.DropLastUndo();
        }
    }
    if (window.GetSelectionCount() == 1)
        window.RefreshSelection();
}

} // namespace

void TConMainWindow::CmEditText()
{
    TConDrawWindow* window = ActiveDrawWindow;
    TGraphic* graphic = OnlySelected(window);
    if (graphic == nullptr)
        return;
    switch (graphic->IsA()) {
        case TypeId::TButtonGraphic:
        case TypeId::TDAPIDButton:
            EditButtonText(graphic);
            break;
        case TypeId::TURLControl:
            EditURL(*this, *window, static_cast<TURLControl&>(*graphic));
            break;
        case TypeId::TMMILabel:
            EditLabelText(*this, *window, static_cast<TMMILabel&>(*graphic));
            break;
        default:
            break;
    }
}

// A Cancel keeps the step: its Undo gives back the caption unchanged. A
// button without its control yet starts from its own caption.
bool TConMainWindow::EditButtonText(TGraphic* graphic)
{
    auto* button = dynamic_cast<TButtonGraphic*>(graphic);
    if (button == nullptr)
        return false;
    TConDrawWindow* window = ActiveDrawWindow;
    if (!RecordAttributeChangeUndo(window, window != nullptr ? window->GetSelection() : nullptr,
                                   UndoGroupStart, "Edit Button Text", UndoAsk))
        return false;
    wchar_t buffer[ButtonTextSize] = {};
    if (const HWND control = button->GetControlHandle(); control != nullptr)
        GetWindowTextW(control, buffer, ButtonTextSize);
    else if (button->GetText() != nullptr)
        std::wcsncpy(buffer, button->GetText(), ButtonTextSize - 1);
    TKeptAcrossDialog kept(*this);
    if (window != nullptr)
        kept.ChosenIn(*window);
    TMMIInputDialog dialog(this, "Set Button Text", "Enter Text for this Button", nullptr,
                           ButtonTextSize, buffer);
    if (dialog.Execute() == IDOK && kept.StillValid()) {
        button->SetText(buffer);
        if (window != nullptr)
            window->SetModified();
    }
    return true;
}

// Command 821 edits a single text label's text, and takes the label out
// when the edit is cancelled or leaves it empty; the removal is one undo
// step, and no step the command did not make is taken back.
void TConMainWindow::CmEditNewText()
{
    TConDrawWindow* window = ActiveDrawWindow;
    TGraphic* graphic = OnlySelected(window);
    if (graphic == nullptr || graphic->IsA() != TypeId::TMMILabel)
        return;
    auto& label = static_cast<TMMILabel&>(*graphic);
    TMathRect bounds;
    label.GetBounds(bounds);
    wchar_t buffer[LabelTextSize];
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).ChosenIn(*window);
    const bool asked = AskLabelText(this, label, buffer);
    if (!kept.StillValid())
        return;
    if (!asked) {
        RemoveLabel(*this, *window, bounds);
        return;
    }
    if (buffer[0] != L'\0') {
        label.SetLabelTextW(buffer);
        RedrawLabel(*window, label, bounds);
    } else {
        RemoveLabel(*this, *window, bounds);
    }
    window->FinishTextEntry();
}

void TConMainWindow::CmChangeFont()
{
    TConDrawWindow* window = ActiveDrawWindow;
    TGraphic* graphic = OnlySelected(window);
    if (graphic == nullptr)
        return;
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).ChosenIn(*window);
    if (auto* button = dynamic_cast<TButtonGraphic*>(graphic))
        button->ChooseButtonFont();
    else if (auto* combo = dynamic_cast<TDACombo*>(graphic))
        combo->ChooseFont();
    else
        return;
    if (kept.StillValid())
        window->SetModified();
}

void TConMainWindow::CmMultiplyRuntimeHeight()
{
    TConDrawWindow* window = ActiveDrawWindow;
    auto* combo = dynamic_cast<TDACombo*>(OnlySelected(window));
    if (combo == nullptr)
        return;
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).ChosenIn(*window);
    combo->EditRuntimeHeightMultiplier();
    if (kept.StillValid())
        window->SetModified();
}
