/*
 * Copies, compares, reports and streams the settings of an attribute that acts on an on/off state.
 * One flag decides whether a report shows the prompt's texts or the name of the fixed action, but
 * both sets are kept, copied and streamed whatever the flag says. Reading checks the file version
 * twice, once for the form of the texts and once for a warning about charts.
 */
#include "dynattr/DynAttrSendDiscrete.h"

#include "dynattr/AttrKinds.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ProjectContext.h"
#include "tags/Quelan200Tag.h"

namespace {

const owl::TStreamRegistration<TDynAttrSendDiscrete> DynAttrSendDiscreteRegistration;

// Files older than this may hold discrete attributes on charts, whose state
// is read as a value since.
constexpr const char* SendDiscreteChartStateVersion = "A9.2a";

} // namespace

const wchar_t* SendDiscreteActionName(int action)
{
    switch (action) {
        case TDynAttrSendDiscrete::Set:
            return L"Set";
        case TDynAttrSendDiscrete::Clear:
            return L"Clear";
        case TDynAttrSendDiscrete::Toggle:
            return L"Toggle";
        case TDynAttrSendDiscrete::Reverse:
            return L"Reverse";
        // Direct has no case of its own and lands here together with numbers outside TAction. The
        // action is read from a file as a plain int without a range check, so a stored 7 also gets
        // a name and the result is never null.
        default:
            return L"Direct";
    }
}

TDynAttrSendDiscrete::TDynAttrSendDiscrete() : TDynAttrGraphic(SendDiscreteKind) {}

TDynAttrSendDiscrete::TDynAttrSendDiscrete(owl::streamable_init init) : TDynAttrGraphic(init) {}

TDynAttrSendDiscrete::~TDynAttrSendDiscrete() = default;

void TDynAttrSendDiscrete::AssignFrom(const TDynAttrSendDiscrete* source)
{
    // On a refused source the function leaves before its own fields change, so no half-copied
    // mixture of two attributes arises.
    if (!AssignBase(source))
        return;
    promptForData = source->promptForData;
    fixedAction = source->fixedAction;
    message.CopyFrom(source->message);
    setText.CopyFrom(source->setText);
    clearText.CopyFrom(source->clearText);
}

TDynAttrSendDiscrete* TDynAttrSendDiscrete::Clone() const
{
    auto* copy = new TDynAttrSendDiscrete;
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrSendDiscrete::IsEqual(const Object& other) const
{
    const auto* send = dynamic_cast<const TDynAttrSendDiscrete*>(&other);
    // Both sets of settings count: two attributes with the same fixed action still differ when
    // their unused prompt texts do.
    return send != nullptr && TDynamicAttr::IsEqual(other) && promptForData == send->promptForData
        && fixedAction == send->fixedAction && message == send->message && setText == send->setText
        && clearText == send->clearText;
}

void TDynAttrSendDiscrete::AppendReport(THugeBufferW& report) const
{
    AppendOperatorAttrHeader(report, GetKind());
    TDynAttrGraphic::AppendReport(report);
    if (promptForData != 0) {
        AppendLabelLine(report, 0, L"Source", L"Prompt");
        AppendLabelLine(report, 0, L"Message", message.GetText());
        AppendLabelLine(report, 0, L"Clear Text", clearText.GetText());
        AppendLabelLine(report, 0, L"Set Text", setText.GetText());
    } else {
        AppendLabelLine(report, 0, L"Source", L"Fixed");
        AppendLabelLine(report, 0, L"Data", SendDiscreteActionName(fixedAction));
    }
}

void TDynAttrSendDiscrete::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrSendDiscrete& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    os << attr.promptForData << attr.fixedAction;
    attr.message.Write(os);
    attr.setText.Write(os);
    attr.clearText.Write(os);
}

void TDynAttrSendDiscrete::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrSendDiscrete& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    is >> attr.promptForData >> attr.fixedAction;
    // One version covers all three texts, so the answer is taken once and they are read in the
    // same form.
    const bool ansi = CompareFileVersion(SendWideTextsVersion) == fvOlder;
    attr.message.ReadWideOrAnsi(is, ansi);
    attr.setText.ReadWideOrAnsi(is, ansi);
    attr.clearText.ReadWideOrAnsi(is, ansi);
    // The order of the tests matters. A failed stream is ruled out before the tag is looked at,
    // and IsChartTag has to pass before the static_cast below, which checks nothing itself.
    if (is.Good() && CompareFileVersion(SendDiscreteChartStateVersion) == fvOlder
        && IsChartTag(attr.GetTag()))
        NoteChartStateWarning(static_cast<const TQuelan200Tag*>(attr.GetTag())->GetName());
}
