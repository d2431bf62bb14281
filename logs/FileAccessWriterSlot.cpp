/*
 * Implements the slots that pair a log text with its target file, for wide and 8-bit buffers
 * alike. The shared template code handles copying and appending, while specialisations cover what
 * differs: starting room, header detection, byte count and writing. A caller can compare the count
 * from WriteTo with ExpectedBytes to tell a complete write from a partial one. The writer state
 * starts with two wide slots and the system clock.
 */
#include "foundation/system/ProjectContext.h"
#include "logs/FileAccessWriter.h"

#include <cctype>
#include <cstring>
#include <cwchar>

namespace {

class TSystemLogClock final : public TLogClock {
  public:
    SYSTEMTIME LocalTime() const override
    {
        SYSTEMTIME now;
        GetLocalTime(&now);
        return now;
    }
};

// The room a new text starts with, and the spare room it grows by.
constexpr int WideSlotRoom = 16384;
constexpr int ByteSlotRoom = 16;
constexpr float SlotGrowth = 0.05f;

// Only the first four characters are compared, so "DATE;Time" and "Dated" both count as titles. A
// lone "/" is enough for a comment, and an empty text is neither.
template <class Char>
bool BeginsWithCommentOrTitle(const Char* text, int length)
{
    if (length >= 1 && text[0] == '/')
        return true;
    if (length < 4)
        return false;
    const char title[] = "date";
    for (int i = 0; i < 4; ++i) {
        const unsigned code = static_cast<unsigned>(text[i]);
        // tolower is defined only for unsigned char values and EOF, so wider character codes must
        // be turned away before the call.
        if (code > 0x7F || std::tolower(static_cast<int>(code)) != title[i])
            return false;
    }
    return true;
}

bool IsCsvFile(const daskel::TFile& file)
{
    std::string ext(file.GetExt());
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A search rather than an equality test, so the extension matches with or without a leading
    // dot.
    return ext.find("csv") != std::string::npos;
}

} // namespace

const TLogClock& SystemLogClock()
{
    // Built on the first call and kept until the process ends, so the pointer a writer state holds
    // to it stays valid.
    static const TSystemLogClock clock;
    return clock;
}

TLogSlot::TLogSlot(int kind) : File(std::make_unique<daskel::TFile>()), Kind(kind) {}

TLogSlot::~TLogSlot() = default;

template <>
TLogSlotOf<THugeBufferW>::TLogSlotOf(int kind)
    : TLogSlot(kind), Text(std::make_unique<THugeBufferW>(WideSlotRoom, SlotGrowth))
{}

template <>
TLogSlotOf<THugeBuffer>::TLogSlotOf(int kind)
    : TLogSlot(kind), Text(std::make_unique<THugeBuffer>(ByteSlotRoom, SlotGrowth))
{}

template <class Buffer>
TLogSlotOf<Buffer>::TLogSlotOf(int kind, std::unique_ptr<Buffer> text)
    : TLogSlot(kind), Text(std::move(text))
{}

template <class Buffer>
std::unique_ptr<TLogSlot> TLogSlotOf<Buffer>::Clone() const
{
    // The text is cloned and the file details are copied into the new slot's own TFile, so
    // clearing or renaming the original leaves the copy as it was.
    auto copy =
        std::make_unique<TLogSlotOf<Buffer>>(GetKind(), std::unique_ptr<Buffer>(Text->Clone()));
    copy->GetFile().CopyFrom(&GetFile());
    return copy;
}

template <class Buffer>
void TLogSlotOf<Buffer>::AppendLine(const Buffer& line)
{
    Text->Append(line);
    Text->Append("\r\n");
}

template <>
bool TLogSlotOf<THugeBufferW>::IsCommentOrTitle() const
{
    return BeginsWithCommentOrTitle(Text->GetText(), Text->Length());
}

template <>
bool TLogSlotOf<THugeBuffer>::IsCommentOrTitle() const
{
    // The bytes are examined between Lock and Unlock, and the result is stored first because the
    // pointer should not be used after Unlock. A null pointer counts as no header.
    const auto* bytes = static_cast<const unsigned char*>(Text->Lock());
    const bool marked = bytes != nullptr && BeginsWithCommentOrTitle(bytes, Text->Length());
    Text->Unlock();
    return marked;
}

// UTF-16 takes two bytes a character; a project that keeps its logs as ASCII
// has the text written one byte a character.
template <>
DWORD TLogSlotOf<THugeBufferW>::ExpectedBytes() const
{
    const TProjectContext* project = OpenProject();
    const bool ascii = project != nullptr && project->SaveLogFilesAsAscii();
    // A text of 100 characters gives 100 bytes as ASCII and 200 otherwise; with no project open,
    // two bytes a character apply.
    return static_cast<DWORD>(Text->Length()) * (ascii ? 1 : 2);
}

template <>
DWORD TLogSlotOf<THugeBuffer>::ExpectedBytes() const
{
    return static_cast<DWORD>(Text->Length());
}

// A CSV log is read by spreadsheets, which take a byte-order mark for data.
template <>
BOOL TLogSlotOf<THugeBufferW>::WriteTo(HANDLE file, DWORD* written)
{
    // The mark must be switched off before WriteToFile runs, since that call produces the output.
    if (IsCsvFile(GetFile()))
        Text->SetNoByteOrderMark(true);
    return Text->WriteToFile(file, written);
}

template <>
BOOL TLogSlotOf<THugeBuffer>::WriteTo(HANDLE file, DWORD* written)
{
    return Text->WriteToFile(file, written);
}

// The template members are defined in this source file, so other files can link to them only
// through these two instantiations. A further buffer type needs its own line here, after its
// specialisations.
template class TLogSlotOf<THugeBufferW>;
template class TLogSlotOf<THugeBuffer>;

TFileAccessWriterState::TFileAccessWriterState()
    : DataSlot(std::make_unique<TLogSlotW>(TLogSlot::DataKind)),
      HeaderSlot(std::make_unique<TLogSlotW>(TLogSlot::HeaderKind)), Clock(&SystemLogClock())
{}

TFileAccessWriterState::~TFileAccessWriterState() = default;
