#include "alarms/AlarmingSetup.h"

#include "logs/FileAccess.h"

#include "AlarmRecordBytes.h"
#include "WatchedPlayer.h"
#include "support/EqualityCases.h"
#include "support/FileVersionFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

using namespace testing_support;

namespace {

std::string VantikText(const TVantikString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

Bytes Behind(const Bytes& all, std::size_t count)
{
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(count), all.end());
}

// The nine pairs of priority colours: alarm colour i, then warning colour i.
Bytes ColorPairs(int blueAlarmLevel = -1)
{
    Bytes bytes;
    for (int i = 0; i < TAlarmingSetup::PriorityLevelCount; ++i)
        bytes =
            Concat({bytes, i == blueAlarmLevel ? ColorRecord(0, 0, 255) : ColorRecord(255, 0, 0),
                    ColorRecord(255, 192, 192)});
    return bytes;
}

const Bytes DefaultColumnFormat =
    Record("TAlarmColumnFormat", Ints({1, 1, 1, 1, 1, 1, 1, 7, 7, 20, 10, 7, 10, 40}));

// The record of a setup in groups, each as a new setup writes it; a test
// replaces the groups it changes.
struct TSetupBytes {
    Bytes Head = Ints({1, 1, 1, 0, 0, 0}); // startup, menu item, filter item, box, print, file log
    Bytes Printers = TextRecord("");
    Bytes Log;
    Bytes Format = DefaultColumnFormat;
    Bytes Sound = Record("TAlarmSound", Concat({StringBytes(""), Ints({0, 0})})); // name, dir, mode
    Bytes Adjust = Ints({0, 1, 1, 1}); // reload history; adjust levels, values, priorities
    Bytes Alert = Ints({1, 152, 0});   // alert window, when no points, send e-mail for
    Bytes Chosen = Ints({0});
    Bytes Recipients = Ints({0, 0, 0});              // To, CC, BCC
    Bytes Email = Ints({0, 1, 1, 1, 1, 0, 0, 0, 0}); // threshold, includes, enabled, edit, warning
    Bytes SoundPath = Concat({Ints({0}), TextRecord("")}); // relative flag, entered path
    Bytes Server = Concat({Ints({-1}), TextRecord(""), TextRecord("")}); // server, user, password
    Bytes Colors = ColorPairs();
    Bytes Custom = Concat({TextRecord(""), Ints({-1, -1})}); // server, port, security

    Bytes Data() const
    {
        return Concat({Head, Printers, Log, Format, Sound, Adjust, Alert, Chosen, Recipients, Email,
                       SoundPath, Server, Colors, Custom});
    }
};

class AlarmingSetupStream : public CurrentFileVersionFixture {
  protected:
    static Bytes Write(const TAlarmingSetup& setup)
    {
        return Written([&](owl::opstream& os) { os << setup; });
    }

    // What the log writes for the setup's log file; its own tests pin it.
    static Bytes LogBytes(const TAlarmingSetup& setup)
    {
        return Behind(Written([&](owl::opstream& os) { os << &setup.GetLogFile(); }),
                      Prefix.size());
    }

    static std::unique_ptr<TAlarmingSetup> Read(const Bytes& data, bool good = true)
    {
        ReadingStream stream(Concat({Prefix, NewRecord("TAlarmingSetup", data)}));
        TAlarmingSetup* setup = nullptr;
        stream.Stream() >> setup;
        EXPECT_EQ(stream.Stream().Good(), good);
        return std::unique_ptr<TAlarmingSetup>(setup);
    }
};

TEST_F(AlarmingSetupStream, NewSetupRecord)
{
    const TAlarmingSetup setup;
    TSetupBytes bytes;
    bytes.Log = LogBytes(setup);
    EXPECT_EQ(Hex(Write(setup)), Hex(Concat({Prefix, Record("TAlarmingSetup", bytes.Data())})));

    const auto read = Read(bytes.Data());
    ASSERT_NE(read, nullptr);
    // A new sound counts as a wave file; the read one names no file.
    EXPECT_EQ(read->AlarmSound.GetFileKind(), TAlarmSound::OtherFile);
    TAlarmingSetup classified;
    classified.AlarmSound.ClassifyFile();
    EXPECT_TRUE(read->IsEqual(classified));
    EXPECT_EQ(VantikText(*read->GetLogFile().name), "ALARMLOG");
    EXPECT_EQ(read->GetLogFile().announceFileName, 1);
}

// The lists, texts and colours of an edited setup, and the e-mail server of
// the custom choice. The password is stored as typed, after the user name:
// the run-time program reads it there.
TEST_F(AlarmingSetupStream, EditedSetupRecord)
{
    TAlarmingSetup setup;
    setup.Options.PrintingEnabled = 1;
    setup.SelectedPrinters.Assign("P1,", 0);
    setup.AlarmSound.SetFileName("ring.wav");
    setup.AlarmSound.SetPlayMode(TAlarmSound::PlayUntilAcknowledged);
    setup.ChosenAlarmPoints = {7, 3};
    setup.To.push_back(std::make_unique<TVantikString>("a@b"));
    setup.Bcc.push_back(std::make_unique<TVantikString>("c@d"));
    setup.Bcc.push_back(std::make_unique<TVantikString>("e@f"));
    setup.Options.EmailServer = 5;
    setup.EmailUserName.Assign("u", 0);
    setup.EmailPassword.Assign("s3cret", 0);
    setup.CustomServer.Assign("mail", 0);
    setup.Options.CustomPort = 465;
    setup.AlarmColors[3].SetRGB(0, 0, 255);

    TSetupBytes bytes;
    bytes.Log = LogBytes(setup);
    bytes.Head = Ints({1, 1, 1, 0, 1, 0});
    bytes.Printers = TextRecord("P1,");
    bytes.Sound = Record("TAlarmSound", Concat({StringBytes("ring.wav"), Ints({0, 2})}));
    bytes.Chosen = Ints({2, 3, 7}); // count, then the ids in ascending order
    bytes.Recipients = Concat({Ints({1}), VantikStringPointer("a@b", 4), // To
                               Ints({0}),                                // CC
                               Ints({2}), VantikStringPointer("c@d", 4), // BCC
                               VantikStringPointer("e@f", 4)});
    bytes.Server = Concat({Ints({5}), TextRecord("u"), TextRecord("s3cret")});
    bytes.Colors = ColorPairs(3);
    bytes.Custom = Concat({TextRecord("mail"), Ints({465, -1})});
    EXPECT_EQ(Hex(Write(setup)), Hex(Concat({Prefix, Record("TAlarmingSetup", bytes.Data())})));

    const auto read = Read(bytes.Data());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(setup));
    EXPECT_EQ(read->AlarmSound.GetFileKind(), TAlarmSound::WaveFile);
    ASSERT_EQ(read->Bcc.size(), 2u);
    EXPECT_EQ(VantikText(*read->Bcc[1]), "e@f");
}

// A server outside -1..5 is the system's default, in a file read and in a
// setup written (which keeps the corrected value).
TEST_F(AlarmingSetupStream, UnknownEmailServersBecomeTheDefault)
{
    TAlarmingSetup setup;
    setup.Options.EmailServer = 9;
    TSetupBytes bytes;
    bytes.Log = LogBytes(setup);
    EXPECT_EQ(Hex(Write(setup)), Hex(Concat({Prefix, Record("TAlarmingSetup", bytes.Data())})));
    EXPECT_EQ(setup.Options.EmailServer, -1);

    for (const std::int32_t stored : {9, -2, 6}) {
        bytes.Server = Concat({Ints({stored}), TextRecord(""), TextRecord("")});
        const auto read = Read(bytes.Data());
        ASSERT_NE(read, nullptr) << stored;
        EXPECT_EQ(read->Options.EmailServer, -1) << stored;
    }
}

// Each version reads the groups it holds; the groups it predates keep the
// defaults of a new setup. The stored values differ from the defaults.
// The run-time flag is not stored, and a setup read in place clears it and
// releases its alarm sound's player first.
TEST_F(AlarmingSetupStream, ReadingInPlaceClearsTheRunTimeState)
{
    TAlarmingSetup setup;
    const Bytes written = Write(setup);
    setup.LogFileNameTagSubscribed = 1;
    EXPECT_EQ(Hex(Write(setup)), Hex(written));
    bool deleted = false;
    setup.AlarmSound.SetPlayer(std::make_unique<WatchedPlayer>(deleted));

    ReadingStream stream(written);
    stream.Stream() >> setup;
    EXPECT_TRUE(stream.Stream().Good());
    EXPECT_EQ(setup.LogFileNameTagSubscribed, 0);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(setup.AlarmSound.GetPlayer(), nullptr);
}

TEST_F(AlarmingSetupStream, OlderFilesReadTheDefaultsOfTheFieldsTheyPredate)
{
    struct Case {
        const char* Version;
        bool Adjust, Email, SoundPath, Server, Custom;
    };
    const Case cases[] = {
        {"A4.0i", false, false, false, false, false}, {"A4.0p", true, false, false, false, false},
        {"A8.3n", true, true, false, false, false},   {"A8.5o", true, true, true, false, false},
        {"A8.6a", true, true, true, true, false},     {"A8.6i", true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        const TSetupBytes defaults;
        Bytes data = Concat({Ints({0, 0, 0, 1, 1, 1}), TextRecord("P,"), LogFilePointer(3),
                             defaults.Format, defaults.Sound});
        if (c.Adjust)
            data = Concat({data, Ints({1, 0, 0, 0})});
        if (c.Email)
            data = Concat({data, Ints({0, 154, 1}), Ints({1, 42}), Ints({1}),
                           VantikStringPointer("a@b", 4), Ints({0, 0}),
                           Ints({300, 0, 0, 0, 0, 1, 1, 1, 1})});
        if (c.SoundPath && !c.Server) // the path as a string object of its own
            data = Concat({data, Ints({1}), VantikStringPointer("snd\\a.wav", 16)});
        else if (c.SoundPath)
            data = Concat({data, Ints({1}), TextRecord("snd\\a.wav")});
        if (c.Server)
            data = Concat({data, Ints({2}), TextRecord("u"), TextRecord("pw"), ColorPairs(0)});
        if (c.Custom)
            data = Concat({data, TextRecord("mail"), Ints({25, 1})});

        const auto read = Read(data);
        ASSERT_NE(read, nullptr);
        const TAlarmingSetup::TOptions& o = read->Options;
        EXPECT_EQ(o.AlarmsEnabledAtStartup, 0);
        EXPECT_EQ(o.FileLoggingEnabled, 1);
        EXPECT_EQ(VantikText(read->SelectedPrinters), "P,");
        EXPECT_EQ(read->GetLogFile().maxFilesToKeep, 3);
        EXPECT_EQ(read->GetLogFile().announceFileName, 1);

        EXPECT_EQ(o.ReloadHistoryAlarms, c.Adjust ? 1 : 0);
        EXPECT_EQ(o.AdjustAlarmLevels, c.Adjust ? 0 : 1);
        EXPECT_EQ(o.AdjustAlarmPriorities, c.Adjust ? 0 : 1);

        EXPECT_EQ(o.AlertWindowEnabled, c.Email ? 0 : 1);
        EXPECT_EQ(o.WhenNoAlarmPoints, c.Email ? 154 : 152);
        EXPECT_EQ(o.SendEmailFor, c.Email ? 1 : 0);
        EXPECT_EQ(read->ChosenAlarmPoints.size(), c.Email ? 1u : 0u);
        EXPECT_EQ(read->To.size(), c.Email ? 1u : 0u);
        EXPECT_EQ(o.EmailPriorityThreshold, c.Email ? 300 : 0);
        EXPECT_EQ(o.IncludeState, c.Email ? 0 : 1);
        EXPECT_EQ(o.IncludePriority, c.Email ? 0 : 1);
        EXPECT_EQ(o.IncludeWarningState, c.Email ? 1 : 0);
        EXPECT_EQ(o.ShowWarningState, c.Email ? 1 : 0);

        EXPECT_EQ(o.MakeSoundPathRelative, c.SoundPath ? 1 : 0);
        EXPECT_EQ(VantikText(read->EnteredSoundPath), c.SoundPath ? "snd\\a.wav" : "");

        EXPECT_EQ(o.EmailServer, c.Server ? 2 : -1);
        EXPECT_EQ(VantikText(read->EmailPassword), c.Server ? "pw" : "");
        EXPECT_EQ(read->AlarmColors[0].GetValue(), c.Server ? RGB(0, 0, 255) : RGB(255, 0, 0));
        EXPECT_EQ(read->WarningColors[8].GetValue(), RGB(255, 192, 192));

        EXPECT_EQ(VantikText(read->CustomServer), c.Custom ? "mail" : "");
        EXPECT_EQ(o.CustomPort, c.Custom ? 25 : -1);
        EXPECT_EQ(o.CustomSecurity, c.Custom ? 1 : -1);
    }
}

// Files of "A8.5o" up to "A8.6a" hold the entered path as a string object:
// an empty one leaves the path empty.
TEST_F(AlarmingSetupStream, AnEmptyStoredPathObjectLeavesThePathEmpty)
{
    SetFileVersion("A8.5o");
    const TSetupBytes defaults;
    const Bytes data =
        Concat({defaults.Head, TextRecord(""), LogFilePointer(3), defaults.Format, defaults.Sound,
                defaults.Adjust, defaults.Alert, defaults.Chosen, defaults.Recipients,
                defaults.Email, Ints({1}), VantikStringPointer("", 16)});
    const auto read = Read(data);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(VantikText(read->EnteredSoundPath), "");
    EXPECT_EQ(read->Options.MakeSoundPathRelative, 1);
}

// Damaged records fail the stream and build nothing.
TEST_F(AlarmingSetupStream, DamagedRecordsFail)
{
    TSetupBytes whole;
    whole.Log = LogFilePointer(3);
    struct Case {
        const char* Name;
        Bytes TSetupBytes::*Group;
        Bytes Bytes;
    };
    const Case cases[] = {
        {"no log file", &TSetupBytes::Log, NullPointer},
        {"a log file of another class", &TSetupBytes::Log, NewRecord("TVantikString", Ints({0}))},
        {"more chosen ids than the data holds", &TSetupBytes::Chosen, Ints({0x10000000})},
        {"a negative count of ids", &TSetupBytes::Chosen, Ints({-1})},
        {"more recipients than the data holds", &TSetupBytes::Recipients, Ints({0, 0x7FFFFFFF, 0})},
        {"a null recipient", &TSetupBytes::Recipients,
         Concat({Ints({1}), NullPointer, Ints({0, 0})})},
        {"a recipient read twice", &TSetupBytes::Recipients,
         Concat(
             {Ints({1}), VantikStringPointer("a@b", 4), Ints({1}), BackReference(1), Ints({0})})},
        {"a format of another class", &TSetupBytes::Format, Record("TAlarmSound", Ints({}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSetupBytes bytes = whole;
        bytes.*c.Group = c.Bytes;
        EXPECT_EQ(Read(bytes.Data(), false), nullptr);
    }
    ExpectEveryCutFails<TAlarmingSetup>(
        Concat({Prefix, NewRecord("TAlarmingSetup", whole.Data())}));
}

//
// Copying and comparing
//

TEST(AlarmingSetup, NewSetupDefaults)
{
    const TAlarmingSetup setup;
    const TAlarmingSetup::TOptions& o = setup.Options;
    EXPECT_EQ(setup.IsA(), 11047);
    EXPECT_STREQ(setup.NameOf(), "TAlarmingSetup");
    EXPECT_EQ(o.AlarmsEnabledAtStartup, 1);
    EXPECT_EQ(o.MessageBoxForAlarms, 0);
    EXPECT_EQ(o.WhenNoAlarmPoints, TAlarmingSetup::HideWindow);
    EXPECT_EQ(o.EmailServer, -1);
    EXPECT_EQ(VantikText(*setup.GetLogFile().name), "ALARMLOG");
    EXPECT_EQ(setup.AlarmColors[8].GetValue(), RGB(255, 0, 0));
    EXPECT_EQ(setup.WarningColors[0].GetValue(), RGB(255, 192, 192));
}

// The run-time flag stays with its setup: never copied or compared.
TEST(AlarmingSetup, TheRunTimeFlagIsTheSetupsOwn)
{
    TAlarmingSetup subscribed;
    subscribed.LogFileNameTagSubscribed = 1;
    const std::unique_ptr<TAlarmingSetup> copy(subscribed.Clone());
    EXPECT_EQ(copy->LogFileNameTagSubscribed, 0);
    EXPECT_TRUE(copy->IsEqual(subscribed));
    TAlarmingSetup target;
    target.LogFileNameTagSubscribed = 1;
    target.CopyFrom(copy.get());
    EXPECT_EQ(target.LogFileNameTagSubscribed, 1);
}

TEST(AlarmingSetup, CloneCopiesEveryStoredOption)
{
    TAlarmingSetup setup;
    setup.Options.SendEmailFor = 2;
    setup.ChosenAlarmPoints = {4};
    setup.Cc.push_back(std::make_unique<TVantikString>("x@y"));
    setup.EnteredSoundPath.Assign("a.wav", 0);
    setup.GetLogFile().maxFilesToKeep = 3;
    setup.ColumnFormat.SetShown(TAlarmColumnFormat::Date, 0);
    setup.AlarmSound.SetPlayMode(TAlarmSound::PlayContinuously);
    setup.WarningColors[2].SetRGB(1, 2, 3);
    const std::unique_ptr<TAlarmingSetup> copy(setup.Clone());
    EXPECT_TRUE(copy->IsEqual(setup));
    ASSERT_EQ(copy->Cc.size(), 1u);
    EXPECT_NE(copy->Cc[0].get(), setup.Cc[0].get());
    EXPECT_FALSE(copy->IsEqual(TAlarmingSetup()));
}

// An entered sound path emptied in an edited copy comes back empty.
TEST(AlarmingSetup, CopyingAndComparingRules)
{
    TAlarmingSetup target;
    target.EnteredSoundPath.Assign("old.wav", 0);
    const TAlarmingSetup source;
    target.CopyFrom(&source);
    EXPECT_EQ(VantikText(target.EnteredSoundPath), "");
    EXPECT_TRUE(target.IsEqual(source));
}

// The setup's recipient lists compare whole and in order, as the file keeps
// them; the chosen points are a set of ids.
TEST(AlarmingSetup, ListsCompareWholeAndInOrder)
{
    ExpectEqualities<TAlarmingSetup>(
        [] {
            auto setup = std::make_unique<TAlarmingSetup>();
            for (const char* text : {"1@x", "2@x"})
                setup->To.push_back(std::make_unique<TVantikString>(text));
            setup->ChosenAlarmPoints = {4, 7};
            return setup;
        },
        {
            {"a clone", [](TAlarmingSetup&) {}, true},
            {"a recipient added",
             [](TAlarmingSetup& s) { s.To.push_back(std::make_unique<TVantikString>("3@x")); },
             false},
            {"a recipient removed", [](TAlarmingSetup& s) { s.To.pop_back(); }, false},
            {"a recipient changed", [](TAlarmingSetup& s) { s.To[1]->Assign("9@x", 0); }, false},
            {"the recipients' order changed",
             [](TAlarmingSetup& s) { std::swap(s.To[0], s.To[1]); }, false},
            {"a chosen point added", [](TAlarmingSetup& s) { s.ChosenAlarmPoints.insert(9); },
             false},
            {"a chosen point removed", [](TAlarmingSetup& s) { s.ChosenAlarmPoints.erase(7); },
             false},
        });
}

} // namespace
