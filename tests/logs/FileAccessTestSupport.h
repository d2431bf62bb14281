#pragma once
// What the tests of the log-file settings share: a string's text and
// record, and the options a new log holds and a record older than the
// options reads as.

#include "foundation/text/VantikString.h"
#include "logs/FileAccess.h"
#include "tags/Quelan200Tag.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace testing_support {

inline std::string Text(const TVantikString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

// An 8-bit string object as streams hold it: its capacity as a word from
// "A8.6a" on (a byte before), then the text and its NUL.
inline Bytes StringPointer(const std::string& text, bool wordCount = true)
{
    Bytes data = wordCount ? Word32(static_cast<std::uint32_t>(text.size() + 1))
                           : Bytes{static_cast<std::uint8_t>(text.size() + 1)};
    data.insert(data.end(), text.begin(), text.end());
    data.push_back(0);
    return NewRecord("TVantikString", data);
}

// No quotes, no line breaks every few values, no blank after the delimiter,
// the project directory, automatic names, empty names and an unbound tag.
inline void ExpectOptionDefaults(const TFileAccess& log)
{
    EXPECT_EQ(log.quoteType, lqNone);
    EXPECT_EQ(log.useCR, 0);
    EXPECT_EQ(log.crEvery, 1);
    EXPECT_EQ(log.spaceAfterDelimiter, 0);
    EXPECT_EQ(log.useProjectDirectory, 1);
    EXPECT_EQ(log.fileNameSource, lfAutomatic);
    EXPECT_EQ(Text(*log.fixedFileName), "");
    EXPECT_EQ(Text(*log.badStringFileName), "");
    EXPECT_EQ(Text(*log.defaultExtension), "");
    EXPECT_EQ(log.fileNameTag->engineId, TQuelan200Tag::NoIndex);
}

} // namespace testing_support
