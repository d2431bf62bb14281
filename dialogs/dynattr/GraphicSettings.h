#pragma once
// What the dynamic attribute dialogs edit of a graphic besides its
// attributes, and the attribute-list rules both dialogs share: the hot-key
// choice, the kinds that enabled attributes block, the blocked state image
// of the lists, the position and size fields (with the corner rule of
// lines), the hint prompt and the operator security.

#include "foundation/text/IndexBitSet.h"
#include "graphics/model/HotKeys.h"

#include <windows.h>

#include <span>
#include <string>

namespace owl {
class TComboBox;
class TWindow;
} // namespace owl

class TConDrawWindow;
class TDynObjInterface;
class TGraphic;
class TPermissionList;
class TPort;

// The transparent colour of the list bitmaps.
inline constexpr COLORREF AttributeBitmapMaskColor = RGB(255, 0, 255);

// Hot key
// Fills the combo with the table, each entry's virtual-key code as its
// item data, and selects the entry of the code; another code selects
// nothing.
void FillHotKeyCombo(owl::TComboBox& combo, int code);
// The code chosen in the combo; with nothing selected the stored code is
// kept, so that a code outside the table survives the dialog.
int ChosenHotKey(const owl::TComboBox& combo, int storedCode);

// Blocked kinds

struct TBlockedKinds {
    TIndexBitSet Engine{14};
    TIndexBitSet Operator{12};
    // Some operator-driven attribute is enabled, and one of the enabled ones
    // is a slider: Security applies to the others only when there is no
    // slider.
    bool AnyOperatorEnabled = false;
    bool SliderEnabled = false;
};

// The kinds excluded by the enabled attributes of the listed kinds: the
// engine attribute of every engine kind, the first attribute of every
// operator kind.
TBlockedKinds FindBlockedKinds(const TDynObjInterface& attributes, const TIndexBitSet& engineKinds,
                               const TIndexBitSet& operatorKinds);

// Adds the blocked image as state image 3 of a check-box list: "_BLOCKED"
// when the list's state images measure 13 x 13, else "_BLOCKED1616".
void AddBlockedStateImage(HWND list);

// Position and size

struct TGeometryFields {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const TGeometryFields&) const = default;
};

// A line drawn leftwards or upwards has its corners swapped; true when it
// was, so that the caller shows the new position.
bool NormaliseLineCorners(TGraphic& graphic);
// The first corner and the bounds' width and height.
TGeometryFields ShownGeometry(const TGraphic& graphic);
// A typed field: an empty or non-numeric text keeps the shown value.
int ReadGeometryField(const char* text, int shown);
// Moves and sizes the graphic to the typed fields when they differ from
// the shown ones, with the corner rule of lines; true when it changed.
bool ApplyGeometry(TGraphic& graphic, const TGeometryFields& shown, const TGeometryFields& typed);
// The typed fields applied as ApplyGeometry does; when the graphic changed,
// the draw window brings its selection to the graphic's new size and
// bounds, shows the new position, takes the old handles off its drawing
// port and puts the new ones on, and marks itself modified.
void ApplyGeometryInWindow(TGraphic& graphic, const TGeometryFields& shown,
                           const TGeometryFields& typed, TConDrawWindow* window, TPort* port);

// Hint

// The hint as the prompt shows it, each carriage return as "\r", and back.
std::string ShownHint(const char* hint);
std::string StoredHint(const std::string& shown);
// The "Hint Text" prompt on the graphic's hint; on OK the graphic takes the
// new hint at once and the answer is true.
bool EditHintText(owl::TWindow* parent, TGraphic& graphic);

// Security

// The security dialog on a copy of the first permission list of a
// first-instance operator attribute (a new list when none has one); an
// edited list that differs goes to every enabled operator attribute that is
// not a slider.
void EditOperatorSecurity(owl::TWindow* parent, TDynObjInterface& attributes);
// Copies the list into every enabled operator-driven attribute that is not a
// slider, which the operator does not trigger; each gets a list of its own
// when it has none.
void GiveOperatorPermissions(const TDynObjInterface& attributes, const TPermissionList& list);
