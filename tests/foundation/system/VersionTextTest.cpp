/*
 * Version texts are checked from four sources: resource strings, packed numbers, files and loaded
 * modules. For files with chosen numbers, Node, TextValue and VersionBlock build a version
 * resource in memory from the inside out, and VersionedFile puts it into a copy of the running
 * program for GetFileVersionText to read. Formatted texts go into 14-byte buffers of the caller,
 * while the raw FileVersion string arrives in a new array that FileVersionString frees.
 */
#include "foundation/system/VersionText.h"

#include "foundation/streams/FileHeader.h"
#include "foundation/system/ModulePath.h"
#include "support/TempFiles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

void Append(Bytes& out, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const BYTE*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Rounds the size up to a multiple of 4 with zero bytes: 30 becomes 32, and 32 stays. Offsets
// count from the start of the node, which holds inside a parent too because children are placed at
// aligned offsets.
void AlignTo4(Bytes& out) { out.resize((out.size() + 3) & ~std::size_t(3)); }

// One node of a version block: length, value length, type (1 text, 0
// binary), its key, its value and its children, each aligned to 4 bytes.
Bytes Node(const std::wstring& key, const Bytes& value, WORD valueLength, WORD type,
           const std::vector<Bytes>& children = {})
{
    // Room for the three header words, which are written last because the total length is known
    // only when all children are in.
    Bytes node(6);
    // The key is stored with its terminating zero: "FileVersion" takes (11 + 1) * 2 = 24 bytes,
    // which with the header makes 30, padded to 32 before the value.
    Append(node, key.c_str(), (key.size() + 1) * sizeof(wchar_t));
    AlignTo4(node);
    Append(node, value.data(), value.size());
    for (const Bytes& child : children) {
        // Padding goes before each child and not after the last one, so the node's length ends
        // with its last real byte.
        AlignTo4(node);
        Append(node, child.data(), child.size());
    }
    const WORD header[] = {WORD(node.size()), valueLength, type};
    std::memcpy(node.data(), header, sizeof header);
    return node;
}

Bytes TextValue(const std::wstring& key, const std::wstring& text)
{
    Bytes value;
    Append(value, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    // For text the value length counts characters with the zero, not bytes: "1, 0, 0, 0" gives 11
    // for 22 bytes. The binary value in VersionBlock is counted in bytes.
    return Node(key, value, WORD(text.size() + 1), 1);
}

// A version block with the given product version and a FileVersion string
// under each of the given translations.
Bytes VersionBlock(DWORD productMS, DWORD productLS,
                   const std::vector<std::pair<std::wstring, std::wstring>>& fileVersions = {})
{
    VS_FIXEDFILEINFO fixed = {};
    fixed.dwSignature = VS_FFI_SIGNATURE;
    fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
    fixed.dwProductVersionMS = productMS;
    fixed.dwProductVersionLS = productLS;
    fixed.dwFileOS = VOS_NT_WINDOWS32;
    fixed.dwFileType = VFT_APP;
    Bytes fixedBytes;
    Append(fixedBytes, &fixed, sizeof fixed);
    std::vector<Bytes> tables;
    for (const auto& [translation, text] : fileVersions)
        tables.push_back(Node(translation, {}, 0, 1, {TextValue(L"FileVersion", text)}));
    std::vector<Bytes> children;
    // With no translations the StringFileInfo node is left out, and the block holds only the fixed
    // numbers.
    if (!tables.empty())
        children.push_back(Node(L"StringFileInfo", {}, 0, 1, tables));
    return Node(L"VS_VERSION_INFO", fixedBytes, WORD(sizeof fixed), 0, children);
}

// A copy of this test program in the temporary folder whose only resource
// is the given version block; deleted with the object.
class VersionedFile {
  public:
    explicit VersionedFile(const Bytes& block)
    {
        Folder = testing_support::TempPath();
        // The name comes from the running test, so an object can be made only inside one, and two
        // alive at once in the same test would share a file. In a loop each is deleted before the
        // next is made.
        Name = std::string("DaskelVersion_")
            + testing::UnitTest::GetInstance()->current_test_info()->name() + ".exe";
        const std::string path = Path();
        // ASSERT cannot be used in a constructor, so a failed step is recorded and the next ones
        // still run.
        EXPECT_TRUE(CopyFileA(ModuleFileNameA(nullptr).c_str(), path.c_str(), FALSE));
        // TRUE drops the resources copied along with the program; otherwise its own version could
        // remain beside the given block.
        HANDLE update = BeginUpdateResourceA(path.c_str(), TRUE);
        EXPECT_NE(update, nullptr);
        EXPECT_TRUE(UpdateResourceA(update, RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO),
                                    MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                    const_cast<BYTE*>(block.data()), DWORD(block.size())));
        // FALSE writes the update into the file; TRUE would discard it.
        EXPECT_TRUE(EndUpdateResourceA(update, FALSE));
    }
    ~VersionedFile() { DeleteFileA(Path().c_str()); }

    std::string Path() const { return Folder + Name; }

    std::string Folder; // with its trailing backslash
    std::string Name;
};

// Returns a copy of the text and frees the array. "(none)" stands for a pointer left null, which
// can go with a non-zero result when a block exists but has no matching string.
std::string FileVersionString(const char* folder, const char* file, int* result = nullptr)
{
    char* text = nullptr;
    const int found = GetFileVersionText(folder, file, &text);
    if (result != nullptr)
        *result = found;
    const std::unique_ptr<char[]> owned(text);
    return text != nullptr ? text : "(none)";
}

} // namespace

TEST(FormatVersionText, TurnsResourceVersionStringsIntoTheProgramForm)
{
    // The fields are major, minor, letter index and suffix: in "10, 5, 2, 2" index 2 gives R and
    // suffix 2 gives c. Index 3 drops both letter and suffix here, whereas FormatPackedVersion
    // writes S for it.
    const struct {
        const char* Source;
        const char* Text;
    } cases[] = {
        {"10, 5, 2, 2", "R10.5c"},
        {"9, 12, 0, 0", "A9.12a"},
        {"1, 0, 3, 0", "1.0"},
        {"8, 10, 1, 25", "B8.10z"},
        {"10,5,2,2", "R10.5c"},
        // A suffix beyond 'z' has no letter.
        {"8, 10, 0, 26", "A8.10?"},
        // Missing fields end the text early; nothing past its end is read.
        {"7, 1", "7.1"},
        {"", "."},
    };
    for (const auto& c : cases) {
        const std::size_t length = std::strlen(c.Source);
        // The array is exactly as long as the text and its zero, so a read beyond the end would
        // leave the allocation.
        const std::unique_ptr<char[]> source(new char[length + 1]);
        std::memcpy(source.get(), c.Source, length + 1);
        const char* cursor = source.get();
        char text[14] = "";
        FormatVersionText(&cursor, text);
        EXPECT_STREQ(text, c.Text) << c.Source;
        // The cursor must stop on the terminating zero, even when fields are missing.
        EXPECT_EQ(cursor, source.get() + length) << c.Source;
    }
}

TEST(FormatPackedVersion, UnpacksLetterMajorMinorAndSuffix)
{
    // One byte per field from the top: 0x0905010C is major 9, minor 5, letter index 1 for B, and
    // suffix 12 for m.
    const struct {
        std::uint32_t Packed;
        const char* Text;
    } cases[] = {
        {0x0A050202, "R10.5c"}, {0x080A0000, "A8.10a"},    {0x0905010C, "B9.5m"},
        {0x01000300, "S1.0a"},  {0x01000400, "?1.0a"},     {0x01000019, "A1.0z"},
        {0x0100001A, "A1.0?"},  {0xFFFFFFFF, "?255.255?"},
    };
    for (const auto& c : cases) {
        char text[14] = "";
        FormatPackedVersion(text, c.Packed);
        EXPECT_STREQ(text, c.Text) << std::hex << c.Packed;
    }
}

// The program's version resource and the version the file header writes
// are one version.
TEST(GetFileVersionText, ProgramsOwnVersionIsTheProductVersion)
{
    char text[14] = "";
    GetFileVersionText(text, nullptr);
    EXPECT_STREQ(text, "R10.5c");
    EXPECT_STREQ(text, ProductVersionText);

    const std::string path = ModuleFileNameA(nullptr);
    char byPath[14] = "";
    GetFileVersionText(byPath, path.c_str());
    EXPECT_STREQ(byPath, "R10.5c");
}

TEST(GetFileVersionText, ProgramsOwnVersionStringFormatsToTheSameText)
{
    const std::string path = ModuleFileNameA(nullptr);
    const std::string folder = FolderOfPath(path) + "\\";
    // The folder includes its backslash, so what remains is the bare file name.
    const std::string file = path.substr(folder.size());
    const std::string source = FileVersionString(folder.c_str(), file.c_str());
    EXPECT_EQ(source, "10, 5, 2, 2");
    const char* cursor = source.c_str();
    char text[14] = "";
    FormatVersionText(&cursor, text);
    EXPECT_STREQ(text, "R10.5c");
}

TEST(GetFileVersionText, FileWithoutVersionResourceGivesNoText)
{
    // Filled beforehand, so that an empty result shows the buffer was cleared and not just left
    // alone.
    char text[14] = "unchanged";
    GetFileVersionText(text, "C:\\windows\\win.ini");
    EXPECT_STREQ(text, "");
    std::strcpy(text, "unchanged");
    GetFileVersionText(text, "C:\\no such folder\\no such file.exe");
    EXPECT_STREQ(text, "");

    int result = -1;
    EXPECT_EQ(FileVersionString("C:\\windows\\", "win.ini", &result), "(none)");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileVersionString("", "win.ini", &result), "(none)");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileVersionString("C:\\windows\\", "", &result), "(none)");
    EXPECT_EQ(result, 0);
}

TEST(GetFileVersionText, LetterIndexAboveThreeGivesQuestionMark)
{
    // MAKELONG takes the low word first: (3, 8) is version 8.3, and (1, 4) is suffix b with letter
    // index 4, which has no letter.
    const VersionedFile file(VersionBlock(MAKELONG(3, 8), MAKELONG(1, 4)));
    char text[14] = "";
    GetFileVersionText(text, file.Path().c_str());
    EXPECT_STREQ(text, "?8.3b");
}

TEST(GetFileVersionText, LargestNumbersFitTheText)
{
    const VersionedFile file(VersionBlock(MAKELONG(65535, 65535), MAKELONG(30, 2)));
    // The longest text has 13 characters, so with its zero it fills the 14 bytes exactly.
    char text[14] = "";
    GetFileVersionText(text, file.Path().c_str());
    EXPECT_STREQ(text, "R65535.65535?");
}

// The FileVersion string comes from the first translation of 040904B0,
// 04090000 and 040904E4 that has one.
TEST(GetFileVersionText, FileVersionStringFollowsTheTranslationOrder)
{
    // 040904E4 is written first in the block wherever it has company, so a lookup that took the
    // first table present would fail.
    const struct {
        std::vector<std::pair<std::wstring, std::wstring>> Tables;
        const char* Expected;
    } cases[] = {
        {{{L"040904E4", L"3, 0, 0, 0"}, {L"040904B0", L"1, 0, 0, 0"}}, "1, 0, 0, 0"},
        {{{L"040904E4", L"3, 0, 0, 0"}, {L"04090000", L"2, 0, 0, 0"}}, "2, 0, 0, 0"},
        {{{L"040904E4", L"3, 0, 0, 0"}}, "3, 0, 0, 0"},
        // Another language only: the block answers, the text stays untouched.
        {{{L"040704B0", L"4, 0, 0, 0"}}, "(none)"},
        {{}, "(none)"},
    };
    for (const auto& c : cases) {
        const VersionedFile file(VersionBlock(MAKELONG(5, 10), MAKELONG(2, 2), c.Tables));
        int result = 0;
        EXPECT_EQ(FileVersionString(file.Folder.c_str(), file.Name.c_str(), &result), c.Expected);
        EXPECT_NE(result, 0);
    }
}

TEST(GetModuleVersionText, ReadsTheFileOfALoadedModule)
{
    char text[14] = "unchanged";
    // Nothing here loads this module, so the process must already have it loaded.
    GetModuleVersionText(text, "VtkODInt64.dll");
    EXPECT_STREQ(text, "A1.0a");
    std::strcpy(text, "unchanged");
    GetModuleVersionText(text, "DaskelNotLoaded.dll");
    EXPECT_STREQ(text, "");
}
