// The notification: its report line, its CSV record exported and imported
// back (and the records an import refuses), its copies and its stream
// record at each file version.

#include "dynattr/DynAttrNotification.h"
#include "foundation/text/HugeBuffer.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/Tag.h"

#include "dynattr/AttrTestBytes.h"
#include "support/FileVersionFixtures.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/StreamBytes.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// The tag fields of the float item «Temp» of engine «PLANT».
constexpr const char* TagFields = "PLANT,Temp,,-1,255,-1,-1,2,12,2,";

// A notification on «Temp» with the action and value.
std::unique_ptr<TDynAttrNotification> Bound(int action, float value, const char* text)
{
    // The tag is released from its smart pointer, so responsibility for it passes to the
    // notification. The id 12 and group 2 set below are the last two numbers in TagFields. Value
    // and text are set separately and may disagree, which the export test makes use of.
    auto notification = std::make_unique<TDynAttrNotification>();
    notification->SetTag(PlantTag(itFloat, "Temp").release());
    // A cast to a reference throws if the tag has another type, so a wrong tag fails here and not
    // at a null pointer later.
    auto& tag = dynamic_cast<TQuelan200Tag&>(*notification->GetTag());
    tag.objectId = 12;
    tag.refreshGroup = 2;
    notification->notificationAction = action;
    notification->notificationValue = value;
    SetFieldText(notification->valueText, text);
    return notification;
}

// DescribeTag writes into a wide buffer. The text is narrowed so that the expected lines can be
// ordinary string literals.
std::string Report(const TDynAttrNotification& notification)
{
    THugeBufferW report(64, 0);
    notification.DescribeTag(report);
    return Narrow(report.GetText());
}

// The result is a complete record with its closing comma, so a test can pass it straight to Import
// or append more text to it.
std::string Exported(const TDynAttrNotification& notification)
{
    THugeBufferW line(64, 0);
    notification.ExportTag(line);
    return Narrow(line.GetText());
}

// The "%f" text of a float, as the value text of an import.
std::string Fixed(float value)
{
    // Widening a float to double is exact, so the text shows the value the float really holds.
    // 9e13F, for instance, prints as 89999999500288.000000.
    char text[64] = {};
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

class DynAttrNotificationText : public testing::Test {
  protected:
    // Exists for as long as each test runs, as the tag fields name an engine.
    TagTextEngines Lists;
};

//
// Report and export
//

TEST_F(DynAttrNotificationText, ReportIsTheTagLinesThenTheActionAndTheValueOnOneLine)
{
    const std::unique_ptr<TDynAttrNotification> notification = Bound(1, 2.5F, "2.5");
    // The engine name appears in the first report line, before the colon. The tag supplies the
    // first two lines and the notification adds the third.
    dynamic_cast<TQuelan200Tag&>(*notification->GetTag()).SetEngineName("PLANT");
    EXPECT_EQ(Report(*notification),
              "PLANT:Temp\r\n"
              "Tag Type                      : Float (131074)\r\n"
              "Offset Value                     : 2.5\r\n");
}

TEST_F(DynAttrNotificationText, ReportLineNamesTheActionAndShowsAValueOnlyWhenItIsNotZero)
{
    // The number decides whether a value is shown, but the text is what gets printed. The first
    // row has value 0 and text "7" and shows neither; negative zero counts as zero. Actions
    // outside 0 to 4 are named Undefined.
    const struct {
        int Action;
        float Value;
        const char* Text;
        const char* Expected;
    } cases[] = {
        {0, 0.0F, "7", "Set \r\n"},
        {1, -0.0F, "", "Offset \r\n"},
        {0, 7.0F, "7", "Set Value                     : 7\r\n"},
        {2, 1.0F, "1.000000", "Clear Value                     : 1.000000\r\n"},
        {3, 0.0F, "", "Toggle \r\n"},
        {4, 0.0F, "", "Discrete Set \r\n"},
        {5, 3.0F, "3", "Undefined Value                     : 3\r\n"},
        {-1, 0.0F, "", "Undefined \r\n"},
    };
    for (const auto& c : cases) {
        TDynAttrNotification notification;
        // A plain TTag adds no lines of its own, so the expected text is the notification's line
        // alone.
        notification.SetTag(new TTag);
        notification.notificationAction = c.Action;
        notification.notificationValue = c.Value;
        SetFieldText(notification.valueText, c.Text);
        EXPECT_EQ(Report(notification), c.Expected) << c.Action;
    }
}

TEST_F(DynAttrNotificationText, ExportAppendsTheTagFieldsThenActionValueAndEnableFlag)
{
    // Unlike the report, the export formats the number itself: 2.5 becomes 2.500000. Zero and
    // negative zero leave the field empty. Action 7 is exported as Undefined, a word the import
    // refuses, so such a record cannot be read back.
    const struct {
        int Action;
        float Value;
        bool Enabled;
        const char* Fields;
    } cases[] = {
        {1, 2.5F, true, "Offset,2.500000,ENABLED,"},
        {0, 0.0F, true, "Set,,ENABLED,"},
        {0, -0.0F, false, "Set,,NOT_ENABLED,"},
        {4, -12.0F, false, "Discrete Set,-12.000000,NOT_ENABLED,"},
        {7, 1.0F, true, "Undefined,1.000000,ENABLED,"},
    };
    for (const auto& c : cases) {
        // The value text is "x" in every case and must not turn up in the record.
        const std::unique_ptr<TDynAttrNotification> notification = Bound(c.Action, c.Value, "x");
        if (!c.Enabled)
            notification->Disable();
        EXPECT_EQ(Exported(*notification), std::string(TagFields) + c.Fields) << c.Fields;
    }
}

//
// Import
//

class DynAttrNotificationImport : public DynAttrNotificationText {
  protected:
    // Imports the line; the cursor's distance from the line's start goes
    // to consumed.
    static bool Import(TDynAttrNotification& notification, const std::string& line,
                       std::size_t* consumed = nullptr)
    {
        // The import moves a pointer to writable wide text, so the line is copied first.
        // Characters are widened one by one, which suits ASCII lines only.
        std::wstring text(line.begin(), line.end());
        wchar_t* cursor = text.data();
        const bool read = notification.ImportRecord(&cursor);
        // The cursor is local to this helper, so the distance it moved is all that a test can
        // learn about where the import stopped.
        if (consumed != nullptr)
            *consumed = static_cast<std::size_t>(cursor - text.data());
        return read;
    }
};

TEST_F(DynAttrNotificationImport, ExportedRecordReadsBackEqualAndTheCursorEndsBehindIt)
{
    for (const float value : {0.0F, 2.5F, -1234.5F}) {
        // The value text has to be in "%f" form, because the import rewrites it that way; "2.5"
        // would come back as "2.500000" and compare unequal. For 0 the exported field is empty, so
        // the new notification keeps its 0 and gets the text "0.000000".
        const std::unique_ptr<TDynAttrNotification> original =
            Bound(3, value, Fixed(value).c_str());
        // A new notification is enabled, so only a disabled original proves that the flag was
        // read.
        original->Disable();
        const std::string record = Exported(*original);
        TDynAttrNotification read;
        std::size_t consumed = 0;
        MessageBoxRecorder boxes;
        // The extra field behind the record shows that the import ends after its own last comma
        // and leaves the rest of the line for the next reader.
        EXPECT_TRUE(Import(read, record + "Rest,", &consumed)) << record;
        EXPECT_TRUE(boxes.Calls().empty()) << record;
        EXPECT_EQ(consumed, record.size()) << record;
        EXPECT_TRUE(read.IsEqual(*original)) << record;
    }
}

TEST_F(DynAttrNotificationImport, TheFirstLetterOfTheActionDecidesInEitherCase)
{
    // Only the first letter is looked at: O gives 1, S 0, C 2, T 3 and D 4. That is why
    // "Overwhelming" passes as an offset.
    const struct {
        const char* Field;
        int Action;
    } cases[] = {
        {"offset", 1}, {"Offset", 1},       {"O", 1}, {"set", 0},
        {"S", 0},      {"Clear", 2},        {"c", 2}, {"T", 3},
        {"toggle", 3}, {"Discrete Set", 4}, {"d", 4}, {"Overwhelming", 1},
    };
    for (const auto& c : cases) {
        TDynAttrNotification notification;
        // No letter stands for 9, so an action that the import left untouched would show up.
        notification.notificationAction = 9;
        EXPECT_TRUE(Import(notification, std::string(TagFields) + c.Field + ",1,E,")) << c.Field;
        EXPECT_EQ(notification.notificationAction, c.Action) << c.Field;
    }
}

TEST_F(DynAttrNotificationImport, ValueTextIsTheValueAsFixedPointAlsoWhenTheFieldIsEmpty)
{
    // An empty field and one without a leading number keep the old value, here 4.25, while "12abc"
    // is read up to the first letter. The largest rows just fit the value text: 9e13 has 14 digits
    // and -9e12 a sign and 13 digits, and with the point and six decimals both take 21 characters.
    const struct {
        const char* Field;
        float Value;
    } cases[] = {
        {"", 4.25F},     {"2.5", 2.5F}, {" -7", -7.0F},  {"12abc", 12.0F},  {"abc", 4.25F},
        {"1e2", 100.0F}, {"0", 0.0F},   {"9e13", 9e13F}, {"-9e12", -9e12F},
    };
    for (const auto& c : cases) {
        TDynAttrNotification notification;
        notification.notificationValue = 4.25F;
        // The old text must go even when the field is empty, since the text is rebuilt from
        // whatever value the notification then holds.
        SetFieldText(notification.valueText, "typed");
        EXPECT_TRUE(Import(notification, std::string(TagFields) + "S," + c.Field + ",E,"))
            << c.Field;
        EXPECT_EQ(notification.notificationValue, c.Value) << c.Field;
        EXPECT_EQ(notification.valueText, Fixed(c.Value)) << c.Field;
    }
}

TEST_F(DynAttrNotificationImport, EnableFieldsFirstLetterEnablesOrDisables)
{
    const struct {
        const char* Field;
        int Enabled;
    } cases[] = {{"ENABLED", 1}, {"e", 1}, {"NOT_ENABLED", 0}, {"n", 0}};
    for (const auto& c : cases) {
        // Each field is tried from both starting states, so a result cannot merely be the flag
        // left over from before.
        for (const int before : {0, 1}) {
            TDynAttrNotification notification;
            if (before == 0)
                notification.Disable();
            EXPECT_TRUE(Import(notification, std::string(TagFields) + "S,1," + c.Field + ","))
                << c.Field;
            EXPECT_EQ(notification.IsEnabled(), c.Enabled) << c.Field;
        }
    }
}

// The action Toggle arrives as 3, yet toggleFlag stays 0 and the clear flag set before stays 1.
// Reading a stream record differs: there the action switches on its own flag.
TEST_F(DynAttrNotificationImport, ImportLeavesTheActionFlagsAlone)
{
    TDynAttrNotification notification;
    notification.clearFlag = 1;
    EXPECT_TRUE(Import(notification, std::string(TagFields) + "Toggle,,E,"));
    EXPECT_EQ(notification.notificationAction, 3);
    EXPECT_EQ(notification.clearFlag, 1);
    EXPECT_EQ(notification.toggleFlag, 0);
    EXPECT_EQ(notification.discreteSetFlag, 0);
}

// The state before each refused import: action Toggle, value 5, text
// "five", disabled.
struct RefusedCase {
    const char* What;
    // The whole record, including the tag fields, as the tag's import runs first on the same line.
    std::string Line;
    // The box, none when the tag's own import refuses.
    const char* Message;
    // What the notification must hold afterwards. Fields are stored one after the other and are
    // not rolled back: a bad value leaves the new action 1 beside the old value 5 and text "five".
    int Action;
    float Value;
    const char* Text;
};

TEST_F(DynAttrNotificationImport, BadFieldStopsTheImportWithItsBoxAndKeepsWhatWasReadBefore)
{
    const std::string tags = TagFields;
    // Longer than a field may be. It is used for the action, the value and the enable field in
    // turn.
    const std::string tooLong(300, '1');
    // A missing, empty or overlong action is an error in reading, an unknown letter an invalid
    // type; for the enable field all of these give the same message. 1e14 is a valid float, but
    // its text needs 15 digits, the point and six decimals, 22 characters in all, one more than
    // fits. -9e13 fails in the same way because of its sign.
    const RefusedCase cases[] = {
        {"tag fields cut", "PLANT,Temp,,-1,255,", nullptr, 3, 5.0F, "five"},
        {"tag without its last comma", "PLANT,Temp,,-1,255,-1,-1,2,12,2",
         "Error Reading Notification Type", 3, 5.0F, "five"},
        {"action missing", tags, "Error Reading Notification Type", 3, 5.0F, "five"},
        {"action empty", tags + ",1,E,", "Error Reading Notification Type", 3, 5.0F, "five"},
        {"action too long", tags + "O" + tooLong + ",1,E,", "Error Reading Notification Type", 3,
         5.0F, "five"},
        {"action unknown", tags + "Undefined,1,E,", "Invalid Notification Type", 3, 5.0F, "five"},
        {"action a digit", tags + "1,1,E,", "Invalid Notification Type", 3, 5.0F, "five"},
        {"value missing", tags + "Offset,", "Error Reading Notification Value", 1, 5.0F, "five"},
        {"value too long", tags + "Offset," + tooLong + ",E,", "Error Reading Notification Value",
         1, 5.0F, "five"},
        {"value text too long for its field", tags + "Offset,1e14,E,",
         "Notification Value Out of Range", 1, 5.0F, "five"},
        {"negative value text too long", tags + "Offset,-9e13,E,",
         "Notification Value Out of Range", 1, 5.0F, "five"},
        {"value beyond a float", tags + "Offset,1e39,E,", "Notification Value Out of Range", 1,
         5.0F, "five"},
        {"value not a number", tags + "Offset,nan,E,", "Notification Value Out of Range", 1, 5.0F,
         "five"},
        {"enable missing", tags + "Offset,2,", "Invalid Notification Enable Value", 1, 2.0F,
         "2.000000"},
        {"enable empty", tags + "Offset,2,,", "Invalid Notification Enable Value", 1, 2.0F,
         "2.000000"},
        {"enable unknown", tags + "Offset,2,YES,", "Invalid Notification Enable Value", 1, 2.0F,
         "2.000000"},
        {"enable too long", tags + "Offset,2,E" + tooLong + ",",
         "Invalid Notification Enable Value", 1, 2.0F, "2.000000"},
    };
    for (const RefusedCase& c : cases) {
        TDynAttrNotification notification;
        notification.notificationAction = 3;
        notification.notificationValue = 5.0F;
        SetFieldText(notification.valueText, "five");
        // Starting disabled shows that a refused enable field changes nothing, even the overlong
        // one that begins with E.
        notification.Disable();
        MessageBoxRecorder boxes;
        EXPECT_FALSE(Import(notification, c.Line)) << c.What;
        // Exactly one box for each refusal. This has to be an ASSERT, because the checks below
        // read the first recorded call.
        ASSERT_EQ(boxes.Calls().size(), 1u) << c.What;
        // When the tag's own import refuses, the box is counted but its wording is not compared.
        if (c.Message != nullptr) {
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text), c.Message) << c.What;
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Import") << c.What;
            // The mask picks the icon bits out of the flags, so the choice of buttons does not
            // matter here.
            EXPECT_EQ(UINT(MB_ICONSTOP), boxes.Calls()[0].Flags & MB_ICONMASK) << c.What;
        }
        EXPECT_EQ(notification.notificationAction, c.Action) << c.What;
        EXPECT_EQ(notification.notificationValue, c.Value) << c.What;
        EXPECT_STREQ(notification.valueText, c.Text) << c.What;
        EXPECT_EQ(notification.IsEnabled(), 0) << c.What;
    }
}

TEST_F(DynAttrNotificationImport, NoCursorFailsWithoutABox)
{
    TDynAttrNotification notification;
    // Two ways of having no line: no cursor at all, and a cursor that points to no text. Both
    // return false.
    EXPECT_FALSE(notification.ImportRecord(nullptr));
    wchar_t* none = nullptr;
    EXPECT_FALSE(notification.ImportRecord(&none));
}

//
// Copies and comparison
//

void ExpectCleared(const TDynAttrNotification& notification)
{
    // Covers only the notification's own fields. Tag, kind and enable flag belong to the base part
    // and are not checked here.
    EXPECT_EQ(notification.notificationAction, 0);
    EXPECT_STREQ(notification.valueText, "");
    EXPECT_EQ(notification.notificationValue, 0.0F);
    EXPECT_EQ(notification.discreteSetFlag, 0);
    EXPECT_EQ(notification.clearFlag, 0);
    EXPECT_EQ(notification.toggleFlag, 0);
}

TEST(DynAttrNotification, NewAndResetNotificationsSetNothing)
{
    TDynAttrNotification notification;
    // A kind of -1 is written to a stream as 0xFFFFFFFF.
    EXPECT_EQ(notification.GetKind(), -1);
    // A new notification already has a tag of this type; the tests that change its objectId
    // directly rely on that.
    EXPECT_NE(dynamic_cast<TQuelan200Tag*>(notification.GetTag()), nullptr);
    EXPECT_EQ(notification.IsEnabled(), 1);
    EXPECT_EQ(notification.IsA(), 10954);
    EXPECT_STREQ(notification.NameOf(), "TDynAttrNotification");
    ExpectCleared(notification);

    notification.notificationAction = 4;
    notification.notificationValue = 3.0F;
    SetFieldText(notification.valueText, "3");
    // All three flags are set so that Reset has to clear each of them, not only the one that
    // belongs to action 4.
    notification.discreteSetFlag = notification.clearFlag = notification.toggleFlag = 1;
    notification.Reset();
    ExpectCleared(notification);
}

TEST(DynAttrNotification, EveryFieldCountsForEqualityAndIsCopied)
{
    using Change = std::function<void(TDynAttrNotification&)>;
    // Each row changes a single field, including the enable flag, kind and tag of the base part. A
    // field added to the class needs a row here, or forgetting it in the comparison or the copy
    // would go unnoticed.
    const struct {
        const char* What;
        Change Apply;
    } changes[] = {
        {"action", [](TDynAttrNotification& n) { n.notificationAction = 2; }},
        {"value", [](TDynAttrNotification& n) { n.notificationValue = 1.5F; }},
        {"value text", [](TDynAttrNotification& n) { SetFieldText(n.valueText, "1.5"); }},
        {"discrete set flag", [](TDynAttrNotification& n) { n.discreteSetFlag = 1; }},
        {"clear flag", [](TDynAttrNotification& n) { n.clearFlag = 1; }},
        {"toggle flag", [](TDynAttrNotification& n) { n.toggleFlag = 1; }},
        {"enable flag", [](TDynAttrNotification& n) { n.Disable(); }},
        {"kind", [](TDynAttrNotification& n) { n.SetKind(3); }},
        {"tag",
         [](TDynAttrNotification& n) { dynamic_cast<TQuelan200Tag&>(*n.GetTag()).objectId = 12; }},
    };
    for (const auto& change : changes) {
        TDynAttrNotification original;
        TDynAttrNotification changed;
        change.Apply(changed);
        // Asked in both directions, as the comparison must not depend on which side holds the
        // change.
        EXPECT_FALSE(changed.IsEqual(original)) << change.What;
        EXPECT_FALSE(original.IsEqual(changed)) << change.What;
        const std::unique_ptr<TDynAttrNotification> clone(changed.Clone());
        EXPECT_TRUE(clone->IsEqual(changed)) << change.What;
        // The target starts out different, so the equality that follows can only come from the
        // copy.
        original.CopyFrom(&changed);
        EXPECT_TRUE(original.IsEqual(changed)) << change.What;
    }
}

TEST(DynAttrNotification, CopyFromNothingChangesNothing)
{
    TDynAttrNotification notification;
    notification.notificationAction = 1;
    // A null source is ignored, and the action set before stays.
    notification.CopyFrom(nullptr);
    EXPECT_EQ(notification.notificationAction, 1);
}

//
// Stream record
//

// The notification's own fields behind the base part; files before "A4.0p"
// end after the action.
Bytes OwnFields(const std::string& text, float value, std::uint32_t action,
                std::initializer_list<std::uint32_t> flags)
{
    // In the stream the text and value come before the action, while the CSV record starts with
    // the action. The flags follow in the order discrete set, clear, toggle; an empty list gives
    // the short form of older files.
    Bytes bytes = Concat({StringBytes(text), FloatBytes(value), Word32(action)});
    for (const std::uint32_t flag : flags)
        bytes = Concat({bytes, Word32(flag)});
    return bytes;
}

Bytes NotificationRecord(const Bytes& data)
{
    return Concat({Prefix, NewRecord("TDynAttrNotification", data)});
}

class DynAttrNotificationStream : public FileVersionFixture {
  protected:
    // Reads one notification through a pointer, so the stream creates the object and the caller
    // gets ownership. A bad stream state is reported together with the file version in force.
    static std::unique_ptr<TDynAttrNotification> Read(const Bytes& bytes)
    {
        ReadingStream stream(bytes);
        TDynAttrNotification* read = nullptr;
        stream.Stream() >> read;
        EXPECT_TRUE(stream.Stream().Good()) << CurrentFileVersion->GetText();
        return std::unique_ptr<TDynAttrNotification>(read);
    }
};

TEST_F(DynAttrNotificationStream, WritesTheBasePartThenTextValueActionAndFlags)
{
    SetFileVersion("A8.10a");
    TDynAttrNotification notification;
    // A plain tag, to match the one in the expected base part.
    notification.SetTag(new TTag);
    // The object itself is written here, not a pointer to it, so the expected bytes come from
    // Record. The records to be read back through a pointer are built with NewRecord.
    EXPECT_EQ(
        Hex(Written([&](owl::opstream& os) { os << notification; })),
        Hex(Concat({Prefix,
                    Record("TDynAttrNotification",
                           Concat({BasePart(0xFFFFFFFF), OwnFields("", 0.0F, 0, {0, 0, 0})}))})));

    notification.SetKind(2);
    SetFieldText(notification.valueText, "12.5");
    notification.notificationValue = 12.5F;
    notification.notificationAction = 1;
    // Discrete set and toggle without clear gives the flags 1, 0, 1, so a swapped pair including
    // the middle one would show.
    notification.discreteSetFlag = 1;
    notification.toggleFlag = 1;
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << notification; })),
              Hex(Concat({Prefix,
                          Record("TDynAttrNotification",
                                 Concat({BasePart(2), OwnFields("12.5", 12.5F, 1, {1, 0, 1})}))})));
}

TEST_F(DynAttrNotificationStream, FilesBeforeTheFlagsVersionHoldNoFlagsAndTheActionSetsItsOwn)
{
    // Files before "A8.0c" have no permission word behind the flags.
    const Bytes oldBase = Concat({Word32(1), Word32(5), PlainTag, Word32(1)});
    const Bytes newBase = BasePart(5);
    // The action's own flag is added to whatever flags were read: action 2 with stored flags 0, 0,
    // 1 gives clear and toggle. Action 1 has no flag, so it leaves them as stored. "A4.0o" and
    // "A4.0p" stand on either side of the version that brought the flags.
    const struct {
        const char* Version;
        Bytes Data;
        int DiscreteSet, Clear, Toggle;
    } cases[] = {
        {"2.4.0", Concat({oldBase, OwnFields("", 0.0F, 2, {})}), 0, 1, 0},
        {"A4.0o", Concat({oldBase, OwnFields("", 0.0F, 2, {})}), 0, 1, 0},
        {"A4.0o", Concat({oldBase, OwnFields("", 0.0F, 3, {})}), 0, 0, 1},
        {"A4.0o", Concat({oldBase, OwnFields("", 0.0F, 4, {})}), 1, 0, 0},
        {"A4.0o", Concat({oldBase, OwnFields("", 0.0F, 1, {})}), 0, 0, 0},
        {"A4.0p", Concat({oldBase, OwnFields("", 0.0F, 1, {1, 1, 0})}), 1, 1, 0},
        {"A4.0p", Concat({oldBase, OwnFields("", 0.0F, 2, {0, 0, 1})}), 0, 1, 1},
        {"A8.10a", Concat({newBase, OwnFields("", 0.0F, 4, {0, 1, 0})}), 1, 1, 0},
        {"A8.10a", Concat({newBase, OwnFields("", 0.0F, 0, {0, 0, 0})}), 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The version has to be set before the read, because it tells the reader whether flags and
        // a permission word are there to be consumed.
        SetFileVersion(c.Version);
        const std::unique_ptr<TDynAttrNotification> read = Read(NotificationRecord(c.Data));
        ASSERT_NE(read, nullptr) << c.Version;
        EXPECT_EQ(read->GetKind(), 5) << c.Version;
        EXPECT_EQ(read->discreteSetFlag, c.DiscreteSet) << c.Version;
        EXPECT_EQ(read->clearFlag, c.Clear) << c.Version;
        EXPECT_EQ(read->toggleFlag, c.Toggle) << c.Version;
    }
}

TEST_F(DynAttrNotificationStream, WrittenAndReadBackCompareEqual)
{
    SetFileVersion("A8.10a");
    // This fixture has no engine lists of its own, and the tag that Bound makes belongs to an
    // engine.
    TagTextEngines lists;
    const std::unique_ptr<TDynAttrNotification> original = Bound(1, -2.5F, "-2.5");
    // Reading switches on the flag of the action. Action 1 has none, so the record comes back
    // equal; with action 3 and toggleFlag left at 0, the read copy would have one flag more than
    // the original.
    original->clearFlag = 1;
    original->GetPermissions();
    const std::unique_ptr<TDynAttrNotification> read =
        Read(Written([&](owl::opstream& os) { os << original.get(); }));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*original));
}

TEST_F(DynAttrNotificationStream, OverLongValueTextIsCutToItsField)
{
    SetFileVersion("A8.10a");
    // 300 characters are stored but only 21 fit. The rest must still be consumed, or the value and
    // action behind the text would be read from the wrong place, as the checks below would show.
    const std::unique_ptr<TDynAttrNotification> read = Read(NotificationRecord(
        Concat({BasePart(1), OwnFields(std::string(300, '7'), 7.0F, 1, {0, 0, 0})})));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->valueText, std::string(21, '7'));
    EXPECT_EQ(read->notificationValue, 7.0F);
    EXPECT_EQ(read->notificationAction, 1);
}

TEST_F(DynAttrNotificationStream, EveryCutRecordFails)
{
    SetFileVersion("A8.10a");
    // The text, value, action and all three flags are present, so cuts can fall inside each part
    // of the newest form.
    ExpectEveryCutFails<TDynAttrNotification>(
        NotificationRecord(Concat({BasePart(1), OwnFields("2.5", 2.5F, 3, {0, 1, 1})})));
}

TEST_F(DynAttrNotificationStream, DamagedRecordsNeverLeaveAnOverlongValueText)
{
    SetFileVersion("A8.10a");
    // The text has exactly 21 characters and already fills its field, so a damaged length that
    // grows has no room left. Damaged records may still read successfully; what is checked is the
    // text they leave behind.
    ForEachFlippedRead<TDynAttrNotification>(
        NotificationRecord(
            Concat({BasePart(1), OwnFields("123456789012345678901", 1.0F, 2, {0, 0, 0})})),
        {0x01, 0x80, 0xFF}, [](const TDynAttrNotification& read, std::size_t) {
            // A length of at most 21 means that the closing zero still lies within the field.
            EXPECT_LE(std::strlen(read.valueText), 21u);
        });
}

} // namespace
