/*
 * Copies, compares, reports and streams the settings of an attribute that sends a number. The
 * float and the 64-bit forms of the fixed value and the limits are kept side by side, in the
 * object and in the stream, and neither is converted into the other here. A report picks one form
 * when it is made, by asking SendsInt64 about the bound tag. Clone builds on AssignFrom, and Read
 * has to take the fields in the order Write puts them.
 */
#include "dynattr/DynAttrSendData.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/Int64Arithmetic.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include <cstdio>
#include <string>

namespace {

const owl::TStreamRegistration<TDynAttrSendData> DynAttrSendDataRegistration;

// Files older than this hold no 64-bit numbers.
constexpr const char* Int64Version = "A8.6a";

std::wstring Widened(const std::string& text) { return daskel::detail::AnsiToWide(text.c_str()); }

// A float as the report prints it, "%.2f".
std::wstring TwoDecimals(float value)
{
    // The largest float has 39 digits before the point, so with sign, point, two decimals and
    // terminator it needs 44 characters at most. 12.5 gives "12.50".
    char text[64] = {};
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return Widened(text);
}

std::wstring DecimalText(const TInt64Value& value) { return Widened(Int64ToDecimalText(value)); }

} // namespace

bool SendsInt64(const TDynAttrGraphic& attr)
{
    // The cast of a null tag gives null, so an attribute without a tag answers false, as does one
    // with a tag of another class.
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(attr.GetTag());
    return tag != nullptr && (tag->itemType == itInteger64 || tag->itemType == itInteger64Table);
}

TDynAttrSendData::TDynAttrSendData() : TDynAttrGraphic(SendValueKind) {}

TDynAttrSendData::TDynAttrSendData(owl::streamable_init init) : TDynAttrGraphic(init) {}

TDynAttrSendData::~TDynAttrSendData() = default;

void TDynAttrSendData::AssignFrom(const TDynAttrSendData* source)
{
    // The base is tried before any field here is touched, so a refused source leaves these
    // settings as they were.
    if (!AssignBase(source))
        return;
    promptForData = source->promptForData;
    offsetMode = source->offsetMode;
    // The texts are copied into the string objects this attribute already owns, so a clone and its
    // source never share one.
    fixedText.CopyFrom(source->fixedText);
    fixedValue = source->fixedValue;
    fixedInt64 = source->fixedInt64;
    minText.CopyFrom(source->minText);
    minValue = source->minValue;
    maxText.CopyFrom(source->maxText);
    maxValue = source->maxValue;
    maxInt64 = source->maxInt64;
    minInt64 = source->minInt64;
    message.CopyFrom(source->message);
}

TDynAttrSendData* TDynAttrSendData::Clone() const
{
    auto* copy = new TDynAttrSendData;
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrSendData::IsEqual(const Object& other) const
{
    const auto* send = dynamic_cast<const TDynAttrSendData*>(&other);
    // The base comparison is called by its class name, which keeps it from dispatching back to
    // this override.
    return send != nullptr && TDynamicAttr::IsEqual(other) && fixedText == send->fixedText
        && fixedValue == send->fixedValue && minText == send->minText && minValue == send->minValue
        && maxText == send->maxText && maxValue == send->maxValue && message == send->message
        && offsetMode == send->offsetMode && promptForData == send->promptForData
        && maxInt64 == send->maxInt64 && minInt64 == send->minInt64
        && fixedInt64 == send->fixedInt64;
}

void TDynAttrSendData::AppendReport(THugeBufferW& report) const
{
    AppendOperatorAttrHeader(report, GetKind());
    TDynAttrGraphic::AppendReport(report);
    AppendLabelLine(report, 0, L"Source", promptForData != 0 ? L"Prompt for Data" : L"Fixed");
    AppendLabelLine(report, 0, L"Destination", offsetMode != 0 ? L"Offset" : L"Set");
    const bool int64 = SendsInt64(*this);
    if (promptForData != 0) {
        AppendLabelLine(report, 0, L"Message", message.GetText());
        // The temporary wide string lives until the whole call ends, so its c_str() stays valid
        // while the line is appended.
        AppendLabelLine(report, 0, L"Minimum Value",
                        (int64 ? DecimalText(minInt64) : TwoDecimals(minValue)).c_str());
        AppendLabelLine(report, 0, L"Maximum Value",
                        (int64 ? DecimalText(maxInt64) : TwoDecimals(maxValue)).c_str());
    } else {
        AppendLabelLine(report, 0, L"Fixed Data",
                        (int64 ? DecimalText(fixedInt64) : TwoDecimals(fixedValue)).c_str());
    }
}

void TDynAttrSendData::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrSendData& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    attr.fixedText.Write(os);
    os << attr.fixedValue;
    attr.minText.Write(os);
    os << attr.minValue;
    attr.maxText.Write(os);
    os << attr.maxValue;
    attr.message.Write(os);
    os << attr.offsetMode << attr.promptForData;
    WriteInt64Value(os, attr.maxInt64);
    WriteInt64Value(os, attr.minInt64);
    WriteInt64Value(os, attr.fixedInt64);
}

void TDynAttrSendData::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrSendData& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    attr.fixedText.Read(is);
    is >> attr.fixedValue;
    attr.minText.Read(is);
    is >> attr.minValue;
    attr.maxText.Read(is);
    is >> attr.maxValue;
    // The message changed from an 8-bit to a wide string object at this version. Taking the wrong
    // form would leave the message empty, since a string of another class reads as an empty one.
    attr.message.ReadWideOrAnsi(is, CompareFileVersion(SendWideTextsVersion) == fvOlder);
    is >> attr.offsetMode >> attr.promptForData;
    // The 64-bit numbers end the record, so for an older file reading stops here; going on would
    // consume bytes that belong to whatever follows.
    if (CompareFileVersion(Int64Version) == fvOlder) {
        attr.maxInt64 = attr.minInt64 = attr.fixedInt64 = TInt64Value(0, 0);
        return;
    }
    attr.maxInt64 = ReadInt64Value(is);
    attr.minInt64 = ReadInt64Value(is);
    attr.fixedInt64 = ReadInt64Value(is);
}
