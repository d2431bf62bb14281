/*
 * Holds an action, a number and that number's text, and carries them between memory, the binary
 * stream, the report and a CSV line. DescribeTag, ExportTag and ImportRecord let the base class
 * deal with the tag and then handle the notification's own fields. ImportRecord expects the field
 * order ExportTag produces, so the two have to change together. The value exists twice, as text
 * and as a number, and the import sets both from one number.
 */
#include "dynattr/DynAttrNotification.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/system/MainFrame.h"
#include "foundation/text/CsvField.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "tags/Quelan200Tag.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

const owl::TStreamRegistration<TDynAttrNotification> DynAttrNotificationRegistration;

// Files from this version on hold the three action flags.
constexpr const char* FlagsVersion = "A4.0p";

// Indexed by TAction, so the order has to follow its values. The import tells the actions apart by
// the first letters S, O, C, T and D, which must stay distinct; "Undefined" starts with none of
// them, so such a line is refused.
constexpr const wchar_t* ActionTexts[] = {L"Set", L"Offset", L"Clear", L"Toggle", L"Discrete Set"};

// The label of the value's report line: the colon stands in column 27.
constexpr const wchar_t* ValueLabel = L"Value                     : ";

bool ImportFailure(const char* message)
{
    ShowMessageBox(MainFrameHandle(), message, "Import", MB_ICONSTOP);
    return false;
}

// The action an import field's first letter names, either case; -1 for
// none.
int ActionOfLetter(wchar_t letter)
{
    switch (std::towupper(static_cast<wint_t>(letter))) {
        case L'C':
            return TDynAttrNotification::naClear;
        case L'D':
            return TDynAttrNotification::naDiscreteSet;
        case L'O':
            return TDynAttrNotification::naOffset;
        case L'S':
            return TDynAttrNotification::naSet;
        case L'T':
            return TDynAttrNotification::naToggle;
        default:
            return -1;
    }
}

} // namespace

TDynAttrNotification::TDynAttrNotification() = default;

TDynAttrNotification::TDynAttrNotification(owl::streamable_init init) : TDynamicAttr(init) {}

void TDynAttrNotification::Reset()
{
    notificationAction = naSet;
    valueText[0] = '\0';
    notificationValue = 0.0F;
    discreteSetFlag = 0;
    clearFlag = 0;
    toggleFlag = 0;
}

void TDynAttrNotification::CopyFrom(const TDynAttrNotification* source)
{
    if (source == nullptr)
        return;
    TDynamicAttr::Assign(source);
    std::memcpy(valueText, source->valueText, sizeof valueText);
    notificationValue = source->notificationValue;
    notificationAction = source->notificationAction;
    discreteSetFlag = source->discreteSetFlag;
    clearFlag = source->clearFlag;
    toggleFlag = source->toggleFlag;
}

const wchar_t* TDynAttrNotification::ActionText(int action)
{
    // The range check is needed because Streamer::Read stores the action unchecked, so a file can
    // bring in a number outside the table.
    return action >= naSet && action <= naDiscreteSet ? ActionTexts[action] : L"Undefined";
}

void TDynAttrNotification::DescribeTag(THugeBufferW& report) const
{
    TDynamicAttr::DescribeTag(report);
    std::wstring line = std::wstring(ActionText(notificationAction)) + L" ";
    // The number decides whether a value is shown, but the text shown is the stored one. Clear
    // with value 0 leaves just "Clear " on the line.
    if (notificationValue != 0.0F)
        line += ValueLabel + ReportText(valueText);
    line += L"\r\n";
    report.Append(line.c_str());
}

void TDynAttrNotification::ExportTag(THugeBufferW& line) const
{
    TDynamicAttr::ExportTag(line);
    // For an enabled notification, Offset with value 2.5 appends "Offset,2.500000,ENABLED," and
    // Clear with value 0 appends "Clear,,ENABLED,". The value is formatted from the number, not
    // taken from valueText.
    std::wstring fields = std::wstring(ActionText(notificationAction)) + L",";
    if (notificationValue != 0.0F)
        fields += ReportText(FixedPointText(notificationValue).c_str());
    fields += IsEnabled() != 0 ? L",ENABLED," : L",NOT_ENABLED,";
    line.Append(fields.c_str());
}

bool TDynAttrNotification::ImportRecord(wchar_t** cursor)
{
    if (cursor == nullptr || *cursor == nullptr || !ImportTag(cursor, false))
        return false;
    if (!SkipCsvFieldsW(cursor, TQuelan200Tag::CsvFieldCount))
        return ImportFailure("Error Reading Notification Type");

    wchar_t field[CsvFieldSize];
    // An empty field is a failure here, unlike the value field further down, which may be empty.
    if (ReadCsvFieldW(cursor, field, CsvFieldSize) <= 0)
        return ImportFailure("Error Reading Notification Type");
    const int action = ActionOfLetter(field[0]);
    if (action < 0)
        return ImportFailure("Invalid Notification Type");
    notificationAction = action;

    const int valueLength = ReadCsvFieldW(cursor, field, CsvFieldSize);
    if (valueLength < 0)
        return ImportFailure("Error Reading Notification Value");
    float value = notificationValue;
    if (valueLength > 0) {
        // As "%f" scans: the leading number of the field; none keeps the
        // value.
        wchar_t* end = nullptr;
        const float read = std::wcstof(field, &end);
        if (end != field)
            value = read;
    }
    // Every finite float has a "%f" text, but from 1e14 on it no longer
    // fits the value text: such a value is refused whole.
    const std::string text = FixedPointText(value);
    // The finite check is needed because wcstof also accepts words such as "inf" and turns an
    // overflowing number into infinity. Testing before either assignment keeps the number and its
    // text in step.
    if (!std::isfinite(value) || text.size() >= sizeof valueText)
        return ImportFailure("Notification Value Out of Range");
    notificationValue = value;
    SetFieldText(valueText, text.c_str());

    const int enableLength = ReadCsvFieldW(cursor, field, CsvFieldSize);
    // An empty or unreadable field becomes 0, which matches neither letter and ends in the failure
    // below. The action and value are already stored by then.
    const wint_t letter = enableLength > 0 ? std::towupper(static_cast<wint_t>(field[0])) : 0;
    if (letter == L'E')
        Enable();
    else if (letter == L'N')
        Disable();
    else
        return ImportFailure("Invalid Notification Enable Value");
    return true;
}

// Built bare: the tag a new notification makes would only make way for
// the source's clone.
TDynAttrNotification* TDynAttrNotification::Clone() const
{
    auto* copy = new TDynAttrNotification(owl::streamableInit);
    copy->CopyFrom(this);
    return copy;
}

bool TDynAttrNotification::IsEqual(const Object& other) const
{
    const auto* notification = dynamic_cast<const TDynAttrNotification*>(&other);
    // Text and number both count: "2.5" and "2.50" make two notifications differ although their
    // values are the same.
    return notification != nullptr && TDynamicAttr::IsEqual(other)
        && std::strcmp(valueText, notification->valueText) == 0
        && notificationValue == notification->notificationValue
        && notificationAction == notification->notificationAction
        && discreteSetFlag == notification->discreteSetFlag && clearFlag == notification->clearFlag
        && toggleFlag == notification->toggleFlag;
}

// Read takes the fields in this order. The flags stand last, so an older record simply ends before
// them.
void TDynAttrNotification::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrNotification& attr = *Target();
    WriteDynamicAttrBasePart(&attr, os);
    os.WriteString(attr.valueText);
    os << attr.notificationValue;
    os << attr.notificationAction;
    os << attr.discreteSetFlag << attr.clearFlag << attr.toggleFlag;
}

void TDynAttrNotification::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrNotification& attr = *Target();
    ReadDynamicAttrBasePart(&attr, is);
    // A longer text than the field holds is cut to fit.
    ReadFieldText(is, attr.valueText);
    is >> attr.notificationValue;
    is >> attr.notificationAction;
    // Cleared first so that a record without flags does not keep those the object held before.
    attr.discreteSetFlag = 0;
    attr.clearFlag = 0;
    attr.toggleFlag = 0;
    if (CompareFileVersion(FlagsVersion) != fvOlder)
        is >> attr.discreteSetFlag >> attr.clearFlag >> attr.toggleFlag;
    // The flag of the stored action is raised even where the file held 0 or no flags: an older
    // record with naToggle ends with toggleFlag 1 and the other two 0. Flags the file did hold for
    // other actions stay as read.
    switch (attr.notificationAction) {
        case naDiscreteSet:
            attr.discreteSetFlag = 1;
            break;
        case naToggle:
            attr.toggleFlag = 1;
            break;
        case naClear:
            attr.clearFlag = 1;
            break;
        default:
            break;
    }
}
