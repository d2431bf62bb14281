/*
 * Keeps a picture file's bytes, decodes them on demand and carries them to and from object
 * streams. File and stream readers empty the holder first and hand over new bytes only after a
 * complete read, so a failure leaves it empty. Assign is the common way in for new bytes and drops
 * the decoded image, which Image() then rebuilds.
 */
#include "shapes/PictureBytes.h"

#include "dynattr/DrawWindowSet.h"
#include "foundation/system/FileHandle.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

TPictureBytes::TPictureBytes(const TPictureBytes& other) : Data(other.Data) {}

TPictureBytes& TPictureBytes::operator=(const TPictureBytes& other)
{
    // Assigning to itself would keep the bytes but needlessly throw away the decoded image.
    if (this != &other)
        Assign(other.Data);
    return *this;
}

// The image and the flag are reset together with the bytes; otherwise Image() would go on
// returning the old picture.
void TPictureBytes::Assign(std::vector<std::uint8_t> bytes)
{
    Data = std::move(bytes);
    Decoded = TGdiplusImage();
    DecodeTried = false;
}

void TPictureBytes::Clear() { Assign({}); }

// Opened for reading with every sharing allowed, as another program may
// have the picture open.
bool TPictureBytes::ReadFile(const char* path)
{
    Clear();
    if (path == nullptr)
        return false;
    const HANDLE opened =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return false;
    const TFileHandle file(opened);
    LARGE_INTEGER length{};
    // The Windows ReadFile call takes a 32-bit count, so the length must fit a DWORD.
    if (GetFileSizeEx(file.get(), &length) == 0 || length.QuadPart < 0
        || length.QuadPart > std::numeric_limits<DWORD>::max())
        return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length.QuadPart));
    DWORD got = 0;
    // An empty file skips the read and succeeds with no bytes; a read that returns fewer bytes
    // than the length fails.
    if (!bytes.empty()
        && (::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)
                == 0
            || got != bytes.size()))
        return false;
    Assign(std::move(bytes));
    return true;
}

const TGdiplusImage& TPictureBytes::Image() const
{
    // The flag goes up before decoding, so a failed attempt is not repeated until Assign lowers
    // it.
    if (!DecodeTried) {
        DecodeTried = true;
        Decoded = TGdiplusImage(Data.data(), Data.size());
    }
    return Decoded;
}

POINT TPictureWindowLink::MiddlePlace(int width, int height) const
{
    RECT frame{};
    const TDrawWindowRef* window = Get();
    // A failed size query is treated like a missing window: the frame becomes zero and the
    // clamping below gives (0, 0).
    if (window == nullptr || GetWindowRect(window->GetWindowHandle(), &frame) == 0)
        frame = RECT{};
    const int windowWidth = frame.right - frame.left;
    const int windowHeight = frame.bottom - frame.top;
    // Halving separately matters for odd sizes: window width 100 and picture width 51 give 50 - 25
    // = 25, where half the difference would give 24.
    return {std::max(windowWidth / 2 - width / 2, 0), std::max(windowHeight / 2 - height / 2, 0)};
}

void WritePictureRecord(owl::opstream& os, std::uint32_t objectId, const TPictureWindowLink& window,
                        const TPictureBytes& bytes)
{
    os.WriteWord32(objectId);
    os.WriteWord32(static_cast<std::uint32_t>(window.Id()));
    WritePictureData(os, bytes);
}

void ReadPictureRecord(owl::ipstream& is, TPictureWindowLink& window, TPictureBytes& bytes)
{
    is.ReadWord(); // the object id, which the graphic part holds already
    window.FindById(static_cast<int>(is.ReadWord()));
    ReadPictureData(is, bytes);
}

void WritePictureData(owl::opstream& os, const TPictureBytes& bytes)
{
    os.WriteWord32(bytes.Size());
    os.WriteBytes(bytes.Bytes().data(), bytes.Size());
}

void ReadPictureData(owl::ipstream& is, TPictureBytes& bytes)
{
    bytes.Clear();
    const std::uint32_t size = is.ReadWord32();
    // The count is checked against the stream before the buffer is allocated, so a damaged count
    // cannot ask for a huge block.
    if (size == 0 || !is.Holds(size))
        return;
    std::vector<std::uint8_t> data(size);
    is.ReadBytes(data.data(), size);
    if (is.Good())
        bytes.Assign(std::move(data));
}
