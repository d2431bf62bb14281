/*
 * Fills field combos with names that carry their member kind as item data, so a selection is read
 * back as a number and not by its text.
 */
#include "dialogs/tags/TagFieldEntries.h"

#include "foundation/text/Enumerations.h"
#include "foundation/text/StringResource.h"
#include "owl/ComboBox.h"
#include "owl/ListControl.h"
#include "tags/Quelan200Tag.h"

std::string TagFieldName(int kind)
{
    return TStringResource(TagMemberKindStringId(kind)).GetText();
}

void AddTagFieldEntries(owl::TListControl& entries, const TQuelan200Tag& tag)
{
    for (const int kind : tag.OfferedFields(false)) {
        const int entry = entries.AddString(TagFieldName(kind).c_str());
        // A negative index reports a failed insertion, which leaves no entry to carry the kind.
        if (entry >= 0)
            entries.SetItemData(entry, kind);
    }
}

int SelectedEntryData(const owl::TListControl& entries)
{
    const int index = entries.GetSelIndex();
    // Kind 0 is valid, so -1 stands for no selection.
    return index >= 0 ? static_cast<int>(entries.GetItemData(index)) : -1;
}

std::string PickerEntryText(const owl::TComboBox& combo)
{
    constexpr std::size_t PickerTextLength = 255;
    return combo.GetText().substr(0, PickerTextLength);
}
