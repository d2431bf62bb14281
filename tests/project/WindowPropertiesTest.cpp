// Window properties: the record and its version gates, the window's section
// of the project INI file, the scrambled password, copies and the report.

#include "project/WindowProperties.h"

#include "RegistrySandbox.h"

#include "foundation/system/File.h"
#include "foundation/text/ReportBuffer.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPoint.h"

#include "support/BufferText.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// Properties read as a file of the current version unless the test sets
// another, with a registry of the test's own (the password scramble reads
// its key setting there).
class WindowPropertiesTest : public TRegistrySandbox, public CurrentFileVersionFixture {
  protected:
    // Wraps the given record body in the stream prefix and a record header, so callers pass just
    // the fields. The file version in force when this runs decides how the body is read, so a test
    // for an older layout calls SetFileVersion first.
    static std::unique_ptr<TWindowProperties> Read(const Bytes& data)
    {
        return ReadDamagedPointer<TWindowProperties>(
            Concat({Prefix, NewRecord("TWindowProperties", data)}));
    }
};

// A new brush: white on white, solid. Files before "A4.0u" hold no
// background colour.
Bytes NewBrushPointer()
{
    // The bytes depend on the version in force at the call, not on an argument. A test has to set
    // its version before it builds the data as well as before it reads it; otherwise the brush
    // would hold four bytes too many or too few fields for the reader.
    const Bytes back =
        CompareFileVersion("A4.0u") == fvOlder ? Bytes{} : ColorPointer(255, 255, 255);
    return NewRecord("TMMIBrush", Concat({ColorPointer(255, 255, 255), Word32(1), back}));
}

// Name to the background as every version stores them, the name given.
Bytes Leading(const Bytes& name)
{
    // The name is a parameter because its stored form changes with the version: a wide string
    // record in newer files, a plain string in older ones. The fields after it keep this order in
    // the versions tested here, and the reader takes them by position alone.
    return Concat({name,
                   Words({0xFFFFFFFF, 400, 400, 0, 0, 0x04300000, // id, size, position, style
                          0, 1, 1, 1, 1, 0}), // child, caption, border, size handles, min, max
                   NewBrushPointer()});
}

Bytes NewPropertiesData()
{
    // These are the values of a default-constructed TWindowProperties in the order they are
    // written. A changed default or a new stored field has to be entered here at its own place,
    // since one word out of step shifts what is read for the fields behind it.
    return Concat({
        Leading(NewRecord("TVantikStringW", WideText(L""))),
        Word32(0),                                                  // system menu
        NewRecord("TMMIPoint", Words({5, 5})),                      // grid
        Words({0, 0, 0, 0, 0, 0}),                                  // view, snap, trends,
                                                                    // in memory, alarms x2
        Record("TVantikStringW", WideText(L"")),                    // password
        Word32(0),                                                  // controller switch
        Record("TVantikString", Concat({Word32(16), Bytes(16, 0)})), // runtime URL
        Words({0, 0, 0, 0, 255}), // rescale, refresh, scroll bars, navigation, alpha
        Record("TVantikStringW", WideText(L"")), // user agent
    });
}

// Ties three things together: what a new object writes, the hand-built bytes, and what reading
// those bytes gives back. Comparing hex text instead of raw bytes makes a mismatch readable in the
// test output.
TEST_F(WindowPropertiesTest, NewPropertiesAsWritten)
{
    const TWindowProperties properties;
    const Bytes whole = Concat({Prefix, NewRecord("TWindowProperties", NewPropertiesData())});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << &properties; })), Hex(whole));
    const std::unique_ptr<TWindowProperties> read = Read(NewPropertiesData());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(properties));
    ExpectEveryCutFails<TWindowProperties>(whole);
}

// The limit is 128 characters. Length 128 is kept whole, 129 loses one character and 10000 shows
// that a stored name far beyond the limit is still read.
TEST_F(WindowPropertiesTest, LongStoredNamesAreCut)
{
    for (const std::size_t length : {std::size_t{128}, std::size_t{129}, std::size_t{10000}}) {
        Bytes data = NewPropertiesData();
        const Bytes empty = NewRecord("TVantikStringW", WideText(L""));
        // The name is the first field, so swapping it means cutting the empty name's record off
        // the front and putting the long one there. The size to cut comes from the same expression
        // NewPropertiesData uses; if the two differed, the remaining fields would start at the
        // wrong byte.
        data.erase(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(empty.size()));
        const Bytes name = NewRecord("TVantikStringW", WideText(std::wstring(length, L'n')));
        data.insert(data.begin(), name.begin(), name.end());
        const std::unique_ptr<TWindowProperties> read = Read(data);
        ASSERT_NE(read, nullptr) << length;
        EXPECT_EQ(std::wstring(read->Name), std::wstring(std::min<std::size_t>(length, 128), L'n'));
        // The id follows the name directly in the stream. Getting it right proves that the reader
        // consumed the stored name to its end and shortened it afterwards; had it stopped after
        // 128 characters, the id would be made of leftover letters.
        EXPECT_EQ(read->WindowId, 0xFFFFFFFFu) << length;
    }
}

// A file before "2.4.8" holds the name as a plain string and nothing after
// the background: no system menu, a 0 x 0 grid, and a window that counts
// as holding a trend.
TEST_F(WindowPropertiesTest, OlderThan248)
{
    // Set before Leading runs, because NewBrushPointer looks at the version too and leaves out the
    // background colour here.
    SetFileVersion("2.4.7");
    const std::unique_ptr<TWindowProperties> read = Read(Leading(StringBytes("Main")));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::wstring(read->Name), L"Main");
    EXPECT_EQ(read->SystemMenu, 0);
    // The file holds no grid, yet the object must have one: other code reaches through the
    // pointer, as the next two lines do. Its 0 x 0 differs from the 5 x 5 of a new object.
    ASSERT_NE(read->Grid, nullptr);
    EXPECT_EQ(read->Grid->X, 0);
    EXPECT_EQ(read->Grid->Y, 0);
    EXPECT_EQ(read->HasTrends, 1);
    EXPECT_EQ(read->Alpha, 255);
    EXPECT_EQ(read->Style & WS_CLIPSIBLINGS, static_cast<std::uint32_t>(WS_CLIPSIBLINGS));
}

// "A8.5n": the name is a plain string and the password an 8-bit scrambled
// string, read into the wide scrambled form that newer files store.
TEST_F(WindowPropertiesTest, NarrowPasswordIsReadAndWrittenWide)
{
    // Serves only to produce the scrambled text of "abc" with the key setting of this test's
    // registry, from which the 8-bit form is then derived.
    TWindowProperties scrambler;
    ASSERT_EQ(scrambler.StorePassword(TVantikStringW(L"abc")), 1);
    const std::wstring wide = scrambler.Password.GetText();
    // The 8-bit form shifts by the low byte of each entry.
    std::string narrow = "abc";
    // The wide character less its clear letter gives the table entry, and adding the clear letter
    // again and keeping the low byte gives the 8-bit form. With an entry of 0x0123, 'a' (0x61) is
    // stored wide as 0x0184, and (0x0184 - 0x61 + 0x61) & 0xFF is 0x84. narrow[i] still holds the
    // clear letter when it is read, as each place is overwritten once.
    for (std::size_t i = 0; i < narrow.size(); ++i)
        narrow[i] = static_cast<char>((wide[i] - L"abc"[i] + narrow[i]) & 0xFF);

    SetFileVersion("A8.5n");
    // In this layout a plain string is a length byte that counts the closing zero, then the
    // characters and the zero: 4 for the three password letters, 1 for the empty URL. The data
    // ends after the rescale flag. The controller switch and rescale flags are 1, unlike in new
    // properties, so the checks below can tell a value that was read from a default.
    const Bytes data = Concat({
        Leading(StringBytes("Main")),
        Word32(1), NewRecord("TMMIPoint", Words({5, 5})), Words({0, 0}), // menu, grid, view, snap
        Words({0, 0, 0, 0}), // trends, in memory, alarms x2
        Record("TVantikString", Concat({{4}, BytesOf(narrow), {0}})), // password
        Word32(1), // controller switch
        Record("TVantikString", Concat({{1}, {0}})), // runtime URL
        Word32(1),                                    // rescale
    });
    const std::unique_ptr<TWindowProperties> read = Read(data);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::wstring(read->Password.GetText()), wide);
    EXPECT_EQ(read->PasswordMatches(TVantikStringW(L"abc")), 1);
    EXPECT_EQ(read->AllowControllerSwitch, 1);
    EXPECT_EQ(read->RescaleOnResize, 1);

    // The version is moved on before writing, so that the object read from the old layout goes out
    // in the new one. Just the password record is looked for in the output; its place among the
    // other fields is left to NewPropertiesAsWritten.
    SetFileVersion("A8.10a");
    const Bytes written = Written([&](owl::opstream& os) { os << *read; });
    const Bytes password = Record("TVantikStringW", WideText(wide));
    EXPECT_NE(std::search(written.begin(), written.end(), password.begin(), password.end()),
              written.end());
}

// The table has 18 entries, so a text of 20 characters uses places 0 to 17 once and then has two
// left over, at 18 and 19.
TEST_F(WindowPropertiesTest, PasswordBeyondTheTableUsesItsFirstEntry)
{
    const std::wstring clear = L"abcdefghijklmnopqrst";
    TWindowProperties properties;
    ASSERT_EQ(properties.StorePassword(TVantikStringW(clear.c_str())), 1);
    const std::wstring stored = properties.Password.GetText();
    // Scrambling keeps the length. The check has to stop the test here, because the entries below
    // are taken up to index 19.
    ASSERT_EQ(stored.size(), 20u);
    // Recovers the amount added to a character. The cast to 16 bits undoes a wrap in the addition:
    // a stored 0x0010 for a clear 0x0061 gives -0x51, which becomes the entry 0xFFAF.
    const auto entry = [&](std::size_t i) {
        return static_cast<std::uint16_t>(stored[i] - clear[i]);
    };
    // Without this the check on place 19 would prove nothing. If entries 0 and 1 were equal,
    // starting the table over (19 uses entry 1) could not be told from staying at the first entry.
    EXPECT_NE(entry(1), entry(0));
    EXPECT_EQ(entry(18), entry(0));
    EXPECT_EQ(entry(19), entry(0));

    EXPECT_EQ(properties.PasswordMatches(TVantikStringW(clear.c_str())), 1);
    // The wrong letter stands at place 19, beyond the table, so characters there still count in
    // the comparison. The next line tries a correct but shorter beginning, which must not match
    // either.
    EXPECT_EQ(properties.PasswordMatches(TVantikStringW(L"abcdefghijklmnopqrsu")), 0);
    EXPECT_EQ(properties.PasswordMatches(TVantikStringW(L"abc")), 0);
    // UnscramblePassword works in place on the string it is given, so it gets a copy and the
    // stored password stays scrambled.
    TVantikStringW text(stored.c_str());
    EXPECT_EQ(properties.UnscramblePassword(text), 1);
    EXPECT_EQ(std::wstring(text.GetText()), clear);
}

// Name, user agent and grid are moved off their defaults first, so that a clone that missed one of
// them would compare unequal. Clone hands over a new object that the caller owns.
TEST_F(WindowPropertiesTest, CopiesTakeThePasswordOnlyWhenAsked)
{
    TWindowProperties properties;
    properties.SetName(L"Main");
    properties.StorePassword(TVantikStringW(L"pw"));
    properties.UserAgent.Assign(L"Agent", 0);
    properties.Grid->Set(8, 9);
    const std::unique_ptr<TWindowProperties> with(properties.Clone(1));
    EXPECT_TRUE(with->IsEqual(properties));
    const std::unique_ptr<TWindowProperties> without(properties.Clone(0));
    EXPECT_TRUE(without->Password.IsBlank());
    EXPECT_FALSE(without->IsEqual(properties));
    // HasTrends is now 1 here and 0 in the source, and the two must still be equal once the
    // password is copied: IsEqual does not look at HasTrends, and the password was the one
    // difference it saw.
    without->HasTrends = 1;
    without->Password.CopyFrom(&properties.Password);
    EXPECT_TRUE(without->IsEqual(properties));
}

// Report prints into the global buffer, so a fresh one is put there for each call and the result
// holds one report alone. The text is copied out before the buffer is deleted, and no buffer is
// left behind for the next test.
std::wstring ReportOf(const TWindowProperties& properties)
{
    gReportBuffer = std::make_unique<THugeBufferW>(0x4000, 0.1f);
    properties.Report();
    std::wstring text = TextOf(*gReportBuffer);
    DeleteReportBuffer();
    return text;
}

TEST_F(WindowPropertiesTest, ReportPrintsTransparencyFromAlpha)
{
    // Alpha runs from 0 to 255 and the report turns it round into a percentage. For 128 the rest
    // is 127 of 255, or 49.8 percent, which has to print as 50 and not as 49.
    struct Case {
        int Alpha;
        const wchar_t* Line;
    };
    const Case cases[] = {
        {255, L"Transparency                  : 0\r\n"},
        {0, L"Transparency                  : 100\r\n"},
        {128, L"Transparency                  : 50\r\n"},
    };
    for (const Case& c : cases) {
        TWindowProperties properties;
        properties.Alpha = c.Alpha;
        const std::wstring text = ReportOf(properties);
        // Transparency is the last line of the report, so the end of the text is compared. A
        // report shorter than the line would make the subtraction wrap and substr throw, hence the
        // stop here.
        ASSERT_GE(text.size(), std::wcslen(c.Line));
        EXPECT_EQ(text.substr(text.size() - std::wcslen(c.Line)), c.Line) << c.Alpha;
    }
}

TEST_F(WindowPropertiesTest, ReportOfNewProperties)
{
    TWindowProperties properties;
    properties.RuntimeUrl.Assign("http://plant", 0);
    const std::wstring text = ReportOf(properties);
    const std::wstring head = L"\r\nProperties:\r\n----------\r\n"
                              L"X                             : 0\r\n"
                              L"Y                             : 0\r\n"
                              L"Width                         : 400\r\n"
                              L"Height                        : 400\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // These lines are looked for anywhere in the text, so their order is not checked. Those that
    // end in an empty line also fix where a group of the report ends, and the background entry
    // shows the brush's own lines following its heading.
    for (const wchar_t* line :
         {L"Rescale on Resize             : No\r\n\r\n", L"Border                        : Yes\r\n",
          L"System Menu                   : No\r\n", L"Minimize Box                  : Yes\r\n\r\n",
          L"Disable Close if Active Alarms: No\r\n", L"Password                      : No\r\n\r\n",
          L"Window Style                  : Child\r\n",
          L"Background Color              : \r\nBrush Color",
          L"Snap To Grid                  : Off\r\n",
          L"Grid                          : X = 5, Y = 5\r\n\r\n",
          L"Runtime URL                   : http://plant\r\n\r\nTransparency"})
        EXPECT_NE(text.find(line), std::wstring::npos) << line;
}

//
// The project INI file
//

class WindowIniTest : public WindowPropertiesTest {
  protected:
    // The INI file takes its folder and base name from the project file: Plant.UUI leads to
    // Plant.INI. The section name is the letter, the window id in base 36 and the suffix, so 46 =
    // 1 * 36 + 10 gives "1a" and the section W1a-CON.
    WindowIniTest()
    {
        ProjectFile.SetPath(Folder.In("Plant.UUI").c_str());
        Properties.WindowId = 46;
    }

    std::string IniPath() const { return Folder.In("Plant.INI"); }

    // Writes UTF-16 with the low byte first behind its byte-order mark, which makes the Windows
    // profile functions treat the file as Unicode. Binary mode keeps the CR LF pairs as given.
    void WriteIni(const std::wstring& text) const
    {
        std::ofstream out(IniPath(), std::ios::binary);
        out.write("\xFF\xFE", 2);
        for (const wchar_t c : text)
            out.put(static_cast<char>(c & 0xFF)).put(static_cast<char>(c >> 8));
    }

    std::string IniBytes() const { return ReadWholeFile(IniPath()); }

    TempFolder Folder{"winprops"};
    daskel::TFile ProjectFile;
    TWindowProperties Properties;
};

TEST_F(WindowIniTest, LoadTakesWhatTheSectionHolds)
{
    const std::wstring name(120, L'w');
    WriteIni(L"[W1a-CON]\r\nName=" + name
             + L"\r\nVisible=y\r\nIconic=Y\r\nX=-32760\r\nY=-7\r\nDX=640\r\n");
    // Cleared so that the style afterwards shows just the bits the load has set. The lower-case
    // "y" for Visible does not count as yes, so WS_MINIMIZE from Iconic is the one bit expected. X
    // ends at 0 in spite of the stored -32760, while the ordinary -7 is taken, and Height keeps
    // its 400 because DY is missing.
    Properties.Style = 0;
    Properties.LoadIniSettings('W', "-CON", &ProjectFile);
    EXPECT_EQ(std::wstring(Properties.Name), name);
    EXPECT_EQ(Properties.Style, static_cast<std::uint32_t>(WS_MINIMIZE));
    EXPECT_EQ(Properties.X, 0);
    EXPECT_EQ(Properties.Y, -7);
    EXPECT_EQ(Properties.Width, 640);
    EXPECT_EQ(Properties.Height, 400);

    // A second load over the first: N takes WS_MINIMIZE away again, Y sets WS_VISIBLE, and the
    // missing Name key leaves the name as it was.
    WriteIni(L"[W1a-CON]\r\nVisible=Y\r\nIconic=N\r\n");
    Properties.LoadIniSettings('W', "-CON", &ProjectFile);
    EXPECT_EQ(Properties.Style, static_cast<std::uint32_t>(WS_VISIBLE));
    EXPECT_EQ(std::wstring(Properties.Name), name);
}

TEST_F(WindowIniTest, SaveCreatesTheFileWithItsTitle)
{
    Properties.SetName(L"Main");
    Properties.Style |= WS_VISIBLE;
    Properties.X = -5;
    Properties.SaveIniSettings('W', "-CON", &ProjectFile);
    const std::string bytes = IniBytes();
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");

    // The id has to be the same as that of the saved object, since the section is found by it.
    // Style starts at 0 so that the visible bit can come from the file alone.
    TWindowProperties read;
    read.WindowId = 46;
    read.Style = 0;
    read.LoadIniSettings('W', "-CON", &ProjectFile);
    EXPECT_EQ(std::wstring(read.Name), L"Main");
    EXPECT_EQ(read.Style, static_cast<std::uint32_t>(WS_VISIBLE));
    EXPECT_EQ(read.X, -5);

    const std::string path = IniPath();
    const std::wstring widePath(path.begin(), path.end());
    wchar_t title[64] = {};
    GetPrivateProfileStringW(L"About This File:", L"Title", L"", title, 64, widePath.c_str());
    EXPECT_EQ(std::wstring(title), L"Vantik Daskel Project Initialization File");
    wchar_t project[64] = {};
    GetPrivateProfileStringW(L"About This File:", L"Project Name", L"", project, 64,
                             widePath.c_str());
    EXPECT_EQ(std::wstring(project), L"Plant.UUI");
    // The file is UTF-16, so the search strings carry a zero after each letter and need their
    // lengths spelled out. In "W\0001" the escape is the three digits \000 and the 1 is a
    // character of its own.
    const std::size_t about = bytes.find(std::string("A\0b\0o\0u\0t", 9));
    const std::size_t section = bytes.find(std::string("W\0001\0a\0-\0C\0O\0N", 13));
    // A section that is missing has the position npos, which would pass as "after" the title, so
    // its presence is checked separately on the next line.
    EXPECT_LT(about, section);
    EXPECT_NE(section, std::string::npos);
}

// The window's keys written as one section leave the file as writing them
// one by one with the profile functions would: keys of the section in other
// case and keys of its own keep their places, new keys come at the end and
// other sections stay where they are.
TEST_F(WindowIniTest, SaveLeavesTheFileAsKeyByKeyWrites)
{
    // The cases are a file holding nothing but its byte-order mark, a section with keys in other
    // case and an extra key before another section, and a section at the end that has some of the
    // keys. The names include one with an equals sign and an empty one.
    const struct {
        const wchar_t* Before;
        const wchar_t* Name;
    } cases[] = {
        {L"", L"Main"},
        {L"[W1a-CON]\r\nname=Old\r\nExtra=1\r\nx=3\r\n[Other]\r\nK=V\r\n", L"A=B"},
        {L"[Other]\r\nK=V\r\n[W1a-CON]\r\nDY=9\r\nName=Main\r\n", L""},
    };
    const std::string twinPath = Folder.In("Twin.INI");
    const std::wstring twin(twinPath.begin(), twinPath.end());
    Properties.Style |= WS_VISIBLE;
    Properties.X = -5;
    for (const auto& c : cases) {
        WriteIni(c.Before);
        ASSERT_TRUE(CopyFileA(IniPath().c_str(), twinPath.c_str(), FALSE));
        Properties.SetName(c.Name);
        Properties.SaveIniSettings('W', "-CON", &ProjectFile);

        // The twin gets the project name but no title, as the INI file exists already in these
        // cases: a save that added the title here would make the files differ. This write comes
        // before the window's keys because the order decides where new sections land.
        WritePrivateProfileStringW(L"About This File:", L"Project Name", L"Plant.UUI",
                                   twin.c_str());
        // Missing keys are appended in the order they are written, so the sequence of this list is
        // part of the expected file.
        const std::pair<const wchar_t*, std::wstring> keys[] = {
            {L"Name", c.Name},
            {L"Visible", L"Y"},
            {L"Iconic", L"N"},
            {L"X", L"-5"},
            {L"Y", std::to_wstring(Properties.Y)},
            {L"DX", std::to_wstring(Properties.Width)},
            {L"DY", std::to_wstring(Properties.Height)},
        };
        for (const auto& [key, value] : keys)
            WritePrivateProfileStringW(L"W1a-CON", key, value.c_str(), twin.c_str());
        EXPECT_EQ(IniBytes(), ReadWholeFile(twinPath)) << std::wstring(c.Before).size();
    }
}

TEST_F(WindowIniTest, RemoveDeletesTheSectionOnly)
{
    // Removing from an INI file that does not exist must not create one.
    Properties.RemoveIniSettings('W', "-RT", &ProjectFile);
    EXPECT_FALSE(FileExists(IniPath().c_str()));

    // Two sections of the same window id that differ in their suffix alone, so the removal has to
    // match the full section name.
    Properties.SaveIniSettings('W', "-RT", &ProjectFile);
    Properties.SaveIniSettings('W', "-CON", &ProjectFile);
    Properties.RemoveIniSettings('W', "-RT", &ProjectFile);
    const std::string bytes = IniBytes();
    EXPECT_EQ(bytes.find(std::string("-\0R\0T", 5)), std::string::npos);
    EXPECT_NE(bytes.find(std::string("-\0C\0O\0N", 7)), std::string::npos);
}

} // namespace
