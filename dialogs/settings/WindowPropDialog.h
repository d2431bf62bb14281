#pragma once
// TWindowPropDialog: one window's settings (name, place and size, frame,
// behaviour, runtime options, password, transparency, background colour)
// for the New Window, Window Properties and Copy Window commands, on a
// settings record the caller owns. Most values reach the record on OK; the
// colour, password, transparency and user agent buttons write into it at
// once, as they run dialogs of their own. The caller installs the record on
// IDOK and discards it on Cancel.
//
// The window the rules look at is the project's window whose caption is the
// record's name when the dialog opens: the edited window, the copied one,
// or none for a new window. It is found once, so a name typed and refused
// never points the rules at another window.

#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/ColorButton.h"
#include "ui/MMIDialog.h"

#include <initializer_list>
#include <string>

class TDrawings;
class TMMIDrawWindow;
class TWindowProperties;

class TWindowPropDialog : public TMMIDialog {
  public:
    // What the caller does with the record; the caption follows.
    enum TMode : int { NewWindow = 0, EditWindow = 1, CopyWindow = 2, NewUrlWindow = 3 };
    static constexpr int HelpContext = 81928;

    // The record and the project's windows stay the caller's.
    TWindowPropDialog(owl::TWindow* parent, TWindowProperties* properties, int mode,
                      const TDrawings* windows);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TWindowPropDialog"; }
    // Stores the name, place and size, frame and options; a missing or
    // taken name, a bad number or a window that cannot switch engines
    // keeps the dialog open.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    void ShowSettings();
    void ShowRuntimeOptions();
    void ShowFrame();
    // Disables what a web page's window cannot have.
    void DisableForWebPage();
    bool StoreName();
    bool StorePlaceAndSize();
    void StoreFlags();

    // Size handles and Caption need Border, System menu needs both, and
    // Minimize box all three; check marks stay as they are.
    void FollowFrame();
    // A checked box asks the window whether it may switch engines; Always
    // in memory follows the answer.
    void CmAllowControllerSwitching();
    // The password cannot be set on a window that opens by itself on new
    // alarms.
    void CmOpenOnNewAlarms();
    void CmRescaleOnResize();
    void CmBackgroundColor();
    void CmPasswordProtect();
    void CmTransparency();
    void CmUserAgent();

    // True without a window and for a window the editor does not own.
    bool ValidateControllerSwitching() const;
    bool HoldsAlarms() const;
    bool HoldsUrlLink() const;
    void EnableItems(std::initializer_list<int> ids, bool enable) const;
    void ShowItems(std::initializer_list<int> ids, bool show) const;
    // Checks the box for a set flag; a clear one leaves it as it is.
    static void CheckWhenSet(owl::TCheckBox& box, int flag);
    static bool CheckedAndEnabled(const owl::TCheckBox& box);

    TWindowProperties& Properties;
    int Mode;
    const TDrawings* Windows;
    TMMIDrawWindow* Window = nullptr;
    std::wstring InitialName;

    owl::TEdit NameEdit;
    owl::TEdit XEdit;
    owl::TEdit YEdit;
    owl::TEdit WidthEdit;
    owl::TEdit HeightEdit;
    owl::TCheckBox ScrollBarsBox;
    owl::TCheckBox RescaleBox;
    owl::TCheckBox HideNavigationBox;
    owl::TCheckBox BorderBox;
    owl::TCheckBox SizeHandlesBox;
    owl::TCheckBox CaptionBox;
    owl::TCheckBox SystemMenuBox;
    owl::TCheckBox MinimizeBox;
    owl::TCheckBox MaximizeBox;
    owl::TCheckBox InMemoryBox;
    owl::TCheckBox OpenOnAlarmsBox;
    owl::TCheckBox DisableCloseBox;
    owl::TCheckBox SwitchingBox;
    owl::TRadioButton ChildRadio;
    owl::TRadioButton OverlayRadio;
    owl::TRadioButton PopupRadio;
    TColorButton ColorSwatch;

    DECLARE_RESPONSE_TABLE(TWindowPropDialog);
};
