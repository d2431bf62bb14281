// The smaller records of the alarm side: the column format, the alarm
// sound, the event log, the sound list and the two databases.

#include "alarms/AlarmColumnFormat.h"
#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmSound.h"
#include "alarms/EventMessageLog.h"
#include "alarms/SoundList.h"
#include "logs/FileAccess.h"

#include "AlarmRecordBytes.h"
#include "WatchedPlayer.h"
#include "support/FileVersionFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

// Pins down the stored layout and run-time behaviour of the small alarm records by comparing their
// written bytes, as hex, with bytes built by hand. Write streams an object by reference and Read
// streams one back through a pointer, so the expected bytes come from Record while the input for
// reading comes from NewRecord. Most record tests go the same way: a new object's bytes first,
// then changed values, then a read and a check of equality or counters. Damaged input has to end
// in a null pointer. The tests that touch no stream need no fixture and use plain TEST.
class AlarmRecords : public CurrentFileVersionFixture {
  protected:
    template <class T>
    static Bytes Write(const T& object)
    {
        return Written([&](owl::opstream& os) { os << object; });
    }

    // Reads one pointer to T from the record of the class name.
    template <class T>
    static std::unique_ptr<T> Read(const std::string& name, const Bytes& data, bool good = true)
    {
        // Callers pass only the record's own data; the stream prefix and the class name are put
        // around it here. The pointer starts as null, so a read that stores nothing gives back an
        // empty result. The stream state is checked with EXPECT, because ASSERT cannot be used in
        // a function that returns a value. The returned unique_ptr owns the object.
        ReadingStream stream(Concat({Prefix, NewRecord(name, data)}));
        T* object = nullptr;
        stream.Stream() >> object;
        EXPECT_EQ(stream.Stream().Good(), good);
        return std::unique_ptr<T>(object);
    }
};

//
// Column format
//

TEST_F(AlarmRecords, ColumnFormatRecord)
{
    TAlarmColumnFormat format;
    EXPECT_EQ(Hex(Write(format)),
              Hex(Concat({Prefix,
                          Record("TAlarmColumnFormat",
                                 Ints({1, 1, 1, 1, 1, 1, 1,            // shown
                                       7, 7, 20, 10, 7, 10, 40}))}))); // widths

    // A hidden column keeps its width, which still counts for equality.
    format.SetShown(TAlarmColumnFormat::Date, 0);
    // The data below holds seven shown flags, then seven widths in the same column order. Date is
    // the second column: its flag becomes 0 while its width stays 7. Comment is the last, so only
    // the final word changes, from 40 to 10050, and a width that large must come through writing
    // and reading unchanged.
    format.SetWidth(TAlarmColumnFormat::Comment, 10050);
    const Bytes data = Ints({1, 0, 1, 1, 1, 1, 1, 7, 7, 20, 10, 7, 10, 10050});
    EXPECT_EQ(Hex(Write(format)), Hex(Concat({Prefix, Record("TAlarmColumnFormat", data)})));
    const auto read = Read<TAlarmColumnFormat>("TAlarmColumnFormat", data);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(format));
    // Date is still hidden here, so going from 7 to 8 changes nothing but the width of a column
    // that is not shown, and that alone must make the formats unequal.
    read->SetWidth(TAlarmColumnFormat::Date, 8);
    EXPECT_FALSE(read->IsEqual(format));
    const std::unique_ptr<TAlarmColumnFormat> copy(read->Clone());
    EXPECT_TRUE(copy->IsEqual(*read));
}

//
// Alarm sound
//

TEST_F(AlarmRecords, AlarmSoundRecord)
{
    TAlarmSound sound;
    EXPECT_EQ(sound.GetFileKind(), TAlarmSound::WaveFile) << "a new sound, though it names no file";
    EXPECT_EQ(Hex(Write(sound)),
              Hex(Concat({Prefix,
                          Record("TAlarmSound",
                                 Concat({StringBytes(""),     // file name
                                         Ints({0, 0})}))}))); // dir, mode

    // Setting the name does not classify it: the sound still reports WaveFile further down
    // although the name ends in .mid. Only reading the record or calling ClassifyFile updates the
    // kind.
    sound.SetFileName("C:\\a.mid");
    sound.SetUseProjectDirectory(1);
    sound.SetPlayMode(TAlarmSound::PlayContinuously);
    const Bytes data = Concat({StringBytes("C:\\a.mid"), Ints({1, 1})});
    EXPECT_EQ(Hex(Write(sound)), Hex(Concat({Prefix, Record("TAlarmSound", data)})));

    // Reading classifies the stored name, whatever the kind was; the kind
    // is not stored, so it takes no part in equality.
    const auto read = Read<TAlarmSound>("TAlarmSound", data);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetFileKind(), TAlarmSound::MidiFile);
    EXPECT_EQ(sound.GetFileKind(), TAlarmSound::WaveFile);
    EXPECT_TRUE(read->IsEqual(sound));
    // This turns the sound's kind from WaveFile to MidiFile, so equality is checked once with
    // differing kinds and once with matching ones. The play mode set next is stored, and therefore
    // does count.
    sound.ClassifyFile();
    EXPECT_TRUE(read->IsEqual(sound));
    sound.SetPlayMode(TAlarmSound::PlayOnce);
    EXPECT_FALSE(read->IsEqual(sound));
    EXPECT_EQ(read->IsA(), 11045);
}

TEST_F(AlarmRecords, AlarmSoundKeepsAtMost259Characters)
{
    // The name is 304 characters long. Cutting it to 259 leaves nothing but x, so the dot and the
    // extension are lost. The kind must then be OtherFile, which shows that the shortened name is
    // the one classified.
    const std::string name = std::string(300, 'x') + ".wav";
    const auto read = Read<TAlarmSound>("TAlarmSound", Concat({StringBytes(name), Ints({0, 0})}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(read->GetFileName()), name.substr(0, 259));
    EXPECT_EQ(read->GetFileKind(), TAlarmSound::OtherFile);
}

TEST(AlarmSound, FileKindFollowsTheTextAfterTheLastDot)
{
    // Extensions match in all lower or all upper case, so "a.Wav" is not a wave file, and they
    // match whole, so "a.midi" is not a MIDI file. The dot may sit in a directory name: for
    // "snd.d\ring" the text after it is "d\ring", which matches neither kind.
    const struct {
        const char* Name;
        int Kind;
    } cases[] = {
        {"a.wav", TAlarmSound::WaveFile},
        {"A.WAV", TAlarmSound::WaveFile},
        {"a.Wav", TAlarmSound::OtherFile},
        {"a.mid", TAlarmSound::MidiFile},
        {"a.MID", TAlarmSound::MidiFile},
        {"a.midi", TAlarmSound::OtherFile},
        {"snd.d\\ring", TAlarmSound::OtherFile},
        {"ring", TAlarmSound::OtherFile},
        {"", TAlarmSound::OtherFile},
    };
    for (const auto& c : cases) {
        TAlarmSound sound;
        sound.SetFileName(c.Name);
        // A new sound starts as WaveFile, so the rows expecting another kind also show that this
        // call replaces an earlier kind, even for an empty name.
        sound.ClassifyFile();
        EXPECT_EQ(sound.GetFileKind(), c.Kind) << c.Name;
    }
}

TEST(AlarmSound, CopiesAndComparesCaseSensitively)
{
    TAlarmSound sound;
    sound.SetFileName("Ring.wav");
    sound.SetPlayMode(TAlarmSound::PlayUntilAcknowledged);
    const std::unique_ptr<TAlarmSound> copy(sound.Clone());
    EXPECT_TRUE(copy->IsEqual(sound));
    // Only the case of the first letter changes, and the play mode stays the same, so the
    // inequality can come from the name alone.
    copy->SetFileName("ring.wav");
    EXPECT_FALSE(copy->IsEqual(sound));
}

// The acknowledged flag travels with copies but is neither stored nor
// compared; the player stays with its sound until it is released; starting
// and stopping change nothing in this program.
TEST_F(AlarmRecords, AlarmSoundRunTimeMembers)
{
    TAlarmSound sound;
    EXPECT_EQ(sound.GetAcknowledged(), 0);
    EXPECT_EQ(sound.GetPlayer(), nullptr);
    bool deleted = false;
    // The sound takes ownership of the player, and the flag tells when the player is destroyed.
    // The sound is declared before the flag and so outlives it, which is why the player has to be
    // released before the test ends.
    sound.SetPlayer(std::make_unique<WatchedPlayer>(deleted));
    sound.SetFileName("ring.wav");
    sound.SetPlayMode(TAlarmSound::PlayUntilAcknowledged);
    sound.SetAcknowledged(16);

    const std::unique_ptr<TAlarmSound> copy(sound.Clone());
    EXPECT_EQ(copy->GetAcknowledged(), 16);
    EXPECT_EQ(copy->GetPlayer(), nullptr);
    // The copy now holds 0 against 16 in the original, yet both must still compare equal and write
    // the same bytes.
    copy->SetAcknowledged(0);
    EXPECT_TRUE(copy->IsEqual(sound));
    EXPECT_EQ(Hex(Write(sound)), Hex(Write(*copy)));

    sound.StartForPoint(nullptr);
    sound.StopForPoint(nullptr);
    sound.StopAll();
    EXPECT_FALSE(deleted);
    EXPECT_EQ(sound.GetAcknowledged(), 16);
    EXPECT_TRUE(sound.IsEqual(*copy));

    // Reset gives a new sound's settings and keeps the player.
    sound.Reset();
    EXPECT_TRUE(sound.IsEqual(TAlarmSound()));
    // Equality ignores the acknowledged flag, so the comparison above cannot show that Reset
    // cleared it from 16; it needs its own check.
    EXPECT_EQ(sound.GetAcknowledged(), 0);
    EXPECT_FALSE(deleted);
    sound.ReleasePlayer();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(sound.GetPlayer(), nullptr);
}

//
// Event log
//

TEST_F(AlarmRecords, EventLogRecord)
{
    TEventMessageLog log;
    EXPECT_EQ(log.GetSettingWord(), 1);
    EXPECT_EQ(std::string(log.GetLogFile().name->GetText()), "EVENTLOG");
    // Writes the log's own log file through a pointer and drops the stream prefix, leaving just
    // the nested record. It can then be placed between the base fields and the setting word, as it
    // stands in the whole record.
    const Bytes logFile = [&] {
        const Bytes all = Written([&](owl::opstream& os) { os << &log.GetLogFile(); });
        return Bytes(all.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), all.end());
    }();
    const Bytes base = Concat({Ints({1}), NullPointer, Ints({1})}); // version, interface, flags
    EXPECT_EQ(
        Hex(Write(log)),
        Hex(Concat({Prefix, Record("TEventMessageLog", Concat({base, logFile, Ints({1})}))})));

    // The setting word 7 differs from a new log's 1, and the file count 4 marks the log file, so
    // both values must have come from the data. CopyFrom then has a real difference to remove.
    const auto read =
        Read<TEventMessageLog>("TEventMessageLog", Concat({base, LogFilePointer(4), Ints({7})}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetSettingWord(), 7);
    EXPECT_EQ(read->GetLogFile().maxFilesToKeep, 4);
    EXPECT_FALSE(read->IsEqual(log));
    log.CopyFrom(read.get());
    EXPECT_TRUE(read->IsEqual(log));
    const std::unique_ptr<TEventMessageLog> copy(log.Clone());
    EXPECT_TRUE(copy->IsEqual(log));
    EXPECT_EQ(copy->IsA(), 11025);

    // A log without its log file is damaged.
    EXPECT_EQ(
        Read<TEventMessageLog>("TEventMessageLog", Concat({base, NullPointer, Ints({1})}), false),
        nullptr);
}

//
// Sound list
//

TEST_F(AlarmRecords, SoundListRecord)
{
    const TSoundList list;
    EXPECT_EQ(Hex(Write(list)), Hex(Concat({Prefix, Record("TSoundList", Ints({0}))}))); // count

    // Null entries are empty slots.
    const auto read = Read<TSoundList>("TSoundList", Concat({Ints({2}), NullPointer, NullPointer}));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(list));
}

TEST_F(AlarmRecords, SoundListsWithStoredSoundsOrDamagedCountsFail)
{
    // The last row supplies all 1001 null pointers it announces, so it does not fail for lack of
    // data: the count itself is above the number of slots. Null entries alone are no error, as the
    // test before this one reads two of them.
    const struct {
        const char* Name;
        Bytes Data;
    } cases[] = {
        {"a stored sound", Concat({Ints({1}), NewRecord("TSoundItem", Ints({0}))})},
        {"a record of another class",
         Concat({Ints({1}),
                 NewRecord("TAlarmColumnFormat",
                           Ints({1, 1, 1, 1, 1, 1, 1, 7, 7, 20, 10, 7, 10, 40}))})},
        {"more entries than the data holds", Concat({Ints({3}), NullPointer, NullPointer})},
        {"a negative count", Ints({-1})},
        {"more entries than slots", Concat({Ints({1001}), Bytes(1001, owl::ptNull)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ReadDamagedPointer<TSoundList>(Concat({Prefix, NewRecord("TSoundList", c.Data)})),
                  nullptr);
    }
}

TEST(SoundList, IsTheProjectsWhileSet)
{
    TSoundList list;
    SetSoundList(&list);
    EXPECT_EQ(GetSoundList(), &list);
    // The getter returns the very address that was set, and this list is local to the test.
    // Setting null keeps later tests from finding a pointer to a destroyed list.
    SetSoundList(nullptr);
    EXPECT_EQ(GetSoundList(), nullptr);
}

//
// Alarm-window database
//

TEST_F(AlarmRecords, AlarmWindowDataBaseRecord)
{
    TAlarmDataBase database;
    EXPECT_EQ(Hex(Write(database)), Hex(Concat({Prefix, Record("TAlarmDataBase", Ints({0}))})));
    // The counter is raised before it is returned, so the stored number is the last id given out.
    // After ids 1 and 2 the record holds 2, and a database read with 41 continues at 42.
    EXPECT_EQ(database.NextWindowId(), 1);
    EXPECT_EQ(database.NextWindowId(), 2);
    EXPECT_EQ(Hex(Write(database)), Hex(Concat({Prefix, Record("TAlarmDataBase", Ints({2}))})));

    // A read database goes on from the stored counter, with no window yet.
    const auto read = Read<TAlarmDataBase>("TAlarmDataBase", Ints({41}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Count(), 0);
    EXPECT_EQ(read->NextWindowId(), 42);
    EXPECT_TRUE(read->IsEqual(*read));
    EXPECT_EQ(read->IsA(), 10923);
    ExpectEveryCutFails<TAlarmDataBase>(Concat({Prefix, NewRecord("TAlarmDataBase", Ints({41}))}));
}

//
// Alarm-point database
//

TEST_F(AlarmRecords, AlarmPointDataBaseRecord)
{
    TAlarmPointDataBase database;
    EXPECT_EQ(Hex(Write(database)),
              Hex(Concat({Prefix, Record("TAlarmPointDataBase", Ints({0, 0}))}))); // counter, count
    EXPECT_EQ(database.NextId(), 1);
    EXPECT_EQ(database.NextId(), 2);
    EXPECT_EQ(Hex(Write(database)),
              Hex(Concat({Prefix, Record("TAlarmPointDataBase", Ints({2, 0}))})));

    // The first word is the id counter and the second the number of points. A counter of 17 with
    // no points is valid: ids go on at 18, and looking up id 1 finds nothing.
    const auto read = Read<TAlarmPointDataBase>("TAlarmPointDataBase", Ints({17, 0}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->NextId(), 18);
    EXPECT_EQ(read->FindById(1), nullptr);
    EXPECT_EQ(read->IsA(), 11046);
}

// A point record cut short fails the read, and so do null points, records
// of other classes and counts beyond the data.
TEST_F(AlarmRecords, AlarmPointDataBasesWithStoredPointsOrDamagedCountsFail)
{
    // Each row starts with a counter of 1, so the second word is the count under test. Unlike in
    // the sound list, a null entry is an error here and not an empty slot.
    const struct {
        const char* Name;
        Bytes Data;
    } cases[] = {
        {"a point cut short", Concat({Ints({1, 1}), NewRecord("TAlarmPoint", Ints({1}))})},
        {"a null point", Concat({Ints({1, 1}), NullPointer})},
        {"a record of another class",
         Concat({Ints({1, 1}), NewRecord("TAlarmDataBase", Ints({0}))})},
        {"more points than the data holds", Concat({Ints({1, 0x7FFFFFFF}), NullPointer})},
        {"a negative count", Ints({1, -5})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ReadDamagedPointer<TAlarmPointDataBase>(
                      Concat({Prefix, NewRecord("TAlarmPointDataBase", c.Data)})),
                  nullptr);
    }
}

} // namespace
