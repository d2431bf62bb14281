/*
 * Sets the transparency, in percent, of the selected graphics or of a whole window. The edit's
 * text is the centre: moving the slider's thumb writes the edit, and the edit's change
 * notification moves the slider and applies the opacity. Two flags steer that path: Filling
 * silences it during set-up, and Tracking puts off the full update while the thumb is dragged.
 */
#include "dialogs/common/SetTransparencyDialog.h"

#include "editor/MMIDrawWindow.h"
#include "editor/PortBinding.h"
#include "resources/dialogs/common/ColorDialogsIds.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"

#include <commctrl.h>

#include <memory>
#include <string>

namespace {

constexpr int TransparencyPercentChars = 3;
constexpr int TransparencyMaxPercent = 100;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TSetTransparencyDialog, TMMIDialog)
    EV_WM_HSCROLL,
    EV_EN_CHANGE(IDE_TRANSPARENCY_PERCENT, EditChanged),
    EV_CHILD_NOTIFY(IDE_TRANSPARENCY_PERCENT, EN_UPDATE, EditUpdated),
END_RESPONSE_TABLE;
// clang-format on

TSetTransparencyDialog::TSetTransparencyDialog(owl::TWindow* parent, TPicture* selection)
    : TMMIDialog(parent, IDD_SET_TRANSPARENCY), Slider(this, IDC_TRANSPARENCY_SLIDER),
      Edit(this, IDE_TRANSPARENCY_PERCENT, TransparencyPercentChars + 1), Selection(selection),
      DrawWindow(dynamic_cast<TGWindow*>(parent)), TargetWindow(nullptr)
{}

// This form works on a window: Selection stays null, and the later methods test Selection before
// TargetWindow.
TSetTransparencyDialog::TSetTransparencyDialog(owl::TWindow* parent, TMMIDrawWindow* window)
    : TMMIDialog(parent, IDD_SET_TRANSPARENCY), Slider(this, IDC_TRANSPARENCY_SLIDER),
      Edit(this, IDE_TRANSPARENCY_PERCENT, TransparencyPercentChars + 1), Selection(nullptr),
      DrawWindow(dynamic_cast<TGWindow*>(parent)), TargetWindow(window)
{}

int TSetTransparencyDialog::PercentOf(int opacity)
{
    // Opacity runs from 0 to 255 and transparency the other way: 255 gives 0 %, 0 gives 100 %, and
    // 128 gives 100 - 50 = 50 %.
    return TransparencyMaxPercent - opacity * 100 / 255;
}

int TSetTransparencyDialog::OpacityOf(int percent)
{
    const int opaque = TransparencyMaxPercent - percent;
    // The division rounds down: 30 % leaves 70 * 255 / 100 = 178. A percentage above 100 counts as
    // fully transparent.
    return (opaque < 0 ? 0 : opaque) * 255 / 100;
}

int TSetTransparencyDialog::GetHelpContextId(int) const { return 0; }

void TSetTransparencyDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    Slider.SetRange(0, TransparencyMaxPercent, true);
    Edit.SetValidator(std::make_unique<owl::TFilterValidator>("0-9"));
    int opacity = 255;
    if (Selection != nullptr) {
        // The first graphic stands for the whole selection; without one, the dialog starts at
        // opaque.
        if (const TGraphic* first = Selection->At(0))
            opacity = first->GetOpacity();
    } else if (TargetWindow != nullptr) {
        opacity = TargetWindow->GetOpacity();
    }
    const int percent = PercentOf(opacity);
    Slider.SetPosition(percent);
    // Setting the text triggers EditChanged. Without the flag, merely opening the dialog would
    // give every selected graphic the first one's opacity.
    Filling = true;
    ShowPercent(percent);
    Filling = false;
    InitialOpacity = opacity;
}

// Only the trackbar's own messages count: the dialog has no other.
void TSetTransparencyDialog::EvHScroll(UINT request, int, HWND bar)
{
    if (bar == Slider.GetHandle())
        SliderNotify(request);
}

void TSetTransparencyDialog::SliderNotify(UINT code)
{
    // Tracking must be settled before ShowPercent, because the text change runs EditChanged at
    // once and that reads the flag. Releasing the thumb clears it, so the final value is applied
    // in full.
    Tracking = false;
    if (code == TB_THUMBPOSITION) {
        ShowPercent(Slider.GetPosition());
    } else if (code == TB_THUMBTRACK) {
        Tracking = true;
        ShowPercent(Slider.GetPosition());
    }
}

void TSetTransparencyDialog::EditChanged()
{
    if (Filling)
        return;
    const int percent = EditPercent();
    // Moving the slider from code sends no scroll message, so this does not loop back.
    Slider.SetPosition(percent);
    if (Selection != nullptr) {
        const int opacity = OpacityOf(percent);
        auto fade = [opacity](TGraphic* graphic) { graphic->SetOpacity(opacity); };
        VisitMembers(Selection, fade);
    }
    // During a drag the selection's members already have the new opacity, but the repaint waits; a
    // target window is not changed until the release.
    if (!Tracking)
        ApplyTransparency(percent);
}

void TSetTransparencyDialog::EditUpdated()
{
    const int percent = EditPercent();
    if (percent >= 0 && percent <= TransparencyMaxPercent)
        return;
    // EN_UPDATE arrives before the new text is drawn. Typing 0 after "15" gives 150, which is cut
    // back to "15" with the caret at its end. The text cannot be empty here, since an empty edit
    // reads as 0 and has returned above.
    MessageBeep(0);
    std::string text = Edit.GetText();
    text.pop_back();
    Edit.SetText(text.c_str());
    const int end = static_cast<int>(text.size());
    Edit.SetSelection(end, end);
}

// The graphics take the opacity whether or not the parent can show them;
// the repaint of the selection's area draws them anew, so they are not
// drawn one by one first.
void TSetTransparencyDialog::ApplyTransparency(int percent)
{
    const int opacity = OpacityOf(percent);
    if (Selection != nullptr) {
        auto fade = [opacity](TGraphic* graphic) { graphic->SetOpacity(opacity); };
        VisitMembersDeep(Selection, fade);
        if (DrawWindow != nullptr)
            RepaintBounds(*DrawWindow, *Selection);
    } else if (TargetWindow != nullptr) {
        const HWND window = TargetWindow->GetHandle();
        // With LWA_ALPHA alone, the colour key of 0 is ignored.
        SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(opacity), LWA_ALPHA);
        TargetWindow->SetOpacity(opacity);
        UpdateWindow(window);
    }
}

bool TSetTransparencyDialog::CanClose()
{
    // Scroll codes other than the two thumb codes leave the edit unchanged, so the slider may be
    // ahead of it. Its position wins and is applied before closing.
    if (Slider.GetPosition() != EditPercent())
        SliderNotify(TB_THUMBPOSITION);
    return TMMIDialog::CanClose();
}

// An empty edit, or one that holds no number, reads as 0.
int TSetTransparencyDialog::EditPercent() const
{
    return static_cast<int>(GetDlgItemInt(GetHandle(), IDE_TRANSPARENCY_PERCENT, nullptr, TRUE));
}

void TSetTransparencyDialog::ShowPercent(int percent)
{
    Edit.SetText(std::to_string(percent).c_str());
}
