/*
 * Copies, compares, reports and streams the settings of one snapshot, with its triggers held by
 * the dynamic-object base. A snapshot built for reading starts without a name or directory, and
 * Streamer::Read supplies both, so the accessors that dereference them work afterwards. Write
 * knows one layout, the newest, and Read follows it field by field but stops early for older
 * files. CopyFrom carries the id along, while the stream leaves it out.
 */
#include "trends/SnapshotDO.h"

#include "foundation/StoredEqual.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/ListAttributeReport.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/streams/VersionedText.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/VantikStringW.h"
#include "owl/OwnedPointer.h"

#include <cstring>
#include <cwchar>

namespace {

const owl::TStreamRegistration<TSnapshotDO> SnapshotDORegistration;

// From this version the name is wide text and the relative settings are
// stored.
constexpr const char* SnapshotWideNameVersion = "A8.5o";
// Every line of the report is formatted in a buffer of this size.
constexpr int SnapshotReportScratch = 1024;
constexpr int SnapshotTextCapacity = 16;

const wchar_t* IntervalUnitText(int unit)
{
    switch (unit) {
        case TSnapshotDO::Seconds:
            return L"Seconds";
        case TSnapshotDO::Minutes:
            return L"Minutes";
        case TSnapshotDO::Hours:
            return L"Hours";
        // The unit is the low byte of a word read from the file, so it can hold values other than
        // 0, 1 and 2.
        default:
            return L"<Unknown>";
    }
}

// Callback for both walks in Describe; the untyped argument must be the address of a THugeBufferW.
void DescribeSnapshotAttribute(TDynamicAttr* attribute, void* report)
{
    DescribeKeyedAttribute(*attribute, *static_cast<THugeBufferW*>(report),
                           TSnapshotDO::StartTriggerKey, TSnapshotDO::StopTriggerKey);
}

const char* TextOf(const TVantikString* text)
{
    return text != nullptr && text->GetText() != nullptr ? text->GetText() : "";
}

} // namespace

TSnapshotDO::TSnapshotDO()
    : Name(std::make_unique<TVantikStringW>(SnapshotTextCapacity)),
      Directory(std::make_unique<TVantikString>(SnapshotTextCapacity))
{}

// Name and Directory stay null here, but the header's initialisers still apply: interval word 0
// and not relative.
TSnapshotDO::TSnapshotDO(owl::streamable_init init) : TDynamicObject(init) {}

// Defined here because the header only declares TVantikStringW, and deleting Name needs the
// complete type.
TSnapshotDO::~TSnapshotDO() = default;

TSnapshotDO* TSnapshotDO::Clone() const
{
    auto* copy = new TSnapshotDO;
    copy->CopyFrom(this);
    return copy;
}

// The relative directory is copied even when it is empty: a copy keeps no
// stale path of its own.
void TSnapshotDO::CopyFrom(const TSnapshotDO* source)
{
    if (source == nullptr || source == this)
        return;
    CopyBaseFrom(source);
    SetName(source->GetNameText());
    // The clone therefore answers to the same id as its source; TSnapshotDOMgr::ReplaceById counts
    // on this when it reserves the source's id for the clone.
    SnapshotId = source->SnapshotId;
    IntervalWord = source->IntervalWord;
    if (source->Directory)
        Directory.reset(source->Directory->Clone());
    else
        SetDirectory("");
    Relative = source->Relative;
    RelativeDirectory = source->RelativeDirectory;
}

bool TSnapshotDO::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

void TSnapshotDO::Describe(THugeBufferW& report) const
{
    AppendReportFormat(report, SnapshotReportScratch, L"Name                          : %ls\r\n",
                       GetNameText());
    AppendReportFormat(report, SnapshotReportScratch, L"Directory                     : %hs\r\n",
                       TextOf(Directory.get()));
    AppendReportFormat(report, SnapshotReportScratch, L"Frequency                     : %d\r\n",
                       GetFrequency());
    AppendReportFormat(report, SnapshotReportScratch, L"Interval                      : %ls\r\n",
                       IntervalUnitText(GetIntervalUnit()));
    if (Interface) {
        Interface->ForEachEngineAttr(&DescribeSnapshotAttribute, &report);
        report.Append(L"\r\nTriggers\r\n--------\r\n");
        Interface->ForEachOtherObject(&DescribeSnapshotAttribute, &report);
    }
    report.Append(L"\r\n");
}

// The pointer is into the stored name, so it must not be kept across a SetName, which replaces
// that object.
const wchar_t* TSnapshotDO::GetNameText() const
{
    return Name && Name->GetText() != nullptr ? Name->GetText() : L"";
}

void TSnapshotDO::SetName(const wchar_t* name) { Name = std::make_unique<TVantikStringW>(name); }

// Changes the low byte and keeps the frequency: 0x0501 (every 5 minutes) with unit 2 becomes
// 0x0502 (every 5 hours).
void TSnapshotDO::SetIntervalUnit(int unit)
{
    IntervalWord = static_cast<std::uint16_t>((IntervalWord & 0xFF00) | (unit & 0xFF));
}

// Changes the high byte and keeps the unit. Only the low 8 bits of the frequency fit, so the range
// is 0 to 255: 300 is stored as 44.
void TSnapshotDO::SetFrequency(int frequency)
{
    IntervalWord = static_cast<std::uint16_t>((IntervalWord & 0x00FF) | ((frequency & 0xFF) << 8));
}

void TSnapshotDO::SetDirectory(const char* path)
{
    Directory = std::make_unique<TVantikString>(path != nullptr ? path : "");
}

void TSnapshotDO::SetRelativeDirectory(const char* path)
{
    RelativeDirectory = TVantikString(path != nullptr ? path : "");
}

// The order and widths here must match Read; a new field needs a version test there so that
// existing files still load.
void TSnapshotDO::Streamer::Write(owl::opstream& os) const
{
    const TSnapshotDO& snapshot = *Target();
    WriteBaseDynamicObject(&snapshot, os);
    os << static_cast<const TVantikStringW*>(snapshot.Name.get());
    os.WriteWord16(snapshot.IntervalWord);
    os << static_cast<const TVantikString*>(snapshot.Directory.get());
    os << snapshot.Relative;
    os << snapshot.RelativeDirectory;
}

// A file without a name or directory reads as empty ones.
void TSnapshotDO::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TSnapshotDO& snapshot = *Target();
    ReadBaseDynamicObject(&snapshot, is);
    const std::unique_ptr<TVantikStringW> name = ReadVersionedText(is, SnapshotWideNameVersion);
    snapshot.SetName(name && name->GetText() != nullptr ? name->GetText() : L"");
    snapshot.IntervalWord = is.ReadWord16();
    snapshot.Directory = owl::ReadOwnedPointer<TVantikString>(is);
    if (!snapshot.Directory)
        snapshot.SetDirectory("");
    // An older record ends after the directory. Reading on would take bytes that belong to
    // whatever follows in the stream, so the relative settings keep their present values.
    if (CompareFileVersion(SnapshotWideNameVersion) == fvOlder)
        return;
    is >> snapshot.Relative;
    is >> snapshot.RelativeDirectory;
}
