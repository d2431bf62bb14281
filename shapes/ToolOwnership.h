#pragma once
// How a graphic that owns its pen and brush replaces them: it keeps a copy
// of the tool asked for, or the shared default for null or for the shared
// default itself, and deletes the private tool it held. Shapes and bitmap
// pictures share these rules.

class TMMIBrush;
class TMMIPen;

void ReplaceOwnedPen(TMMIPen*& held, const TMMIPen* pen);
void ReplaceOwnedBrush(TMMIBrush*& held, const TMMIBrush* brush);
// A new private default pen (black, width 0, Solid) or brush (white, Solid)
// in place of the one held.
void GivePrivateDefaultPen(TMMIPen*& held);
void GivePrivateDefaultBrush(TMMIBrush*& held);
