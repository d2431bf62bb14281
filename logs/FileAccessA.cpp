/*
 * Keeps a log whose records and header are bytes instead of wide text, by putting 8-bit slots and
 * a holder in place of the base's and leaving naming, rollover, flushing and retrying to the base.
 * Both constructors install these members, because WriteLine and SetHeader find their slot by
 * dynamic_cast and do nothing when it has another type. A record passes through
 * PrepareFileForLine, the data slot and LineAppended, in that order. The base reaches back into
 * this class through OpenHandle whenever it opens a file.
 */
#include "logs/FileAccessA.h"

#include "foundation/StoredEqual.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/HugeBuffer.h"
#include "logs/FileAccessDOValue.h"

#include <string>

namespace {

const owl::TStreamRegistration<TFileAccessA> FileAccessARegistration;

// The first version whose 8-bit log records carry the subfolder fields.
constexpr const char* SubfolderVersionA = "A8.6d";

} // namespace

TFileAccessA::TFileAccessA(const TVantikString* name) : TFileAccess(name) { UseOwnMembers(); }

TFileAccessA::TFileAccessA(owl::streamable_init) : TFileAccess(owl::streamableInit)
{
    UseOwnMembers();
}

// Closed here, while the file is still opened by its wide name; the base's
// close then finds nothing left.
TFileAccessA::~TFileAccessA() { CloseWithRetry(); }

void TFileAccessA::UseOwnMembers()
{
    writer.DataSlot = std::make_unique<TLogSlotA>(TLogSlot::DataKind);
    writer.HeaderSlot = std::make_unique<TLogSlotA>(TLogSlot::HeaderKind);
    valueHolder = std::make_unique<TFileAccessADO_Value>(this);
}

TFileAccess* TFileAccessA::Clone() const
{
    auto* copy = new TFileAccessA(name.get());
    copy->CopyFrom(this);
    return copy;
}

bool TFileAccessA::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

void TFileAccessA::WriteLine(const THugeBuffer* record, TTimeDate* now, TProjectContext* project)
{
    // Runs before the record is appended, so a rollover writes the waiting records to the old file
    // and this one goes into the new.
    PrepareFileForLine(now, project);
    if (auto* slot = dynamic_cast<TLogSlotA*>(writer.DataSlot.get());
        slot != nullptr && record != nullptr) {
        slot->AppendLine(*record);
        LineAppended();
    }
}

void TFileAccessA::SetHeader(THugeBuffer* header)
{
    if (auto* slot = dynamic_cast<TLogSlotA*>(writer.HeaderSlot.get());
        slot != nullptr && header != nullptr) {
        header->Append("\r\n");
        slot->SetText(std::unique_ptr<THugeBuffer>(header));
    }
}

void TFileAccessA::CopySettings(const TFileAccess* from)
{
    if (from == nullptr || from == this)
        return;
    CopyCommonSettings(*from);
    // The holder must point at this log, or its trigger would request the rollover elsewhere.
    valueHolder->Bind(this);
}

// The path is widened in the ANSI code page.
HANDLE TFileAccessA::OpenHandle(const char* path, DWORD flags) const
{
    // The length counts the closing NUL; a failed conversion gives 0 and leaves an empty name.
    const int length = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), length);
    return CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, flags, nullptr);
}

void TFileAccessA::PositionQueryFailed() const { ShowSystemErrorBox("SetFilePointer failed"); }

void TFileAccessA::Streamer::Write(owl::opstream& os) const { Target()->WriteRecord(os); }

void TFileAccessA::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TFileAccessA& log = *Target();
    log.ReadRecord(is);
    // An older record ends before these fields, so reading them would consume the data that
    // follows.
    if (CompareFileVersion(SubfolderVersionA) != fvOlder)
        log.ReadSubfolderRecord(is);
}
