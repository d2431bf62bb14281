/*
 * Edits a Text In attribute whose value kind decides nearly everything else: which controls are
 * enabled, which tag types are offered and accepted, and what OK checks. A click on a kind's radio
 * stores the kind through SwitchValueKind and then runs ShowTag, which reads it back from the
 * attribute, so the two must stay in that order. Justification is also written at once. The
 * deadband, number format and discrete texts wait for CheckFields, which handles only the fields
 * of the current kind.
 */
#include "dialogs/dynattr/DynAttrTextInDialog.h"

#include "dynattr/DynAttrTextIn.h"
#include "foundation/text/Value.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/dynattr/CutOffCheckIds.h"
#include "resources/dialogs/dynattr/DynAttrTextInDialogIds.h"
#include "tags/Tag.h"
#include "ui/EditReaders.h"

#include <cfloat>
#include <string>
#include <vector>

namespace {

// The characters of a discrete text that are read; the attribute keeps a
// few more, which only a file can give it.
constexpr int TextInDiscreteChars = 60;
// Includes the terminating null, since it sizes the character buffer in CheckDeadband as well as
// limiting the edit.
constexpr int TextInDeadbandLimit = TDynAttrTextIn::DeadbandTextLength + 1;

constexpr const char* TextInEmptyTextsQuestion =
    "Warning: Either one or both of the Discrete On/Off text fields are empty.  \n\n"
    "Continue closing?";
constexpr const char* TextInEmptyTextsCaption = "Discrete On/Off Fields";
constexpr const char* TextInFormatTitle = "Numerical Format";
constexpr const char* TextInFormatRefused =
    "Binary and Hexadecimal formats may not be used with floating point values";

// GetWindowTextW copies at most 60 characters and a null into the 61 places, cutting a longer
// text. The buffer starts as zeros, so a failed read gives an empty string.
std::wstring TextInDiscreteText(const owl::TEdit& edit)
{
    std::vector<wchar_t> text(TextInDiscreteChars + 1, L'\0');
    GetWindowTextW(edit.GetHandle(), text.data(), int(text.size()));
    return text.data();
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrTextInDialog, TEngineAttrDialog)
    EV_BN_CLICKED(IDR_TEXT_IN_VALUE, CmValue),
    EV_BN_CLICKED(IDR_TEXT_IN_DISCRETE, CmDiscrete),
    EV_BN_CLICKED(IDR_TEXT_IN_STRING, CmString),
    EV_COMMAND_AND_ID(IDR_TEXT_IN_LEFT, CmJustification),
    EV_COMMAND_AND_ID(IDR_TEXT_IN_CENTER, CmJustification),
    EV_COMMAND_AND_ID(IDR_TEXT_IN_RIGHT, CmJustification),
    EV_BN_CLICKED(IDR_TEXT_IN_DECIMAL, OnFieldChange),
    EV_BN_CLICKED(IDR_TEXT_IN_HEXADECIMAL, OnFieldChange),
    EV_BN_CLICKED(IDR_TEXT_IN_BINARY, OnFieldChange),
    EV_BN_CLICKED(IDR_TEXT_IN_EXPONENTIAL, OnFieldChange),
    EV_EN_CHANGE(IDE_TEXT_IN_DEADBAND, OnFieldChange),
    EV_EN_CHANGE(IDE_TEXT_IN_ON, OnFieldChange),
    EV_EN_CHANGE(IDE_TEXT_IN_OFF, OnFieldChange),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrTextInDialog::TDynAttrTextInDialog(owl::TWindow* parent, TDynAttrTextIn& attribute)
    : TEngineAttrDialog(parent, IDD_DYNATTR_TEXT_IN, attribute, IDS_TEXT_IN_CAPTION, 0, 0, 0),
      Attribute(attribute), DeadbandEdit(this, IDE_TEXT_IN_DEADBAND, TextInDeadbandLimit),
      OnEdit(this, IDE_TEXT_IN_ON, TextInDiscreteChars + 1),
      OffEdit(this, IDE_TEXT_IN_OFF, TextInDiscreteChars + 1)
{
    // What the picker offers until ShowTag narrows it to the value kind.
    SetAllowedTypes({vtDiscrete, vtDiscreteNoToggle, vtInteger, vtFloat, vtString});
}

TDynAttrTextInDialog::~TDynAttrTextInDialog() = default;

int TDynAttrTextInDialog::GetHelpContextId(int) const { return HelpContext; }

// Only a discrete shows its texts; the other kinds open with them empty.
void TDynAttrTextInDialog::SetupWindow()
{
    TEngineAttrDialog::SetupWindow();
    DeadbandEdit.SetText(Attribute.GetDeadbandText().c_str());
    const int kind = Attribute.valueKind.Get();
    ValueKind.Set(kind);
    // The texts are fetched only for a discrete, and a null pointer from either getter shows as an
    // empty field.
    const bool discrete = kind == TTagValueKind::Discrete;
    const wchar_t* onText = discrete ? Attribute.GetOnText() : nullptr;
    const wchar_t* offText = discrete ? Attribute.GetOffText() : nullptr;
    SetWindowTextW(OnEdit.GetHandle(), onText != nullptr ? onText : L"");
    SetWindowTextW(OffEdit.GetHandle(), offText != nullptr ? offText : L"");
    switch (kind) {
        case TTagValueKind::Discrete:
            CheckRadioButton(Handle, IDR_TEXT_IN_VALUE, IDR_TEXT_IN_STRING, IDR_TEXT_IN_DISCRETE);
            SwitchValueKind(kind);
            break;
        case TTagValueKind::CurrentValue:
            CheckRadioButton(Handle, IDR_TEXT_IN_VALUE, IDR_TEXT_IN_STRING, IDR_TEXT_IN_VALUE);
            SwitchValueKind(kind);
            break;
        case TTagValueKind::String:
            CheckRadioButton(Handle, IDR_TEXT_IN_VALUE, IDR_TEXT_IN_STRING, IDR_TEXT_IN_STRING);
            break;
        default:
            break;
    }
    // The justification is an offset from the Left radio's id, so the range is tested first. A
    // value outside it would name a control that is not one of the three; here it leaves the
    // radios as the template has them.
    if (Attribute.justification >= TDynAttrTextIn::jLeft
        && Attribute.justification <= TDynAttrTextIn::jRight)
        CheckRadioButton(Handle, IDR_TEXT_IN_LEFT, IDR_TEXT_IN_RIGHT,
                         IDR_TEXT_IN_LEFT + Attribute.justification);
    // The four format radios must have consecutive ids in the order of the format codes.
    // SelectedNumberFormat relies on the same layout when it reads them back.
    CheckRadioButton(Handle, IDR_TEXT_IN_DECIMAL, IDR_TEXT_IN_EXPONENTIAL,
                     IDR_TEXT_IN_DECIMAL + Attribute.GetNumberFormat());
    // Comes last because it enables the controls by the attribute's value kind.
    ShowTag();
}

// The picker offers the tables of a kind's types too; OK takes only the
// types whose single values the attribute shows.
void TDynAttrTextInDialog::ShowTag()
{
    TEngineAttrDialog::ShowTag();
    // Without a window there are no controls to enable, so only the base's part runs and the type
    // lists stay as they were.
    if (Handle == nullptr)
        return;
    // The two flags cover the two groups of controls: the deadband with the number format, and the
    // On and Off texts. A string passes false for both, so neither group is enabled.
    const auto enable = [this](bool value, bool discrete) {
        EnableControls({IDE_TEXT_IN_DEADBAND, IDT_TEXT_IN_DEADBAND, IDG_TEXT_IN_NUMBER_FORMAT,
                        IDR_TEXT_IN_DECIMAL, IDR_TEXT_IN_HEXADECIMAL, IDR_TEXT_IN_BINARY,
                        IDR_TEXT_IN_EXPONENTIAL},
                       value);
        EnableControls({IDE_TEXT_IN_ON, IDE_TEXT_IN_OFF, IDT_TEXT_IN_ON, IDT_TEXT_IN_OFF},
                       discrete);
    };
    switch (Attribute.valueKind.Get()) {
        case TTagValueKind::CurrentValue:
            enable(true, false);
            SetAllowedTypes({vtInteger, vtIntegerTable, vtFloat, vtFloatTable});
            AcceptTagTypes({vtInteger, vtFloat});
            break;
        case TTagValueKind::String:
            enable(false, false);
            SetAllowedTypes({vtString, vtStringTable});
            AcceptTagTypes({vtString});
            break;
        // A discrete reading also takes an integer tag, so integer types appear here as well as
        // under CurrentValue. A float is not accepted.
        case TTagValueKind::Discrete:
            enable(false, true);
            SetAllowedTypes({vtDiscrete, vtDiscreteNoToggle, vtInteger, vtIntegerTable});
            AcceptTagTypes({vtDiscrete, vtDiscreteNoToggle, vtInteger});
            break;
        default:
            break;
    }
}

// Applying the value kind tells the owner of the change.
void TDynAttrTextInDialog::SwitchValueKind(int kind)
{
    UseValueKind(kind);
    Attribute.valueKind.Set(kind);
}

// ShowTag must follow the switch, as it takes the controls to enable and the tag types to accept
// from the kind just stored. The other two kind buttons work the same way.
void TDynAttrTextInDialog::CmValue()
{
    SwitchValueKind(TTagValueKind::CurrentValue);
    ShowTag();
}

void TDynAttrTextInDialog::CmDiscrete()
{
    SwitchValueKind(TTagValueKind::Discrete);
    ShowTag();
}

void TDynAttrTextInDialog::CmString()
{
    SwitchValueKind(TTagValueKind::String);
    ShowTag();
}

// A click on the selected radio changes nothing and is no change.
void TDynAttrTextInDialog::CmJustification(UINT radioId)
{
    // The ids run from Left to Right in the order of the codes, so the offset is the code: the
    // radio two after Left gives 2.
    const int justification = int(radioId) - IDR_TEXT_IN_LEFT;
    if (Attribute.justification == justification)
        return;
    Attribute.justification = justification;
    NotifyOwnerChanged();
}

// The texts are stored by the checks, once the tag has passed.
void TDynAttrTextInDialog::StoreTexts() {}

// The numerical format only shows a value: a discrete or a string keeps the
// format it has, whatever its disabled radios say.
bool TDynAttrTextInDialog::CheckFields()
{
    // A string has no fields of its own to check and passes at once.
    switch (Attribute.valueKind.Get()) {
        case TTagValueKind::CurrentValue:
            // The format is looked at only after the deadband has passed, so a refused deadband
            // leaves the stored format unchanged.
            return CheckDeadband() && CheckNumberFormat();
        case TTagValueKind::Discrete:
            return CheckDiscreteTexts();
        default:
            return true;
    }
}

bool TDynAttrTextInDialog::CheckDeadband()
{
    // Starts as zeros, so it is a valid empty string even if ReadField writes nothing to it.
    char text[TextInDeadbandLimit] = {};
    float value = 0.0F;
    const int read = ReadField(
        Handle, DeadbandEdit, value,
        TFieldRead<float>(TextInDeadbandLimit, IDS_DEADBAND_TITLE).Required().TextTo(text));
    // Stored before the result is tested, so a refused text stays in the attribute while the
    // numeric deadband keeps its earlier value.
    Attribute.SetDeadbandText(text);
    if (read == 0)
        return false;
    Attribute.deadband = value;
    return true;
}

// A refusal keeps the texts typed in the attribute.
bool TDynAttrTextInDialog::CheckDiscreteTexts()
{
    const std::wstring onText = TextInDiscreteText(OnEdit);
    const std::wstring offText = TextInDiscreteText(OffEdit);
    Attribute.SetOnText(onText.c_str());
    Attribute.SetOffText(offText.c_str());
    // One empty text is enough to ask: On as "Open" with Off empty brings up the question. Yes
    // lets the dialog close, while any other answer returns false and keeps it open.
    if (!onText.empty() && !offText.empty())
        return true;
    return ShowMessageBox(Handle, TextInEmptyTextsQuestion, TextInEmptyTextsCaption,
                          MB_YESNO | MB_ICONQUESTION)
        == IDYES;
}

bool TDynAttrTextInDialog::CheckNumberFormat()
{
    // Without a tag the type stays vtNull, which does not count as an integer, so Hexadecimal and
    // Binary are refused then too.
    TValueType type = vtNull;
    if (const TTag* tag = Attribute.GetTag())
        tag->GetValueType(type);
    const bool integerTag = type == vtInteger || type == vtIntegerTable || type == vtDiscrete
        || type == vtDiscreteNoToggle;
    const int format = SelectedNumberFormat();
    // An integer or discrete tag takes any of the formats. Any other type takes only those that
    // are neither Hexadecimal nor Binary.
    if (integerTag
        || (format != TDynAttrTextIn::nfHexadecimal && format != TDynAttrTextIn::nfBinary)) {
        Attribute.SetNumberFormat(format);
        return true;
    }
    // The balloon and the focus both go to the radio of the refused format, and the attribute
    // keeps the format it had.
    const int radioId = IDR_TEXT_IN_DECIMAL + format;
    ShowBalloonAt(GetDlgItem(radioId), TextInFormatTitle, TextInFormatRefused);
    FocusControl(radioId);
    return false;
}

int TDynAttrTextInDialog::SelectedNumberFormat() const
{
    // Tries each code below nfExponent in turn. The last radio is not tested, since its code is
    // the answer when the loop finds nothing.
    for (int format = TDynAttrTextIn::nfDecimal; format < TDynAttrTextIn::nfExponent; ++format)
        if (IsDlgButtonChecked(Handle, IDR_TEXT_IN_DECIMAL + format) == BST_CHECKED)
            return format;
    return TDynAttrTextIn::nfExponent;
}
