/*
 * Keeps one window's settings and moves them between memory, the window file's stream, a section
 * of the project INI file and the text report. The INI methods derive the section from WindowId,
 * so the id must be in place before they are called. The stream reader asks for the version of the
 * file being read, so that version must be known before Read runs; the writer has a single layout,
 * whose field order Read repeats. The password stays scrambled throughout, and entries are
 * scrambled for comparison.
 */
#include "project/WindowProperties.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPoint.h"
#include "owl/OwnedPointer.h"
#include "project/ProjectIniFile.h"
#include "resources/foundation/StringIds.h"
#include "resources/project/ProjectStringIds.h"
#include "ui/PasswordScramble.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

const owl::TStreamRegistration<TWindowProperties> WindowPropertiesRegistration;

// The report formats each line in a scratch buffer of this many characters.
constexpr int PropertiesReportScratch = 1024;
// What the INI reads answer for a position or size it does not hold.
constexpr int NoIniValue = -32760;
// The INI's "Visible" and "Iconic" texts are one character.
constexpr DWORD FlagTextSize = 8;

std::wstring Resource(int id)
{
    // A missing text becomes an empty string, because a std::wstring must not be built from a null
    // pointer.
    const TStringResourceW text(id);
    return text.GetText() != nullptr ? text.GetText() : L"";
}

std::wstring Wide(const char* text) { return daskel::detail::AnsiToWide(text != nullptr ? text : ""); }

// The project INI file and a window's section in it.
struct TIniPlace {
    std::string Path;
    std::wstring File;
    std::wstring Section;
};

TIniPlace IniPlace(char letter, const char* suffix, std::uint32_t windowId,
                   const daskel::TFile& projectFile)
{
    const std::string ini = ProjectIniInUse(ProjectIniPath(projectFile));
    // The numbered extension is set on a clone, so the caller's project file keeps its own
    // extension. The section name is that extension followed by the suffix.
    const std::unique_ptr<daskel::TFile> window(projectFile.Clone());
    window->SetNumberedExt36(letter, static_cast<int>(windowId));
    return {ini, Wide(ini.c_str()), Wide(window->GetExt()) + Wide(suffix)};
}

// "Y" sets the bit, "N" clears it, anything else leaves it.
void ReadIniFlag(const TIniPlace& place, int keyId, std::uint32_t bit, std::uint32_t& style)
{
    wchar_t text[FlagTextSize] = {};
    // A missing key reads as empty text. The comparison with the resource texts is exact, so
    // letter case counts in the value, although the profile functions ignore it in the key.
    GetPrivateProfileStringW(place.Section.c_str(), Resource(keyId).c_str(), L"", text,
                             FlagTextSize, place.File.c_str());
    if (Resource(IDS_INI_YES) == text)
        style |= bit;
    else if (Resource(IDS_INI_NO) == text)
        style &= ~bit;
}

void ReadIniInt(const TIniPlace& place, int keyId, std::int32_t& value)
{
    // The profile function returns an unsigned number, so the default -32760 comes back as
    // 4294934536 and the cast restores it before the comparison. A key that really holds -32760 is
    // therefore treated as missing, and the value keeps what it had.
    const int read = static_cast<int>(GetPrivateProfileIntW(
        place.Section.c_str(), Resource(keyId).c_str(), NoIniValue, place.File.c_str()));
    if (read != NoIniValue)
        value = read;
}

// The entries of the window's section as the profile functions list them
// ("key=value"), none for a section the file does not hold.
std::vector<std::wstring> ReadIniSection(const TIniPlace& place)
{
    std::vector<wchar_t> buffer(1024);
    for (;;) {
        const DWORD length =
            GetPrivateProfileSectionW(place.Section.c_str(), buffer.data(),
                                      static_cast<DWORD>(buffer.size()), place.File.c_str());
        // The function reports a cut list by returning the buffer size less two. With 1024
        // characters, 1021 is accepted, while 1022 doubles the buffer to 2048 and reads again; a
        // list that fits exactly is also read twice, which does no harm.
        if (length + 2 < buffer.size())
            break;
        buffer.resize(buffer.size() * 2);
    }
    std::vector<std::wstring> entries;
    // The entries lie one after the other, each closed by a NUL, and an empty one ends the list.
    // For "X=5" the step is 4: three characters and the NUL. A section that is absent starts with
    // the ending NUL, so the loop does not run.
    for (const wchar_t* entry = buffer.data(); *entry != L'\0'; entry += entries.back().size() + 1)
        entries.emplace_back(entry);
    return entries;
}

// Whether the entry is the key's, compared as the profile functions compare
// keys: without case.
bool IsEntryOf(const std::wstring& entry, const std::wstring& key)
{
    // An entry without an equals sign makes find return npos, and the minimum then takes the whole
    // entry as the key. For "X=5" the key is the first character alone.
    const std::size_t end = std::min(entry.find(L'='), entry.size());
    return CompareStringOrdinal(entry.c_str(), static_cast<int>(end), key.c_str(),
                                static_cast<int>(key.size()), TRUE)
        == CSTR_EQUAL;
}

// Gives the key the value in the section's entries: an entry of the key keeps
// its place, a new key goes at the end, as a write of the one key would.
void SetIniEntry(std::vector<std::wstring>& entries, int keyId, const std::wstring& value)
{
    const std::wstring key = Resource(keyId);
    // Only the first entry of the key is changed. Its key text is kept as the file spells it:
    // "x=5" given the value 9 for the key "X" becomes "x=9".
    const auto found =
        std::find_if(entries.begin(), entries.end(),
                     [&key](const std::wstring& entry) { return IsEntryOf(entry, key); });
    if (found == entries.end())
        entries.push_back(key + L'=' + value);
    else
        *found = found->substr(0, std::min(found->find(L'='), found->size())) + L'=' + value;
}

void WriteIniSection(const TIniPlace& place, const std::vector<std::wstring>& entries)
{
    // The block needs a NUL after each entry and one more at its end, as in "X=5", NUL, NUL. The
    // write replaces the section as a whole, so an entry left out of the list is lost from the
    // file.
    std::wstring block;
    for (const std::wstring& entry : entries)
        block.append(entry).push_back(L'\0');
    block.push_back(L'\0');
    WritePrivateProfileSectionW(place.Section.c_str(), block.c_str(), place.File.c_str());
}

const std::wstring& YesNoText(bool set)
{
    // Both texts are loaded at the first call and kept until the program ends, which is what makes
    // returning a reference valid.
    static const std::wstring yes = Resource(IDS_INI_YES);
    static const std::wstring no = Resource(IDS_INI_NO);
    return set ? yes : no;
}

// Files from this version on hold the name and the password as wide text.
constexpr const char* WideTextVersion = "A8.5o";

} // namespace

TWindowProperties::TWindowProperties()
    : Background(std::make_unique<TMMIBrush>(nullptr)), Grid(std::make_unique<TMMIPoint>(5, 5))
{}

// Background and Grid stay null until Read fills them, so code that uses them has to allow for
// their absence.
TWindowProperties::TWindowProperties(owl::streamable_init) {}

// Defined here because the header only declares TMMIBrush and TMMIPoint, and the unique_ptr
// members need the complete types to delete them.
TWindowProperties::~TWindowProperties() = default;

void TWindowProperties::SetName(const wchar_t* name)
{
    // A null name counts as empty. A name of 130 characters keeps its first 128, and the closing
    // NUL goes to Name[128], the last element of the array.
    const std::size_t length =
        name != nullptr ? std::min<std::size_t>(std::wcslen(name), MaxNameLength) : 0;
    std::copy_n(name != nullptr ? name : L"", length, Name);
    Name[length] = L'\0';
}

//
// The project INI file
//

void TWindowProperties::LoadIniSettings(char letter, const char* suffix,
                                        const daskel::TFile* projectFile)
{
    if (projectFile == nullptr)
        return;
    const TIniPlace place = IniPlace(letter, suffix, WindowId, *projectFile);
    if (!FileExists(place.Path.c_str()))
        return;
    wchar_t name[MaxNameLength + 1] = {};
    GetPrivateProfileStringW(place.Section.c_str(), Resource(IDS_INI_WINDOW_NAME_KEY).c_str(), L"",
                             name, MaxNameLength + 1, place.File.c_str());
    // An empty or missing entry keeps the current name, just as missing flags and numbers below
    // keep their current values.
    if (name[0] != L'\0')
        SetName(name);
    // Only these two bits of Style can change here; the remaining bits stay as the window file or
    // the defaults set them.
    ReadIniFlag(place, IDS_INI_VISIBLE_KEY, WS_VISIBLE, Style);
    ReadIniFlag(place, IDS_INI_ICONIC_KEY, WS_MINIMIZE, Style);
    ReadIniInt(place, IDS_INI_X_KEY, X);
    ReadIniInt(place, IDS_INI_Y_KEY, Y);
    ReadIniInt(place, IDS_INI_DX_KEY, Width);
    ReadIniInt(place, IDS_INI_DY_KEY, Height);
}

void TWindowProperties::SaveIniSettings(char letter, const char* suffix,
                                        const daskel::TFile* projectFile)
{
    if (projectFile == nullptr)
        return;
    const TIniPlace place = IniPlace(letter, suffix, WindowId, *projectFile);
    if (!FileExists(place.Path.c_str()))
        CreateIniFile(place.Path);
    // The project's name goes to a section of its own, shared by the windows of the project and
    // written again with the same text at each window's save.
    WritePrivateProfileStringW(Resource(IDS_INI_ABOUT_SECTION).c_str(),
                               Resource(IDS_INI_PROJECT_NAME_KEY).c_str(),
                               Wide(projectFile->GetFileName()).c_str(), place.File.c_str());
    // The profile functions rewrite the whole file at each write that changes
    // it: the window's keys go in as one section, else a save of many windows
    // would take time growing with the square of their number.
    std::vector<std::wstring> entries = ReadIniSection(place);
    // The list starts from what the section already holds, so keys that are not set here survive
    // when the section is replaced.
    SetIniEntry(entries, IDS_INI_WINDOW_NAME_KEY, Name);
    SetIniEntry(entries, IDS_INI_VISIBLE_KEY, YesNoText((Style & WS_VISIBLE) != 0));
    SetIniEntry(entries, IDS_INI_ICONIC_KEY, YesNoText((Style & WS_MINIMIZE) != 0));
    SetIniEntry(entries, IDS_INI_X_KEY, std::to_wstring(X));
    SetIniEntry(entries, IDS_INI_Y_KEY, std::to_wstring(Y));
    SetIniEntry(entries, IDS_INI_DX_KEY, std::to_wstring(Width));
    SetIniEntry(entries, IDS_INI_DY_KEY, std::to_wstring(Height));
    WriteIniSection(place, entries);
}

void TWindowProperties::RemoveIniSettings(char letter, const char* suffix,
                                          const daskel::TFile* projectFile)
{
    if (projectFile == nullptr)
        return;
    const TIniPlace place = IniPlace(letter, suffix, WindowId, *projectFile);
    // A null key name tells the profile function to delete the whole section, not a single entry.
    if (FileExists(place.Path.c_str()))
        WritePrivateProfileStringW(place.Section.c_str(), nullptr, nullptr, place.File.c_str());
}

//
// Copies and comparison
//

TWindowProperties* TWindowProperties::Clone(int withPassword) const
{
    // The unique_ptr frees the copy if copying throws; on return the caller owns it.
    auto copy = std::make_unique<TWindowProperties>();
    copy->CopyFrom(this, withPassword);
    return copy.release();
}

void TWindowProperties::CopyFrom(const TWindowProperties* source, int withPassword)
{
    // The test for the same object matters: copying onto itself without withPassword would
    // otherwise clear the password.
    if (source == nullptr || source == this)
        return;
    const TWindowProperties& s = *source;
    std::copy(std::begin(s.Name), std::end(s.Name), Name);
    WindowId = s.WindowId;
    Width = s.Width;
    Height = s.Height;
    X = s.X;
    Y = s.Y;
    Style = s.Style;
    WindowStyle = s.WindowStyle;
    HasCaption = s.HasCaption;
    Border = s.Border;
    SizeHandles = s.SizeHandles;
    MinimizeBox = s.MinimizeBox;
    SystemMenu = s.SystemMenu;
    MaximizeBox = s.MaximizeBox;
    // A source without a brush leaves the target's brush as it was, so the two can still compare
    // unequal after the copy. The same holds for Grid below. Otherwise the contents are assigned,
    // and both objects keep separate brushes.
    if (s.Background) {
        if (!Background)
            Background = std::make_unique<TMMIBrush>(nullptr);
        Background->Assign(s.Background.get());
    }
    if (withPassword)
        Password.CopyFrom(&s.Password);
    else
        Password.Clear();
    AllowControllerSwitch = s.AllowControllerSwitch;
    if (s.Grid) {
        if (!Grid)
            Grid = std::make_unique<TMMIPoint>();
        Grid->Assign(s.Grid.get());
    }
    ViewGrid = s.ViewGrid;
    SnapToGrid = s.SnapToGrid;
    // Copied although IsEqual ignores it, so two objects that compare equal may still differ in
    // this flag.
    HasTrends = s.HasTrends;
    AlwaysInMemory = s.AlwaysInMemory;
    OpenOnNewAlarms = s.OpenOnNewAlarms;
    DisableCloseOnAlarms = s.DisableCloseOnAlarms;
    RuntimeUrl.CopyFrom(&s.RuntimeUrl);
    RefreshSeconds = s.RefreshSeconds;
    RescaleOnResize = s.RescaleOnResize;
    ShowScrollBars = s.ShowScrollBars;
    HideNavigationControls = s.HideNavigationControls;
    Alpha = s.Alpha;
    if (s.UserAgent.Length() > 0)
        UserAgent.CopyFrom(&s.UserAgent);
    else
        UserAgent.Clear();
}

namespace {

// Equal objects, or both absent.
template <class T>
bool SameObject(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b)
{
    // When just one of the two is absent, the second branch is taken and answers false, so neither
    // null pointer is dereferenced.
    return a && b ? a->IsEqual(*b) : !a && !b;
}

} // namespace

bool TWindowProperties::IsEqual(const Object& other) const
{
    // An object of an unrelated class gives null here and compares unequal. A new setting has to
    // be added to this chain as well as to CopyFrom, Write and Read, or a change to it goes
    // unnoticed in comparisons.
    const auto* o = dynamic_cast<const TWindowProperties*>(&other);
    return o != nullptr && std::wcscmp(Name, o->Name) == 0 && WindowId == o->WindowId
        && Width == o->Width && Height == o->Height && X == o->X && Y == o->Y
        && Style == o->Style && WindowStyle == o->WindowStyle && HasCaption == o->HasCaption
        && Border == o->Border && SizeHandles == o->SizeHandles && MinimizeBox == o->MinimizeBox
        && SystemMenu == o->SystemMenu && MaximizeBox == o->MaximizeBox
        && SameObject(Background, o->Background) && SameStringText(&Password, &o->Password)
        && AllowControllerSwitch == o->AllowControllerSwitch && SameObject(Grid, o->Grid)
        && ViewGrid == o->ViewGrid && SnapToGrid == o->SnapToGrid
        && AlwaysInMemory == o->AlwaysInMemory && OpenOnNewAlarms == o->OpenOnNewAlarms
        && DisableCloseOnAlarms == o->DisableCloseOnAlarms && SameStringText(&RuntimeUrl, &o->RuntimeUrl)
        && RefreshSeconds == o->RefreshSeconds && RescaleOnResize == o->RescaleOnResize
        && ShowScrollBars == o->ShowScrollBars
        && HideNavigationControls == o->HideNavigationControls && Alpha == o->Alpha
        && SameStringText(&UserAgent, &o->UserAgent);
}

//
// The password
//

int TWindowProperties::StorePassword(const TVantikStringW& clear)
{
    return ScramblePasswordW(clear.GetText(), Password);
}

int TWindowProperties::PasswordMatches(const TVantikStringW& entry) const
{
    // Comparing the entry's length with that of the scrambled text relies on scrambling keeping
    // the length. The entry is then scrambled too, so the stored password need not be unscrambled.
    // Without a password, an entry of any length but zero is refused here.
    if (entry.Length() != Password.Length())
        return 0;
    TVantikStringW scrambled;
    ScramblePasswordW(entry.GetText(), scrambled);
    return scrambled.IsEqual(Password) ? 1 : 0;
}

int TWindowProperties::UnscramblePassword(TVantikStringW& text) const
{
    // Works on the caller's text and does not touch the Password member. The result is built in a
    // second string, so the source is not overwritten while it is being read; a caller that still
    // needs the scrambled form must pass a copy.
    TVantikStringW clear;
    UnscramblePasswordW(text.GetText(), clear);
    text.CopyFrom(&clear);
    return 1;
}

int TWindowProperties::UnscrambleNarrowPassword(TVantikString& text) const
{
    // The call below names the global scope because the member function UnscramblePassword would
    // otherwise hide the free function.
    TVantikString clear("");
    ::UnscramblePassword(text.GetText(), clear);
    text.CopyFrom(&clear);
    return 1;
}

//
// Report
//

void TWindowProperties::Report() const
{
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    // The values go on to a format string unchecked, so their types must match it: %d for the
    // 32-bit numbers and %ls for wide text. This is why RuntimeUrl is widened before it is
    // printed.
    const auto line = [&report](const wchar_t* format, auto... values) {
        AppendReportFormat(report, PropertiesReportScratch, format, values...);
    };
    line(L"\r\nProperties:\r\n----------\r\n");
    line(L"X                             : %d\r\n", X);
    line(L"Y                             : %d\r\n", Y);
    line(L"Width                         : %d\r\n", Width);
    line(L"Height                        : %d\r\n", Height);
    line(L"Rescale on Resize             : %ls\r\n\r\n", ReportYesNo(RescaleOnResize));
    line(L"Border                        : %ls\r\n", ReportYesNo(Border));
    line(L"Size Handles                  : %ls\r\n", ReportYesNo(SizeHandles));
    line(L"Has Caption                   : %ls\r\n", ReportYesNo(HasCaption));
    line(L"System Menu                   : %ls\r\n", ReportYesNo(SystemMenu));
    line(L"Minimize Box                  : %ls\r\n\r\n", ReportYesNo(MinimizeBox));
    line(L"Always in Memory              : %ls\r\n", ReportYesNo(AlwaysInMemory));
    line(L"Open When New Alarms          : %ls\r\n", ReportYesNo(OpenOnNewAlarms));
    line(L"Disable Close if Active Alarms: %ls\r\n", ReportYesNo(DisableCloseOnAlarms));
    line(L"Allow Controller Switch       : %ls\r\n", ReportYesNo(AllowControllerSwitch));
    line(L"Password                      : %ls\r\n\r\n", ReportYesNo(!Password.IsBlank()));
    // Overlay windows are reported as "Popup" too, since only Child is told apart.
    line(L"Window Style                  : %ls\r\n", WindowStyle != Child ? L"Popup" : L"Child");
    line(L"Background Color              : \r\n");
    if (Background)
        Background->WriteReport();
    line(L"View Grid                     : %ls\r\n", ReportYesNo(ViewGrid));
    line(L"Snap To Grid                  : %ls\r\n", SnapToGrid ? L"On" : L"Off");
    // A missing grid is reported as 0, 0.
    line(L"Grid                          : X = %d, Y = %d\r\n\r\n", Grid ? Grid->X : 0,
         Grid ? Grid->Y : 0);
    if (!RuntimeUrl.IsBlank())
        line(L"Runtime URL                   : %ls\r\n\r\n", Wide(RuntimeUrl.GetText()).c_str());
    // Turns opacity into a percentage of transparency, with the division rounding down: Alpha 255
    // gives 0, 128 gives 100 - 50 = 50, and 0 gives 100.
    line(L"Transparency                  : %d\r\n", 100 - Alpha * 100 / 255);
}

//
// Stream
//

void TWindowProperties::Streamer::Write(owl::opstream& os) const
{
    // The fields go out in the order in which Read takes them, without names or lengths to recover
    // by. A field inserted in the middle would shift those after it, so a new one needs a version
    // test at the same place in Read.
    const TWindowProperties& p = *Target();
    // Filled again at each write, since Name may have changed since the last one.
    p.NameRecord.Assign(p.Name, 0);
    os << &p.NameRecord;
    os << p.WindowId << p.Width << p.Height << p.X << p.Y << p.Style << p.WindowStyle
       << p.HasCaption << p.Border << p.SizeHandles << p.MinimizeBox << p.MaximizeBox;
    // Goes out as a pointer, like Grid and the name record, because Read takes these back as
    // objects it then owns. The password, URL and user agent are embedded and go out by value.
    os << p.Background.get();
    os << p.SystemMenu;
    os << p.Grid.get();
    os << p.ViewGrid << p.SnapToGrid << p.HasTrends << p.AlwaysInMemory << p.OpenOnNewAlarms
       << p.DisableCloseOnAlarms;
    os << p.Password;
    os << p.AllowControllerSwitch;
    os << p.RuntimeUrl;
    os << p.RescaleOnResize << p.RefreshSeconds << p.ShowScrollBars << p.HideNavigationControls
       << p.Alpha;
    os << p.UserAgent;
}

void TWindowProperties::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    // Fields that the file's version does not hold are skipped without moving the stream. Unless a
    // branch sets them, they keep the object's values, which in a new object are the initializers
    // in the header.
    TWindowProperties& p = *Target();
    if (FileVersionHolds(WideTextVersion)) {
        const auto name = owl::ReadOwnedPointer<TVantikStringW>(is);
        p.SetName(name ? name->GetText() : nullptr);
    } else {
        // The narrow string arrives as an array that the caller must free, hence the char[] owner.
        const std::unique_ptr<char[]> name(is.ReadString());
        p.SetName(Wide(name.get()).c_str());
    }
    is >> p.WindowId >> p.Width >> p.Height >> p.X >> p.Y >> p.Style >> p.WindowStyle
        >> p.HasCaption >> p.Border >> p.SizeHandles >> p.MinimizeBox >> p.MaximizeBox;
    p.Background = owl::ReadOwnedPointer<TMMIBrush>(is);
    // Set whatever the file holds: a stored style of 0x00300000 becomes 0x04300000, the value of
    // DefaultStyle.
    p.Style |= WS_CLIPSIBLINGS;
    if (FileVersionHolds("2.4.8")) {
        is >> p.SystemMenu;
        p.Grid = owl::ReadOwnedPointer<TMMIPoint>(is);
        is >> p.ViewGrid >> p.SnapToGrid;
    } else {
        p.SystemMenu = 0;
        // An object made for the stream has no grid yet, so one is created here. Its spacing is 0,
        // 0, unlike the 5, 5 of a new window.
        p.Grid = std::make_unique<TMMIPoint>(0, 0);
        p.ViewGrid = 0;
        p.SnapToGrid = 0;
    }
    if (IsNewWindowFileLayout()) {
        is >> p.HasTrends >> p.AlwaysInMemory;
    } else {
        // An older file cannot tell, so its window counts as holding a trend.
        p.HasTrends = 1;
        p.AlwaysInMemory = 0;
    }
    if (FileVersionHolds("A4.0h"))
        is >> p.OpenOnNewAlarms >> p.DisableCloseOnAlarms;
    if (FileVersionHolds("A4.0q")) {
        if (FileVersionHolds(WideTextVersion)) {
            is >> p.Password;
        } else {
            TVantikString narrow("");
            is >> narrow;
            // The narrow scrambled form cannot be compared with a wide entry, so it is
            // unscrambled, widened and scrambled again by StorePassword. After that
            // PasswordMatches works the same for old and new files. An empty text means no
            // password and is left alone.
            if (narrow.Length() > 0) {
                p.UnscrambleNarrowPassword(narrow);
                p.StorePassword(TVantikStringW(narrow.GetText()));
            }
        }
    }
    if (FileVersionHolds("A4.0t"))
        is >> p.AllowControllerSwitch;
    if (FileVersionHolds("A8.3n"))
        is >> p.RuntimeUrl;
    if (FileVersionHolds("A8.4b"))
        is >> p.RescaleOnResize;
    if (FileVersionHolds("A8.6a"))
        is >> p.RefreshSeconds;
    // For older files Alpha keeps its initializer of 255, so their windows load fully opaque.
    if (FileVersionHolds("A8.6i")) {
        is >> p.ShowScrollBars >> p.HideNavigationControls >> p.Alpha;
        p.UserAgent = TVantikStringW(0);
        is >> p.UserAgent;
    }
}
