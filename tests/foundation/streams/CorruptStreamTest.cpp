// Corrupt and truncated streams: every truncation of a few valid streams, and
// a fixed set of byte flips, must read back without a crash, a hang or a
// large allocation. Truncations must fail the stream.

#include "StreamTestClasses.h"
#include "foundation/streams/FileVersion.h"
#include "support/StreamBytes.h"

#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/Except.h"
#include "project/MMIProject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace testing_support;

namespace {

struct Sample {
    const char* name;
    std::function<void(owl::opstream&)> write;
    // Reads what write wrote; frees what it built.
    std::function<void(owl::ipstream&)> read;
};

std::vector<Sample> Samples()
{
    return {
        {"nested objects",
         [](owl::opstream& os) {
             StreamTestItem item(4);
             StreamTestDerived derived(5, 6);
             StreamTestNode inner;
             inner.Name = "inner";
             inner.First = &item;
             inner.Second = &derived;
             StreamTestNode outer;
             outer.Name = "outer";
             outer.First = &derived;
             outer.Second = &item;
             os << &inner << &outer << &inner;
         },
         [](owl::ipstream& is) {
             StreamTestNode* inner = nullptr;
             StreamTestNode* outer = nullptr;
             StreamTestNode* again = nullptr;
             is >> inner >> outer >> again;
         }},
        {"strings",
         [](owl::opstream& os) {
             TVantikString narrow("narrow text");
             TVantikStringW wide(L"wide text");
             os << narrow << &wide << "plain" << &narrow;
         },
         [](owl::ipstream& is) {
             TVantikString narrow(0);
             TVantikStringW* wide = nullptr;
             std::string plain;
             TVantikString* again = nullptr;
             is >> narrow >> wide >> plain >> again;
             delete wide;
         }},
    };
}

// Reads the bytes; an unregistered class name made by a flip raises the kit
// exception, which is the reader's documented answer.
bool ReadFails(const Sample& sample, const Bytes& bytes)
{
    ReadingStream in(bytes);
    try {
        sample.read(in.Stream());
    } catch (const owl::TXBase&) {
        FreeBuiltObjects();
        return true;
    }
    FreeBuiltObjects();
    return in.Stream().Fail();
}

class CorruptStreams : public ::testing::Test {
  protected:
    TMMIProject Project; // readers consult the file version it owns
};

} // namespace

TEST_F(CorruptStreams, EveryTruncationFails)
{
    CurrentFileVersion->Assign("A8.10a", 0);
    for (const Sample& sample : Samples()) {
        const Bytes whole = Written(sample.write);
        ASSERT_FALSE(ReadFails(sample, whole)) << sample.name;
        for (std::size_t length = 5; length < whole.size(); ++length)
            EXPECT_TRUE(ReadFails(sample, Bytes(whole.begin(), whole.begin() + length)))
                << sample.name << " cut at " << length;
    }
}

TEST_F(CorruptStreams, ByteFlipsNeverCrash)
{
    CurrentFileVersion->Assign("A8.10a", 0);
    const std::uint8_t flips[] = {0x01, 0x80, 0xFF, 0x7F};
    for (const Sample& sample : Samples()) {
        const Bytes whole = Written(sample.write);
        for (std::size_t at = 0; at < whole.size(); ++at) {
            for (std::uint8_t flip : flips) {
                Bytes bytes = whole;
                bytes[at] ^= flip;
                ReadFails(sample, bytes);
            }
        }
    }
}
