#pragma once
// What both graphic attribute dialogs do when an edited attribute goes into
// the working container, and when a slider leaves it: the kinds an
// attribute takes the place of, the position attribute that goes with a
// slider, and the Text In that a Read and Clear replaces.

#include <windows.h>

#include <memory>

class TDynObjInterface;
class TDynamicAttr;
class TGraphic;

// Puts the attribute in as its kind's engine-driven attribute, deleting the
// one it replaces. Control Engine Status first deletes every other
// engine-driven attribute (kinds 0 to 12); Alarm Point then deletes the
// colours and Visibility/Blink (kinds 0 to 3).
void InstallEngineAttribute(TDynObjInterface& attributes, std::unique_ptr<TDynamicAttr> attr);
// Puts a slider in as its kind's first instance, with a copy of it as the
// engine-driven position of its direction (kind 7 or 8) that moves the
// graphic with the slider.
void InstallSlider(TDynObjInterface& attributes, std::unique_ptr<TDynamicAttr> slider);
// Deletes the position attribute that goes with a slider of the kind;
// nothing for another kind.
void RemoveSliderPosition(TDynObjInterface& attributes, int sliderKind);

// Read and Clear shows its value in place of Text In, in the '#' of a text
// label. Before its editor opens the user is asked (Yes/No) whether a
// configured Text In may go, and a label without a '#' is refused with a
// balloon at the control. False when the edit stops there; agreed tells
// whether the user agreed to lose Text In.
bool ReadClearMayOpen(HWND owner, HWND balloonAt, const TDynObjInterface& attributes,
                      const TGraphic* graphic, bool& agreed);
// The Text In the user agreed to lose goes; when there is none to delete,
// the user is told to clear it and the answer is false.
bool RemoveTextInForReadClear(HWND owner, TDynObjInterface& attributes);
