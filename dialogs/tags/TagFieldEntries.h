#pragma once
// The entries of the inline tag pickers' combos: the fields of a
// control-engine tag as the field combos show them, and what the pickers
// read of a combo.

#include <string>

namespace owl {
class TComboBox;
class TListControl;
} // namespace owl

class TQuelan200Tag;

// The name of a member kind (0..130): its string-table text.
std::string TagFieldName(int kind);

// Appends every member kind the tag offers, in kind order: its name, with
// the kind as the entry's data.
void AddTagFieldEntries(owl::TListControl& entries, const TQuelan200Tag& tag);

// The item data of the selected entry; -1 when none is selected.
int SelectedEntryData(const owl::TListControl& entries);

// A picker combo's text, of which the pickers read 255 characters.
std::string PickerEntryText(const owl::TComboBox& combo);
