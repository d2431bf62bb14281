#pragma once
// What the GIF and PNG pictures share: the bytes of the picture file, kept
// unchanged and stored whole in the window file, the picture GDI+ decodes
// from them, and the draw window that shows the picture.
//
// Record behind the graphic part of such a picture: uint32 object id,
// uint32 window id, uint32 byte count, the bytes. A reader ignores the
// object id and looks the window up by its id.

#include "dynattr/DrawWindowSet.h"
#include "owl/ObjStream.h"
#include "shapes/GdiplusImage.h"

#include <windows.h>

#include <cstdint>
#include <vector>

// The bytes, and the image decoded from them once, on first use, and kept
// until the bytes change. A copy copies the bytes and decodes anew.
class TPictureBytes {
  public:
    TPictureBytes() = default;
    TPictureBytes(const TPictureBytes& other);
    TPictureBytes& operator=(const TPictureBytes& other);

    const std::vector<std::uint8_t>& Bytes() const { return Data; }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(Data.size()); }
    bool Empty() const { return Data.empty(); }
    void Assign(std::vector<std::uint8_t> bytes);
    void Clear();
    // The whole file; false, and no bytes, when it cannot be opened or read
    // or holds 4 GB or more.
    bool ReadFile(const char* path);

    // The decoded picture; empty when the bytes are none, refused or not a
    // picture GDI+ reads (tried once for the same bytes).
    const TGdiplusImage& Image() const;

  private:
    std::vector<std::uint8_t> Data;
    mutable TGdiplusImage Decoded;
    mutable bool DecodeTried = false;
};

// The draw window of a picture, and its window id (TDrawWindowLink).
class TPictureWindowLink : public TDrawWindowLink<TDrawWindowRef> {
  public:
    // The top left corner of a picture of the size placed in the middle of
    // the window, by the window's size as its attributes record it (the
    // whole window, frame included): each half taken on its own, never left
    // of or above the window's origin; (0, 0) without a window.
    POINT MiddlePlace(int width, int height) const;
};

void WritePictureRecord(owl::opstream& os, std::uint32_t objectId, const TPictureWindowLink& window,
                        const TPictureBytes& bytes);
// A byte count beyond the data fails the stream and keeps no bytes.
void ReadPictureRecord(owl::ipstream& is, TPictureWindowLink& window, TPictureBytes& bytes);
// The byte count and the bytes alone, as both records end.
void WritePictureData(owl::opstream& os, const TPictureBytes& bytes);
void ReadPictureData(owl::ipstream& is, TPictureBytes& bytes);
