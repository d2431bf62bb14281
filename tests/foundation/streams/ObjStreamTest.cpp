/*
 * Pins down the byte format of the object streams and how they behave on good, old and broken
 * data. Most tests run one of two ways: opstream output is compared with bytes put together by
 * hand, or such bytes are fed to an ipstream and the values, the object identities and the stream
 * state are checked. Records are numbered from 1 in the order they begin, and the writer and the
 * reader must count alike, or back-references would name the wrong object. The fixture frees the
 * objects built by reading once a test ends. A small stream buffer near the end delivers its data
 * in tiny pieces, to test reads that cross a refill.
 */
#include "StreamTestClasses.h"
#include "support/StreamBytes.h"

#include "foundation/system/File.h"
#include "foundation/text/TimeDate.h"
#include "owl/Except.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// TearDown also runs when an ASSERT leaves a test early, so the tests can hold what they read in
// plain pointers.
class ObjStream : public ::testing::Test {
  protected:
    void TearDown() override { FreeBuiltObjects(); }
};

// Puts the version prefix before hand-made bytes. Reading needs it, since bytes without the prefix
// are taken as a version 0 stream with narrower words; comparing needs it, since a written stream
// begins with it.
Bytes Data(const Bytes& bytes) { return Concat({Prefix, bytes}); }

} // namespace

TEST_F(ObjStream, NewWritingStreamHoldsOnlyTheVersionPrefix)
{
    // The lambda writes nothing, so the bytes come from the stream itself. The later expectations
    // build on this by putting the same prefix before their elements.
    EXPECT_EQ(Written([](owl::opstream&) {}), Prefix);
}

TEST_F(ObjStream, ElementsHaveTheirFixedBytes)
{
    // Each case is written to a stream of its own, so the expected bytes hold just one element
    // after the prefix. Numbers go low byte first: short(-2) is 0xFFFE and becomes FE FF, and 1.0f
    // is 0x3F800000 and becomes 00 00 80 3F. A string is a four-byte length and its characters
    // without a terminator; the length 0xFFFFFFFF marks a null string, which keeps it apart from
    // the empty one with length 0.
    struct Case {
        const char* what;
        std::function<void(owl::opstream&)> write;
        Bytes bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"char", [](owl::opstream& os) { os << 'A'; }, {0x41}},
        {"unsigned char", [](owl::opstream& os) { os << (unsigned char)0xFE; }, {0xFE}},
        {"flag", [](owl::opstream& os) { os << true << false; }, {0x01, 0x00}},
        {"short", [](owl::opstream& os) { os << short(-2); }, {0xFE, 0xFF}},
        {"int", [](owl::opstream& os) { os << 0x01020304; }, {0x04, 0x03, 0x02, 0x01}},
        {"unsigned", [](owl::opstream& os) { os << 7u; }, {0x07, 0, 0, 0}},
        {"long", [](owl::opstream& os) { os << -1L; }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"float", [](owl::opstream& os) { os << 1.0f; }, {0x00, 0x00, 0x80, 0x3F}},
        {"double", [](owl::opstream& os) { os << 1.0; }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"string", [](owl::opstream& os) { os << "abc"; }, {3, 0, 0, 0, 'a', 'b', 'c'}},
        {"string copy", [](owl::opstream& os) { os.WriteStringCopy("ab"); }, {2, 0, 0, 0, 'a', 'b'}},
        {"empty string", [](owl::opstream& os) { os << ""; }, {0, 0, 0, 0}},
        {"null string", [](owl::opstream& os) { os << static_cast<const char*>(nullptr); },
         {0xFF, 0xFF, 0xFF, 0xFF}},
        {"bytes copy", [](owl::opstream& os) { os.WriteBytesCopy("xyz", 3); }, {'x', 'y', 'z'}},
        {"no bytes", [](owl::opstream& os) { os.WriteBytes("x", 0); }, {}},
        {"null pointer", [](owl::opstream& os) { os << static_cast<StreamTestItem*>(nullptr); },
         {0x00}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(Hex(Written(c.write)), Hex(Data(c.bytes))) << c.what;
}

TEST_F(ObjStream, ElementsReadBackAsWritten)
{
    // The elements carry no type tags, so they must be read in the order and with the types they
    // were written. 2.5 and 0.125 are exact in binary, which lets the test compare them with plain
    // equality.
    const Bytes bytes = Written([](owl::opstream& os) {
        os << 'A' << short(-2) << 123456 << -7L << 2.5f << 0.125 << "text" << true;
    });
    ReadingStream in(bytes);
    char c = 0;
    short s = 0;
    int i = 0;
    long l = 0;
    float f = 0;
    double d = 0;
    std::string text;
    bool flag = false;
    in.Stream() >> c >> s >> i >> l >> f >> d >> text >> flag;
    EXPECT_TRUE(in.Stream().Good());
    // The version comes from the prefix that the writing stream put there, not from any of the
    // elements.
    EXPECT_EQ(in.Stream().GetVersion(), 0x101u);
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, 123456);
    EXPECT_EQ(l, -7L);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(d, 0.125);
    EXPECT_EQ(text, "text");
    EXPECT_TRUE(flag);
}

TEST_F(ObjStream, EmptyAndNullStringsStayDistinct)
{
    // Two pairs are written because the two ways of reading differ: ReadString keeps null apart
    // from empty, while reading into a std::string turns both into an empty text.
    const Bytes bytes = Written([](owl::opstream& os) {
        os << "" << static_cast<const char*>(nullptr) << "" << static_cast<const char*>(nullptr);
    });
    ReadingStream in(bytes);
    // ReadString hands over an array that the caller must delete, hence the unique_ptr of char[].
    std::unique_ptr<char[]> empty(in.Stream().ReadString());
    std::unique_ptr<char[]> null(in.Stream().ReadString());
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty.get(), "");
    EXPECT_EQ(null, nullptr);
    // Both start with a text, so finding them empty shows that the reading cleared them.
    std::string a = "x", b = "y";
    in.Stream() >> a >> b;
    EXPECT_EQ(a, "");
    EXPECT_EQ(b, "");
    EXPECT_TRUE(in.Stream().Good());
}

// A std::string is read in place: nothing of what it held before survives.
TEST_F(ObjStream, StdStringsReadInPlaceHoldOnlyTheirText)
{
    struct Case {
        const char* what;
        Bytes data;
        std::string text;
    };
    const Case cases[] = {
        {"shorter text", StringBytes("ab"), "ab"},
        {"a NUL inside ends the text", Concat({Word32(4), {'a', 0, 'b', 'c'}}), "a"},
        {"empty string", StringBytes(""), ""},
        {"null string", Word32(0xFFFFFFFF), ""},
    };
    for (const Case& c : cases) {
        // The '!' after the string shows where reading stopped. For the text with a NUL inside,
        // all four characters must be consumed although only "a" is kept; otherwise the next byte
        // would be 'b' or 'c'.
        ReadingStream in(Data(Concat({c.data, {'!'}})));
        std::string text = "a text longer than the small-string room of std::string";
        in.Stream() >> text;
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_EQ(in.Stream().ReadByte(), '!') << c.what;
        EXPECT_TRUE(in.Stream().Good()) << c.what;
    }
}

TEST_F(ObjStream, StringIntoTooSmallBufferLeavesItsCharactersUnread)
{
    // "abcd" needs five bytes with its terminator and the buffer has four. The length has been
    // consumed by the time ReadString gives up, so the next byte is the 'a' of the text and not a
    // length byte. The stream stays good, so a caller has to look at the returned null.
    const Bytes bytes = Written([](owl::opstream& os) { os << "abcd" << 'z'; });
    ReadingStream in(bytes);
    char small[4];
    EXPECT_EQ(in.Stream().ReadString(small, sizeof small), nullptr);
    EXPECT_TRUE(in.Stream().Good());
    EXPECT_EQ(in.Stream().ReadByte(), 'a');
}

TEST_F(ObjStream, VersionZeroStreamHasNarrowWordsAndNoClassVersions)
{
    // No ':' prefix: words are 2 bytes, string lengths 1 byte, and neither
    // records nor base parts carry a version.
    // clang-format off
    const Bytes bytes = {
        0x34, 0x12,                                     // int as 16 bits
        0xFF,                                           // null string
        0x02, 'h', 'i',                                 // string "hi"
        0x02,                                           // object pointer
        0x5B, 17, 'S', 't', 'r', 'e', 'a', 'm', 'T', 'e', 's', 't', 'D', 'e', 'r', 'i', 'v', 'e', 'd',
        0x05, 0x00,                                     // base part: Value
        0x09, 0x00,                                     // Extra
        0x5D,
        0x01, 0x01, 0x00,                               // back-reference to 1 as 16 bits
    };
    // clang-format on
    ReadingStream in(bytes);
    // The first byte is 0x34 and not ':', so the stream has version 0 and that byte still belongs
    // to the data: with 0x12 after it, it gives the int 0x1234.
    owl::ipstream& is = in.Stream();
    EXPECT_EQ(is.GetVersion(), 0u);
    int value = 0;
    is >> value;
    EXPECT_EQ(value, 0x1234);
    EXPECT_EQ(std::unique_ptr<char[]>(is.ReadString()), nullptr);
    EXPECT_EQ(is.ReadStdString(), "hi");
    StreamTestDerived* derived = nullptr;
    is >> derived;
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->Value, 5);
    EXPECT_EQ(derived->Extra, 9);
    // Version 0 records hold no class version, so the reading code is given 0 and can tell such a
    // record from one with version 1.
    EXPECT_EQ(derived->ClassVersionRead, 0u);
    StreamTestDerived* again = nullptr;
    is >> again;
    // The int and the strings read before take no number; the derived object is the first record,
    // so index 1 names it.
    EXPECT_EQ(again, derived);
    EXPECT_TRUE(is.Good());
}

TEST_F(ObjStream, EarlyVersionedStreamHasWideWordsAndByteLengths)
{
    // A version between the two formats: after ':' and the four-byte version 5, the int takes four
    // bytes as in new streams, but the string length is still the single byte 0x02.
    const Bytes bytes = {0x3A, 0x05, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01, 0x02, 'o', 'k'};
    ReadingStream in(bytes);
    int value = 0;
    in.Stream() >> value;
    EXPECT_EQ(in.Stream().GetVersion(), 5u);
    EXPECT_EQ(value, 0x01020304);
    EXPECT_EQ(in.Stream().ReadStdString(), "ok");
}

TEST_F(ObjStream, EmptyBufferReadsAsEndOfData)
{
    ReadingStream in({});
    // Finding no data at all sets only the end bit. That alone does not make the stream false, so
    // an empty buffer can be told from a failed read.
    EXPECT_EQ(in.Stream().State(), owl::pstream::eofbit);
    EXPECT_TRUE(static_cast<bool>(in.Stream()));
    EXPECT_EQ(in.Stream().GetVersion(), 0u);
}

TEST_F(ObjStream, ReadingPastTheEndFails)
{
    ReadingStream in(Prefix);
    // The first read past the end returns 0xFF and sets the fail state; from then on reads return
    // 0. The value alone therefore cannot show an error, and callers must ask the state.
    EXPECT_EQ(in.Stream().ReadByte(), 0xFF);
    EXPECT_TRUE(in.Stream().Fail());
    EXPECT_EQ(in.Stream().ReadByte(), 0) << "a failed stream reads nothing";
}

TEST_F(ObjStream, RecordsAndBackReferencesAreNumberedInOrder)
{
    StreamTestItem first(1), second(2);
    StreamTestNode node;
    node.Name = "n";
    node.First = &first;
    node.Second = &second;
    // The node gets number 1 before its members are written, so first becomes 2 and second 3. The
    // pointers after it then need only their numbers. The last item goes by reference and is
    // written in full although it is known already, because its reader fills an object of its own
    // and could not use a back-reference.
    const Bytes bytes =
        Written([&](owl::opstream& os) { os << &node << &second << &node << first; });
    // Record gives the bare record; NewRecord puts the pointer tag before it. Inside the node the
    // tag is spelled out, since its members are written through pointers.
    const Bytes item1 = Record("StreamTestItem", Word32(1));
    const Bytes item2 = Record("StreamTestItem", Word32(2));
    const Bytes expected = Data(Concat({
        NewRecord("StreamTestNode",
                  Concat({StringBytes("n"), {owl::ptObject}, item1, {owl::ptObject}, item2})),
        BackReference(3), // second was record 3
        BackReference(1), // the node itself
        item1,            // by reference: a new record, index 4
    }));
    EXPECT_EQ(Hex(bytes), Hex(expected));

    ReadingStream in(bytes);
    StreamTestNode* read = nullptr;
    StreamTestItem* secondAgain = nullptr;
    StreamTestNode* nodeAgain = nullptr;
    StreamTestItem firstCopy;
    in.Stream() >> read >> secondAgain >> nodeAgain >> firstCopy;
    ASSERT_TRUE(in.Stream().Good());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Name, "n");
    EXPECT_EQ(read->First->Value, 1);
    EXPECT_EQ(read->Second->Value, 2);
    // Pointer equality is the point here: a back-reference must give the object already built and
    // not a copy with equal fields.
    EXPECT_EQ(secondAgain, read->Second);
    EXPECT_EQ(nodeAgain, read);
    EXPECT_EQ(firstCopy.Value, 1);
    EXPECT_EQ(firstCopy.ClassVersionRead, 1u);
}

TEST_F(ObjStream, ObjectWrittenByReferenceThenByPointerIsABackReference)
{
    StreamTestItem item(7);
    // Writing by reference also enters the object's address under the next number, here 1, so the
    // pointer to the same item finds it.
    const Bytes bytes = Written([&](owl::opstream& os) { os << item << &item; });
    EXPECT_EQ(Hex(bytes),
              Hex(Data(Concat({Record("StreamTestItem", Word32(7)), BackReference(1)}))));
}

TEST_F(ObjStream, BasePartCarriesItsVersionAndFields)
{
    StreamTestDerived derived(3, 4);
    StreamTestBare bare(5);
    const Bytes bytes = Written([&](owl::opstream& os) { os << derived << bare; });
    // In the derived record the first word is the version of the base part, the second is Value,
    // and Extra follows in two bytes. The bare class writes its Value with no such version word
    // before it.
    const Bytes expected = Data(Concat({
        Record("StreamTestDerived", Concat({Word32(1), Word32(3), {0x04, 0x00}})),
        Record("StreamTestBare", Word32(5)),
    }));
    EXPECT_EQ(Hex(bytes), Hex(expected));

    ReadingStream in(bytes);
    StreamTestDerived derivedCopy(0, 0);
    StreamTestBare bareCopy(0);
    in.Stream() >> derivedCopy >> bareCopy;
    EXPECT_TRUE(in.Stream().Good());
    EXPECT_EQ(derivedCopy.Value, 3);
    EXPECT_EQ(derivedCopy.Extra, 4);
    EXPECT_EQ(bareCopy.Value, 5);
}

TEST_F(ObjStream, ReadingByReferenceFillsTheGivenObject)
{
    // The record has no pointer tag, as when an object is written by reference. ReadObject then
    // builds nothing and returns the object it was given.
    const Bytes bytes = Data(Record("StreamTestItem", Word32(42)));
    ReadingStream in(bytes);
    StreamTestItem target;
    owl::TStreamableBase* object = &target;
    EXPECT_EQ(in.Stream().ReadObject(object, 1), &target);
    EXPECT_EQ(target.Value, 42);
}

TEST_F(ObjStream, PointerOfAnotherClassReadsAsNull)
{
    const Bytes bytes = Data(NewRecord("StreamTestItem", Word32(1)));
    ReadingStream in(bytes);
    // The pointer starts at a value that is neither null nor valid, so the test sees whether the
    // reading really stored null. Several tests below do the same.
    StreamTestNode* node = reinterpret_cast<StreamTestNode*>(1);
    in.Stream() >> node;
    EXPECT_EQ(node, nullptr);
    // A pointer of the wrong class is no format error: the whole record is consumed and reading
    // can go on.
    EXPECT_TRUE(in.Stream().Good());
}

// The object a record of another class built is freed, with the records
// nested in it; their indices read as null, and the records after them keep
// their numbers.
TEST_F(ObjStream, ObjectOfAnotherClassIsFreedAndItsIndicesReadAsNull)
{
    // The outer link is number 1 and the one nested in it number 2. Both are well formed, but the
    // test asks for an item, so the outer one is turned down after it has been read.
    const Bytes chain = NewRecord(
        "StreamTestLink",
        Concat({Word32(1),
                NewRecord("StreamTestLink", Concat({Word32(2), NullPointer, StringBytes("b")})),
                StringBytes("a")}));
    ReadingStream in(Data(Concat({chain, BackReference(1), BackReference(2),
                                  NewRecord("StreamTestItem", Word32(5)), BackReference(3)})));
    StreamTestItem* item = reinterpret_cast<StreamTestItem*>(1);
    in.Stream() >> item;
    EXPECT_EQ(item, nullptr);
    // Checked right after the read, so the links are gone at that point and not just when the
    // stream ends.
    EXPECT_EQ(StreamTestLink::Live(), 0);
    StreamTestLink* first = reinterpret_cast<StreamTestLink*>(1);
    StreamTestLink* second = reinterpret_cast<StreamTestLink*>(1);
    StreamTestItem* third = nullptr;
    StreamTestItem* thirdAgain = nullptr;
    in.Stream() >> first >> second >> third >> thirdAgain;
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Value, 5);
    // The item after the chain is number 3. Had the freed links given back their numbers, it would
    // be number 1 and the last back-reference would miss it.
    EXPECT_EQ(thirdAgain, third);
    EXPECT_TRUE(in.Stream().Good());
}

// A back-reference to an object of another class reads as null and leaves the
// object to whoever read it first.
TEST_F(ObjStream, BackReferenceOfAnotherClassReadsAsNullAndKeepsTheObject)
{
    ReadingStream in(Data(
        Concat({NewRecord("StreamTestLink", Concat({Word32(1), NullPointer, StringBytes("a")})),
                BackReference(1)})));
    StreamTestLink* link = nullptr;
    StreamTestItem* item = reinterpret_cast<StreamTestItem*>(1);
    in.Stream() >> link >> item;
    // Takes the link before the first ASSERT, so it is deleted also when the test stops early.
    const std::unique_ptr<StreamTestLink> owner(link);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(item, nullptr);
    // The link is still alive after the mismatch. Freeing it, as is done for a new record of the
    // wrong class, would leave the first reader with a dangling pointer.
    EXPECT_EQ(StreamTestLink::Live(), 1);
    EXPECT_EQ(link->Name, "a");
    EXPECT_TRUE(in.Stream().Good());
}

TEST_F(ObjStream, RecordOfAnotherClassCannotFillAnExistingObject)
{
    const Bytes bytes = Data(Record("StreamTestItem", Word32(1)));
    ReadingStream in(bytes);
    StreamTestNode node;
    // Through a pointer the wrong class can be answered with null; here the caller's object has to
    // be filled and there is no such answer, so the stream fails.
    in.Stream() >> node;
    EXPECT_TRUE(in.Stream().Fail());
}

TEST_F(ObjStream, MalformedPointersAndRecords)
{
    // Every case must leave the pointer null, whether or not the stream fails. An index that names
    // no object is only a missing object and the stream stays good; a bad tag, a missing bracket
    // or an unusable class name makes the rest unreadable and fails it.
    struct Case {
        const char* what;
        Bytes data;
        bool fails;
    };
    const std::string longName(128, 'X');
    // The start of a new object up to where the class name is expected. The lengths that follow
    // try the edges: 14 announced with 13 characters there, 0xFFFFFFFE as the largest length that
    // is not the null mark, and 0xFFFFFFFF as that mark itself.
    const Bytes opening = {owl::ptObject, owl::RecordBegin};
    const Case cases[] = {
        {"back-reference to an index never read", BackReference(9), false},
        {"unknown tag", {0x03}, true},
        {"record without '['", Concat({{owl::ptObject, 0x5C}, StringBytes("StreamTestItem")}),
         true},
        {"empty class name", Concat({opening, StringBytes("")}), true},
        {"class name of 128 characters", Concat({opening, StringBytes(longName)}), true},
        {"class name cut short by the end of the data",
         Concat({opening, Word32(14), BytesOf("StreamTestIte")}), true},
        {"class name longer than any data", Concat({opening, Word32(0xFFFFFFFE)}), true},
        {"null class name", Concat({opening, Word32(0xFFFFFFFF)}), true},
        {"back-reference to the largest index", BackReference(0xFFFFFFFF), false},
    };
    for (const Case& c : cases) {
        ReadingStream in(Data(c.data));
        StreamTestItem* item = reinterpret_cast<StreamTestItem*>(1);
        in.Stream() >> item;
        EXPECT_EQ(item, nullptr) << c.what;
        EXPECT_EQ(in.Stream().Fail(), c.fails) << c.what;
    }
}

TEST_F(ObjStream, RecordWithoutClosingBracketFailsAndFreesTheObject)
{
    Bytes record = NewRecord("StreamTestLink", Concat({Word32(6), NullPointer, StringBytes("a")}));
    // Overwrites the closing ']' of the record. The object is built and its fields are read by the
    // time this is noticed, so the stream has to free it and store null.
    record.back() = 0x00;
    ReadingStream in(Data(record));
    // Reading through the base class pointer rules out a class mismatch as the cause of the null.
    owl::TStreamableBase* object = reinterpret_cast<owl::TStreamableBase*>(1);
    in.Stream().ReadObjectPointer(object, 1);
    EXPECT_TRUE(in.Stream().Fail());
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(StreamTestLink::Live(), 0);
}

TEST_F(ObjStream, UnregisteredClassesRaiseTheKitException)
{
    // Returns the text of the exception, or a text of its own if none came, so a missing exception
    // shows up as a readable difference.
    const auto messageOf = [](const std::function<void()>& action) -> std::string {
        try {
            action();
        } catch (const owl::TXBase& error) {
            return error.why();
        }
        return "no exception";
    };
    StreamTestUnregistered unregistered(1);
    EXPECT_EQ(messageOf([&] { Written([&](owl::opstream& os) { os << unregistered; }); }),
              "Attempt to stream unregistered type 'StreamTestUnregistered'");
    EXPECT_EQ(messageOf([] { owl::LookupStreamClass(1, "TCurve"); }),
              "Attempt to stream unregistered type 'TCurve'");
    // The record has no fields: the class is looked up by name before any field is read, so the
    // lookup is what raises the exception.
    ReadingStream in(Data(NewRecord("TLogColor", {})));
    EXPECT_EQ(messageOf([&] {
                  StreamTestItem* item = nullptr;
                  in.Stream() >> item;
              }),
              "Attempt to stream unregistered type 'TLogColor'");
    // Every character read is part of the name, a NUL and what follows it too.
    const std::string withNul("StreamTestItem\0x", 16);
    // If the name were cut at the NUL it would read "StreamTestItem", which is registered, and no
    // exception would come.
    ReadingStream nul(Data(NewRecord(withNul, Word32(1))));
    EXPECT_EQ(messageOf([&] {
                  StreamTestItem* item = nullptr;
                  nul.Stream() >> item;
              }),
              "Attempt to stream unregistered type '" + withNul + "'");
}

// The writer learns which object could not be written: the innermost one,
// not the object that holds it.
TEST_F(ObjStream, AnUnregisteredObjectWrittenIsNamedByTheException)
{
    StreamTestItem first(1);
    StreamTestUnregistered unregistered(2);
    StreamTestNode node;
    node.First = &first;
    node.Second = &unregistered;
    // Stays null if nothing is thrown, so the comparison at the end fails in that case too.
    const owl::TStreamableBase* named = nullptr;
    try {
        Written([&](owl::opstream& os) { os << &node; });
    } catch (const owl::TXUnstreamable& error) {
        named = error.Object();
        EXPECT_EQ(error.why(), "Attempt to stream unregistered type 'StreamTestUnregistered'");
    }
    EXPECT_EQ(named, &unregistered);
}

// Files written before the path-name class moved into its namespace name it
// "TFile"; the record is the same.
TEST_F(ObjStream, OldPathNameRecordsNameTheNamespacedClass)
{
    // After the five strings comes the time as a record of its own, nested through a pointer. The
    // first four of its bytes are the expected TimePart in reverse, 0, 30, 15, 8 for {8, 15, 30,
    // 0}; the next two are the first two values of the DatePart, also swapped, and then comes 126.
    const Bytes data = Concat({StringBytes("C:\\Plant\\Line1.UUI"), StringBytes("Line1.UUI"),
                               StringBytes("C:"), StringBytes("C:\\Plant"), StringBytes("UUI"),
                               NewRecord("TTimeDate", {0, 30, 15, 8, 5, 3, 126, 0, 0, 0})});
    ReadingStream in(Data(NewRecord("TFile", data)));
    owl::TStreamableBase* object = nullptr;
    in.Stream().ReadObjectPointer(object, 1);
    const std::unique_ptr<owl::TStreamableBase> owner(object);
    EXPECT_TRUE(in.Stream().Good());
    // The cast checks that the old name built the namespaced class and not some other streamable
    // one.
    const auto* file = dynamic_cast<const daskel::TFile*>(object);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file->GetPath(), "C:\\Plant\\Line1.UUI");
    EXPECT_STREQ(file->GetExt(), "UUI");
    EXPECT_EQ(file->GetTimeDate()->GetDate(), (TTimeDate::DatePart{3, 5, 126}));
    EXPECT_EQ(file->GetTimeDate()->GetTime(), (TTimeDate::TimePart{8, 15, 30, 0}));
}

TEST_F(ObjStream, LookupFindsARegisteredClassWhateverTheModuleAsked)
{
    const owl::TStreamerBuilder build = owl::LookupStreamClass(1, "StreamTestItem");
    // The module given to a lookup does not narrow the search, not even 0, although an entry made
    // with module 0 is not registered at all.
    for (int module : {0, 1, 7})
        EXPECT_EQ(owl::LookupStreamClass(module, "StreamTestItem"), build);
}

// A stream remembers the classes it looked up last; a class that leaves the
// registry while the stream reads is unregistered for its next record, right
// after its last record or with records of another class between.
TEST_F(ObjStream, ClassRemovedWhileAStreamReadsIsUnregisteredForItsNextRecord)
{
    const Bytes record = NewRecord("StreamTestTransient", Word32(5));
    for (const bool between : {false, true}) {
        SCOPED_TRACE(between);
        const Bytes other = between ? NewRecord("StreamTestItem", Word32(6)) : Bytes{};
        ReadingStream in(Data(Concat({record, other, record})));
        StreamTestItem* first = nullptr;
        {
            // The entry registers the class while it lives and removes it at the closing brace, so
            // the second record is read when the name is gone. A stream that trusted what it
            // remembered would still build an object here.
            const owl::StreamClassEntry entry("StreamTestTransient",
                                              &owl::BuildStreamer<StreamTestItem>, 1);
            in.Stream() >> first;
            if (between) {
                StreamTestItem* item = nullptr;
                in.Stream() >> item;
                ASSERT_NE(item, nullptr);
            }
        }
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Value, 5);
        StreamTestItem* second = nullptr;
        EXPECT_THROW(in.Stream() >> second, owl::TXBase);
        // TearDown runs only once, after both passes, so each pass frees its own objects.
        FreeBuiltObjects();
    }
}

// Records alternating among more classes than a stream remembers each build
// an object of their own class, in every order.
TEST_F(ObjStream, RecordsAlternatingAmongManyClassesBuildTheirOwnClass)
{
    constexpr int NameCount = 12;
    std::vector<std::string> names;
    std::vector<std::unique_ptr<owl::StreamClassEntry>> entries;
    // Even names build an item and odd ones a bare item. Both read the same single word, so a
    // mixed-up builder would go unnoticed by the stream; the cast in the reading loop reveals it.
    for (int i = 0; i < NameCount; ++i) {
        names.push_back("StreamTestKind" + std::to_string(i));
        entries.push_back(std::make_unique<owl::StreamClassEntry>(
            names.back().c_str(),
            i % 2 == 0 ? &owl::BuildStreamer<StreamTestItem> : &owl::BuildStreamer<StreamTestBare>,
            1));
    }
    // Forward, backward, then two names in turn.
    std::vector<int> order;
    for (int i = 0; i < NameCount; ++i)
        order.push_back(i);
    for (int i = NameCount - 1; i >= 0; --i)
        order.push_back(i);
    // Makes 28 records in all. The turn from forward to backward repeats name 11 at once, the
    // backward run ends on 0 so that 0 also comes twice in a row, and 0 and 7 then alternate
    // between the two classes.
    order.insert(order.end(), {0, 7, 0, 7});
    Bytes data = Prefix;
    for (std::size_t n = 0; n < order.size(); ++n) {
        // The position in the order is stored as the value, so two records of the same name still
        // differ.
        const Bytes record = NewRecord(names[std::size_t(order[n])], Word32(std::uint32_t(n)));
        data.insert(data.end(), record.begin(), record.end());
    }
    ReadingStream in(data);
    for (std::size_t n = 0; n < order.size(); ++n) {
        SCOPED_TRACE(names[std::size_t(order[n])]);
        StreamTestItem* item = nullptr;
        in.Stream() >> item;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Value, int(n));
        EXPECT_EQ(dynamic_cast<StreamTestBare*>(item) != nullptr, order[n] % 2 == 1);
    }
}

TEST_F(ObjStream, EntryWithModuleZeroIsNotRegistered)
{
    // The entry is alive during the lookup, so the exception is due to its module 0 and not to a
    // removed entry.
    const owl::StreamClassEntry entry("StreamTestModuleZero", &owl::BuildStreamer<StreamTestItem>,
                                      0);
    EXPECT_THROW(owl::LookupStreamClass(1, "StreamTestModuleZero"), owl::TXBase);
}

TEST_F(ObjStream, SeekForgetsTheObjectsRead)
{
    StreamTestItem item(3);
    const Bytes bytes = Written([&](owl::opstream& os) { os << &item; });
    ReadingStream in(Concat({bytes, BackReference(1)}));
    StreamTestItem* first = nullptr;
    in.Stream() >> first;
    ASSERT_NE(first, nullptr);
    // The prefix takes five bytes, ':' and the version word, so this goes back to the start of the
    // first record.
    in.Stream().SeekRead(5);
    StreamTestItem* again = nullptr;
    in.Stream() >> again;
    ASSERT_NE(again, nullptr);
    // The first object is not yet freed, so a different address proves that a second one was
    // built.
    EXPECT_NE(again, first);
    StreamTestItem* reference = nullptr;
    in.Stream() >> reference;
    EXPECT_EQ(reference, again) << "the record read after the seek is number 1";
}

TEST_F(ObjStream, WritePositionSeekRestartsNumbering)
{
    StreamTestItem item(3);
    const Bytes bytes = Written([&](owl::opstream& os) {
        os << &item;
        // The position does not change, as it is at the end already, but the seek makes the writer
        // forget its objects. The same pointer is therefore written as a full record again;
        // without the seek it would be a back-reference to 1.
        os.SeekWrite(0, std::ios_base::end);
        os << &item;
    });
    const Bytes record = NewRecord("StreamTestItem", Word32(3));
    EXPECT_EQ(Hex(bytes), Hex(Data(Concat({record, record}))));
}

TEST_F(ObjStream, LengthsBeyondTheDataFailTheStream)
{
    struct Case {
        const char* what;
        Bytes data;
    };
    // One length is far beyond the data and one just a single character beyond it; both must give
    // null and not a shortened text.
    const Case cases[] = {
        {"string", Concat({Word32(0x7FFFFFF0), {'a', 'b'}})},
        {"string one short", Concat({Word32(3), {'a', 'b'}})},
    };
    for (const Case& c : cases) {
        ReadingStream in(Data(c.data));
        EXPECT_EQ(std::unique_ptr<char[]>(in.Stream().ReadString()), nullptr) << c.what;
        EXPECT_TRUE(in.Stream().Fail()) << c.what;
    }
    ReadingStream in(Data({1, 2, 3, 4}));
    // Two elements of two bytes are exactly the four bytes there are; three would need six. A
    // refusal also fails the stream, so a caller need not do that itself.
    EXPECT_TRUE(in.Stream().Holds(2, 2));
    EXPECT_FALSE(in.Stream().Holds(3, 2));
    EXPECT_TRUE(in.Stream().Fail());
}

namespace {

// Holds at most three bytes ahead of the read position, so that words,
// names and texts straddle its refills.
class TrickleBuffer : public std::streambuf {
  public:
    explicit TrickleBuffer(const Bytes& bytes) : Data(bytes.begin(), bytes.end())
    {
        // An empty read area makes the very first read call underflow.
        setg(Data.data(), Data.data(), Data.data());
    }

  protected:
    // Called when the current piece is used up. The end of that piece is where the next one
    // starts, so the area pointers themselves record the progress: ten bytes arrive as 3, 3, 3 and
    // 1.
    int_type underflow() override
    {
        char* const end = Data.data() + Data.size();
        if (egptr() == end)
            return traits_type::eof();
        setg(egptr(), egptr(), std::min(egptr() + 3, end));
        // The conversion keeps a byte 0xFF apart from the end-of-file value, which a plain char
        // with a sign could be mistaken for.
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::vector<char> Data;
};

} // namespace

TEST_F(ObjStream, ReadsStraddlingTheBuffersRefillsGetEveryByte)
{
    StreamTestItem item(0x01020304);
    // With pieces of three bytes the version word, bytes 1 to 4, is split before byte 3, and the
    // int, bytes 6 to 9, before byte 9. The bytes of each int differ, so a lost or swapped one
    // changes the value.
    const Bytes bytes = Written([&](owl::opstream& os) {
        os << 'A' << 0x0A0B0C0D << "a longer text" << &item << 2.5 << &item;
    });
    // The second pass drops the last byte, which belongs to the index of the final back-reference.
    // Everything before it must still read well.
    for (std::size_t cut : {bytes.size(), bytes.size() - 1}) {
        TrickleBuffer buffer(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut)));
        owl::ipstream is(&buffer);
        char c = 0;
        int word = 0;
        std::string text;
        StreamTestItem* read = nullptr;
        double number = 0;
        StreamTestItem* again = nullptr;
        is >> c >> word >> text >> read >> number;
        EXPECT_TRUE(is.Good());
        EXPECT_EQ(c, 'A');
        EXPECT_EQ(word, 0x0A0B0C0D);
        EXPECT_EQ(text, "a longer text");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Value, 0x01020304);
        EXPECT_EQ(number, 2.5);
        is >> again;
        if (cut == bytes.size()) {
            EXPECT_TRUE(is.Good());
            EXPECT_EQ(again, read);
        } else {
            EXPECT_TRUE(is.Fail()) << "the back-reference lacks its last byte";
        }
    }
}

TEST_F(ObjStream, SkippedBytesAreMovedPast)
{
    // The byte 0x42 stands right behind the skipped zeros, so a skip that is off by one reads a 0
    // or runs into the end.
    Bytes data(5000, 0);
    data.push_back(0x42);
    ReadingStream in(Data(data));
    in.Stream().SkipBytes(5000);
    EXPECT_EQ(in.Stream().ReadByte(), 0x42);
    EXPECT_TRUE(in.Stream().Good());
    // Nothing is left after the 0x42, so skipping even one byte more has to fail the stream just
    // as a read would.
    in.Stream().SkipBytes(1);
    EXPECT_TRUE(in.Stream().Fail());
}
