#pragma once
// THistoricLogPointDialog: one point of a historic log: its name, its tag
// (the tag part of the base), the digits after the point of float values
// and the base in which 64-bit integers are written. The owner hands it a
// new point or a copy and keeps it only after OK.

#include "dialogs/tags/DynAttrTagDialog.h"
#include "foundation/text/Value.h"
#include "owl/CheckBox.h"
#include "foundation/text/Value.h"
#include "owl/Edit.h"

class TDynObjInterface;
class THistoricLogPoint;

class THistoricLogPointDialog : public TDynAttrTagDialog {
  public:
    static constexpr int PointHelp = 72707;
    // The most table elements a point may log, whatever the log's budget.
    static constexpr int TableElementLimit = 10240;

    // maxTableElements: the largest table range the point may log; the
    // owner passes the smaller of the limit and the log's budget. The
    // point and the log's points stay the owner's.
    THistoricLogPointDialog(owl::TWindow* parent, THistoricLogPoint* point,
                            TDynObjInterface* logPoints, int maxTableElements);

    int GetHelpContextId(int) const override { return PointHelp; }
    const char* NameOf() const override { return "THistoricLogPointDialog"; }

    // The tag part's display, the resolution (for float tags), a name taken
    // from the tag when the point has none, and the 64-bit choice.
    void ShowTag() override;
    // The tag part's check, the resolution, the table range, then the name
    // and the 64-bit base; the resolution and the range do not stop the
    // steps after them.
    bool CanClose() override;
    // No list hosts the dialog: a change of the tag shows the name edit.
    void NotifyOwnerChanged() override;

  protected:
    void SetupWindow() override;
    // The base's browse; a table beyond the element limit is told at once.
    void CmBrowseTag() override;

  private:
    // The 64-bit base buttons, for a 64-bit integer tag without a bit.
    void UpdateInt64Choice();
    TValueType TagValueType() const;
    const TQuelan200Tag* PointTag() const;
    void ShowTableSizeBalloon();

    THistoricLogPoint& Point;
    int MaxTableElements;
    HWND NameEdit = nullptr;
    owl::TEdit Resolution;
    owl::TRadioButton Decimal;
    owl::TRadioButton Hex;
    owl::TRadioButton Binary;
};
