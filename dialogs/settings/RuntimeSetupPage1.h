#pragma once
// The "General" page of the runtime setup sheet: the runtime's draw window
// start-up, date format, main window style, keyboard, runtime and sound
// options, and whether several runtimes may run at once (a setting of the
// user's, kept in the registry rather than in the options).

#include "owl/Button.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "owl/PropertySheet.h"

#include <memory>
#include <vector>

class TDrawings;
class TRunTimeSetup;

class TRuntimeSetupPage1 : public owl::TPropertyPage {
  public:
    // The copy and the draw windows stay the sheet's caller's.
    TRuntimeSetupPage1(owl::TPropertySheet* sheet, TRunTimeSetup* copy, TDrawings* drawings);
    ~TRuntimeSetupPage1() override;

    // Writes every box back, the caption only while "Use custom caption: "
    // is checked, and the "AllowMultiple" value; always accepts.
    bool CanClose() override;

  protected:
    void SetupWindow() override;
    void Help() override;

  private:
    // One box per option flag of the copy.
    struct TFlagBox;

    owl::TCheckBox& Box(int id);
    // Enables the buttons and boxes that depend on others, unchecking those
    // that cannot apply.
    void UpdateControlStates();
    // A minimize or maximize button needs the system menu: it is then
    // checked and locked; otherwise it is free and keeps its state.
    void UpdateSystemMenu();
    void CmDefineDefault();

    TRunTimeSetup& Copy;
    TDrawings* Drawings;
    std::vector<std::unique_ptr<TFlagBox>> Flags;
    owl::TButton DefineDefault;
    owl::TRadioButton MonthFirst;
    owl::TRadioButton DayFirst;
    owl::TEdit Caption;
    owl::TCheckBox AllowMultiple;

    DECLARE_RESPONSE_TABLE(TRuntimeSetupPage1);
};
