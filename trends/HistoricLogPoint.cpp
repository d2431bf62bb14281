/*
 * Holds the settings of one logged tag and carries them through reports, CSV lines, copies and
 * streams. Each of these handles the attribute part through the base class first and then adds the
 * spare text, resolution, name and 64-bit format. The CSV pair and the stream pair each depend on
 * reading in the order of writing. The last value, the runtime flags and the runtime text belong
 * to a running log: they are neither copied nor stored, and a stream read resets them.
 */
#include "trends/HistoricLogPoint.h"

#include "foundation/StoredEqual.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/streams/VersionedText.h"
#include "foundation/text/CsvField.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/OwnedPointer.h"
#include "tags/Quelan200Tag.h"

#include <string>

namespace {

const owl::TStreamRegistration<THistoricLogPoint> HistoricLogPointRegistration;

// Files older than this hold no name: the point is named after its tag.
constexpr const char* LogPointNameVersion = "A4.0p";
// From this version the name is wide text.
constexpr const char* LogPointWideNameVersion = "A8.5o";
// From this version the 64-bit format is stored.
constexpr const char* LogPointInt64FormatVersion = "A8.2a";

// Every line of the point's report is formatted in a buffer of this size.
constexpr int LogPointReportScratch = 1024;
// The texts of the runtime strings start with this capacity.
constexpr int LogPointTextCapacity = 16;

// Any value other than decimal or hex counts as binary, so a format of 7 is reported as Binary.
const wchar_t* Int64FormatText(int format)
{
    switch (format) {
        case THistoricLogPoint::Int64Decimal:
            return L"Decimal";
        case THistoricLogPoint::Int64Hex:
            return L"Hex";
        default:
            return L"Binary";
    }
}

// The tag's name as the tag reports it, empty when it has none.
std::wstring LogPointTagName(const TTag* tag)
{
    // The cast also gives null for a null tag, so a point without a tag, or with a tag of another
    // class, yields the empty name.
    const auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag);
    if (engineTag == nullptr)
        return {};
    char name[TTag::NameBufferSize] = {};
    engineTag->GetName(name, nullptr);
    return daskel::detail::AnsiToWide(name);
}

} // namespace

THistoricLogPoint::THistoricLogPoint(int pointId)
    : SpareText(std::make_unique<TVantikString>(LogPointTextCapacity)),
      Name(std::make_unique<TVantikStringW>(LogPointTextCapacity))
{
    SetKind(pointId);
}

// SpareText and Name stay null until the streamer fills them, which is why the text getters check
// the pointer as well as the text.
THistoricLogPoint::THistoricLogPoint(owl::streamable_init init) : TDynamicAttr(init) {}

// Defined here, where the string classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
THistoricLogPoint::~THistoricLogPoint() = default;

void THistoricLogPoint::ClearRuntimeState()
{
    RuntimeFlags[0] = 0;
    RuntimeFlags[1] = 0;
    RuntimeText = std::make_unique<TVantikString>(LogPointTextCapacity);
    // The data is cleared first, while the type code still matches what the value holds.
    Last.ClearData();
    Last.SetTypeCode(vtNull);
}

const wchar_t* THistoricLogPoint::GetNameText() const
{
    return Name && Name->GetText() != nullptr ? Name->GetText() : L"";
}

void THistoricLogPoint::SetName(const wchar_t* name)
{
    Name = std::make_unique<TVantikStringW>(name);
}

const char* THistoricLogPoint::GetSpareText() const
{
    return SpareText && SpareText->GetText() != nullptr ? SpareText->GetText() : "";
}

void THistoricLogPoint::SetSpareText(const char* text)
{
    SpareText = std::make_unique<TVantikString>(text != nullptr ? text : "");
}

THistoricLogPoint* THistoricLogPoint::Clone() const
{
    // The id 1 is only a placeholder; CopyFrom replaces it with this point's own kind.
    auto* copy = new THistoricLogPoint(1);
    copy->CopyFrom(this);
    return copy;
}

void THistoricLogPoint::CopyFrom(const THistoricLogPoint* source)
{
    if (source == nullptr || source == this)
        return;
    // Brings over the kind too, so a copy added to the same log needs a new id first, as
    // RenumberAndSplitPoints gives it.
    Assign(source);
    SetSpareText(source->GetSpareText());
    Resolution = source->Resolution;
    SetName(source->GetNameText());
    Int64Format = source->Int64Format;
}

bool THistoricLogPoint::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

void THistoricLogPoint::DescribeTag(THugeBufferW& report) const
{
    AppendReportFormat(report, LogPointReportScratch, L"Name                          : %ls\r\n",
                       GetNameText());
    AppendReportFormat(report, LogPointReportScratch, L"Floating Point Resolution     : %d\r\n",
                       Resolution);
    AppendReportFormat(report, LogPointReportScratch, L"Int64 Log Format              : %ls\r\n",
                       Int64FormatText(Int64Format));
    report.Append(L"Tag Information\r\n---------------\r\n");
    TDynamicAttr::DescribeTag(report);
    report.Append(L"\r\n");
}

void THistoricLogPoint::ExportTag(THugeBufferW& line) const
{
    TDynamicAttr::ExportTag(line);
    // The trailing comma closes the last field, so another fragment can follow directly. ImportCsv
    // reads these four fields in the same order.
    AppendReportFormat(line, LogPointReportScratch, L"%hs,%d,%ls,%d,", GetSpareText(), Resolution,
                       GetNameText(), Int64Format);
}

// The fields are read into a buffer of CsvFieldSize characters: a longer
// field is refused like a missing one.
bool THistoricLogPoint::ImportCsv(wchar_t** cursor)
{
    // Fields are stored as they are read, so after a false result the point may hold a mix of new
    // and old settings.
    if (cursor == nullptr || *cursor == nullptr)
        return false;
    constexpr bool Strict = false;
    constexpr bool Report = true;
    ImportTag(cursor, Strict, Report);
    // Moves past the tag's own fields, so that the next read starts at the spare text.
    if (!SkipCsvFieldsW(cursor, TQuelan200Tag::CsvFieldCount))
        return false;

    wchar_t field[CsvFieldSize];
    const int spareLength = ReadCsvFieldW(cursor, field, CsvFieldSize);
    if (spareLength == CsvFieldTooLong)
        return false;
    // An empty spare field is accepted and leaves the present text as it is, while an empty name
    // further down fails the import.
    if (spareLength > 0)
        SetSpareText(daskel::detail::WideToAnsi(field).c_str());
    if (!ReadCsvIntW(cursor, Resolution))
        return false;
    if (ReadCsvFieldW(cursor, field, CsvFieldSize) <= 0)
        return false;
    SetName(field);
    return ReadCsvIntW(cursor, Int64Format);
}

void THistoricLogPoint::Streamer::Write(owl::opstream& os) const
{
    const THistoricLogPoint& point = *Target();
    WriteDynamicAttrBasePart(&point, os);
    os << static_cast<const TVantikString*>(point.SpareText.get());
    os << point.Resolution;
    os << static_cast<const TVantikStringW*>(point.Name.get());
    os << point.Int64Format;
}

void THistoricLogPoint::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    THistoricLogPoint& point = *Target();
    ReadDynamicAttrBasePart(&point, is);
    point.SpareText = owl::ReadOwnedPointer<TVantikString>(is);
    is >> point.Resolution;
    if (FileVersionHolds(LogPointNameVersion))
        point.Name = ReadVersionedText(is, LogPointWideNameVersion);
    // Covers old files without a name and newer ones with an empty name. It must follow the
    // attribute part, which brings the tag that the name is taken from.
    if (point.GetNameText()[0] == L'\0')
        point.SetName(LogPointTagName(point.GetTag()).c_str());
    point.ClearRuntimeState();
    // Set before the version check, so a file too old to hold the format gets decimal.
    point.Int64Format = Int64Decimal;
    if (FileVersionHolds(LogPointInt64FormatVersion))
        is >> point.Int64Format;
}

// The true hands the string over to the value, so the caller must not delete it.
THistLogStringValue::THistLogStringValue(TVantikString* text) { SetString(text, true); }
