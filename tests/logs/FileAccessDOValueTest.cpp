/*
 * Checks how a value holder passes a trigger's firing on to its log as a rollover request. The
 * holder stores the value it receives, and a value of the trigger's kind is also tried against the
 * trigger. When that fires, rolloverRequested is set in the log the holder was built with. The
 * fixture clears this flag before each value, so every answer belongs to one value, while the
 * trigger keeps its state from one value to the next.
 */
#include "logs/FileAccessDOValue.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/Value.h"
#include "logs/FileAccess.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int TriggerKind = TFileAccess::TriggerKey;
// This number must differ from TriggerKey, or the tests of other kinds would reach the trigger.
constexpr int OtherKind = 30000;

// Both holder classes behave alike; each test runs on both.
template <class Holder>
class FileAccessHolder : public testing::Test {
  protected:
    FileAccessHolder() : log(nullptr), holder(&log) {}

    // A trigger that fires when a value exceeds threshold.
    void GiveTrigger(float threshold)
    {
        auto* trigger = new TTrigger(TriggerKind);
        trigger->SetValue(threshold);
        holder.GetOrCreateInterface().SetOtherObject(trigger);
    }

    // Hands the value over and answers whether it requested a rollover.
    bool Requests(float value, int kind = TriggerKind)
    {
        // The flag stays set once a rollover is requested, so without this reset an earlier firing
        // would be reported again.
        log.rolloverRequested = 0;
        holder.OnFloatValue(value, kind, -1, nullptr);
        return log.rolloverRequested != 0;
    }
    bool RequestsInt(int value, int kind = TriggerKind)
    {
        log.rolloverRequested = 0;
        holder.OnIntValue(value, kind, -1, nullptr);
        return log.rolloverRequested != 0;
    }

    // The holder keeps the log's address, so the log is declared first: it is then built before
    // the holder and destroyed after it.
    TFileAccess log;
    Holder holder;
};

using HolderClasses = testing::Types<TFileAccessDO_Value, TFileAccessADO_Value>;
TYPED_TEST_SUITE(FileAccessHolder, HolderClasses);

TYPED_TEST(FileAccessHolder, OtherKindsOnlyStoreTheValue)
{
    this->GiveTrigger(5.0f);
    // 6 exceeds the threshold of 5, so only the kind keeps the trigger from firing.
    EXPECT_FALSE(this->Requests(6.0f, OtherKind));
    EXPECT_EQ(this->holder.GetValue()->GetType(), vtFloat);
    EXPECT_EQ(this->holder.GetValue()->GetFloat(), 6.0f);
    EXPECT_FALSE(this->RequestsInt(8, OtherKind));
    EXPECT_EQ(this->holder.GetValue()->GetType(), vtInteger);
    EXPECT_EQ(this->holder.GetValue()->GetInteger(), 8);
    // The trigger saw none of them: its first value of its kind fires.
    EXPECT_TRUE(this->Requests(6.0f));
}

// The trigger fires on the change to true only.
TYPED_TEST(FileAccessHolder, TwoValuesThatMeetTheTriggerRequestOneRollover)
{
    this->GiveTrigger(5.0f);
    EXPECT_TRUE(this->Requests(6.0f));
    // 7 still exceeds 5, so nothing changes. The 4 below makes the condition false again, which
    // lets 9 fire, and 9.5 then stays quiet. Integer and float values share this one state.
    EXPECT_FALSE(this->RequestsInt(7));
    EXPECT_EQ(this->holder.GetValue()->GetInteger(), 7);
    EXPECT_FALSE(this->RequestsInt(4));
    EXPECT_TRUE(this->RequestsInt(9));
    EXPECT_FALSE(this->Requests(9.5f));
}

TYPED_TEST(FileAccessHolder, WithoutATriggerValuesAreOnlyStored)
{
    EXPECT_FALSE(this->Requests(6.0f));
    EXPECT_EQ(this->holder.GetValue()->GetFloat(), 6.0f);
    // This takes away the interface itself, not just the trigger in it. Values must still be
    // stored then.
    this->holder.ReplaceInterface(nullptr);
    EXPECT_EQ(this->holder.GetTrigger(), nullptr);
    EXPECT_FALSE(this->RequestsInt(6));
    EXPECT_EQ(this->holder.GetValue()->GetInteger(), 6);
}

TYPED_TEST(FileAccessHolder, AssignmentCopiesTheTriggerAndKeepsTheLog)
{
    this->GiveTrigger(5.0f);
    TFileAccess otherLog(nullptr);
    TypeParam other(&otherLog);
    // The one difference that matters here is the trigger, which the new holder lacks.
    EXPECT_FALSE(other == this->holder);
    other = this->holder;
    EXPECT_EQ(other.GetWriter(), &otherLog);
    ASSERT_NE(other.GetTrigger(), nullptr);
    EXPECT_NE(other.GetTrigger(), this->holder.GetTrigger());
    EXPECT_TRUE(other == this->holder);
    // Changing the threshold of one copy must leave the other alone, so the holders become
    // unequal.
    other.GetTrigger()->SetValue(6.0f);
    EXPECT_FALSE(other == this->holder);

    // The copy fires for its own log.
    otherLog.rolloverRequested = 0;
    // 7 exceeds the copy's new threshold of 6. The request has to land in otherLog, because
    // assignment does not rebind a holder.
    other.OnFloatValue(7.0f, TriggerKind, -1, nullptr);
    EXPECT_EQ(otherLog.rolloverRequested, 1);
    EXPECT_EQ(this->log.rolloverRequested, 0);
}

} // namespace
