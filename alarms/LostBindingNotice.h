#pragma once
// A graphic whose alarm-point binding the points change from outside its
// draw window: the Alarm Point attribute a graphic loses with its point,
// or the point an alarm window forgets. The window must then write its
// file again, and a graphic does not know its window: the editor, which
// does, sets the notice at start-up. Unset, nobody is told.

class TGraphic;

using TLostBindingNotice = void (*)(TGraphic& graphic);
// Sets the notice (null: none) and answers the one set before.
TLostBindingNotice SetLostBindingNotice(TLostBindingNotice notice);
// Tells the notice, when one is set, that the graphic lost a binding.
void NoteLostBinding(TGraphic& graphic);
