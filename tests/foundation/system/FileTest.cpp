/*
 * Checks TFile, which holds a path, the parts split from it and a time stamp of its own, together
 * with the free functions that test and cut names. The tables turn each row into a fresh object or
 * text, make one call and compare the result, using PartsOf and ExpectParts where all five texts
 * matter. The disk tests work on real files in a temporary folder. The stream tests put together
 * the expected bytes by hand, then compare them with what was written or feed them to a reader.
 * Sample is the known stamp that many of them share.
 */
#include "foundation/system/File.h"
#include "foundation/text/TimeDate.h"

#include "support/StreamBytes.h"
#include "support/TempFiles.h"
#include "support/TimeStamps.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;
using daskel::TFile;

namespace {

// A stamp taken from the clock, as a path name's own: the year field counts
// the years since 1900.
const TTimeDate Sample = MakeStamp(3, 5, 126, 8, 15, 30, 42);

// The tables fill these fields by position, so a change of their order would silently mix up the
// expected texts.
struct Parts {
    std::string path, fileName, drive, dir, ext;
};

// The texts are copied, so the result can serve as a snapshot to compare with after the object has
// been changed or a change was refused.
Parts PartsOf(const TFile& file)
{
    return {file.GetPath(), file.GetFileName(), file.GetDrive(), file.GetDir(), file.GetExt()};
}

void ExpectParts(const TFile& file, const Parts& expected)
{
    const Parts parts = PartsOf(file);
    EXPECT_EQ(parts.path, expected.path);
    EXPECT_EQ(parts.fileName, expected.fileName);
    EXPECT_EQ(parts.drive, expected.drive);
    EXPECT_EQ(parts.dir, expected.dir);
    EXPECT_EQ(parts.ext, expected.ext);
}

//
// Splitting
//

TEST(PathName, SplitsThePathIntoItsParts)
{
    // The two lengths lie on either side of a limit. 254 letters and ".U" fill the 256 characters
    // of a file name; with 255 letters the file name comes out empty, although the extension is
    // still found.
    const std::string base254(254, 'b');
    const std::string base255(255, 'b');
    const std::string overlong = "C:\\" + std::string(300, 'x');
    const Parts cases[] = {
        {"C:\\Plant\\Line1.UUI", "Line1.UUI", "C:", "C:\\Plant", "UUI"},
        {"C:\\Line1.UUI", "Line1.UUI", "C:", "C:", "UUI"},
        {"Line1", "Line1", "", "", ""},
        {"", "", "", "", ""},
        // The extension is cut to 6 characters in the extension and the file
        // name, never in the path.
        {"C:\\Plant\\data.abcdefgh", "data.abcdef", "C:", "C:\\Plant", "abcdef"},
        // A '.' in a directory name is no extension.
        {"C:\\Plant.d\\Line1", "Line1", "C:", "C:\\Plant.d", ""},
        {"C:\\Plant\\", "", "C:", "C:\\Plant", ""},
        {"C:\\Plant\\.profile", ".profil", "C:", "C:\\Plant", "profil"},
        {"\\\\Server\\Share\\Line1.UUI", "Line1.UUI", "", "\\\\Server\\Share", "UUI"},
        // A forward slash does not start the file name.
        {"C:/Plant/Line1.UUI", "/Plant/Line1.UUI", "C:", "", "UUI"},
        {"C:Line1.UUI", "Line1.UUI", "C:", "", "UUI"},
        // The file name is cut to its 256 characters.
        {base254 + ".UUI", base254 + ".U", "", "", "UUI"},
        {base255 + ".UUI", "", "", "", "UUI"},
        {overlong, "", "C:", "C:", ""},
    };
    for (const Parts& c : cases) {
        SCOPED_TRACE(c.path);
        const TFile file(c.path.c_str());
        Parts expected = c;
        // The first column is the text given to the constructor. What the object keeps of it ends
        // at MaxPath characters, which matters for the overlong row with its 303.
        expected.path = c.path.substr(0, TFile::MaxPath);
        ExpectParts(file, expected);
    }
}

TEST(PathName, NewPathObjectsAreEmptyWithAStampOfNow)
{
    const TFile file;
    ExpectParts(file, {"", "", "", "", ""});
    ASSERT_NE(file.GetTimeDate(), nullptr);
    // Only the dates are compared, since the time of day moves on between the making of the two
    // objects.
    EXPECT_EQ(file.GetTimeDate()->GetDate(), TTimeDate().GetDate());
}

//
// Extensions
//

TEST(PathName, SetExtReplacesOrAddsTheExtension)
{
    // These lengths test the limit of 260 characters for the whole path. 256 and ".UUI" make 260
    // and are accepted, 257 and ".UUI" make 261 and are refused. An old extension does not count:
    // 257 with ".A" replaced by ".UU" makes 260 again.
    const std::string path256 = "C:\\" + std::string(253, 'p');
    const std::string path257 = "C:\\" + std::string(254, 'p');
    // A result of -1 means the extension was set, 0 that it was refused. An extension may have up
    // to six characters; an empty one leaves the '.' at the end of the path, and an empty path
    // takes none.
    struct Case {
        std::string path;
        const char* ext;
        int result;
        std::string expected;
    };
    const Case cases[] = {
        {"C:\\Plant\\Line1.UUI", "W0003", -1, "C:\\Plant\\Line1.W0003"},
        {"C:\\Plant\\Line1.UUI", "ABCDEF", -1, "C:\\Plant\\Line1.ABCDEF"},
        {"C:\\Plant\\Line1.UUI", "ABCDEFG", 0, "C:\\Plant\\Line1.UUI"},
        {"C:\\Plant\\Line1.UUI", "", -1, "C:\\Plant\\Line1."},
        {"C:\\Plant.d\\Line1", "UUI", -1, "C:\\Plant.d\\Line1.UUI"},
        {"C:Line1", "UUI", -1, "C:Line1.UUI"},
        {"", "UUI", 0, ""},
        {path256, "UUI", -1, path256 + ".UUI"},
        {path257, "UUI", 0, path257},
        {path257 + ".A", "UUI", 0, path257 + ".A"},
        {path257 + ".A", "UU", -1, path257 + ".UU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " + " + c.ext);
        TFile file(c.path.c_str());
        // Taken before the call, because a refused extension must leave all five texts as they
        // were.
        const Parts before = PartsOf(file);
        EXPECT_EQ(file.SetExt(c.ext), c.result);
        EXPECT_EQ(file.GetPath(), c.expected);
        if (c.result == 0)
            ExpectParts(file, before);
        else
            EXPECT_STREQ(file.GetExt(), c.ext);
    }
}

TEST(PathName, NumberedExtensions)
{
    // The base 36 form writes two digits, 0 to 9 and then a to z, which reach up to 35 * 36 + 35 =
    // 1295, or "zz". From 1296 on it writes the plain decimal number instead. The decimal form
    // pads to four digits, so 3 gives "0003".
    enum Form { base36, decimal };
    struct Case {
        std::string path;
        Form form;
        char letter;
        int n;
        std::string expected;
        const char* ext;
    };
    const std::string line1 = "C:\\Plant\\Line1.UUI";
    // One character too long for the shortest numbered extension: 257 and ".W0a" make 261. The row
    // cut to 256 characters just fits. No result is looked at here, so a refusal shows only in the
    // unchanged path and the empty extension.
    const std::string full = "C:\\" + std::string(254, 'p'); // 257 characters
    const Case cases[] = {
        {line1, base36, 'W', 10, "C:\\Plant\\Line1.W0a", "W0a"},
        {line1, base36, 'W', 1300, "C:\\Plant\\Line1.W1300", "W1300"},
        {line1, decimal, 'W', 3, "C:\\Plant\\Line1.W0003", "W0003"},
        {"C:\\Logs\\Trend", base36, 'T', 5, "C:\\Logs\\Trend.T05", "T05"},
        {"C:\\Plant.d\\Line1", decimal, 'W', 3, "C:\\Plant.d\\Line1.W0003", "W0003"},
        {line1, base36, 'W', 0, "C:\\Plant\\Line1.W00", "W00"},
        {line1, base36, 'W', 35, "C:\\Plant\\Line1.W0z", "W0z"},
        {line1, base36, 'W', 36, "C:\\Plant\\Line1.W10", "W10"},
        {line1, base36, 'W', 1295, "C:\\Plant\\Line1.Wzz", "Wzz"},
        {line1, base36, 'W', 1296, "C:\\Plant\\Line1.W1296", "W1296"},
        {line1, decimal, 'W', 7, "C:\\Plant\\Line1.W0007", "W0007"},
        {line1, decimal, 'W', 12345, "C:\\Plant\\Line1.W12345", "W12345"},
        // From 100000 on the extension keeps the letter and five digits.
        {line1, decimal, 'W', 1234567, "C:\\Plant\\Line1.W1234567", "W12345"},
        {"", base36, 'W', 10, "", ""},
        {"", decimal, 'W', 10, "", ""},
        {full, base36, 'W', 10, full, ""},
        {full, decimal, 'W', 10, full, ""},
        {full.substr(0, 256), base36, 'W', 10, full.substr(0, 256) + ".W0a", "W0a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 30) + (c.form == base36 ? " base 36 " : " %04d ")
                     + std::to_string(c.n));
        TFile file(c.path.c_str());
        if (c.form == base36)
            file.SetNumberedExt36(c.letter, c.n);
        else
            file.SetNumberedExt(c.letter, c.n);
        EXPECT_EQ(file.GetPath(), c.expected);
        EXPECT_STREQ(file.GetExt(), c.ext);
    }
}

//
// Names in the directory and the parent directory
//

TEST(PathName, SetFileNameInDirReplacesTheFileName)
{
    // Two limits are tested. The name itself may have 256 characters but not 257. The whole path
    // may have 260: 200 for the directory, one for the backslash and 59 for the name, so a name of
    // 60 is refused.
    const std::string name256(256, 'n');
    const std::string dir200 = "C:\\" + std::string(197, 'd');
    struct Case {
        std::string path;
        std::string name;
        int result;
        std::string expected;
    };
    const Case cases[] = {
        {"C:\\Plant\\Line1.UUI", "Line2.W0001", -1, "C:\\Plant\\Line2.W0001"},
        {"C:\\Line1.UUI", "Line2.W0001", -1, "C:\\Line2.W0001"},
        // A directory that already ends in '/' gets no backslash.
        {"C:\\Plant/\\Line1.UUI", "Line2", -1, "C:\\Plant/Line2"},
        // A bare file name has no directory; the name stands alone.
        {"Line1.UUI", "Line2", -1, "Line2"},
        {"C:\\" + name256, name256, -1, "C:\\" + name256},
        {"C:\\Line1.UUI", name256 + "n", 0, "C:\\Line1.UUI"},
        {dir200 + "\\Line1.UUI", std::string(59, 'n'), -1, dir200 + "\\" + std::string(59, 'n')},
        {dir200 + "\\Line1.UUI", std::string(60, 'n'), 0, dir200 + "\\Line1.UUI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 30) + " + " + c.name.substr(0, 30));
        TFile file(c.path.c_str());
        // As with SetExt, a refused name must leave every part untouched, not just the path.
        const Parts before = PartsOf(file);
        EXPECT_EQ(file.SetFileNameInDir(c.name.c_str()), c.result);
        EXPECT_EQ(file.GetPath(), c.expected);
        if (c.result == 0)
            ExpectParts(file, before);
    }
}

TEST(PathName, ParentDirectory)
{
    // The parent is that of the folder the file lies in, not that folder itself: a file in
    // C:\Plant\Sub gives C:\Plant. When only the drive is left, the result ends in a backslash,
    // and a file directly in the root gives the root.
    struct Case {
        const char* path;
        const char* parent;
    };
    const Case cases[] = {
        {"C:\\Plant\\Sub\\Line1.UUI", "C:\\Plant"},
        {"C:\\Plant\\Line1.UUI", "C:\\"},
        {"C:\\Line1.UUI", "C:\\"},
        {"\\\\Server\\Share\\Line1.UUI", "\\\\Server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The caller provides the buffer, which must have ParentDirSize characters.
        char parent[TFile::ParentDirSize];
        TFile(c.path).GetParentDir(parent);
        EXPECT_STREQ(parent, c.parent);
    }
}

//
// Comparison, copies and stamps
//

TEST(PathName, ComparesPathsWithoutRegardToCase)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"c:\\plant\\line1.uui", "C:\\Plant\\Line1.UUI", true},
        {"C:\\Plant\\Line1.UUI", "C:\\Plant\\Line1.UUI", true},
        // Letters beyond ASCII compare as the file system compares them.
        {"C:\\Caf\xE9.UUI", "C:\\CAF\xC9.UUI", true},
        {"C:\\Plant\\Line1.UUI", "C:\\Plant\\Line2.UUI", false},
        {"C:\\Plant\\Line1.UUI", "C:\\Plant\\Line1.UU", false},
        {"C:\\Plant\\Line1.UUI", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " = " + c.b);
        EXPECT_EQ(TFile(c.a).IsEqual(TFile(c.b)), c.equal);
    }
    // IsEqual also accepts an object of another class, here a stamp, and must then answer false.
    EXPECT_FALSE(TFile("C:\\Line1.UUI").IsEqual(Sample));
}

TEST(PathName, MatchesNameAndStamp)
{
    TFile file("C:\\Plant\\Line1.UUI");
    file.SetTimeDate(Sample);
    const TTimeDate later = MakeStamp(3, 5, 126, 8, 15, 30, 43);
    // The flag chooses the text the name is compared with: the whole path, or the file name alone.
    // A name of the other kind does not match. The stamp must agree as well, and one second of
    // difference is enough to fail. A null name or a null stamp gives 0.
    struct Case {
        const char* name;
        const TTimeDate* stamp;
        bool fullPath;
        int result;
    };
    const Case cases[] = {
        {"c:\\plant\\LINE1.uui", &Sample, true, 1},
        {"line1.uui", &Sample, false, 1},
        {"Line1.UUI", &Sample, true, 0},
        {"C:\\Plant\\Line1.UUI", &Sample, false, 0},
        {"C:\\Plant\\Line1.UUI", &later, true, 0},
        {"C:\\Plant\\Line1.UUI", nullptr, true, 0},
        {nullptr, &Sample, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        EXPECT_EQ(file.Matches(c.name, c.stamp, c.fullPath), c.result);
    }
}

TEST(PathName, CloneCopiesTextsAsTheyAreAndTheStamp)
{
    // Texts read from a stream need not agree with the path; a clone keeps
    // them as they are.
    ReadingStream in(Concat({Prefix,
                             Record("daskel::TFile",
                                    Concat({StringBytes("C:\\A\\B.xyz"),
                                            StringBytes("N"),
                                            StringBytes("D:"),
                                            StringBytes("E"),
                                            StringBytes("QQ"),
                                            {0x00}}))}));
    TFile original;
    in.Stream() >> original;
    ASSERT_TRUE(in.Stream().Good());
    // The known stamp is set after reading, so that the copies below can be checked against
    // Sample.
    original.SetTimeDate(Sample);

    const std::unique_ptr<TFile> clone(original.Clone());
    ExpectParts(*clone, {"C:\\A\\B.xyz", "N", "D:", "E", "QQ"});
    EXPECT_TRUE(clone->GetTimeDate()->IsEqual(Sample));
    // The stamps must be equal but separate objects, since each path object owns its stamp and two
    // owners of one would both delete it.
    EXPECT_NE(clone->GetTimeDate(), original.GetTimeDate());

    TFile copy("C:\\Other.txt");
    // Copying from null must leave the object as it is.
    copy.CopyFrom(nullptr);
    EXPECT_STREQ(copy.GetPath(), "C:\\Other.txt");
    copy.CopyFrom(&original);
    ExpectParts(copy, PartsOf(original));
    EXPECT_TRUE(copy.GetTimeDate()->IsEqual(Sample));
}

//
// The disk
//

// A folder of its own in the temporary folder, removed with everything in it.
class PathNameDisk : public ::testing::Test, protected testing_support::TempFolder {
  protected:
    PathNameDisk() : TempFolder("daskel-path-names-") {}

    // The files are empty. ASSERT_NE leaves only this helper when a file cannot be made; the
    // calling test goes on.
    void MakeFiles(const std::vector<std::string>& names) const
    {
        for (const std::string& name : names) {
            // CREATE_NEW fails if the name is already there, so files left over from an earlier
            // row are noticed.
            const HANDLE file = CreateFileA(In(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
            // The file was opened without sharing, so it could not be deleted while this handle
            // stayed open.
            CloseHandle(file);
        }
    }
};

TEST_F(PathNameDisk, ExistenceOfFilesAndFolders)
{
    MakeFiles({"Line1.UUI"});
    struct Case {
        std::string path;
        // Exists and DirExists belong to the object: DirExists asks about the folder the path lies
        // in, so a missing file in an existing folder gives 0 and 1. The free DirectoryExists asks
        // whether the path itself is a folder, while FileExists accepts a folder too. A bare name
        // has no folder part, and DirExists gives 0.
        int exists, dirExists, fileExists, directoryExists;
    };
    // clang-format off
    const Case cases[] = {
        {In("Line1.UUI"), 1, 1, 1, 0},
        {In("Line2.UUI"), 0, 1, 0, 0},
        {Path(), 1, 1, 1, 1},
        {In("Missing\\Line1.UUI"), 0, 0, 0, 0},
        {"Line1.UUI", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const TFile file(c.path.c_str());
        EXPECT_EQ(file.Exists(), c.exists);
        EXPECT_EQ(file.DirExists(), c.dirExists);
        EXPECT_EQ(FileExists(c.path.c_str()), c.fileExists);
        EXPECT_EQ(DirectoryExists(c.path.c_str()), c.directoryExists);
    }
    EXPECT_EQ(FileExists(nullptr), 0);
    EXPECT_EQ(DirectoryExists(nullptr), 0);
}

TEST_F(PathNameDisk, DeleteReportsWhatHappened)
{
    MakeFiles({"Line1.UUI"});
    // Here 0 means deleted, -1 that the file could not be deleted, such as when it is already
    // gone, and 2 that the path is empty. DeleteMatching below counts the other way round, with -1
    // for success.
    EXPECT_EQ(TFile(In("Line1.UUI").c_str()).Delete(), 0);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(TFile(In("Line1.UUI").c_str()).Delete(), -1);
    EXPECT_EQ(TFile().Delete(), 2);
}

TEST_F(PathNameDisk, DeleteMatchingKeepsTheExtensionWhateverItsCase)
{
    // The pattern Line1.* leaves Line2.W0001 alone in every row. Of the three files it matches,
    // those with the extension to keep are spared; a null or empty extension spares none.
    struct Case {
        const char* keepExt;
        int result;
        std::set<std::string> left;
    };
    const Case cases[] = {
        {"UUI", -1, {"Line1.UUI", "Line2.W0001"}},
        {"uui", -1, {"Line1.UUI", "Line2.W0001"}},
        {"W0001", -1, {"Line1.W0001", "Line2.W0001"}},
        {nullptr, -1, {"Line2.W0001"}},
        {"", -1, {"Line2.W0001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepExt != nullptr ? c.keepExt : "(null)");
        MakeFiles({"Line1.UUI", "Line1.W0001", "Line1.W0002", "Line2.W0001"});
        EXPECT_EQ(TFile(In("Line1.*").c_str()).DeleteMatching(c.keepExt), c.result);
        EXPECT_EQ(Entries(), c.left);
        // The next row makes the same names again, which MakeFiles refuses while they exist.
        Empty();
    }
}

TEST_F(PathNameDisk, DeleteMatchingFailures)
{
    MakeFiles({"Line1.UUI", "Line1.W0001"});
    // The folder's name fits the pattern Line1.* used below, so the walk meets something it cannot
    // delete.
    ASSERT_TRUE(CreateDirectoryA(In("Line1.d").c_str(), nullptr));
    EXPECT_EQ(TFile().DeleteMatching(nullptr), 0);
    // A pattern that matches nothing gives 0, the same result as an empty path.
    EXPECT_EQ(TFile(In("Line9.*").c_str()).DeleteMatching(nullptr), 0);
    EXPECT_EQ(Entries(), (std::set<std::string>{"Line1.UUI", "Line1.W0001", "Line1.d"}));

    // A folder cannot be deleted: the result says so, and the walk goes on.
    EXPECT_EQ(TFile(In("Line1.*").c_str()).DeleteMatching("UUI"), 0);
    // Line1.W0001 has been deleted even though the result is 0, so that result does not mean that
    // nothing was changed.
    EXPECT_EQ(Entries(), (std::set<std::string>{"Line1.UUI", "Line1.d"}));
}

//
// Stream form
//

const Bytes SampleStamp = Record("TTimeDate", {42, 30, 15, 8, 5, 3, 126, 0, 0, 0});
// A path object streams its stamp through a pointer, so a tag announcing an object stands before
// the record.
const Bytes SampleStampPointer = Concat({{owl::ptObject}, SampleStamp});

// The order must be the one in which TFile streams its texts. The stamp comes in as finished
// bytes, so a test can put a null pointer or a back-reference in its place.
Bytes PathData(const Parts& parts, const Bytes& stamp)
{
    return Concat({StringBytes(parts.path), StringBytes(parts.fileName), StringBytes(parts.drive),
                   StringBytes(parts.dir), StringBytes(parts.ext), stamp});
}

const Parts Line1 = {"C:\\Plant\\Line1.UUI", "Line1.UUI", "C:", "C:\\Plant", "UUI"};

TEST(PathNameStream, WritesTheFiveTextsAndTheStamp)
{
    TFile file(Line1.path.c_str());
    file.SetTimeDate(Sample);
    const Bytes record = Record("daskel::TFile", PathData(Line1, SampleStampPointer));
    // Written as an object, the path is just its record; written through a pointer below, the same
    // record follows an object tag.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << file; })), Hex(Concat({Prefix, record})));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << &file; })),
              Hex(Concat({Prefix, {owl::ptObject}, record})));
}

TEST(PathNameStream, ReadsBackWhatItWrote)
{
    // Besides a plain path these are an empty one, one whose extension is kept shorter than it
    // stands in the path, and one without a drive.
    const std::vector<std::string> paths = {Line1.path, "", "C:\\Plant\\data.abcdefgh",
                                            "\\\\Server\\Share\\Trend.T05"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        TFile original(path.c_str());
        original.SetTimeDate(Sample);
        ReadingStream in(Written([&](owl::opstream& os) { os << &original; }));
        TFile* read = nullptr;
        in.Stream() >> read;
        // The caller owns what the stream built, and the owner deletes it even if the assertion
        // below ends the test.
        const std::unique_ptr<TFile> owner(read);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(in.Stream().Good());
        ExpectParts(*read, PartsOf(original));
        EXPECT_TRUE(read->GetTimeDate()->IsEqual(Sample));
    }
}

TEST(PathNameStream, LongTextsAreCutToTheirFields)
{
    const std::string longPath = "C:\\" + std::string(300, 'p');
    // Each text is longer than its field: the path and directory have 303 characters for 260, the
    // name 300 for 256, the drive three for two and the extension eight for six.
    const Parts stored = {longPath, std::string(300, 'n'), "C:\\", longPath, "ABCDEFGH"};
    ReadingStream in(
        Concat({Prefix, Record("daskel::TFile", PathData(stored, SampleStampPointer))}));
    TFile file;
    in.Stream() >> file;
    // A text that is too long is no error. All its bytes are consumed and the front is kept, so
    // the next text is still found at its place.
    EXPECT_TRUE(in.Stream().Good());
    ExpectParts(
        file,
        {longPath.substr(0, 260), std::string(256, 'n'), "C:", longPath.substr(0, 260), "ABCDEF"});
}

// Streams written before the version prefix: byte lengths, no class version,
// the stamp in 16-bit words; older files name the class "TFile".
TEST(PathNameStream, ReadsVersionZeroStreams)
{
    // These are the values of Sample, each as a word with its low byte first, so 42 becomes 42, 0.
    const Bytes stamp =
        VersionZeroRecord("TTimeDate", {42, 0, 30, 0, 15, 0, 8, 0, 5, 0, 3, 0, 126, 0});
    const Bytes record = VersionZeroRecord("TFile",
                                           Concat({ShortStringBytes(Line1.path),
                                                   ShortStringBytes(Line1.fileName),
                                                   ShortStringBytes(Line1.drive),
                                                   ShortStringBytes(Line1.dir),
                                                   ShortStringBytes(Line1.ext),
                                                   {owl::ptObject},
                                                   stamp}));
    // No Prefix is put in front; its absence is what makes this a version zero stream.
    ReadingStream in(Concat({{owl::ptObject}, record}));
    TFile* read = nullptr;
    in.Stream() >> read;
    const std::unique_ptr<TFile> owner(read);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(in.Stream().Good());
    ExpectParts(*read, Line1);
    EXPECT_TRUE(read->GetTimeDate()->IsEqual(Sample));
}

TEST(PathNameStream, AlwaysOwnsAStampOfItsOwn)
{
    // A path object that gets no stamp from the stream keeps one made from the clock, so its date
    // must be today's.
    const TTimeDate today;
    const Bytes first = Record("daskel::TFile", PathData(Line1, SampleStampPointer));
    struct Case {
        const char* what;
        Bytes second;
        bool good;
    };
    // clang-format off
    const Case cases[] = {
        {"null stamp", Record("daskel::TFile", PathData(Line1, NullPointer)), true},
        // Index 2 is the first file's stamp: taking it would make two owners.
        {"back-reference", Record("daskel::TFile", PathData(Line1, BackReference(2))), false},
        {"truncated", Concat({{owl::RecordBegin}, StringBytes("daskel::TFile"), Word32(1),
                              StringBytes(Line1.path)}),
         false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both objects stand in one stream, so that the second can refer back to the stamp of the
        // first.
        ReadingStream in(Concat({Prefix, {owl::ptObject}, first, {owl::ptObject}, c.second}));
        TFile* one = nullptr;
        TFile* two = nullptr;
        in.Stream() >> one >> two;
        // With two owners, a stamp shared by both objects would be deleted twice at the end of
        // each row.
        const std::unique_ptr<TFile> ownerOne(one), ownerTwo(two);
        EXPECT_EQ(in.Stream().Good(), c.good);
        ASSERT_NE(one, nullptr);
        EXPECT_TRUE(one->GetTimeDate()->IsEqual(Sample));
        // After a failed read the second pointer may be null or lead to an object. If there is
        // one, it must still have its own stamp, distinct from the first object's.
        if (two != nullptr) {
            ASSERT_NE(two->GetTimeDate(), nullptr);
            EXPECT_NE(two->GetTimeDate(), one->GetTimeDate());
            EXPECT_EQ(two->GetTimeDate()->GetDate(), today.GetDate());
        }
    }
}

//
// Free path functions
//

TEST(PathNameChecks, StripExtension)
{
    // The text is cut at its last '.', and the position of that '.' is returned. 0 is ambiguous:
    // it stands for a text without a '.', which stays whole, and for one that begins with its only
    // '.', which becomes empty.
    struct Case {
        const char* text;
        const char* stripped;
        int position;
    };
    const Case cases[] = {
        {"Line1.UUI", "Line1", 5},
        {"Line1.W0001.bak", "Line1.W0001", 11},
        // The walk does not stop at a backslash.
        {"C:\\Plant.d\\Line1", "C:\\Plant", 8},
        {"Line1", "Line1", 0},
        {".profile", "", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The function cuts the text in place, so each row works on a copy. The closing zero it
        // sets does not change the string's own length, which is why the text is compared through
        // c_str().
        std::string text = c.text;
        EXPECT_EQ(StripExtension(text.data()), c.position);
        EXPECT_STREQ(text.c_str(), c.stripped);
    }
}

TEST(PathNameChecks, NamesTypedByTheUser)
{
    using Check = int (*)(const char*);
    // The checks differ in what they let through. The characters of a file name may include '.',
    // those of a path also ':' and both slashes. An extension has at most five characters here and
    // no '.', although a TFile holds six. A whole file name may contain one '.' but not two, and a
    // drive is either empty or one letter with a colon.
    struct Case {
        const char* check;
        Check function;
        const char* text;
        int result;
    };
    const Case cases[] = {
        {"FileNameChars", IsValidFileNameChars, "Alarm Log-2", 1},
        {"FileNameChars", IsValidFileNameChars, "", 1},
        {"FileNameChars", IsValidFileNameChars, "Alarm.log", 1},
        // clang-format off
        {"FileNameChars", IsValidFileNameChars, "Gr\xF6\xDF" "e", 1},
        // clang-format on
        {"FileNameChars", IsValidFileNameChars, "a\x01", 0},
        {"FileNameChars", IsValidFileNameChars, "a\x1F", 0},
        {"FileNameChars", IsValidFileNameChars, "a\"b", 0},
        {"FileNameChars", IsValidFileNameChars, "a*b", 0},
        {"FileNameChars", IsValidFileNameChars, "a/b", 0},
        {"FileNameChars", IsValidFileNameChars, "a:b", 0},
        {"FileNameChars", IsValidFileNameChars, "a<b", 0},
        {"FileNameChars", IsValidFileNameChars, "a>b", 0},
        {"FileNameChars", IsValidFileNameChars, "a?b", 0},
        {"FileNameChars", IsValidFileNameChars, "a\\b", 0},
        {"FileNameChars", IsValidFileNameChars, "a|b", 0},
        {"FileNameChars", IsValidFileNameChars, nullptr, 0},
        {"Extension", IsValidExtension, "csv", 1},
        {"Extension", IsValidExtension, "abcde", 1},
        {"Extension", IsValidExtension, "", 1},
        {"Extension", IsValidExtension, "abcdef", 0},
        {"Extension", IsValidExtension, "a.b", 0},
        {"Extension", IsValidExtension, "a*", 0},
        {"Extension", IsValidExtension, "\xE9t\xE9", 1},
        {"PathChars", IsValidPathChars, "C:\\Logs/Alarm.log", 1},
        {"PathChars", IsValidPathChars, "a*b", 0},
        {"PathChars", IsValidPathChars, "a?b", 0},
        {"PathChars", IsValidPathChars, "a|b", 0},
        {"PathChars", IsValidPathChars, "a\"b", 0},
        {"PathChars", IsValidPathChars, "a<b>", 0},
        {"PathChars", IsValidPathChars, "a\tb", 0},
        {"DriveSpec", IsDriveSpec, "", 1},
        {"DriveSpec", IsDriveSpec, "C:", 1},
        {"DriveSpec", IsDriveSpec, "z:", 1},
        {"DriveSpec", IsDriveSpec, "C", 0},
        {"DriveSpec", IsDriveSpec, "1:", 0},
        {"DriveSpec", IsDriveSpec, "C:\\", 0},
        {"DriveSpec", IsDriveSpec, "CC", 0},
        {"FileName", IsValidFileName, "Alarm.log", 1},
        {"FileName", IsValidFileName, "Alarm", 1},
        {"FileName", IsValidFileName, "Alarm.", 1},
        {"FileName", IsValidFileName, "Alarm.logfile", 0},
        {"FileName", IsValidFileName, "Al:rm.log", 0},
        {"FileName", IsValidFileName, "Alarm.l*g", 0},
        {"FileName", IsValidFileName, "Alarm.2026.log", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.check) + " " + (c.text != nullptr ? c.text : "(null)"));
        EXPECT_EQ(c.function(c.text), c.result);
    }
}

TEST(PathNameChecks, DeviceNames)
{
    // What counts is the part before the first '.', without regard to case or to blanks at its
    // end, so "COM1 .hle" is a device. A longer word such as "CONSOLE" is not, nor is a port
    // numbered 0 or 10.
    const struct {
        const char* Name;
        bool Device;
    } cases[] = {
        {"CON", true},      {"con", true},       {"Nul", true},        {"PRN", true},
        {"AUX", true},      {"COM1", true},      {"lpt9", true},       {"NUL.csv", true},
        {"COM1 .hle", true}, {"CON.a.b", true},  {"COM0", false},      {"COM10", false},
        {"CONSOLE", false}, {"LPT", false},      {"Line 3", false},    {"", false},
        {"A CON", false},   {".CON", false},     {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDeviceFileName(c.Name), c.Device) << (c.Name != nullptr ? c.Name : "(null)");
}

} // namespace
