#pragma once
// What the metafile picture tests share: a draw window of the test's own,
// the bytes of small Windows and enhanced metafiles recorded by GDI, and
// placeable headers.

#include "dynattr/DrawWindowSet.h"
#include "shapes/MetafileFormat.h"

#include "support/PlainColors.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace metafile_test {

using testing_support::Bytes;

using testing_support::Red;

// A hidden draw window of the given client size that counts the times it
// is marked modified.
class MetafileDrawWindow : public TDrawWindowRef {
  public:
    MetafileDrawWindow(int width, int height, const char* caption = "Metafile test window")
        : Handle(CreateWindowExA(0, "STATIC", caption, WS_POPUP, 0, 0, width, height, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr))
    {
        EXPECT_NE(Handle, nullptr);
    }
    ~MetafileDrawWindow() override { DestroyWindow(Handle); }
    MetafileDrawWindow(const MetafileDrawWindow&) = delete;
    MetafileDrawWindow& operator=(const MetafileDrawWindow&) = delete;

    HWND GetWindowHandle() const override { return Handle; }
    int GetWindowId() const override { return 7; }
    std::string GetWindowTitle() const override { return {}; }
    void SetMenuCommandFlag(int) override {}
    void SetModified() override { ++Modified; }

    int Modified = 0;

  private:
    HWND Handle;
};

// The display's pixels per inch along x and y, as a window's client DC has
// them.
inline int PixelsPerInch(HWND window, int axis)
{
    HDC dc = GetDC(window);
    const int pixels = GetDeviceCaps(dc, axis);
    ReleaseDC(window, dc);
    return pixels;
}

// Fills the area with red.
inline void FillRed(HDC dc, const RECT& area)
{
    HBRUSH brush = CreateSolidBrush(Red);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// A Windows metafile, recorded by GDI, that fills its window extent of
// 100 x 50 with red; the caller deletes it.
inline HMETAFILE RecordRedWindowsMetafile()
{
    HDC recorder = CreateMetaFileA(nullptr);
    SetWindowOrgEx(recorder, 0, 0, nullptr);
    SetWindowExtEx(recorder, 100, 50, nullptr);
    FillRed(recorder, RECT{0, 0, 100, 50});
    return CloseMetaFile(recorder);
}

// The bits of that Windows metafile.
inline Bytes RedWindowsMetafile()
{
    HMETAFILE metafile = RecordRedWindowsMetafile();
    Bytes bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    DeleteMetaFile(metafile);
    return bits;
}

// A placeable header with the box and units per inch, its checksum right.
inline Bytes PlaceableHeader(std::int16_t left, std::int16_t top, std::int16_t right,
                             std::int16_t bottom, std::uint16_t inch)
{
    namespace mf = metafile_format;
    Bytes header(mf::PlaceableHeaderSize, 0);
    mf::StoreWord32(header.data(), mf::PlaceableKey);
    const std::int16_t box[] = {left, top, right, bottom};
    for (std::size_t i = 0; i < 4; ++i)
        mf::StoreWord16(header.data() + mf::BoxOffset + 2 * i, static_cast<std::uint16_t>(box[i]));
    mf::StoreWord16(header.data() + mf::InchOffset, inch);
    mf::StoreWord16(header.data() + mf::ChecksumOffset, mf::PlaceableChecksum(header.data()));
    return header;
}

// The bits of an enhanced metafile, recorded by GDI on the screen, that
// fills (0, 0)-(40, 20) with red.
inline Bytes RedEnhancedMetafile()
{
    HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    FillRed(recorder, RECT{0, 0, 40, 20});
    HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
    Bytes bits(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
    DeleteEnhMetaFile(metafile);
    return bits;
}

// A file's bytes as a text for a TempFile.
inline std::string FileText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

} // namespace metafile_test
