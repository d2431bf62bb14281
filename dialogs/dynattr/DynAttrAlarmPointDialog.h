#pragma once
// TDynAttrAlarmPointDialog: the editor of an Alarm Point attribute: which
// of the project's alarm points colours the graphic, and the colour of each
// state of a value point (HiHi, Hi, Normal, Lo, LoLo, Ack'ed, Silenced) and
// of a discrete point (On, Off, Ack'ed, Silenced). The point's own tag and
// limits decide the state, so there is no tag picker. Only the colours of
// the chosen point's type are shown. The colour buttons change the
// attribute at once; OK takes the chosen point and shows the graphic filled
// with the colour of the point's normal state.

#include "dialogs/dynattr/StateColorsDialog.h"
#include "owl/ListBox.h"
#include "ui/ColorButton.h"

#include <array>
#include <memory>

class TAlarmPoint;
class TDynAttrAlarmPoint;
class TGraphic;
class TMMIColor;

class TDynAttrAlarmPointDialog : public TStateColorsDialog {
  public:
    static constexpr int HelpContext = 20003;

    // The attribute (the opener's copy) is edited in place. The graphic,
    // which may be null, takes the fill of the chosen point at OK.
    TDynAttrAlarmPointDialog(owl::TWindow* parent, TDynAttrAlarmPoint& attribute,
                             TGraphic* graphic);
    ~TDynAttrAlarmPointDialog() override;

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrAlarmPointDialog"; }

    // Tells the open attribute list of a change the user made.
    void NotifyAlarmPointChanged() const { NotifyChanged(); }
    // Refuses with a balloon while no point is chosen; else the point's id
    // becomes the attribute's, the graphic takes a solid fill of the colour
    // of the point's normal state and the active draw window repaints.
    bool CanClose() override;

  protected:
    void CleanupWindow() override;
    // The project's alarm points listed by name, the attribute's selected,
    // and the colours of its type shown.
    void SetupWindow() override;

  private:
    void FillPoints();
    // Shows and enables one type's colours, hides and disables the other's.
    void ShowColorsOf(const TAlarmPoint& point);
    void ShowControls(int firstId, int lastId, bool show);
    // The chosen point in the project's database, or null.
    TAlarmPoint* PointOf(int entry) const;
    // The colour that shows the point is in its normal state.
    TMMIColor* NormalColorOf(const TAlarmPoint& point) const;
    void EvPointChosen();
    void CmPickColor(UINT buttonId);
    // The colour button of a button id, and the attribute's colour it edits.
    TColorButton& ButtonOf(UINT buttonId);
    TMMIColor* ColorOf(UINT buttonId) const;

    TDynAttrAlarmPoint& Attribute;
    TGraphic* Graphic;
    owl::TListBox Points;
    std::array<std::unique_ptr<TColorButton>, 7> ValueButtons;
    std::array<std::unique_ptr<TColorButton>, 4> DiscreteButtons;

    DECLARE_RESPONSE_TABLE(TDynAttrAlarmPointDialog);
};
