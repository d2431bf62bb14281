/*
 * Copies and frees the heap entries of a list that owns them through raw pointers, so no entry is
 * shared between lists.
 */
#include "alarms/NamedValue.h"

void DeleteNamedValue(TNamedValue* entry) { delete entry; }

int CopyNamedValue(const TNamedValue& source, TNamedValueList& destination)
{
    auto* copy = new TNamedValue;
    const wchar_t* text = source.Name.GetText();
    copy->Name.Assign(text != nullptr ? text : L"", 0);
    copy->Value = source.Value;
    destination.Append(copy);
    return 0;
}

void TNamedValueList::Clear()
{
    for (TNamedValue* entry : Entries)
        DeleteNamedValue(entry);
    Entries.clear();
}

void TNamedValueList::CopyFrom(const TNamedValueList& source)
{
    // Without this check Clear would delete the very entries about to be copied.
    if (&source == this)
        return;
    Clear();
    for (const TNamedValue* entry : source.Entries)
        CopyNamedValue(*entry, *this);
}
