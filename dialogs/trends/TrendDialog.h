#pragma once
// TTrendDialog: one trend's configuration: its name, the time span shown
// and its unit, the refresh group, when the trend stops updating, the
// chart's colours, the layout of the time and value axes, and its four
// pens, each edited in the trend pen dialog and switched on and off here.
//
// The dialog works on the caller's working copy of the trend: lists, boxes,
// colours and pens change it at once, the edits while OK validates them.
// The caller installs the copy on OK and discards it on Cancel.

#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "ui/ColorButton.h"
#include "ui/MMIDialog.h"

#include <array>
#include <memory>

class TTrend;
class TTrendPen;

class TTrendDialog : public TMMIDialog {
  public:
    static constexpr int XAxisHelp = 76808;
    static constexpr int YAxisHelp = 76809;
    static constexpr int TrendHelp = 76810;
    // The longest time span a chart shows: 14 days in milliseconds.
    static constexpr long long MaxSpanMs = 1209600000LL;

    TTrendDialog(owl::TWindow* parent, TTrend& trend);
    ~TTrendDialog() override;

    // The X-axis controls answer their own context, the Y-axis controls
    // theirs, every other control the trend's.
    int GetHelpContextId(int controlId) const override;
    // Writes the name, the span and the axis fields into the trend; a time
    // span beyond 14 days or a count below 1 stops at its field, an
    // unreadable field keeps the dialog open after the checks that follow.
    bool CanClose() override;
    const char* NameOf() const override { return "TTrendDialog"; }

  protected:
    void SetupWindow() override;

  private:
    static constexpr int ColorButtons = 8;
    static constexpr int DivisionFields = 6;

    void FillLists();
    void ShowFields();
    void EnableXLabelControls();
    void EnableYLabelControls();
    void ShowPenBox(int pen);

    static void StoreSelection(const owl::TComboBox& list, int& setting);
    void UnitsChanged();
    void RefreshChanged();
    void XLabelsChanged();
    void YLabelsChanged();
    void DisableChanged();
    void LabelFormatClicked(UINT id);
    void PenBoxClicked(UINT id);
    void PenButtonClicked(UINT id);
    void ColorClicked(UINT id);

    // The span in milliseconds by the trend's unit, within the 14-day cap
    // when true; false shows the refusal at the span field.
    bool CheckSpanLimit();
    // The six axis counts in order; false at the first count below 1.
    bool ReadDivisions(bool& closable);
    // One end of the value labels' range into the setting; false, with the
    // reader's refusal shown, when the field does not read.
    bool ReadRangeLimit(owl::TEdit& edit, const char* title, int& setting);
    void Refuse(HWND control, const char* title, const char* text) const;

    TTrend& Trend;
    owl::TEdit Name;
    owl::TEdit Span;
    std::array<std::unique_ptr<owl::TEdit>, DivisionFields> Divisions;
    owl::TEdit RangeMin;
    owl::TEdit RangeMax;
    owl::TComboBox Units;
    owl::TComboBox Refresh;
    owl::TComboBox XLabels;
    owl::TComboBox YLabels;
    owl::TComboBox Disable;
    std::array<std::unique_ptr<owl::TCheckBox>, 3> LabelFormat;
    std::array<std::unique_ptr<owl::TCheckBox>, 4> PenBoxes;
    std::array<std::unique_ptr<TColorButton>, ColorButtons> Colors;

    DECLARE_RESPONSE_TABLE(TTrendDialog);
};
