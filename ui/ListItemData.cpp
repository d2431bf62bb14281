/*
 * Searches and fills list controls whose entries carry a number as item data. Entries are added
 * first and given their number afterwards, at the index the list answers.
 */
#include "ui/ListItemData.h"

#include "foundation/text/VantikStringW.h"
#include "owl/ComboBox.h"
#include "tags/RefreshTime.h"

int SelectItemData(owl::TListControl& list, LPARAM data)
{
    const int count = list.GetCount();
    for (int entry = 0; entry < count; ++entry)
        if (list.GetItemData(entry) == data) {
            list.SetSelIndex(entry);
            return entry;
        }
    return -1;
}

void AddItemsWithData(owl::TListControl& list, std::initializer_list<const char*> texts,
                      LPARAM firstData)
{
    LPARAM data = firstData;
    for (const char* text : texts) {
        const int entry = list.AddString(text);
        if (entry >= 0)
            list.SetItemData(entry, data);
        // Counted even when an addition fails, so the later texts keep the numbers of their
        // positions.
        ++data;
    }
}

// Added wide: a group's name may hold characters the code page has not.
void FillRefreshGroupList(owl::TComboBox& list)
{
    const TRefreshTimeList* groups = GetRefreshTimeList();
    if (groups == nullptr)
        return;
    for (int group = 0; group < TRefreshTimeList::GroupCount; ++group) {
        TVantikStringW label;
        groups->FormatGroupLabel(group, &label);
        const auto entry = static_cast<int>(SendMessageW(
            list.GetHandle(), CB_ADDSTRING, 0,
            reinterpret_cast<LPARAM>(label.GetText() != nullptr ? label.GetText() : L"")));
        // The index comes from the list and may differ from group in a sorted or already filled
        // one.
        if (entry >= 0)
            list.SetItemData(entry, group);
    }
}
