#pragma once
// Pasting the attribute clipboard (clones of one graphic's dynamic
// attributes) onto a graphic. Only enabled attributes of kinds the graphic
// accepts are pasted, each as a clone; a graphic without a container gets
// an empty one first, whether or not anything is pasted.

class TDynObjInterface;
class TGraphic;

// The flag bits the clipboard keeps of the copied graphic: the attribute
// dialogs' beep and focus-frame options.
inline constexpr unsigned BeepOptionFlag = 0x2000;
inline constexpr unsigned FocusFrameOptionFlag = 0x1000;

// "Replace Duplicates" (ignoreDuplicates false): an engine-driven or first
// operator-driven attribute takes the place of the graphic's one of its
// kind. "Ignore Duplicates" (true): a kind the graphic already has at that
// place keeps the graphic's attribute. A further operator-driven instance
// is always appended, never put in the place of one: Replace adds one more.
void PasteAttributesIntoGraphic(TGraphic& graphic, const TDynObjInterface& clipboard,
                                bool ignoreDuplicates);
// "Delete Existing": the graphic's container goes with all its attributes,
// the clipboard is pasted into a new one, and the two option bits are set
// or cleared as the copied graphic had them.
void PasteAttributesDeleteExisting(TGraphic& graphic, const TDynObjInterface& clipboard,
                                   int beepOption, int focusFrameOption);
