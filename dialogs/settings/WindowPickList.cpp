#include "dialogs/settings/WindowPickList.h"

#include "project/Drawings.h"

TWindowPickList::TWindowPickList(owl::TWindow* parent, int resourceId)
    : owl::TListBox(parent, resourceId)
{}

void TWindowPickList::Fill(const TDrawings& windows, const TListed& listed)
{
    const owl::TListFill fill(*this);
    for (int index = 0; index < windows.Count(); ++index) {
        const TMMIDrawWindow* window = windows.At(index);
        if (window == nullptr || (listed && !listed(*window)))
            continue;
        const wchar_t* name = window->GetCaptionW();
        const int line = AddString(name != nullptr ? name : L"");
        if (line >= 0)
            SetItemData(line, window->GetWindowId());
    }
}

void TWindowPickList::SelectAll(bool select) { SetSel(-1, select); }

void TWindowPickList::Inverse()
{
    const owl::TListFill fill(*this);
    for (int line = 0, count = GetCount(); line < count; ++line)
        SetSel(line, !GetSel(line));
}

void TWindowPickList::AppendChosen(const TDrawings& windows, TDrawings& result) const
{
    for (const int line : GetSelIndexes())
        if (TMMIDrawWindow* window = windows.FindById(int(GetItemData(line))))
            result.Add(window);
}
