#pragma once
// The screen-filling layout of the operator prompts with a keypad or a
// keyboard: the dialog grows to a share of the screen, centred, and its
// controls grow with it from their places as the template made them.

#include <windows.h>

// How much the dialog grew each way.
struct TPromptScale {
    float X;
    float Y;
};

// The dialog's new size is widthShare and heightShare of the screen where
// its font maps a whole number of pixels to two dialog units: the factors
// are share × 2 × screen ÷ (dialog size × whole pixels per dialog unit).
// The dialog is moved centred with that size, keeping its z-order and
// activation; every whole number truncates toward zero.
TPromptScale ScalePromptToScreen(HWND dialog, float widthShare, float heightShare);

// How a scaled control's height comes out: scaled with the dialog, kept as
// created, or scaled and divided back (the template's height to within a
// pixel, for edits whose text would not grow).
enum class TPromptHeight { Scaled, Kept, ScaledBack };

// Moves a control of the dialog from its place and size in the client
// area, as they are now, by the factors.
void ScalePromptControl(HWND control, TPromptScale scale, TPromptHeight height);
