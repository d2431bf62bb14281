/*
 * Copies, compares, reports and streams the settings of an attribute that sends a text. The fixed
 * text is an 8-bit string and the prompt's message a wide one, so the report widens the first and
 * the reader has to know which form of the second a file holds. The hide flag closes the record
 * and is missing from older files.
 */
#include "dynattr/DynAttrSendString.h"

#include "dynattr/AttrKinds.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/TextBuffer.h"

namespace {

const owl::TStreamRegistration<TDynAttrSendString> DynAttrSendStringRegistration;

// Files older than this hold no hide flag.
constexpr const char* HideCharactersVersion = "1.0.8";

} // namespace

TDynAttrSendString::TDynAttrSendString() : TDynAttrGraphic(SendStringKind) {}

TDynAttrSendString::TDynAttrSendString(owl::streamable_init init) : TDynAttrGraphic(init) {}

TDynAttrSendString::~TDynAttrSendString() = default;

void TDynAttrSendString::AssignFrom(const TDynAttrSendString* source)
{
    // The remaining fields follow only when the base part was accepted; otherwise this attribute
    // keeps its own.
    if (!AssignBase(source))
        return;
    promptForData = source->promptForData;
    fixedString.CopyFrom(source->fixedString);
    message.CopyFrom(source->message);
    hideCharacters = source->hideCharacters;
}

TDynAttrSendString* TDynAttrSendString::Clone() const
{
    auto* copy = new TDynAttrSendString;
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrSendString::IsEqual(const Object& other) const
{
    const auto* send = dynamic_cast<const TDynAttrSendString*>(&other);
    return send != nullptr && TDynamicAttr::IsEqual(other) && fixedString == send->fixedString
        && message == send->message && hideCharacters == send->hideCharacters;
}

void TDynAttrSendString::AppendReport(THugeBufferW& report) const
{
    AppendOperatorAttrHeader(report, GetKind());
    TDynAttrGraphic::AppendReport(report);
    // The hide flag concerns typed input, so it is listed only with the prompt. A fixed text is
    // printed in full.
    if (promptForData != 0) {
        AppendLabelLine(report, 0, L"Prompt Message", message.GetText());
        AppendLabelLine(report, 0, L"Hide Characters", hideCharacters != 0 ? L"Yes" : L"No");
    } else {
        // The report takes wide text, and the widened copy lasts until this call returns.
        AppendLabelLine(report, 0, L"Fixed String",
                        daskel::detail::AnsiToWide(fixedString.GetText()).c_str());
    }
}

void TDynAttrSendString::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrSendString& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    os << attr.promptForData;
    attr.fixedString.Write(os);
    attr.message.Write(os);
    os << attr.hideCharacters;
}

void TDynAttrSendString::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrSendString& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    is >> attr.promptForData;
    attr.fixedString.Read(is);
    attr.message.ReadWideOrAnsi(is, CompareFileVersion(SendWideTextsVersion) == fvOlder);
    // The flag gets its value before the version test, so a file without it ends with the
    // characters shown. Reading it regardless would take bytes of the next item in the stream.
    attr.hideCharacters = 0;
    if (CompareFileVersion(HideCharactersVersion) != fvOlder)
        is >> attr.hideCharacters;
}
