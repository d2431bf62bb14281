#pragma once
// A Win32 drop-down list on a screen window. In the drawing model it is a
// rectangle; on screen it owns a child window of the system class
// "COMBOBOX" over its rectangle in the owner window, which the port shows
// instead of painting it. The combo takes no dynamic attributes of its own;
// each entry of its list carries the operator-driven attributes that
// choosing the entry triggers.

#include "dynattr/StringDynamicObject.h"
#include "owl/Font.h"
#include "shapes/Rectangle.h"

#include <memory>
#include <vector>

namespace owl {
class TWindow;
}

class TDACombo : public TRectangle {
  public:
    // No control, no font, multiplier 1; both option bits cleared.
    TDACombo(owl::TWindow* owner, int x1, int y1, int x2, int y2, int sharedTools);
    explicit TDACombo(owl::streamable_init);
    // Destroys the control.
    ~TDACombo() override;

    // A combo of the same owner with a copy of the graphic part, the font,
    // the multiplier and every entry; it has no control yet.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TDACombo; }
    const char* NameOf() const override { return "DynamicComboBox"; }
    const char* GetTypeLabel() const override { return "DynamicComboBox"; }
    int AcceptsDynamicAttributes() const override { return 0; }
    int CanRotate() const override { return 0; }
    // The port shows the control.
    void DrawShape(TPort* port) override;

    // (Re)creates the control: a hidden drop-down list child of the owner
    // window over the rectangle (shifted by the owner's scroll position),
    // listing the entries' texts in order.
    // Without a font it first gets the default one and the combo becomes 24
    // units high. Null without an owner window.
    HWND CreateComboWindow();
    // The graphic part, the owner, copies of the entries, the font (none
    // when the source has none) and the multiplier; the control stays as it
    // is.
    void CopyFrom(const TDACombo& source);
    // Destroys the control, if any.
    void DestroyControl();
    void SetOwnerWindow(owl::TWindow* owner) { Owner = owner; }
    owl::TWindow* GetOwnerWindow() const { return Owner; }
    // Null while no control exists.
    HWND GetControlHandle() const { return Control; }
    // Null until the control is first made without one.
    const owl::TFont* GetFont() const { return Font.get(); }
    // The run-time item-height multiplier, 1 to 5.
    int GetHeightMultiplier() const { return HeightMultiplier; }

    // The list's entries, in order; a null entry is not taken.
    void AddItem(std::unique_ptr<TStringDynamicObject> item);
    int GetItemCount() const { return static_cast<int>(Items.size()); }
    // Replaces every entry by a copy of each given one, in order; null
    // entries are skipped. The given entries stay the caller's.
    void SetItems(const std::vector<TStringDynamicObject*>& items);
    // The entries, which stay the combo's.
    std::vector<TStringDynamicObject*> GetItems() const;
    // Null outside 0 .. count - 1.
    TStringDynamicObject* GetItem(int index) const;

  private:
    HWND Control = nullptr;
    owl::TWindow* Owner = nullptr;
    std::unique_ptr<owl::TFont> Font;
    int HeightMultiplier = 1;
    std::vector<std::unique_ptr<TStringDynamicObject>> Items;
};
