#pragma once
// TChooseEMailAlarmPointsDlg: every alarm point of the project as a row
// with a check box, sorted by name. In its e-mail form it edits the set of
// alarm-point ids chosen for alarm e-mail; in its warning-state form
// ("Choose Warning States") it sets each point's own "Show Warning State"
// flag, in the project's points at once. Either writes only at OK.

#include "owl/CheckBox.h"
#include "owl/ListViewCtrl.h"
#include "ui/MMIDialog.h"

#include <cstdint>
#include <set>

class TChooseEMailAlarmPointsDlg : public TMMIDialog {
  public:
    using TChosenIds = std::set<std::int32_t>;

    // The e-mail form: chosen, the caller's, is edited in place at OK.
    TChooseEMailAlarmPointsDlg(owl::TWindow* parent, TChosenIds& chosen);
    // The warning-state form.
    explicit TChooseEMailAlarmPointsDlg(owl::TWindow* parent);

    const char* NameOf() const override { return "TChooseEMailAlarmPointsDlg"; }

  protected:
    void SetupWindow() override;
    bool CanClose() override;

  private:
    // A row's check box is its state image.
    static constexpr int UncheckedImage = 1;
    static constexpr int CheckedImage = 2;

    // Rows with the points' ids as item data, the chosen ones checked.
    void FillByPointId();
    // Rows with the points as item data, checked by their flag.
    void FillByPoint();
    // "Select All" checks every row and becomes "Clear All", which
    // unchecks them and becomes "Select All" again.
    void SelectAllClicked();

    // Null in the warning-state form.
    TChosenIds* Chosen;
    owl::TListViewCtrl List;
    owl::TCheckBox SelectAll;

    DECLARE_RESPONSE_TABLE(TChooseEMailAlarmPointsDlg);
};
