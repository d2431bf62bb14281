// File streams and the memory block buffer.

#include "StreamTestClasses.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include "foundation/streams/MemoryBuf.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Both pointers of the node lead to one item, so the sample holds an object met twice in one
// stream. The string behind the node shows whether the reader stopped at the right byte.
void WriteSample(owl::opstream& os)
{
    StreamTestItem item(11);
    StreamTestNode node;
    node.Name = "node";
    node.First = &item;
    node.Second = &item;
    os << &node << "tail";
}

void ExpectSample(owl::ipstream& is)
{
    StreamTestNode* node = nullptr;
    std::string tail;
    is >> node >> tail;
    ASSERT_TRUE(is.Good());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Name, "node");
    // The item must come back as one object with two pointers to it, not as two equal copies.
    EXPECT_EQ(node->First, node->Second);
    EXPECT_EQ(node->First->Value, 11);
    EXPECT_EQ(tail, "tail");
}

class StreamBuffers : public ::testing::Test {
  protected:
    // ExpectSample leaves the node and item it reads undeleted, so they are freed here after each
    // test.
    void TearDown() override { FreeBuiltObjects(); }
};

} // namespace

TEST_F(StreamBuffers, FileStreamsWriteAndReadTheSameBytes)
{
    TempFile file;
    {
        owl::ofpstream os(file.Name().c_str());
        WriteSample(os);
        EXPECT_TRUE(os.Good());
        os.Close();
        EXPECT_TRUE(os.Good());
    }
    EXPECT_EQ(Hex(BytesOf(file.Read())), Hex(Written(WriteSample)));
    owl::ifpstream is(file.Name().c_str());
    EXPECT_EQ(is.GetVersion(), 0x101u);
    ExpectSample(is);
}

// The stream's destructor closes the file with every byte written.
TEST_F(StreamBuffers, AFileStreamLeftOpenKeepsItsBytes)
{
    TempFile file;
    {
        // The inner scope ends the stream, and with it the writing, before the file is read.
        owl::ofpstream os(file.Name().c_str());
        WriteSample(os);
    }
    EXPECT_EQ(Hex(BytesOf(file.Read())), Hex(Written(WriteSample)));
}

TEST_F(StreamBuffers, FileOpenFailures)
{
    owl::ifpstream missing("Z:\\no\\such\\folder\\file.uui");
    EXPECT_EQ(missing.State(), owl::pstream::badbit);

    TempFile file;
    owl::ofpstream os(file.Name().c_str());
    // The constructor has already opened the file, so this second opening must set failbit.
    os.fpbase::Open(file.Name().c_str(), std::ios_base::out);
    EXPECT_EQ(os.State(), owl::pstream::failbit)
        << "a stream whose file is open cannot open another";
}

TEST_F(StreamBuffers, MemoryBufferOverNullBlockMeasuresTheStream)
{
    const Bytes expected = Written(WriteSample);
    // Without a block nothing is stored and only the offset advances; the size is merely a limit
    // too high for the sample to reach.
    TMemoryBuf measure(nullptr, 0x7FFFFFFF);
    {
        owl::opstream os(&measure);
        WriteSample(os);
        os.Flush();
        EXPECT_TRUE(os.Good());
    }
    EXPECT_EQ(measure.WriteOffset(), expected.size());
}

TEST_F(StreamBuffers, MemoryBlockHoldsTheStreamBehindFourReservedBytes)
{
    const Bytes expected = Written(WriteSample);
    // The stream's bytes start at offset 4, so the block needs four bytes more than the stream.
    // WriteOffset does not count those four.
    std::vector<char> block(expected.size() + 4, '\x77');
    {
        TMemoryBuf buffer(block.data(), block.size());
        owl::opstream os(&buffer);
        WriteSample(os);
        os.Flush();
        EXPECT_TRUE(os.Good());
        EXPECT_EQ(buffer.WriteOffset(), expected.size());
    }
    EXPECT_EQ(Hex(Bytes(block.begin() + 4, block.end())), Hex(expected));

    // The reader is given the stream's bytes alone, so it starts behind the reserved ones.
    TMemoryBuf reader(block.data() + 4, expected.size());
    owl::ipstream is(&reader);
    ExpectSample(is);
    EXPECT_EQ(is.ReadByte(), 0xFF) << "the block ends the data";
    EXPECT_TRUE(is.Fail());
}

TEST_F(StreamBuffers, MemoryBlockTooSmallFailsTheWritingStream)
{
    const Bytes expected = Written(WriteSample);
    // One byte short: for a stream of 100 bytes the block has 103, and the offset must stop at 99.
    std::vector<char> block(expected.size() + 4 - 1);
    TMemoryBuf buffer(block.data(), block.size());
    owl::opstream os(&buffer);
    WriteSample(os);
    os.Flush();
    EXPECT_TRUE(os.Fail());
    EXPECT_EQ(buffer.WriteOffset(), block.size() - 4);
}
