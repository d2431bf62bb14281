/*
 * Checks that a note set on an input stream is found again only through the same stream and the
 * same key, survives a seek, and falls back to 0 once a version prefix is read.
 */
#include "owl/ObjStream.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

using testing_support::Prefix;
using testing_support::ReadingStream;

namespace {

// Both keys hold 0, so only their addresses can tell them apart.
const char FirstKey = 0;
const char SecondKey = 0;

// A reader's decision about one stream stays with that stream.
TEST(ReaderNotes, BelongToOneStreamUnderOneKey)
{
    ReadingStream first(Prefix);
    ReadingStream second(Prefix);
    EXPECT_EQ(first.Stream().ReaderNote(&FirstKey), 0);
    first.Stream().SetReaderNote(&FirstKey, 2);
    EXPECT_EQ(first.Stream().ReaderNote(&FirstKey), 2);
    EXPECT_EQ(first.Stream().ReaderNote(&SecondKey), 0);
    EXPECT_EQ(second.Stream().ReaderNote(&FirstKey), 0);
}

TEST(ReaderNotes, KeptBySeeksAndForgottenByANewVersionPrefix)
{
    ReadingStream in(Prefix);
    in.Stream().SetReaderNote(&FirstKey, 1);
    // Offset 0 puts the prefix in front of ReadVersion again.
    in.Stream().SeekRead(0);
    EXPECT_EQ(in.Stream().ReaderNote(&FirstKey), 1);
    in.Stream().ReadVersion();
    EXPECT_EQ(in.Stream().GetVersion(), 0x101u);
    EXPECT_EQ(in.Stream().ReaderNote(&FirstKey), 0);
}

} // namespace
