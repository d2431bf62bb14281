#pragma once
// TAlarmColumnFormatDialog: which of the seven alarm-list columns are shown
// and how wide each is, edited in place on the format its opener hands in
// (an alarm window's, or the alarming options'). OK stores the columns only
// once every shown column's width passed, so a refused width followed by
// Cancel leaves the format as it was.

#include "alarms/AlarmColumnFormat.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/MMIDialog.h"

#include <array>
#include <memory>

class TAlarmColumnFormatDialog : public TMMIDialog {
  public:
    static constexpr int HelpContext = 16003;
    static constexpr int MaxWidth = 256;

    // format: not owned; edited on OK.
    TAlarmColumnFormatDialog(owl::TWindow* parent, TAlarmColumnFormat* format);
    ~TAlarmColumnFormatDialog() override;

    // Reads every shown column's width (0 to MaxWidth) from Time to
    // Comment; the first refusal keeps the dialog open and stores nothing.
    // A hidden column keeps its width.
    bool CanClose() override;
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TAlarmColumnFormatDialog"; }

  protected:
    void SetupWindow() override;

  private:
    using TColumn = TAlarmColumnFormat::TColumn;

    // One column's "shown" box and its width, enabled while the box is
    // checked.
    struct TColumnFields {
        TColumnFields(owl::TWindow* dialog, TColumn column);
        void EnableWidth();

        owl::TCheckBox Shown;
        owl::TEdit Width;
    };

    void CmShownClicked(UINT id);

    TAlarmColumnFormat* Format;
    std::array<std::unique_ptr<TColumnFields>, TAlarmColumnFormat::ColumnCount> Columns;

    DECLARE_RESPONSE_TABLE(TAlarmColumnFormatDialog);
};
