#pragma once
// TXYPlotDialog: one XY plot's configuration: its title and colours,
// whether the operator may change the ranges at run time, both axes (their
// divisions with colours, ranges and label sides) and which of the six pens
// are shown; each pen's tables and options in the XY plot pen dialog.
//
// The dialog works on the caller's clone of the plot: colours and pen
// dialogs change it at once, everything else while OK checks it. The
// caller installs the clone on OK and discards it on Cancel.

#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/ColorButton.h"
#include "ui/MMIDialog.h"

#include <array>
#include <memory>
#include <optional>

class TXYPlot;

class TXYPlotDialog : public TMMIDialog {
  public:
    static constexpr int PlotHelp = 4002;

    TXYPlotDialog(owl::TWindow* parent, TXYPlot& plot);
    ~TXYPlotDialog() override;

    int GetHelpContextId(int) const override { return PlotHelp; }
    // Writes the title, the axes, the label sides and the pens' shown flags
    // into the plot; the first count below 1, X value that is not an
    // integer, or empty range is refused at its field.
    bool CanClose() override;
    const char* NameOf() const override { return "TXYPlotDialog"; }

  protected:
    void SetupWindow() override;

  private:
    static constexpr int ColorButtons = 7;
    static constexpr int FlagBoxes = 5;

    void PenClicked(UINT id);
    void ColorClicked(UINT id);
    // The edit's text as a whole int; none for any other text.
    std::optional<int> FieldInteger(const owl::TEdit& edit) const;
    // Reads a count into the setting; false, with the refusal shown, for a
    // count below 1.
    bool ReadCount(const owl::TEdit& edit, int& setting, const char* text);
    bool ReadInteger(const owl::TEdit& edit, int& setting);
    float FieldFloat(const owl::TEdit& edit) const;
    // The error balloon at the edit, which then gets the focus; false.
    bool Refuse(const owl::TEdit& edit, const char* text) const;

    TXYPlot& Plot;
    owl::TEdit Title;
    owl::TEdit XMajor;
    owl::TEdit XMinor;
    owl::TEdit XMinimum;
    owl::TEdit XMaximum;
    owl::TEdit YMajor;
    owl::TEdit YMinor;
    owl::TEdit YMinimum;
    owl::TEdit YMaximum;
    std::array<std::unique_ptr<TColorButton>, ColorButtons> Colors;
    std::array<std::unique_ptr<owl::TCheckBox>, FlagBoxes> Flags;
    std::array<std::unique_ptr<owl::TCheckBox>, 6> PenBoxes;

    DECLARE_RESPONSE_TABLE(TXYPlotDialog);
};
