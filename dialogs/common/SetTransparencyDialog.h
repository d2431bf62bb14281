#pragma once
// TSetTransparencyDialog: "Set Transparency", a percentage of transparency
// in an edit and on a trackbar, for the graphics selected in a draw window
// or for a whole draw window. A percentage the user sets is applied at once,
// so that the user sees it while moving the trackbar; the caller puts the
// old opacities back when the dialog is cancelled. Filling the controls at
// set-up changes nothing, and neither does OK unless the trackbar was moved
// past what the edit shows: an opacity shown as a percentage and taken back
// would lose up to 3 units each time.

#include "ui/MMIDialog.h"

#include "owl/Edit.h"
#include "owl/Slider.h"

class TGWindow;
class TMMIDrawWindow;
class TPicture;

class TSetTransparencyDialog : public TMMIDialog {
  public:
    // For the selected graphics (the draw window's selection group).
    TSetTransparencyDialog(owl::TWindow* parent, TPicture* selection);
    // For a draw window; it must be a layered window for the alpha to show.
    TSetTransparencyDialog(owl::TWindow* parent, TMMIDrawWindow* window);

    // Opacity 0 (invisible) to 255 (opaque) and the transparency percentage
    // shown for it, both ways with integer divisions.
    static int PercentOf(int opacity);
    static int OpacityOf(int percent);

    // The opacity found at set-up, which the window's caller gives back
    // after Cancel.
    int GetInitialOpacity() const { return InitialOpacity; }

    // A trackbar moved without telling the edit (keys, a click beside the
    // thumb) is taken as a thumb release: its position is applied.
    bool CanClose() override;
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TSetTransparencyDialog"; }

  protected:
    // Range 0 to 100, the edit limited to 3 digits, and both showing the
    // first selected graphic's or the window's opacity.
    void SetupWindow() override;

  private:
    void EvHScroll(UINT request, int thumbPosition, HWND bar);
    // A release shows the thumb's position in the edit, and so applies it;
    // while the thumb is dragged only the selected graphics themselves take
    // it, without a redraw. Other moves wait for OK.
    void SliderNotify(UINT code);
    // The edit's percentage on the trackbar and applied.
    void EditChanged();
    // A number above 100 beeps and loses its last digit.
    void EditUpdated();
    // The opacity for the percentage given to every selected graphic and
    // the members of groups among them, then the selection repainted; or
    // given to the window as its layered alpha.
    void ApplyTransparency(int percent);
    int EditPercent() const;
    void ShowPercent(int percent);

    owl::THSlider Slider;
    owl::TEdit Edit;
    TPicture* Selection;
    TGWindow* DrawWindow;
    TMMIDrawWindow* TargetWindow;
    int InitialOpacity = 255;
    // Set while the thumb is dragged.
    bool Tracking = false;
    // Set while set-up fills the edit, whose change then applies nothing.
    bool Filling = false;

    DECLARE_RESPONSE_TABLE(TSetTransparencyDialog);
};
