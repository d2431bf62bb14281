#pragma once
// A Win32 drop-down list on a screen window. In the drawing model it is a
// rectangle; on screen it owns a child window of the system class
// "COMBOBOX" over its rectangle in the owner window, which the port shows
// instead of painting it. The combo takes no dynamic attributes of its own;
// each entry of its list carries the operator-driven attributes that
// choosing the entry triggers (and at most one engine-driven Text In).
//
// In the editor the control's list stays empty: the entries are the
// combo's data, edited in its configuration dialog.

#include "controls/ControlOwner.h"
#include "controls/ControlProcedure.h"
#include "dynattr/AttributeEngines.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/StringDynamicObject.h"
#include "owl/Font.h"
#include "shapes/Rectangle.h"

// ChooseFont is a macro of the common dialogs' header: every file that
// names the combo's ChooseFont sees the same name.
#include <windows.h>
#include <commdlg.h>

#include <memory>
#include <vector>

namespace owl {
class TWindow;
}

class TDACombo : public TRectangle {
  public:
    // The rectangle part, the owner's window id, the entries (each its text,
    // attribute container and flags), the font and the height multiplier.
    // Older files hold 8-bit entry texts (before "A8.5o"), then wide string
    // objects (before "A8.6a"), and neither font nor multiplier (before
    // "A8.4b").
    class Streamer : public owl::TStreamerFor<TDACombo> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The run-time item-height multiplier's range.
    static constexpr int MinHeightMultiplier = 1;
    static constexpr int MaxHeightMultiplier = 5;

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
    // Same entries (text, and attribute containers alike or both absent) in
    // the same order and the same multiplier; geometry, font and the
    // entries' flags do not count.
    bool IsEqual(const Object& other) const override;
    int AcceptsDynamicAttributes() const override { return 0; }
    // None: the attributes live in the entries.
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    int CanRotate() const override { return 0; }
    // The shape's bounds. Wherever the extent is asked for, the control
    // follows it: made when missing (with an owner window), and moved over
    // the bounds at their full height.
    void GetBounds(TMathRect& out) const override;
    // The graphic's lines, then the font block when there is a font.
    void WriteReport() const override;
    // The port shows the control.
    void DrawShape(TPort* port) override;

    // (Re)creates the control: a hidden drop-down list child of the owner
    // window over the rectangle (shifted by the owner's scroll position),
    // with an empty list and the combo's procedure. Without a font it first
    // gets the default one and the combo becomes 24 units high. Null
    // without an owner window.
    HWND CreateControl();
    // CreateControl, for the window, the port and undo.
    HWND CreateComboWindow() { return CreateControl(); }
    // Destroys the control, if any.
    void DestroyControl();
    // The graphic part, the owner, the control's origin, copies of the
    // entries, the font (none when the source has none) and the
    // multiplier; the control stays as it is.
    void CopyFrom(const TDACombo& source);
    void SetOwnerWindow(owl::TWindow* owner) { Owner.Set(owner); }
    owl::TWindow* GetOwnerWindow() const { return Owner.Get(); }
    // Null while no control exists.
    HWND GetControlHandle() const { return Control; }
    // Null until the control is first made without one.
    const owl::TFont* GetFont() const { return Font.get(); }
    // The run-time item-height multiplier, 1 to 5.
    int GetHeightMultiplier() const { return HeightMultiplier; }

    // The font dialog over the owner window; after OK the control takes the
    // chosen font and the combo the control's new height.
    void ChooseFont();
    // Asks for the multiplier; an entry outside 1 to 5 (no digits count as
    // 0) is refused with a message and the value stays.
    void EditRuntimeHeightMultiplier();

    // The list's entries, in order; a null entry is not taken.
    void AddItem(std::unique_ptr<TStringDynamicObject> item);
    int GetItemCount() const { return static_cast<int>(Items.size()); }
    // Replaces every entry by a copy of each given one (text, attribute
    // container, flags), in order; null entries are skipped. The given
    // entries stay the caller's.
    void SetItems(const std::vector<TStringDynamicObject*>& items);
    // The entries, which stay the combo's.
    std::vector<TStringDynamicObject*> GetItems() const;
    // Null outside 0 .. count - 1.
    TStringDynamicObject* GetItem(int index) const;
    // The entry the control has selected; null without a control or a
    // selection.
    TStringDynamicObject* GetSelectedItem() const;
    // Replaces the first occurrence of the text in each entry; true when any
    // entry changed.
    bool ReplaceItemText(const wchar_t* find, const wchar_t* replacement);
    // Every attribute of each enabled entry that has a container, entry by
    // entry: what the tag walks visit in place of the combo's own.
    void VisitItemAttributes(TDynObjInterface::TAttrFunction visitor, void* user) const;
    // The engines that the entries' enabled attributes' control-engine tags
    // name, every entry's alike.
    void CollectEngineNames(TEngineNames& engines) const;
    // The entries' tags of a mapped engine take the engine the map gives.
    void MapEngineNames(const TEngineMap& engines);

    // Lists the entry's text in a control.
    static void AddItemToControl(const TStringDynamicObject& item, HWND control);
    // Appends a copy of the entry to the list.
    static void AppendItemClone(const TStringDynamicObject& item,
                                std::vector<std::unique_ptr<TStringDynamicObject>>& list);

  private:
    static LRESULT CALLBACK ControlProcedure(HWND control, UINT message, WPARAM wParam,
                                             LPARAM lParam);
    void PlaceControl(const TMathRect& bounds);
    // Every attribute of every entry that has a container.
    void ForEachEntryAttribute(TDynObjInterface::TAttrFunction visitor, void* user) const;
    void ReadItems(owl::ipstream& is);
    void WriteItems(owl::opstream& os) const;

    // The "COMBOBOX" class procedure, kept once for every combo's control.
    static TControlSubclass Subclass;

    HWND Control = nullptr;
    TControlOwner Owner;
    TControlOrigin Origin;
    std::unique_ptr<owl::TFont> Font;
    int HeightMultiplier = MinHeightMultiplier;
    std::vector<std::unique_ptr<TStringDynamicObject>> Items;
};
