/*
 * Two growable text buffers share one way of writing to a file. Appending goes through MakeRoom
 * and CopyIn for bytes, or through AppendCharacters for wide text; growing moves the text to a new
 * block, so a pointer taken earlier goes stale. Both WriteToFile methods end in WriteAtEnd, which
 * picks a plain or an overlapped write by Windows version. The wide buffer first asks the open
 * project which encoding its logs use.
 */
#include "foundation/text/HugeBuffer.h"

#include "foundation/system/ProjectContext.h"
#include "foundation/system/SystemChecks.h"
#include "foundation/text/TextBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>

namespace {

constexpr DWORD WriteTimeout = 1000;
constexpr int CloneCharacters = 0x4000;
constexpr wchar_t ByteOrderMark[] = {0xFEFF};

// A handle without a size (a pipe or a device) is written at offset 0, which
// such handles ignore.
ULONGLONG EndOfFile(HANDLE file)
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(file, &size) ? static_cast<ULONGLONG>(size.QuadPart) : 0;
}

// One overlapped write at the end of the file, waited for up to
// WriteTimeout. A write still pending then is cancelled; either way it has
// ended before the OVERLAPPED on this stack goes away.
BOOL WriteOverlappedAtEnd(HANDLE file, const void* data, DWORD count, DWORD& done)
{
    OVERLAPPED overlapped{};
    const ULONGLONG offset = EndOfFile(file);
    // The 64-bit size is split over two 32-bit fields: an end at 0x140000000 gives Offset
    // 0x40000000 and OffsetHigh 1.
    overlapped.Offset = static_cast<DWORD>(offset);
    overlapped.OffsetHigh = static_cast<DWORD>(offset >> 32);
    if (!WriteFile(file, data, count, nullptr, &overlapped)) {
        if (GetLastError() != ERROR_IO_PENDING)
            return FALSE;
        // The OVERLAPPED carries no event, so the file handle itself is what gets signalled when
        // the write ends.
        WaitForSingleObject(file, WriteTimeout);
        if (!HasOverlappedIoCompleted(&overlapped))
            CancelIoEx(file, &overlapped);
    }
    // TRUE makes this call block until the write has completed or its cancellation has taken
    // effect; a cancelled write comes back as FALSE.
    return GetOverlappedResult(file, &overlapped, &done, TRUE);
}

// Appends count bytes to the file; written (may be null) receives the count
// written on success.
BOOL WriteAtEnd(HANDLE file, const void* data, DWORD count, DWORD* written)
{
    // With count 0 no write is issued and the call succeeds with 0 written. On failure the
    // caller's count is left untouched.
    DWORD done = 0;
    BOOL ok = TRUE;
    if (count > 0)
        ok = IsWindows5OrOlder() ? WriteFile(file, data, count, &done, nullptr)
                                 : WriteOverlappedAtEnd(file, data, count, done);
    if (ok && written != nullptr)
        *written = done;
    return ok;
}

// With no project open the answer is false, so logs are then written as UTF-16.
bool SavesLogFilesAsAscii()
{
    const TProjectContext* project = OpenProject();
    return project != nullptr && project->SaveLogFilesAsAscii();
}

// Zeroed movable memory; null when it cannot be allocated.
HGLOBAL AllocateMoveable(int bytes)
{
    return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(bytes));
}

} // namespace

//
// THugeBuffer
//

THugeBuffer::THugeBuffer(int bytes, float growth) : Growth(growth)
{
    if (bytes > 0)
        Reserve(bytes);
}

THugeBuffer::~THugeBuffer()
{
    if (Memory != nullptr)
        GlobalFree(Memory);
}

THugeBuffer* THugeBuffer::Clone() const
{
    auto* copy = new THugeBuffer(Size, Growth);
    copy->CopyFrom(this);
    return copy;
}

int THugeBuffer::Reserve(int bytes)
{
    if (Size >= bytes)
        return -1;
    // The old block goes before the new one is requested, so the two never exist together. Grow
    // works the other way round because it has to keep the content.
    if (Memory != nullptr)
        GlobalFree(Memory);
    Memory = AllocateMoveable(bytes);
    Size = Memory != nullptr ? bytes : 0;
    Used = 0;
    return Memory != nullptr ? -1 : 0;
}

// The zero byte makes the memory read as an empty C string. A block is only ever allocated with at
// least one byte, so there is room for it.
void THugeBuffer::Clear()
{
    Used = 0;
    if (Memory == nullptr)
        return;
    *static_cast<char*>(Lock()) = '\0';
    Unlock();
}

bool THugeBuffer::Append(const char* data, int n)
{
    if (n > 0 && data == nullptr)
        return false;
    if (!MakeRoom(n))
        return false;
    CopyIn(data, n);
    return true;
}

// The terminator is not counted or copied, so the content is not zero-terminated by appending. A
// null text appends nothing and counts as success.
bool THugeBuffer::Append(const char* text)
{
    return text == nullptr || Append(text, static_cast<int>(std::strlen(text)));
}

bool THugeBuffer::Append(const TVantikString& text) { return Append(text.GetText()); }

// Growing first keeps the other's bytes in place even when the other is
// this buffer.
bool THugeBuffer::Append(const THugeBuffer& other)
{
    // The length is read before anything changes, and the other's memory is locked only after
    // growing: in a self-append the lock then yields the new block, not the freed one.
    const int n = other.Used;
    if (!MakeRoom(n))
        return false;
    CopyIn(other.Lock(), n);
    other.Unlock();
    return true;
}

// Global locks are counted, so pairs may nest, as when CopyIn locks again during a self-append.
// The pointer is null while no memory has been allocated.
void* THugeBuffer::Lock() const { return Memory != nullptr ? GlobalLock(Memory) : nullptr; }

void THugeBuffer::Unlock() const
{
    if (Memory != nullptr)
        GlobalUnlock(Memory);
}

void THugeBuffer::RemoveLast(int n)
{
    if (n > 0)
        Used = n >= Used ? 0 : Used - n;
}

int THugeBuffer::WriteToStream(std::FILE* file) const
{
    // An empty buffer may have no memory at all, and fwrite must not be handed a null pointer.
    if (Used == 0)
        return 0;
    const std::size_t items = std::fwrite(Lock(), 1, static_cast<std::size_t>(Used), file);
    Unlock();
    return static_cast<int>(items);
}

BOOL THugeBuffer::WriteToFile(HANDLE file, DWORD* written) const
{
    const BOOL ok = WriteAtEnd(file, Lock(), static_cast<DWORD>(Used), written);
    Unlock();
    return ok;
}

bool THugeBuffer::CopyFrom(const THugeBuffer* other)
{
    // Copying from itself has to stop here, since resetting Used below would drop the content.
    if (other == nullptr || other == this)
        return true;
    // Room is made for the other's whole capacity, not just its bytes. Grow also carries over the
    // old bytes, which are dropped only once it has succeeded.
    if (Size < other->Size && !Grow(other->Size))
        return false;
    Growth = other->Growth;
    Used = 0;
    CopyIn(other->Lock(), other->Used);
    other->Unlock();
    return true;
}

bool THugeBuffer::MakeRoom(int n)
{
    // Comparing against INT_MAX - Used keeps the sum below from overflowing.
    if (n < 0 || n > INT_MAX - Used)
        return false;
    const int needed = Used + n;
    if (needed <= Size)
        return true;
    // Computed in double because the product can exceed int. For 100 bytes needed and a growth of
    // 0.5 the new capacity is 150; a negative growth still yields the 100 needed.
    const double grown = needed * (static_cast<double>(Growth) + 1.0);
    return Grow(grown >= INT_MAX ? INT_MAX : std::max(needed, static_cast<int>(grown)));
}

bool THugeBuffer::Grow(int capacity)
{
    // The new block is obtained first, so a failure leaves the old content and capacity as they
    // were.
    HGLOBAL grown = AllocateMoveable(capacity);
    if (grown == nullptr)
        return false;
    if (Memory != nullptr) {
        std::memcpy(GlobalLock(grown), Lock(), static_cast<std::size_t>(Used));
        Unlock();
        GlobalUnlock(grown);
        GlobalFree(Memory);
    }
    Memory = grown;
    Size = capacity;
    return true;
}

void THugeBuffer::CopyIn(const void* data, int n)
{
    // Returning early also covers a buffer without memory, where Lock gives null.
    if (n == 0)
        return;
    std::memmove(static_cast<char*>(Lock()) + Used, data, static_cast<std::size_t>(n));
    Unlock();
    Used += n;
}

//
// THugeBufferW
//

THugeBufferW::THugeBufferW(int characters, float growth)
    : Text(0), InitialRoom(characters), Growth(growth)
{}

// Even const readers such as GetText and Capacity come through here, so merely looking at an
// unused buffer allocates its room.
TVantikStringW& THugeBufferW::Storage() const
{
    if (!Given) {
        Text = TVantikStringW(InitialRoom);
        Given = true;
    }
    return Text;
}

THugeBufferW* THugeBufferW::Clone() const
{
    // The clone's growth is 0 and CopyFrom leaves it so; when a clone must grow, it takes just the
    // room needed.
    auto* copy = new THugeBufferW(CloneCharacters, 0.0f);
    copy->CopyFrom(this);
    return copy;
}

void THugeBufferW::Clear()
{
    if (Given)
        Text.Clear();
    Used = 0;
    NoByteOrderMark = false;
}

void THugeBufferW::AppendCharacters(const wchar_t* text, int count)
{
    // The extra 1 reserves the terminator, so that needed cannot overflow. For Used 10 and count
    // 5, needed is 16.
    if (text == nullptr || count <= 0 || count > INT_MAX - 1 - Used)
        return;
    const int needed = Used + count + 1;
    TVantikStringW& storage = Storage();
    if (needed > storage.Capacity()) {
        // Reserve replaces the block, so text pointing into this buffer is remembered as an offset
        // and rebased on the new block afterwards.
        const wchar_t* own = Text.GetText();
        const bool inside = own != nullptr && text >= own && text < own + Text.Capacity();
        const std::ptrdiff_t offset = inside ? text - own : 0;
        const double grown = needed * (static_cast<double>(Growth) + 1.0);
        Reserve(grown >= INT_MAX ? INT_MAX : std::max(needed, static_cast<int>(grown)));
        if (inside)
            text = Text.GetText() + offset;
    }
    wchar_t* end = Text.GetText() + Used;
    std::wmemmove(end, text, static_cast<std::size_t>(count));
    end[count] = L'\0';
    Used += count;
}

void THugeBufferW::Append(const wchar_t* text)
{
    if (text != nullptr)
        AppendCharacters(text, static_cast<int>(std::wcslen(text)));
}

void THugeBufferW::Append(const TVantikStringW& text) { Append(text.GetText()); }

void THugeBufferW::Append(const THugeBufferW& other)
{
    AppendCharacters(other.GetText(), other.Used);
}

void THugeBufferW::Append(const char* text)
{
    if (text != nullptr)
        Append(daskel::detail::AnsiToWide(text).c_str());
}

void THugeBufferW::Append(const TVantikString& text) { Append(text.GetText()); }

void THugeBufferW::RemoveLast(int n)
{
    TVantikStringW& storage = Storage();
    storage.RemoveLast(n);
    // The length is read back from the string, which decides how a cut longer than the text ends.
    Used = storage.Length();
}

void THugeBufferW::Reserve(int characters)
{
    if (Storage().Capacity() >= characters)
        return;
    TVantikStringW larger(characters);
    // Only the Used characters are copied, without the old terminator, so a new one is set behind
    // them.
    if (Used > 0)
        std::wmemcpy(larger.GetText(), Text.GetText(), static_cast<std::size_t>(Used));
    larger.GetText()[Used] = L'\0';
    Text = std::move(larger);
}

BOOL THugeBufferW::WriteToFile(HANDLE file, DWORD* written) const
{
    if (LogFileEncoding() == TFileEncoding::Ansi) {
        const std::string ansi = EncodedText(TFileEncoding::Ansi);
        return WriteAtEnd(file, ansi.data(), static_cast<DWORD>(ansi.size()), written);
    }
    // The mark goes out in a write of its own; the text's write then looks up the end of the file
    // again and lands behind it. If the mark fails, the text is not written.
    if (MarksEmptyFile() && EndOfFile(file) == 0
        && !WriteAtEnd(file, ByteOrderMark, sizeof ByteOrderMark, nullptr))
        return FALSE;
    return WriteAtEnd(file, GetText(), static_cast<DWORD>(2 * Length()), written);
}

THugeBufferW::TFileEncoding THugeBufferW::LogFileEncoding()
{
    return SavesLogFilesAsAscii() ? TFileEncoding::Ansi : TFileEncoding::Utf16;
}

bool THugeBufferW::MarksEmptyFile() const { return !NoByteOrderMark && !IsWindows5OrOlder(); }

std::string THugeBufferW::EncodedText(TFileEncoding encoding) const
{
    if (encoding == TFileEncoding::Utf16)
        return std::string(reinterpret_cast<const char*>(GetText()),
                           2 * static_cast<std::size_t>(Length()));
    TVantikString ansi(0);
    ansi.Assign(GetText());
    // The length is the converted string's, since a character can take more than one byte in a
    // double-byte code page.
    return std::string(ansi.GetText(), static_cast<std::size_t>(ansi.Length()));
}

void THugeBufferW::CopyFrom(const THugeBufferW* other)
{
    if (other == nullptr || other == this)
        return;
    Storage().Assign(other->GetText(), 0);
    Used = other->Used;
    NoByteOrderMark = other->NoByteOrderMark;
}
