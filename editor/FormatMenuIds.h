#pragma once
// The radio items of the Style and Text menus and the graphic values they
// stand for: line styles, fill patterns, font kinds, text style bits and
// background modes. The format commands read the value a command sets; the
// menu state and the context menus check the item of a graphic's value.
// Both directions come from the one table per group.

namespace format_menu {

// Line style 1 (Solid) to 6 (Invisible) and its item 411 to 416; 0 for a
// value or command outside the group.
int LineStyleCommand(int style);
int LineStyleOf(int command);

// Fill pattern and its item (431 to 445, 438 without a menu item); 0 for a
// pattern no item stands for, or a command outside the group.
int FillPatternCommand(int style);
int FillPatternOf(int command);

// Font kind and its item (601 to 609). Every kind checks an item: a kind
// without one of its own, 2 and 7 among them, checks 605.
int FontCommand(int fontKind);
int FontKindOf(int command);

// The text style bit of 643 to 646 (1 Bold, 2 Italic, 8 Underline,
// 4 Strikeout); 0 for any other command. StyleBitCommand is the inverse for
// a single bit, 0 for anything else.
int TextStyleBitOf(int command);
int StyleBitCommand(int bit);

// Background mode 1 checks the transparent item, any other the opaque one:
// 450/451 for pens, 647/648 for text.
int PenBackgroundCommand(int mode);
int TextBackgroundCommand(int mode);

} // namespace format_menu
