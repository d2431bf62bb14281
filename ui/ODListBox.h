#pragma once
// TODListBox: a dialog's list box whose entries each show a small bitmap in
// front of their text. Each entry's item data is an index into the array of
// bitmaps that the owner of the control supplies. The template's list box
// must be owner-drawn with strings (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS) so
// that the entries keep their texts and item data.

#include "owl/ListBox.h"
#include "resources/TypeIds.h"

#include <windows.h>

class TODListBox : public owl::TListBox {
  public:
    // Bound to the dialog's list box with the id; the bitmaps stay the
    // caller's and must outlive the control.
    TODListBox(owl::TWindow* parent, int resourceId, const HBITMAP* bitmaps,
               owl::TModule* module = nullptr);

    int IsA() const { return TypeId::TODListBox; }
    const char* NameOf() const { return "TODListBox"; }

    // As wide as the parent's client area, 16 high.
    void MeasureItem(MEASUREITEMSTRUCT& item) override;
    // The entry's bitmap at (left + 2, top + 3) and its text one bitmap
    // width right of it, on the highlight colours when it is selected; the
    // focus rectangle round a focused entry, and alone for an empty list
    // with the focus.
    void DrawItem(DRAWITEMSTRUCT& item) override;

  protected:
    // The control binds to an existing list box; no class of this name is
    // registered.
    const char* GetClassName() const override { return "MMI_ODLISTBOX"; }

  private:
    const HBITMAP* Bitmaps;
};
