#pragma once
// Pictures that bypass the drawing port: what a window shows on the screen
// copied into a packed device-independent bitmap (one global-memory block:
// header, colour table, pixel rows) for the printer, and pictures shown
// straight on the screen for a while, as the splash screen is.

#include <windows.h>

class TMathRect;

// A BMP file's header: its type word ("BM") and its size.
constexpr WORD BmpFileType = 0x4D42;
constexpr DWORD BmpFileHeaderSize = sizeof(BITMAPFILEHEADER);

// The window's area on the screen (the whole desktop when the window is
// maximized) as a packed DIB that the caller frees; null on failure. screen
// becomes the desktop's rectangle, area the captured one.
HGLOBAL CaptureWindowDib(HWND window, TMathRect* screen, TMathRect* area);
// The same copy left in a memory device context (*dc) with the bitmap
// selected; the caller deletes both.
HBITMAP CaptureScreenToDC(HWND window, HDC* dc, TMathRect* screen, TMathRect* area);

// The bitmap's pixels as a packed DIB in moveable global memory that the
// caller frees, realised through the palette when one is given; null on
// failure.
HGLOBAL BitmapToDib(HBITMAP bitmap, HPALETTE palette);
// A header for a bitmap of that size and colour depth (planes times bits per
// pixel): 1, 4, 8 or 24 bits, uncompressed, with its image size.
void InitBitmapInfoHeader(BITMAPINFOHEADER* header, int width, int height, int colourBits);

// A palette whose entries map to the screen's own palette slots; null when
// the screen has no palette.
HPALETTE CreateSystemPalette();
// SIZEPALETTE of the context, or NUMCOLORS when that is 0.
int GetPaletteSize(HDC dc);

// The colour count, colour-table size and pixel bits of a locked packed DIB
// with an info (40-byte) or core (12-byte) header.
int DibColourCount(const void* dib);
int DibColourTableSize(const void* dib);
const void* DibBits(const void* dib);

// Shows the bitmap resource centred on the screen for the time given and
// then has the windows below repaint; a missing resource shows nothing.
void ShowSplashBitmap(HINSTANCE module, const char* name, DWORD milliseconds);
// Shows the packed DIB centred on the screen for the time given, then frees
// it.
void ShowDibOnScreen(HGLOBAL dib, DWORD milliseconds);
// Reads a .bmp file into a packed DIB (fixed global memory) that the caller
// frees: 1 and the DIB, or 0 when the file cannot be read or is no bitmap.
int LoadDibFile(const char* path, HGLOBAL* dib);
// LoadDibFile, then ShowDibOnScreen; 0 when the file cannot be loaded.
int ShowSplashFile(const char* path, DWORD milliseconds);

// Where a picture of that size stands centred on a screen of that size.
RECT CentredOnScreen(int screenWidth, int screenHeight, int width, int height);
