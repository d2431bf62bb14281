/*
 * Holds the settings of an operator-driven attribute that reads and clears one value of a tag: the
 * chosen feature, two texts and a number format. The default constructor fills in defaults, while
 * the stream constructor leaves the fields for Streamer::Read. Clone starts from a default
 * attribute and lays this one over it through AssignFrom, so whatever AssignFrom skips keeps its
 * default. Read takes the fields in the order Write puts them, and knows two older layouts
 * besides.
 */
#include "dynattr/DynAttrReadClear.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/LinearAttr.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"

namespace {

const owl::TStreamRegistration<TDynAttrReadClear> DynAttrReadClearRegistration;

// Files older than this hold neither texts nor number format.
constexpr const char* TextsVersion = "A8.0f";

constexpr const wchar_t* DefaultOnText = L"On";
constexpr const wchar_t* DefaultOffText = L"Off";

void SetTextCut(std::wstring& target, const wchar_t* text)
{
    // Null and empty texts are both turned away, so a text once set cannot be blanked through the
    // setters.
    if (text != nullptr && *text != L'\0')
        target = CutWideText(text, TDynAttrReadClear::TextLength);
}

} // namespace

// The tag field kinds an I/O point accumulates or latches, as the editor
// lists them: counts, on and off time totals, the on and off latches, on
// and off pulse measures, period, minimum and maximum.
const std::vector<int>& TDynAttrReadClear::DefaultFeatures()
{
    static const std::vector<int> features = {3, 4, 5, 6, 7, 8, 9, 11, 101, 102};
    return features;
}

TDynAttrReadClear::TDynAttrReadClear()
    : TDynAttrGraphic(ReadClearKind), features(DefaultFeatures()), onText(DefaultOnText),
      offText(DefaultOffText)
{}

TDynAttrReadClear::TDynAttrReadClear(owl::streamable_init init) : TDynAttrGraphic(init) {}

void TDynAttrReadClear::AppendReport(THugeBufferW& report) const
{
    AppendOperatorAttrHeader(report, ReadClearKind);
    TDynAttrGraphic::AppendReport(report);
}

TDynAttrReadClear* TDynAttrReadClear::Clone() const
{
    auto* copy = new TDynAttrReadClear;
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrReadClear::IsEqual(const Object& other) const
{
    const auto* attr = dynamic_cast<const TDynAttrReadClear*>(&other);
    return attr != nullptr && TDynamicAttr::IsEqual(other) && feature == attr->feature
        && numberFormat == attr->numberFormat && onText == attr->onText && offText == attr->offText;
}

void TDynAttrReadClear::GetLinkedEngineKinds(TIndexBitSet& kinds) const { kinds.Set(TextInKind); }

void TDynAttrReadClear::GetLinkedOperatorKinds(TIndexBitSet&) const {}

void TDynAttrReadClear::AssignFrom(const TDynAttrReadClear* source)
{
    if (!AssignBase(source))
        return;
    feature = source->feature;
    // An attribute read from a file has no list, so its clone keeps the ten features the new
    // object started with.
    if (source->features)
        features = source->features;
    SetOnText(source->onText.c_str());
    SetOffText(source->offText.c_str());
    numberFormat = source->numberFormat;
}

void TDynAttrReadClear::SetOnText(const wchar_t* text) { SetTextCut(onText, text); }

void TDynAttrReadClear::SetOffText(const wchar_t* text) { SetTextCut(offText, text); }

std::wstring TDynAttrReadClear::FeatureText(int feature)
{
    const int id = TagMemberKindStringId(feature);
    // A negative id means the kind has no name: the result is empty and no resource is loaded.
    return id >= 0 ? std::wstring(TStringResourceW(id).GetText()) : std::wstring();
}

void TDynAttrReadClear::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrReadClear& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    os << attr.feature;
    WriteWideText(os, attr.onText);
    WriteWideText(os, attr.offText);
    // Read undoes this cast with one back to int16_t, so the format survives the round trip with
    // its sign.
    os.WriteWord16(static_cast<owl::uint16>(attr.numberFormat));
}

void TDynAttrReadClear::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrReadClear& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    is >> attr.feature;
    // In such a file nothing of this attribute follows the feature; reading on would take bytes
    // that belong to the next item.
    if (CompareFileVersion(TextsVersion) == fvOlder) {
        attr.onText = DefaultOnText;
        attr.offText = DefaultOffText;
        attr.numberFormat = nfDecimal;
        return;
    }
    // Texts longer than the room of a new attribute are cut to it.
    if (CompareFileVersion(WideTextsVersion) == fvOlder) {
        // A text the reader does not deliver becomes empty, not On or Off. It is assigned directly
        // because SetOnText would ignore an empty text.
        attr.onText = ReadAnsiTextCut(is, TextLength).value_or(std::wstring());
        attr.offText = ReadAnsiTextCut(is, TextLength).value_or(std::wstring());
    } else {
        attr.onText = ReadWideTextCut(is, TextLength).value_or(std::wstring());
        attr.offText = ReadWideTextCut(is, TextLength).value_or(std::wstring());
    }
    attr.numberFormat = static_cast<std::int16_t>(is.ReadWord16());
}
