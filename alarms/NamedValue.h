#pragma once
// A name and the 32-bit value it stands for, and an ordered list that owns
// such entries. A SuperTrend keeps one list; it empties it and copies it
// from another SuperTrend's, entry by entry.

#include "foundation/text/VantikStringW.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct TNamedValue {
    // An empty name in a 16-character buffer; value 0.
    TNamedValue() : Name(L"") {}

    TVantikStringW Name;
    std::int32_t Value = 0;
};

class TNamedValueList;

// Deletes the entry; null does nothing.
void DeleteNamedValue(TNamedValue* entry);
// Appends to destination a new entry with the whole of the source's name
// (empty when it has no text) and its value. Answers 0.
int CopyNamedValue(const TNamedValue& source, TNamedValueList& destination);

// Owned entries in insertion order.
class TNamedValueList {
  public:
    TNamedValueList() = default;
    TNamedValueList(const TNamedValueList&) = delete;
    TNamedValueList& operator=(const TNamedValueList&) = delete;
    ~TNamedValueList() { Clear(); }

    // Takes the entry over, at the end.
    void Append(TNamedValue* entry) { Entries.push_back(entry); }
    // Deletes every entry, first to last, then empties the list.
    void Clear();
    // Empties the list, then appends a copy of each of source's entries in
    // its order. The list itself changes nothing.
    void CopyFrom(const TNamedValueList& source);

    std::size_t Count() const { return Entries.size(); }
    const TNamedValue& At(std::size_t index) const { return *Entries.at(index); }

  private:
    std::vector<TNamedValue*> Entries;
};
