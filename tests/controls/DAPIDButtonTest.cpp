// The PID button: its record (golden bytes of a new button, 8-bit passwords
// of older files, null objects and cuts), comparison and copying, the tag
// tip line, binding to a loop, and its control's font.

#include "controls/DAPIDButton.h"

#include "foundation/text/IndexBitSet.h"
#include "owl/ChooseFontDialog.h"
#include "security/PermissionList.h"

#include "support/CommonDialogRecorder.h"
#include "support/DenyingPermissions.h"
#include "support/FailingObjectSecurity.h"
#include "support/FileVersionFixtures.h"
#include "support/HostedControls.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr float Lowest = -3.4028235e38f;

Bytes WrittenPidButton(const TDAPIDButton& button)
{
    return testing_support::Written([&](owl::opstream& os) { os << button; });
}

// A record behind its pointer tag, as the stream writes it on its own.
Bytes PointerBytes(const std::function<void(owl::opstream&)>& write)
{
    const Bytes all = testing_support::Written(write);
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), all.end());
}

Bytes UnboundTags()
{
    const TQuelan200Tag unbound;
    const Bytes one = PointerBytes([&](owl::opstream& os) { os << &unbound; });
    Bytes all;
    for (int i = 0; i < TDAPIDButton::PidTagCount; ++i)
        all.insert(all.end(), one.begin(), one.end());
    return all;
}

Bytes Floats(std::initializer_list<float> values)
{
    Bytes all;
    for (const float value : values) {
        const Bytes one = FloatBytes(value);
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

// A PID button's record around its own fields: the button part of a button
// at (1, 2)-(30, 40) with id 9, no window, an empty caption and no font.
Bytes PidRecord(const Bytes& fields, bool withOpacity = true)
{
    const Bytes buttonPart = Concat({HostedRectanglePart({1, 2, 30, 40}, 0x6001, withOpacity),
                                     Word32(0), Word32(0), Word32(0)});
    return Concat({Prefix, Record("TDAPIDButton", Concat({Word32(1), buttonPart, fields}))});
}

std::unique_ptr<TDAPIDButton> NewButton()
{
    auto button = std::make_unique<TDAPIDButton>(nullptr, 1, 2, 30, 40);
    button->SetObjectId(9);
    return button;
}

using PidButtonStream = CurrentFileVersionFixture;

// Engine -1 and PID 255 raw, the enable words, empty wide passwords, no
// list, eight unbound tags, setpoint 0 to 0, input and output at the lowest
// float, 5 minutes and the settings 1, 1, 1.
TEST_F(PidButtonStream, NewButtonGoldenBytesReadBackTheSame)
{
    const auto button = NewButton();
    const Bytes record = PidRecord(Concat(
        {Word32(0xFFFFFFFF), Word32(255), Word32(0), Word32(0), WidePointer(L""), WidePointer(L""),
         Word32(0), UnboundTags(), Floats({0.0f, 0.0f, Lowest, Lowest, Lowest, Lowest}), Word32(5),
         Word32(1), Word32(1), Word32(1)}));
    EXPECT_EQ(Hex(WrittenPidButton(*button)), Hex(record));

    TDAPIDButton read(owl::streamableInit);
    ASSERT_EQ(ReadInto(read, record), owl::pstream::goodbit);
    EXPECT_TRUE(read.IsEqual(*button));
    EXPECT_EQ(read.GetInputRange().Minimum, Lowest);
    EXPECT_EQ(Hex(WrittenPidButton(read)), Hex(record));
}

// Files older than "A8.5o" hold 8-bit passwords; they read as the same
// texts and are written wide. The null tags of the record leave the tags
// unbound, which are then written as such.
TEST_F(PidButtonStream, OlderEightBitPasswordsReadAsWideAndAreWrittenWide)
{
    SetFileVersion("A8.5n");
    const Bytes tail = Concat({Floats({10.0f, 90.0f, 0.0f, 100.0f, -5.0f, 5.0f}), Word32(15),
                               Word32(4), Word32(5), Word32(6)});
    Bytes nullTags(TDAPIDButton::PidTagCount, owl::ptNull);
    const Bytes old = Concat({Prefix, Record("TDAPIDButton",
                                             Concat({Word32(1),
                                                     HostedRectanglePart({1, 2, 30, 40}, 0x6001,
                                                                         false),
                                                     Word32(0), NullPointer, Word32(0), Word32(3),
                                                     Word32(7), Word32(1), Word32(0),
                                                     VantikStringPointer("K\xE4se"),
                                                     VantikStringPointer("tune"), Word32(0),
                                                     nullTags, tail}))});
    TDAPIDButton read(owl::streamableInit);
    ASSERT_EQ(ReadInto(read, old), owl::pstream::goodbit);
    EXPECT_STREQ(read.GetAutoManualPassword().GetText(), L"K\u00E4se");
    EXPECT_STREQ(read.GetTunePassword().GetText(), L"tune");
    EXPECT_EQ(read.GetEngineId(), 3);
    EXPECT_EQ(read.GetPidNumber(), 7);
    EXPECT_EQ(read.GetTrendTimeSpan(), 15);

    SetFileVersion("A8.10a");
    EXPECT_EQ(
        Hex(WrittenPidButton(read)),
        Hex(PidRecord(Concat({Word32(3), Word32(7), Word32(1), Word32(0), WidePointer(L"K\u00E4se"),
                              WidePointer(L"tune"), Word32(0), UnboundTags(), tail}))));
}

// A record whose passwords and tags are null objects reads with empty
// passwords and unbound tags, whatever the object held before.
TEST_F(PidButtonStream, NullPasswordsAndTagsReadAsEmptyAndUnbound)
{
    TDAPIDButton read(nullptr, 0, 0, 10, 10);
    read.GetAutoManualPassword().Assign(L"old", 0);
    TQuelan200Tag loop;
    loop.engineId = 3;
    loop.objectId = 40;
    read.BindToLoop(loop);
    Bytes nullTags(TDAPIDButton::PidTagCount, owl::ptNull);
    const Bytes record = PidRecord(
        Concat({Word32(3), Word32(7), Word32(0), Word32(0), NullPointer, NullPointer, Word32(0),
                nullTags, Floats({0, 1, 0, 1, 0, 1}), Word32(5), Word32(1), Word32(1), Word32(1)}));
    ASSERT_EQ(ReadInto(read, record), owl::pstream::goodbit);
    EXPECT_STREQ(read.GetAutoManualPassword().GetText(), L"");
    EXPECT_STREQ(read.GetTunePassword().GetText(), L"");
    const TQuelan200Tag unbound;
    for (int i = 0; i < TDAPIDButton::PidTagCount; ++i)
        EXPECT_TRUE(read.GetTag(TDAPIDButton::TPidTag(i)).IsEqual(unbound)) << i;
}

// A list is written after a has-list word of 1 and reads back equal; every
// cut of such a record fails and builds nothing.
TEST_F(PidButtonStream, PermissionListRoundTripsAndCutsFail)
{
    const auto button = NewButton();
    button->SetPermissionList(*DenyingList());
    button->GetTunePassword().Assign(L"x", 0);
    const Bytes record = WrittenPidButton(*button);
    TDAPIDButton read(owl::streamableInit);
    ASSERT_EQ(ReadInto(read, record), owl::pstream::goodbit);
    ASSERT_NE(read.GetPermissionList(), nullptr);
    EXPECT_FALSE(read.GetPermissionList()->IsQuiet());
    EXPECT_TRUE(read.IsEqual(*button));

    ExpectEveryCutFails<TDAPIDButton>(
        testing_support::Written([&](owl::opstream& os) { os << button.get(); }));
}

TEST(PidButton, IdentityAndAttributeKinds)
{
    TDAPIDButton button(nullptr, 0, 0, 10, 10);
    EXPECT_EQ(button.IsA(), 11063);
    EXPECT_STREQ(button.NameOf(), "TDAPIDButton");
    EXPECT_STREQ(button.GetTypeLabel(), "PIDButton");
    EXPECT_EQ(button.TestFlags(TGraphic::OptionFlag1), 0);
    EXPECT_EQ(AsButtonGraphic(&button), &button);
    TIndexBitSet engine(14);
    engine.SetAll();
    button.GetEngineAttributeKinds(engine);
    TIndexBitSet operatorKinds(12);
    operatorKinds.SetAll();
    button.GetOperatorAttributeKinds(operatorKinds);
    for (int kind = 0; kind < 14; ++kind) {
        EXPECT_FALSE(engine.IsSet(kind)) << kind;
        EXPECT_FALSE(operatorKinds.IsSet(kind)) << kind;
    }
}

// Each value of the loop makes two buttons differ; caption and font do not.
// A permission list on one side only is a difference, whichever side holds
// it.
TEST(PidButton, EqualityCoversTheLoopValuesAndBothListSides)
{
    using TChange = std::function<void(TDAPIDButton&)>;
    TQuelan200Tag loop;
    loop.engineId = 2;
    const struct {
        const char* What;
        TChange Change;
        bool Equal;
    } cases[] = {
        {"caption", [](TDAPIDButton& b) { b.SetText(L"Pump"); }, true},
        {"engine", [](TDAPIDButton& b) { b.SetEngineId(1); }, false},
        {"PID", [](TDAPIDButton& b) { b.SetPidNumber(3); }, false},
        {"Auto/Manual", [](TDAPIDButton& b) { b.SetAutoManualEnabled(1); }, false},
        {"Tune", [](TDAPIDButton& b) { b.SetTuneEnabled(1); }, false},
        {"setpoint", [](TDAPIDButton& b) { b.SetSetpointRange({0, 1}); }, false},
        {"input", [](TDAPIDButton& b) { b.SetInputRange({Lowest, 0}); }, false},
        {"output", [](TDAPIDButton& b) { b.SetOutputRange({1, Lowest}); }, false},
        {"time span", [](TDAPIDButton& b) { b.SetTrendTimeSpan(6); }, false},
        {"setting 3", [](TDAPIDButton& b) { b.SetPidSetting(3, 0); }, false},
        {"password", [](TDAPIDButton& b) { b.GetTunePassword().Assign(L"a", 0); }, false},
        {"tags", [&](TDAPIDButton& b) { b.BindToLoop(loop); }, false},
        {"list", [](TDAPIDButton& b) { b.SetPermissionList(TPermissionList()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TDAPIDButton plain(nullptr, 0, 0, 10, 10);
        TDAPIDButton changed(nullptr, 5, 5, 50, 50);
        c.Change(changed);
        EXPECT_EQ(plain.IsEqual(changed), c.Equal);
        EXPECT_EQ(changed.IsEqual(plain), c.Equal);
    }
}

// A copy takes the values, passwords, tags and list; from a source without
// a list the target keeps its own.
TEST(PidButton, CopyKeepsTheTargetsListWhenTheSourceHasNone)
{
    TDAPIDButton source(nullptr, 0, 0, 10, 10);
    source.SetPidNumber(4);
    source.GetAutoManualPassword().Assign(L"am", 0);
    source.SetPidSetting(2, 9);
    TDAPIDButton target(nullptr, 0, 0, 10, 10);
    const auto denying = DenyingList();
    target.SetPermissionList(*denying);
    target.CopyFrom(source);
    EXPECT_EQ(target.GetPidNumber(), 4);
    EXPECT_STREQ(target.GetAutoManualPassword().GetText(), L"am");
    EXPECT_EQ(target.GetPidSetting(2), 9);
    ASSERT_NE(target.GetPermissionList(), nullptr);
    EXPECT_TRUE(*target.GetPermissionList() == *denying);

    source.SetPermissionList(TPermissionList());
    const std::unique_ptr<TGraphic> clone(source.Clone());
    EXPECT_TRUE(clone->IsEqual(source));
    target.CopyFrom(source);
    EXPECT_TRUE(target.IsEqual(source));
}

// When no list can be made, a button without a list stays without one
// (answered false, nothing thrown) and a copy takes the rest; a button
// holding a list takes the copy in it.
TEST(PidButton, NoListCanBeMade)
{
    const auto denying = DenyingList();
    TDAPIDButton source(nullptr, 0, 0, 10, 10);
    source.SetPidNumber(4);
    ASSERT_TRUE(source.SetPermissionList(*denying));
    TDAPIDButton holding(nullptr, 0, 0, 10, 10);
    ASSERT_TRUE(holding.SetPermissionList(TPermissionList()));
    const TPermissionList* held = holding.GetPermissionList();

    const FailingObjectSecurity failing;
    TDAPIDButton bare(nullptr, 0, 0, 10, 10);
    EXPECT_FALSE(bare.SetPermissionList(*denying));
    EXPECT_EQ(bare.GetPermissionList(), nullptr);
    EXPECT_TRUE(holding.SetPermissionList(*denying));
    EXPECT_EQ(holding.GetPermissionList(), held);
    EXPECT_TRUE(*held == *denying);

    bare.CopyFrom(source);
    EXPECT_EQ(bare.GetPidNumber(), 4);
    EXPECT_EQ(bare.GetPermissionList(), nullptr);
}

// Every tag takes the loop's binding with its own field, in tag order; the
// I/O unit is the first tag's that has one.
TEST(PidButton, BindingToALoopSetsEachTagsField)
{
    TDAPIDButton button(nullptr, 0, 0, 10, 10);
    EXPECT_EQ(button.GetIoUnit(), -1);
    TQuelan200Tag loop;
    loop.engineId = 3;
    loop.objectId = 40;
    loop.unitId = 4;
    loop.SetName("Loop1");
    button.BindToLoop(loop);
    const int fields[] = {77, 78, 79, 80, 81, 82, 93, 90};
    for (int i = 0; i < TDAPIDButton::PidTagCount; ++i) {
        const TQuelan200Tag& tag = button.GetTag(TDAPIDButton::TPidTag(i));
        EXPECT_EQ(tag.fieldKind, fields[i]) << i;
        EXPECT_EQ(tag.objectId, 40) << i;
        EXPECT_STREQ(tag.GetName(), "Loop1") << i;
    }
    EXPECT_EQ(button.GetIoUnit(), 4);
}

// The tip line of the Input tag, by what the tip text already holds; the
// buffer is never written beyond its 640 bytes.
TEST(PidButton, TooltipLineFollowsTheTextBefore)
{
    TDAPIDButton button(nullptr, 0, 0, 10, 10);
    TQuelan200Tag loop;
    loop.SetEngineName("North");
    loop.SetName("Loop1");
    button.BindToLoop(loop);
    const std::string line = "PID: North:Loop1";
    const std::string more = "\r\n<more>";
    const std::string full(639, 'a');
    const struct {
        const char* What;
        std::string Before;
        std::string After;
    } cases[] = {
        {"empty", "", line},
        {"after a line", "Input: A:B", "Input: A:B\r\n" + line},
        {"closed", "Input: A:B\r\n<more>", "Input: A:B\r\n<more>"},
        {"ends with '>'", "x>", "x>"},
        {"449 characters", std::string(449, 'a'), std::string(449, 'a') + "\r\n" + line},
        {"450 characters", std::string(450, 'a'), std::string(450, 'a') + more},
        {"636 characters", std::string(636, 'a'), std::string(636, 'a') + "\r\n<"},
        {"full", full, full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<char> buffer(TDAPIDButton::TipTextSize + 8, '#');
        std::memcpy(buffer.data(), c.Before.c_str(), c.Before.size() + 1);
        button.BuildTooltip(buffer.data());
        EXPECT_EQ(std::string(buffer.data()), c.After);
        button.BuildTooltip(buffer.data());
        if (c.After.back() == '>') {
            EXPECT_EQ(std::string(buffer.data()), c.After) << "a closed text takes nothing more";
        }
        for (std::size_t i = TDAPIDButton::TipTextSize; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], '#') << i;
    }
}

using HostedPidButton = ControlOwnerTest;

// The control shows the default GUI font even when the button has a font
// of its own, which a plain button's control would show.
TEST_F(HostedPidButton, ControlShowsTheDefaultGuiFont)
{
    TDAPIDButton button(&Owner, 0, 0, 80, 30);
    CommonDialogRecorder<owl::TChooseFontDialog> chooser([](auto& data) {
        data.LogFont = ItalicArial(-13, FW_BOLD, ANSI_CHARSET);
        return IDOK;
    });
    button.ChooseButtonFont();
    ASSERT_NE(button.GetFont(), nullptr);
    const HWND control = button.CreateButtonWindow();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(ClassOf(control), L"Button");
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)),
              GetStockObject(DEFAULT_GUI_FONT));
}

} // namespace
