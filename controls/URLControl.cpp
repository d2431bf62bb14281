/*
 * Creates, copies, stores and reports a rectangle that carries a URL, and switches the two
 * navigation windows linked to it. Both constructors clear the same option flag, and Clone builds
 * a blank control and lets Assign fill it. The streamer writes every field but reads the later
 * ones just when the file's version has them. Painting is handed to the port.
 */
#include "controls/URLControl.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "graphics/port/Port.h"

namespace {

const owl::TStreamRegistration<TURLControl> URLControlRegistration;

// The versions that brought the fields. The A9 line numbers its versions
// afresh: its files got the URL and the value and flag later in its
// numbering than the A8 line's files did.
constexpr const char* UrlVersionA8 = "A8.3n";
// Each field has one constant per version line, and Read passes them as a pair. The text below has
// a single constant and is tested without regard to the line.
constexpr const char* UrlVersionA9 = "A9.3n";
constexpr const char* ValueVersionA8 = "A8.6a";
constexpr const char* ValueVersionA9 = "A9.6a";
constexpr const char* TextVersion = "A8.6i";

void EnableControl(HWND control, bool enable)
{
    if (control != nullptr)
        EnableWindow(control, enable ? TRUE : FALSE);
}

} // namespace

TURLControl::TURLControl(TDrawWindowRef* owner, int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{
    Owner.Set(owner);
    ClearFlags(OptionFlag1);
}

TURLControl::TURLControl(owl::streamable_init) : TRectangle(owl::streamableInit)
{
    ClearFlags(OptionFlag1);
}

// The blank rectangle and null owner are placeholders that Assign overwrites. The caller receives
// a newly allocated object and must take ownership of it.
TGraphic* TURLControl::Clone() const
{
    auto* copy = new TURLControl(nullptr, 0, 0, 0, 0, 1);
    copy->Assign(*this);
    return copy;
}

// The navigation windows are not copied: a clone starts with none, and an existing target keeps
// its own.
void TURLControl::Assign(const TURLControl& source)
{
    TGraphic::Assign(&source);
    Owner = source.Owner;
    URL.CopyFrom(&source.URL);
    Value = source.Value;
    Flag = source.Flag;
    // An empty source text must clear the target, or the target's earlier text would remain.
    if (source.Text.Length() > 0)
        Text.CopyFrom(&source.Text);
    else
        Text.Clear();
}

// Both kind sets are emptied, in line with AcceptsDynamicAttributes returning 0.
void TURLControl::GetEngineAttributeKinds(TIndexBitSet& kinds) const { kinds.ClearAll(); }

void TURLControl::GetOperatorAttributeKinds(TIndexBitSet& kinds) const { kinds.ClearAll(); }

void TURLControl::WriteReport() const
{
    TRectangle::WriteReport();
    // The widened URL is a temporary that lives until the end of this statement, long enough for
    // the call.
    if (gReportBuffer)
        AppendReportLine(*gReportBuffer, L"URL", daskel::detail::AnsiToWide(GetURL()).c_str());
}

void TURLControl::DrawShape(TPort* port)
{
    if (port == nullptr)
        return;
    BeginRotatedDraw(port);
    port->ShowURLControl(this);
}

// Just stores the handles; a null handle makes the matching enable call do nothing. Set them again
// if the windows are recreated.
void TURLControl::SetNavigationControls(HWND back, HWND forward)
{
    BackControl = back;
    ForwardControl = forward;
}

void TURLControl::EnableNavigation(int commandId, bool enable)
{
    if (commandId == BackCommand)
        EnableBack(enable);
    else
        EnableForward(enable);
}

void TURLControl::EnableBack(bool enable) { EnableControl(BackControl, enable); }

void TURLControl::EnableForward(bool enable) { EnableControl(ForwardControl, enable); }

// A control whose window was not found keeps the id it was read with.
void TURLControl::Streamer::Write(owl::opstream& os) const
{
    const TURLControl& control = *Target();
    // The base part comes first and the rest follows in the order Read expects. No version test is
    // made here, so the written file must carry a version that has all the fields.
    os.WriteBaseObject<TRectangle>(&control);
    os.WriteWord32(static_cast<owl::uint32>(control.Owner.Id()));
    os << control.URL;
    os.WriteWord32(static_cast<owl::uint32>(control.Value));
    os.WriteByte(control.Flag);
    os << control.Text;
}

// The string readers refuse a length beyond what the stream still holds.
void TURLControl::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TURLControl& control = *Target();
    is.ReadBaseObject<TRectangle>(&control);
    control.Owner.FindById(static_cast<int>(is.ReadWord()));
    // A field the file lacks is skipped without a reset. A newly built control then shows its
    // initial values: an empty URL, value 0 and flag 0.
    if (FileHoldsLineField(UrlVersionA8, UrlVersionA9))
        is >> control.URL;
    if (FileHoldsLineField(ValueVersionA8, ValueVersionA9)) {
        control.Value = static_cast<std::int32_t>(is.ReadWord());
        control.Flag = is.ReadByte();
    }
    if (CompareFileVersion(TextVersion) != fvOlder)
        is >> control.Text;
}
