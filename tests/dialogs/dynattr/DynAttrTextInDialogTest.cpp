// The Text In attribute editor driven as the user drives it: it opens on
// the attribute's value kind, switches its controls and the tag types with
// the value kind radios, changes the justification at once, and on OK
// stores the deadband and the numerical format of a value or the texts of a
// discrete, or refuses with a balloon or a box.

#include "dialogs/dynattr/DynAttrTextInDialog.h"

#include "dynattr/DynAttrTextIn.h"
#include "resources/dialogs/dynattr/DynAttrTextInDialogIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/tags/TagDialogIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using testing_support::Click;
using testing_support::ComboEntries;
using testing_support::FindThreadWindowWithControl;
using testing_support::MixerItems;
using testing_support::Narrow;
using testing_support::OwnerRecorder;
using testing_support::Press;
using testing_support::Pump;
using testing_support::ScopedSingleton;
using testing_support::TextOf;
using testing_support::Type;
using testing_support::WhenShown;

namespace {

constexpr int TextInValue = TTagValueKind::CurrentValue;
constexpr int TextInDiscrete = TTagValueKind::Discrete;
constexpr int TextInString = TTagValueKind::String;

constexpr const char* TextInFormatText =
    "Binary and Hexadecimal formats may not be used with floating point values";
constexpr const char* TextInEmptyTexts =
    "Warning: Either one or both of the Discrete On/Off text fields are empty.  \n\n"
    "Continue closing?";

std::wstring Wide(const wchar_t* text) { return text != nullptr ? text : L"(none)"; }

// Engine Mixer with an item of each value type the cases bind; a tag to
// one bit of Speed reads a discrete.
class TextInDialog : public testing::Test {
  protected:
    TextInDialog()
    {
        Mixer.AddItem("Speed", 11, itInteger);
        Mixer.AddItem("Ratio", 12, itFloat);
        Mixer.AddItem("Label", 16, itString);
        Mixer.AddItem("Levels", 17, itIntegerTable, 10);
    }

    void Bind(const char* name, bool bit = false)
    {
        TQuelan200Tag* tag = Mixer.NewTagOf(name);
        if (bit)
            tag->bitIndex = 3;
        Attribute.SetTag(tag);
    }

    static HWND Item(const TDynAttrTextInDialog& dialog, int id)
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }

    static bool Checked(const TDynAttrTextInDialog& dialog, int id)
    {
        return IsDlgButtonChecked(dialog.GetHandle(), id) == BST_CHECKED;
    }

    static std::wstring WideText(const TDynAttrTextInDialog& dialog, int id)
    {
        wchar_t text[128] = {};
        GetWindowTextW(Item(dialog, id), text, 128);
        return text;
    }

    MixerItems Mixer;
    TRefreshTimeList Groups;
    ScopedSingleton<TRefreshTimeList, GetRefreshTimeList, SetRefreshTimeList> GroupsSet{Groups};
    BalloonRecorder Balloons;
    OwnerRecorder Owner{1};
    TDynAttrTextIn Attribute;
};

// Each value kind opens with its radio, its own controls enabled and the
// others disabled; only a discrete shows its texts. Filling the controls
// is no change.
TEST_F(TextInDialog, OpensOnTheAttributesValueKindQuietly)
{
    const int valueControls[] = {IDE_TEXT_IN_DEADBAND, IDT_TEXT_IN_DEADBAND,
                                 IDG_TEXT_IN_NUMBER_FORMAT, IDR_TEXT_IN_DECIMAL,
                                 IDR_TEXT_IN_EXPONENTIAL};
    const int discreteControls[] = {IDE_TEXT_IN_ON, IDE_TEXT_IN_OFF, IDT_TEXT_IN_ON,
                                    IDT_TEXT_IN_OFF};
    const struct {
        int Kind;
        const char* Item;
        bool Bit;
        int Radio;
        bool Value;
        bool Discrete;
        const wchar_t* OnShown;
        const char* FieldLabel;
    } cases[] = {
        {TextInValue, "Ratio", false, IDR_TEXT_IN_VALUE, true, false, L"", "Field / [Index]"},
        {TextInDiscrete, "Speed", true, IDR_TEXT_IN_DISCRETE, false, true, L"Running",
         "Field / Bit"},
        {TextInString, "Label", false, IDR_TEXT_IN_STRING, false, false, L"", "Field / [Index]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        Bind(c.Item, c.Bit);
        Attribute.valueKind.Set(c.Kind);
        Attribute.SetOnText(L"Running");
        Attribute.SetOffText(L"Stopped");
        Attribute.SetDeadbandText("0.5");
        Attribute.justification = TDynAttrTextIn::jRight;
        Attribute.SetNumberFormat(TDynAttrTextIn::nfBinary);
        TDynAttrTextInDialog dialog(&Owner, Attribute);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(TextOf(dialog.GetHandle()), "Dynamic Attribute - Text In from Control Engine");
        EXPECT_EQ(dialog.GetHelpContextId(IDE_TEXT_IN_ON), 89091);
        EXPECT_TRUE(Checked(dialog, c.Radio));
        EXPECT_TRUE(Checked(dialog, IDR_TEXT_IN_RIGHT));
        EXPECT_TRUE(Checked(dialog, IDR_TEXT_IN_BINARY));
        EXPECT_FALSE(Checked(dialog, IDR_TEXT_IN_DECIMAL));
        EXPECT_EQ(TextOf(Item(dialog, IDE_TEXT_IN_DEADBAND)), "0.5");
        EXPECT_EQ(WideText(dialog, IDE_TEXT_IN_ON), c.OnShown);
        EXPECT_EQ(TextOf(Item(dialog, IDT_PICKER_FIELD)), c.FieldLabel);
        for (const int id : valueControls)
            EXPECT_EQ(IsWindowEnabled(Item(dialog, id)) != FALSE, c.Value) << id;
        for (const int id : discreteControls)
            EXPECT_EQ(IsWindowEnabled(Item(dialog, id)) != FALSE, c.Discrete) << id;
        EXPECT_EQ(Owner.Modified, 0);
        dialog.Destroy(IDCANCEL);
    }
}

// Each case: the attribute's value kind and stored format, the item bound
// (one bit of it for a discrete), a format radio clicked, the deadband and
// texts typed, and the answer to the empty-texts question; then either the
// refusal (a balloon, or the box that refuses) or what OK stored.
struct TextInOkCase {
    const char* What;
    int Kind = TextInValue;
    const char* Item = "Speed";
    bool Bit = false;
    int StoredFormat = TDynAttrTextIn::nfDecimal;
    int FormatRadio = 0; // 0: the radio set up stays selected
    const char* Deadband = "0";
    const wchar_t* On = L"On";
    const wchar_t* Off = L"Off";
    int Answer = 0; // to the empty-texts question; 0: none is asked
    int BalloonAt = 0;
    const char* Title = nullptr;
    const char* Text = nullptr; // null: any text
    const char* RefusingBox = nullptr;
    // What an accepted OK (and, for the texts, a refused question) stored.
    int Format = TDynAttrTextIn::nfDecimal;
    const char* DeadbandText = "0";
    float DeadbandValue = 0.0F;
};

TEST_F(TextInDialog, OkChecksAndStoresByTheValueKind)
{
    const TextInOkCase cases[] = {
        // Value: the numerical format by the tag's value type.
        {.What = "float, hexadecimal",
         .Item = "Ratio",
         .FormatRadio = IDR_TEXT_IN_HEXADECIMAL,
         .BalloonAt = IDR_TEXT_IN_HEXADECIMAL,
         .Title = "Numerical Format",
         .Text = TextInFormatText},
        {.What = "float, binary",
         .Item = "Ratio",
         .FormatRadio = IDR_TEXT_IN_BINARY,
         .BalloonAt = IDR_TEXT_IN_BINARY,
         .Title = "Numerical Format",
         .Text = TextInFormatText},
        {.What = "float kept binary",
         .Item = "Ratio",
         .StoredFormat = TDynAttrTextIn::nfBinary,
         .BalloonAt = IDR_TEXT_IN_BINARY,
         .Title = "Numerical Format",
         .Text = TextInFormatText},
        {.What = "float, exponential",
         .Item = "Ratio",
         .FormatRadio = IDR_TEXT_IN_EXPONENTIAL,
         .Format = TDynAttrTextIn::nfExponent},
        {.What = "float, decimal",
         .Item = "Ratio",
         .StoredFormat = TDynAttrTextIn::nfExponent,
         .FormatRadio = IDR_TEXT_IN_DECIMAL,
         .Format = TDynAttrTextIn::nfDecimal},
        {.What = "integer, binary",
         .FormatRadio = IDR_TEXT_IN_BINARY,
         .Format = TDynAttrTextIn::nfBinary},
        {.What = "integer, hexadecimal",
         .FormatRadio = IDR_TEXT_IN_HEXADECIMAL,
         .Format = TDynAttrTextIn::nfHexadecimal},
        // Value: the deadband, required as a number, 11 characters of it kept.
        {.What = "deadband", .Deadband = "2.5", .DeadbandText = "2.5", .DeadbandValue = 2.5F},
        {.What = "long deadband",
         .Deadband = "-9223372036854775809",
         .DeadbandText = "-9223372036",
         .DeadbandValue = -9223372036.0F},
        {.What = "deadband 2^31",
         .Deadband = "2147483648",
         .DeadbandText = "2147483648",
         .DeadbandValue = 2147483648.0F},
        {.What = "empty deadband",
         .Deadband = "",
         .BalloonAt = IDE_TEXT_IN_DEADBAND,
         .Title = "Deadband",
         .Text = "Numeric value required"},
        {.What = "blank deadband",
         .Deadband = "   ",
         .BalloonAt = IDE_TEXT_IN_DEADBAND,
         .Title = "Deadband",
         .Text = "Numeric value required"},
        {.What = "minus deadband",
         .Deadband = "-",
         .BalloonAt = IDE_TEXT_IN_DEADBAND,
         .Title = "Deadband",
         .Text = "Numeric value expected"},
        {.What = "huge deadband",
         .Deadband = "1e39",
         .BalloonAt = IDE_TEXT_IN_DEADBAND,
         .Title = "Deadband"},
        // The deadband comes before the format.
        {.What = "both refused",
         .Item = "Ratio",
         .FormatRadio = IDR_TEXT_IN_BINARY,
         .Deadband = "x",
         .BalloonAt = IDE_TEXT_IN_DEADBAND,
         .Title = "Deadband"},
        // The tag value types OK takes are fewer than the picker offers.
        {.What = "value, table", .Item = "Levels", .RefusingBox = "Incorrect Tag Base Type"},
        {.What = "value, string", .Item = "Label", .RefusingBox = "Incorrect Tag Base Type"},
        {.What = "discrete, table",
         .Kind = TextInDiscrete,
         .Item = "Levels",
         .RefusingBox = "Incorrect Tag Base Type"},
        {.What = "discrete, float",
         .Kind = TextInDiscrete,
         .Item = "Ratio",
         .RefusingBox = "Incorrect Tag Base Type"},
        {.What = "string, integer", .Kind = TextInString, .RefusingBox = "Incorrect Tag Base Type"},
        // Discrete: the texts, either empty asked about; no deadband or
        // format is read, the format kept whatever its radios say.
        {.What = "discrete",
         .Kind = TextInDiscrete,
         .Bit = true,
         .StoredFormat = TDynAttrTextIn::nfHexadecimal,
         .Deadband = "x",
         .On = L"Running",
         .Off = L"Stopped",
         .Format = TDynAttrTextIn::nfHexadecimal},
        {.What = "discrete integer", .Kind = TextInDiscrete, .Off = L"Stopped"},
        {.What = "empty off, yes",
         .Kind = TextInDiscrete,
         .Bit = true,
         .Off = L"",
         .Answer = IDYES},
        {.What = "empty on, no", .Kind = TextInDiscrete, .Bit = true, .On = L"", .Answer = IDNO},
        {.What = "both empty, no",
         .Kind = TextInDiscrete,
         .Bit = true,
         .On = L"",
         .Off = L"",
         .Answer = IDNO},
        // String: nothing but the tag; a format kept from a value, whose
        // radio is disabled, is kept and never refused.
        {.What = "string kept hexadecimal",
         .Kind = TextInString,
         .Item = "Label",
         .StoredFormat = TDynAttrTextIn::nfHexadecimal,
         .Deadband = "",
         .Format = TDynAttrTextIn::nfHexadecimal},
        {.What = "string kept binary",
         .Kind = TextInString,
         .Item = "Label",
         .StoredFormat = TDynAttrTextIn::nfBinary,
         .Format = TDynAttrTextIn::nfBinary},
    };
    for (const TextInOkCase& c : cases) {
        SCOPED_TRACE(c.What);
        Balloons.Clear();
        Bind(c.Item, c.Bit);
        Attribute.valueKind.Set(c.Kind);
        Attribute.SetNumberFormat(c.StoredFormat);
        Attribute.SetDeadbandText("0");
        Attribute.deadband = 0.0F;
        Attribute.SetOnText(L"");
        Attribute.SetOffText(L"");
        MessageBoxRecorder boxes({c.Answer != 0 ? c.Answer : IDOK});
        TDynAttrTextInDialog dialog(&Owner, Attribute);
        ASSERT_TRUE(dialog.Create());
        if (c.FormatRadio != 0)
            Click(Item(dialog, c.FormatRadio));
        SetWindowTextA(Item(dialog, IDE_TEXT_IN_DEADBAND), c.Deadband);
        SetWindowTextW(Item(dialog, IDE_TEXT_IN_ON), c.On);
        SetWindowTextW(Item(dialog, IDE_TEXT_IN_OFF), c.Off);
        Press(dialog, IDOK);
        Pump();

        const bool accepted = c.BalloonAt == 0 && c.RefusingBox == nullptr && c.Answer != IDNO;
        EXPECT_EQ(dialog.IsWindow(), !accepted);
        if (c.BalloonAt != 0) {
            ASSERT_EQ(Balloons.Calls().size(), 1u);
            EXPECT_EQ(Balloons.Calls()[0].Control, Item(dialog, c.BalloonAt));
            EXPECT_EQ(Narrow(Balloons.Calls()[0].Title), c.Title);
            if (c.Text != nullptr) {
                EXPECT_EQ(Narrow(Balloons.Calls()[0].Text), c.Text);
            }
            EXPECT_EQ(GetFocus(), Item(dialog, c.BalloonAt));
        } else {
            EXPECT_TRUE(Balloons.Calls().empty());
        }
        if (c.RefusingBox != nullptr) {
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), c.RefusingBox);
            EXPECT_EQ(GetFocus(), Item(dialog, IDE_TAG_LINE));
        } else if (c.Answer != 0) {
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text), TextInEmptyTexts);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Discrete On/Off Fields");
            EXPECT_EQ(boxes.Calls()[0].Flags & (MB_YESNO | MB_ICONQUESTION),
                      UINT(MB_YESNO | MB_ICONQUESTION));
        } else {
            EXPECT_TRUE(boxes.Calls().empty());
        }
        if (c.Kind == TextInDiscrete && c.RefusingBox == nullptr) {
            // The texts typed stay in the attribute, also when No refused.
            EXPECT_EQ(Wide(Attribute.GetOnText()), c.On);
            EXPECT_EQ(Wide(Attribute.GetOffText()), c.Off);
        }
        if (accepted) {
            EXPECT_EQ(Attribute.GetNumberFormat(), c.Format);
            EXPECT_EQ(Attribute.GetDeadbandText(), c.DeadbandText);
            EXPECT_EQ(Attribute.deadband, c.DeadbandValue);
            EXPECT_EQ(Attribute.valueKind.Get(), c.Kind);
        } else {
            EXPECT_EQ(Attribute.GetNumberFormat(), c.StoredFormat);
            dialog.Destroy(IDCANCEL);
        }
    }
}

// The edits take what is read: 60 characters of each discrete text, 11 of
// the deadband.
TEST_F(TextInDialog, TheEditsTakeWhatIsRead)
{
    Bind("Speed", true);
    Attribute.valueKind.Set(TextInDiscrete);
    TDynAttrTextInDialog dialog(&Owner, Attribute);
    ASSERT_TRUE(dialog.Create());
    for (const int id : {IDE_TEXT_IN_ON, IDE_TEXT_IN_OFF})
        EXPECT_EQ(SendMessageA(Item(dialog, id), EM_GETLIMITTEXT, 0, 0), 60) << id;
    EXPECT_EQ(SendMessageA(Item(dialog, IDE_TEXT_IN_DEADBAND), EM_GETLIMITTEXT, 0, 0), 11);
    const std::string typed(70, 'x');
    Type(Item(dialog, IDE_TEXT_IN_ON), typed);
    Type(Item(dialog, IDE_TEXT_IN_OFF), "Stopped");
    Press(dialog, IDOK);
    ASSERT_FALSE(dialog.IsWindow());
    EXPECT_EQ(Wide(Attribute.GetOnText()), std::wstring(60, L'x'));
}

// The justification changes the attribute at once and is a change only
// when it is another; the value kind radios switch the attribute, its
// controls and the picker's field at once. Typed fields are changes.
TEST_F(TextInDialog, TheRadiosChangeTheAttributeAtOnce)
{
    Bind("Speed");
    TDynAttrTextInDialog dialog(&Owner, Attribute);
    ASSERT_TRUE(dialog.Create());
    ASSERT_EQ(Attribute.justification, TDynAttrTextIn::jLeft);
    Click(Item(dialog, IDR_TEXT_IN_CENTER));
    Click(Item(dialog, IDR_TEXT_IN_CENTER));
    EXPECT_EQ(Attribute.justification, TDynAttrTextIn::jCenter);
    EXPECT_EQ(Owner.Modified, 1);
    Click(Item(dialog, IDR_TEXT_IN_RIGHT));
    EXPECT_EQ(Attribute.justification, TDynAttrTextIn::jRight);
    EXPECT_EQ(Owner.Modified, 2);

    const struct {
        int Radio;
        int Kind;
        bool Value;
        bool Discrete;
        const char* FieldLabel;
    } kinds[] = {
        {IDR_TEXT_IN_DISCRETE, TextInDiscrete, false, true, "Field / Bit"},
        {IDR_TEXT_IN_STRING, TextInString, false, false, "Field / [Index]"},
        {IDR_TEXT_IN_VALUE, TextInValue, true, false, "Field / [Index]"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Kind);
        const int before = Owner.Modified;
        Click(Item(dialog, k.Radio));
        EXPECT_EQ(Attribute.valueKind.Get(), k.Kind);
        EXPECT_GT(Owner.Modified, before);
        EXPECT_EQ(IsWindowEnabled(Item(dialog, IDE_TEXT_IN_DEADBAND)) != FALSE, k.Value);
        EXPECT_EQ(IsWindowEnabled(Item(dialog, IDR_TEXT_IN_HEXADECIMAL)) != FALSE, k.Value);
        EXPECT_EQ(IsWindowEnabled(Item(dialog, IDE_TEXT_IN_OFF)) != FALSE, k.Discrete);
        EXPECT_EQ(TextOf(Item(dialog, IDT_PICKER_FIELD)), k.FieldLabel);
    }

    for (const int id : {IDE_TEXT_IN_DEADBAND, IDE_TEXT_IN_ON, IDE_TEXT_IN_OFF}) {
        const int before = Owner.Modified;
        SetWindowTextA(Item(dialog, id), "7");
        EXPECT_EQ(Owner.Modified, before + 1) << id;
    }
    const int before = Owner.Modified;
    Click(Item(dialog, IDR_TEXT_IN_EXPONENTIAL));
    EXPECT_EQ(Owner.Modified, before + 1);
    EXPECT_EQ(Attribute.GetNumberFormat(), TDynAttrTextIn::nfDecimal) << "read at OK";
}

// The full picker offers the types the value kind reads, a String
// attribute's from the start. Until then the inline picker lists the items
// of every type a Text In may read.
TEST_F(TextInDialog, ThePickerOffersTheTypesOfTheValueKind)
{
    const struct {
        int Kind;
        const char* Item;
        bool Bit;
        const char* Caption;
    } cases[] = {
        {TextInValue, "Ratio", false, "Value Tag Selection"},
        {TextInDiscrete, "Speed", true, "Discrete Tag Selection"},
        {TextInString, "Label", false, "String Tag Selection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        Bind(c.Item, c.Bit);
        Attribute.valueKind.Set(c.Kind);
        TDynAttrTextInDialog dialog(&Owner, Attribute);
        ASSERT_TRUE(dialog.Create());
        if (c.Kind == TextInString) {
            EXPECT_EQ(ComboEntries(Item(dialog, IDC_PICKER_ITEM)),
                      (std::vector<std::string>{"Speed", "Ratio", "Label"}));
        }
        std::string caption;
        const WhenShown picker(
            "the tag picker",
            [] { return FindThreadWindowWithControl(GetCurrentThreadId(), IDL_TAG_ITEM_NAMES); },
            [&caption](HWND box) {
                caption = TextOf(box);
                Press(box, IDCANCEL);
            });
        Press(dialog, IDB_TAG_BROWSE);
        EXPECT_TRUE(picker.Done());
        EXPECT_EQ(caption, c.Caption);
        dialog.Destroy(IDCANCEL);
    }
}

} // namespace
