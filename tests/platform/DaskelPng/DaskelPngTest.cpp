#include "platform/DaskelPng/DaskelPng.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <objidl.h>
#include <gdiplus.h>

namespace {

// A GDI+ call that needs GDI+ started: making a small bitmap.
bool GdiplusWorks()
{
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppARGB, nullptr,
                                                       &bitmap)
        != Gdiplus::Ok)
        return false;
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    return true;
}

TEST(DaskelPng, ExportsItsTwoOperationsByOrdinalOnly)
{
    const HMODULE library = GetModuleHandleA("DaskelPng.dll");
    ASSERT_NE(nullptr, library);
    EXPECT_EQ(reinterpret_cast<void*>(&DaskelPngInitialize),
              reinterpret_cast<void*>(GetProcAddress(library, MAKEINTRESOURCEA(100))));
    EXPECT_EQ(reinterpret_cast<void*>(&DaskelPngShutdown),
              reinterpret_cast<void*>(GetProcAddress(library, MAKEINTRESOURCEA(101))));
    for (const char* name : {"DaskelPngInitialize", "DaskelPngShutdown"})
        EXPECT_EQ(nullptr, GetProcAddress(library, name)) << name;
}

// The tests' start-up initialised the library as the program does; a
// further initialisation and its shutdown leave GDI+ running for it.
TEST(DaskelPng, CountsInitialisationsSoThatGdiplusStaysUpForTheFirst)
{
    ASSERT_TRUE(GdiplusWorks());
    EXPECT_EQ(1, DaskelPngInitialize());
    EXPECT_EQ(1, DaskelPngInitialize());
    DaskelPngShutdown();
    DaskelPngShutdown();
    EXPECT_TRUE(GdiplusWorks());
}

} // namespace
