/*
 * A button graphic that carries the settings of one control loop: ranges, two passwords, an
 * optional permission list and a fixed array of tags. BindToLoop fills all the tags from one, each
 * with its own field, and other methods then take a single tag as speaking for the loop. CopyFrom,
 * IsEqual and the stream's Write and Read each go through the same members, so a new member needs
 * a place in all four. Write and Read must also keep the same order.
 */
#include "controls/DAPIDButton.h"

#include "foundation/streams/VersionedText.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/ReportBuffer.h"
#include "owl/OwnedPointer.h"
#include "security/PermissionList.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace {

const owl::TStreamRegistration<TDAPIDButton> DAPIDButtonRegistration;

// Files older than this hold the passwords as 8-bit string objects.
constexpr const char* WidePasswordVersion = "A8.5o";

// A line is added while the tip text plus this stays below TipLimit;
// beyond it the text is closed with MoreLine.
constexpr std::size_t TipLineRoom = 50;
// With a room of 50, a tip of 449 characters still takes a line (499 is below 500), while one of
// 450 gets the closing mark.
constexpr std::size_t TipLimit = 500;
constexpr const char* MoreLine = "\r\n<more>";

const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// The limits are compared exactly, without a tolerance, so the smallest edit counts as a
// difference.
bool SameRange(const TDAPIDButton::TRange& a, const TDAPIDButton::TRange& b)
{
    return a.Minimum == b.Minimum && a.Maximum == b.Maximum;
}

// Lists are compared by content only when both exist; otherwise the two are equal only if both are
// null.
bool SamePermissions(const TPermissionList* a, const TPermissionList* b)
{
    return a != nullptr && b != nullptr ? (*a == *b) != 0 : a == b;
}

// The password text as the file holds it; a file without one (a null
// string object) gives an empty password.
void ReadPassword(owl::ipstream& is, TVantikStringW& password)
{
    const std::unique_ptr<TVantikStringW> read = ReadVersionedText(is, WidePasswordVersion);
    password.Assign(read ? TextOrEmpty(*read) : L"", 0);
}

void WriteRange(owl::opstream& os, const TDAPIDButton::TRange& range)
{
    os << range.Minimum << range.Maximum;
}

void ReadRange(owl::ipstream& is, TDAPIDButton::TRange& range)
{
    is >> range.Minimum >> range.Maximum;
}

} // namespace

TDAPIDButton::TDAPIDButton(owl::TWindow* owner, int x1, int y1, int x2, int y2, int sharedTools)
    : TButtonGraphic(owner, x1, y1, x2, y2, sharedTools)
{}

// The zero ranges stand until Read fills them, and they remain if Read stops early at the
// permission list.
TDAPIDButton::TDAPIDButton(owl::streamable_init)
    : TButtonGraphic(owl::streamableInit), Input{0.0f, 0.0f}, Output{0.0f, 0.0f}
{}

TDAPIDButton::~TDAPIDButton() = default;

TGraphic* TDAPIDButton::Clone() const
{
    auto* copy = new TDAPIDButton(GetOwnerWindow(), 0, 0, 0, 0);
    copy->CopyFrom(*this);
    return copy;
}

void TDAPIDButton::CopyFrom(const TDAPIDButton& source)
{
    if (&source == this)
        return;
    TButtonGraphic::CopyFrom(source);
    EngineId = source.EngineId;
    PidNumber = source.PidNumber;
    AutoManualEnabled = source.AutoManualEnabled;
    TuneEnabled = source.TuneEnabled;
    Setpoint = source.Setpoint;
    Input = source.Input;
    Output = source.Output;
    TrendTimeSpan = source.TrendTimeSpan;
    PidSettings = source.PidSettings;
    AutoManualPassword.Assign(TextOrEmpty(source.AutoManualPassword), 0);
    TunePassword.Assign(TextOrEmpty(source.TunePassword), 0);
    // A list that cannot be made leaves the button without one; the rest is
    // copied.
    if (source.Permissions)
        SetPermissionList(*source.Permissions);
    for (int i = 0; i < PidTagCount; ++i)
        Tags[i].Assign(&source.Tags[i]);
}

// A list on either side only is a difference: a list added in the dialog
// must not compare equal to a button without one and be dropped.
bool TDAPIDButton::IsEqual(const Object& other) const
{
    const auto* button = dynamic_cast<const TDAPIDButton*>(&other);
    if (button == nullptr)
        return false;
    if (EngineId != button->EngineId || PidNumber != button->PidNumber
        || AutoManualEnabled != button->AutoManualEnabled || TuneEnabled != button->TuneEnabled
        || !SameRange(Setpoint, button->Setpoint) || !SameRange(Input, button->Input)
        || !SameRange(Output, button->Output) || TrendTimeSpan != button->TrendTimeSpan
        || PidSettings != button->PidSettings)
        return false;
    // The comparison is case-sensitive, and a missing text is treated like an empty one.
    if (std::wcscmp(TextOrEmpty(AutoManualPassword), TextOrEmpty(button->AutoManualPassword)) != 0
        || std::wcscmp(TextOrEmpty(TunePassword), TextOrEmpty(button->TunePassword)) != 0)
        return false;
    if (!SamePermissions(Permissions.get(), button->Permissions.get()))
        return false;
    for (int i = 0; i < PidTagCount; ++i)
        if (!Tags[i].IsEqual(button->Tags[i]))
            return false;
    return true;
}

void TDAPIDButton::GetEngineAttributeKinds(TIndexBitSet& kinds) const { kinds.ClearAll(); }

void TDAPIDButton::GetOperatorAttributeKinds(TIndexBitSet& kinds) const { kinds.ClearAll(); }

void TDAPIDButton::WriteReport() const
{
    TButtonGraphic::WriteReport();
    // The tags are appended to the global buffer directly, so without one only the base class's
    // part runs.
    if (!gReportBuffer)
        return;
    for (const TQuelan200Tag& tag : Tags)
        if (tag.IsConfigured())
            tag.AppendReport(*gReportBuffer);
}

HWND TDAPIDButton::CreateControl() { return CreateButtonControl(false); }

void TDAPIDButton::BindToLoop(const TQuelan200Tag& loop)
{
    // Tags and TagFields run in parallel by index. The order inside the loop matters: Assign
    // copies the whole source tag, which would undo a field kind set earlier, and the address is
    // built last, from the finished tag.
    for (int i = 0; i < PidTagCount; ++i) {
        Tags[i].Assign(&loop);
        Tags[i].SetFieldKind(TagFields[i]);
        Tags[i].BuildItemAddress();
    }
}

void TDAPIDButton::RebuildItemAddresses()
{
    for (TQuelan200Tag& tag : Tags)
        tag.BuildItemAddress();
}

int TDAPIDButton::GetIoUnit() const
{
    // The first tag with a unit decides. After BindToLoop all of them come from the same source
    // tag, so any one would do.
    for (const TQuelan200Tag& tag : Tags)
        if (tag.unitId != TQuelan200Tag::NoIndex)
            return tag.unitId;
    return TQuelan200Tag::NoIndex;
}

bool TDAPIDButton::SetPermissionList(const TPermissionList& list)
{
    // The button's own list counts as already set, which avoids copying a list onto itself;
    // otherwise the result tells whether the copy could be made.
    return &list == Permissions.get() || CopyPermissionList(Permissions, list);
}

// Adds one line to a tip that may already hold lines of other buttons. The buffer must have
// TipTextSize characters and be initialized, with an empty string for the first line.
void TDAPIDButton::BuildTooltip(char* text) const
{
    const std::size_t length = strnlen(text, TipTextSize - 1);
    // A closing ">" is the sign that MoreLine was already added, so later buttons add nothing
    // more.
    if (length > 0 && text[length - 1] == '>')
        return;
    std::string line;
    // The first line is written whatever its length and gets no line break in front.
    if (length == 0 || length + TipLineRoom < TipLimit) {
        const TQuelan200Tag& input = Tags[InputTag];
        line = std::string(length == 0 ? "PID: " : "\r\nPID: ") + TextOrEmpty(input.GetEngineName())
             + ":" + TextOrEmpty(input.GetName());
    } else {
        line = MoreLine;
    }
    // One character is kept back for the terminator, and a line that does not fit is cut. The
    // length was limited to TipTextSize - 1 above, so this cannot wrap below zero.
    const std::size_t room = TipTextSize - 1 - length;
    const std::size_t count = line.size() < room ? line.size() : room;
    std::memcpy(text + length, line.data(), count);
    text[length + count] = '\0';
}

//
// Stream form
//

void TDAPIDButton::Streamer::Write(owl::opstream& os) const
{
    const TDAPIDButton& button = *Target();
    os.WriteBaseObject<TButtonGraphic>(&button);
    // The cast to unsigned and the one back in Read cancel out: -1 is stored as 0xFFFFFFFF and
    // read as -1 again.
    os.WriteWord32(static_cast<owl::uint32>(button.EngineId));
    os.WriteWord32(static_cast<owl::uint32>(button.PidNumber));
    os << button.AutoManualEnabled << button.TuneEnabled;
    os << &button.AutoManualPassword << &button.TunePassword;
    // The flag tells the reader whether a list follows, since an absent list leaves no other trace
    // in the stream.
    os << (button.Permissions ? 1 : 0);
    if (button.Permissions)
        os << *button.Permissions;
    // Neither the number of tags nor that of the settings below is stored, so changing the size of
    // either array changes the file format.
    for (const TQuelan200Tag& tag : button.Tags)
        os << &tag;
    WriteRange(os, button.Setpoint);
    WriteRange(os, button.Input);
    WriteRange(os, button.Output);
    os << button.TrendTimeSpan;
    for (const int setting : button.PidSettings)
        os.WriteWord32(static_cast<owl::uint32>(setting));
}

void TDAPIDButton::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDAPIDButton& button = *Target();
    is.ReadBaseObject<TButtonGraphic>(&button);
    button.EngineId = static_cast<int>(is.ReadWord32());
    button.PidNumber = static_cast<int>(is.ReadWord32());
    is >> button.AutoManualEnabled >> button.TuneEnabled;
    ReadPassword(is, button.AutoManualPassword);
    ReadPassword(is, button.TunePassword);
    int hasPermissions = 0;
    is >> hasPermissions;
    // Dropped before the flag is tested, so a file without a list does not leave an earlier one in
    // place.
    button.Permissions.reset();
    if (hasPermissions != 0) {
        button.Permissions = ReadPermissionList(is);
        // What follows can be found only after a complete list, so reading stops here and the
        // tags, ranges and settings keep the values they had.
        if (!button.Permissions)
            return;
    }
    // A file without a tag object leaves that tag unbound.
    const TQuelan200Tag unbound;
    for (TQuelan200Tag& tag : button.Tags) {
        // The object read is a temporary that lives for one turn of the loop; the button's own tag
        // takes over its content.
        const std::unique_ptr<TQuelan200Tag> read = owl::ReadOwnedPointer<TQuelan200Tag>(is);
        tag.Assign(read ? read.get() : &unbound);
    }
    ReadRange(is, button.Setpoint);
    ReadRange(is, button.Input);
    ReadRange(is, button.Output);
    is >> button.TrendTimeSpan;
    for (int& setting : button.PidSettings)
        setting = static_cast<int>(is.ReadWord32());
}
