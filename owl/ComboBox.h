#pragma once
// TComboBox: a combo box, its list and, unless it is a drop-down list, its
// edit field. GetText and SetText are the edit field's text (of a drop-down
// list, GetText is the selected entry's).

#include "owl/ListControl.h"

namespace owl {

class TComboBox : public TListControl {
  public:
    // textLimit counts the terminating NUL: 21 lets the user type 20
    // characters. 0 (and 1) leave the system's limit.
    TComboBox(TWindow* parent, int resourceId, int textLimit = 0, TModule* module = nullptr);
    // Created with WS_CHILD | WS_VISIBLE and the given styles; the height
    // includes the dropped list.
    TComboBox(TWindow* parent, int id, int x, int y, int w, int h,
              DWORD style = WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL,
              int textLimit = 0, TModule* module = nullptr);

    // At most maxChars characters can be typed; 0 sets the system's limit.
    void LimitText(int maxChars);
    // The edit field's selection; false for a drop-down list, which has none.
    bool GetEditSel(int& start, int& end) const;
    // Selects start..end of the edit field; end -1 selects to the end of the
    // text, start -1 removes the selection. False for a drop-down list.
    bool SetEditSel(int start, int end);
    void ShowList(bool show = true);
    bool GetDroppedState() const;
    // The arrow keys open the list rather than move the selection.
    void SetExtendedUI(bool extended);
    // The minimum width of the dropped list in pixels; false on failure.
    bool SetDroppedWidth(int width);

  protected:
    const char* GetClassName() const override { return "COMBOBOX"; }
    void SetupWindow() override;

  private:
    static const TMessages ComboBoxMessages;

    int TextLimit;
};

} // namespace owl
