#pragma once
// The keys a graphic's hot key may be, by name and virtual-key code, in the
// order the attribute dialogs offer them; the attribute report names a
// graphic's hot key by the same table.

#include <span>

struct THotKeyEntry {
    const char* Name;
    int Code;
};

// "<None>" (0) first.
std::span<const THotKeyEntry> HotKeyTable();
// The table's name of the code; an empty text for a code the table lacks.
const char* HotKeyTableName(int code);
