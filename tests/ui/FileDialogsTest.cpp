// The file open and save dialogs: what each form hands the system dialog,
// how an answer reaches the caller, and how failures are reported. The
// dialogs are answered through their test hooks.

#include "ui/FileDialogs.h"

#include "foundation/text/StringResource.h"
#include "resources/foundation/FileDialogRes.h"
#include "resources/foundation/StringIds.h"
#include "support/CommonDialogRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "ui/OpenDialogHooks.h"

#include <gtest/gtest.h>

#include <cderr.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// A NUL-separated list up to and including its closing double NUL; empty
// for none.
template <class TChar>
std::basic_string<TChar> ListText(const TChar* list)
{
    if (list == nullptr)
        return {};
    std::size_t n = 0;
    while (n < 1000 && !(list[n] == 0 && list[n + 1] == 0))
        ++n;
    return std::basic_string<TChar>(list, n + 2);
}

template <class TChar>
std::wstring Widened(const TChar* text)
{
    std::wstring wide;
    for (; text != nullptr && *text != 0; ++text)
        wide += wchar_t(*text);
    return wide;
}

// One run of a file dialog as the system would have got it, 8-bit texts
// widened.
struct TSeenRun {
    bool Wide;
    bool Save;
    HWND Owner;
    DWORD Flags;
    std::wstring Filter;
    DWORD FilterIndex;
    std::wstring Title;
    std::wstring DefaultExtension;
    std::wstring InitialFolder;
    const void* File;
    DWORD FileCapacity;
    bool NoExtras; // no custom filter, file title, template or hook
};

template <class TOpenFileName>
TSeenRun Seen(const TFileNameData<TOpenFileName>& data)
{
    const TOpenFileName& ofn = data.Ofn;
    const auto filter = ListText(ofn.lpstrFilter);
    return {sizeof(*ofn.lpstrFile) == 2,
            data.Save,
            ofn.hwndOwner,
            ofn.Flags,
            std::wstring(filter.begin(), filter.end()),
            ofn.nFilterIndex,
            Widened(ofn.lpstrTitle),
            Widened(ofn.lpstrDefExt),
            Widened(ofn.lpstrInitialDir),
            ofn.lpstrFile,
            ofn.nMaxFile,
            ofn.lpstrCustomFilter == nullptr && ofn.lpstrFileTitle == nullptr
                && ofn.lpTemplateName == nullptr && ofn.lpfnHook == nullptr
                && ofn.lStructSize == sizeof ofn};
}

// Records every file dialog of either width and answers it with Answer
// (for 8-bit runs) or AnswerW; without an answer, a plain cancel.
class FileDialogs : public testing::Test {
  protected:
    std::vector<TSeenRun> Runs;
    std::function<int(TFileNameDataA&)> Answer;
    std::function<int(TFileNameDataW&)> AnswerW;

  private:
    CommonDialogRecorder<TFileNameDialogA> Narrow{[this](TFileNameDataA& data) {
        Runs.push_back(Seen(data));
        return Answer ? Answer(data) : IDCANCEL;
    }};
    CommonDialogRecorder<TFileNameDialogW> Wide{[this](TFileNameDataW& data) {
        Runs.push_back(Seen(data));
        return AnswerW ? AnswerW(data) : IDCANCEL;
    }};
};

// The filter with its '@'s turned into NULs, as callers prepare it.
TVantikString FilterOf(int id)
{
    TStringResource filter(id);
    filter.ReplaceChar('@', '\0');
    return filter;
}

TVantikStringW WideFilter(const wchar_t* text)
{
    TVantikStringW filter(text);
    filter.ReplaceChar(L'@', L'\0');
    return filter;
}

constexpr DWORD OpenBase = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
constexpr DWORD SaveBase = OpenBase | OFN_CREATEPROMPT;

} // namespace

TEST_F(FileDialogs, FiltersReachTheDialogAsNulSeparatedLists)
{
    struct Case {
        int id;
        std::wstring list;
    };
    const Case cases[] = {
        {IDS_FILTER_BITMAPS, L"All Bitmaps (*.BMP)\0*.BMP\0All Files (*.*)\0*.*\0\0"s},
        {IDS_FILTER_PROJECTS, L"All Daskel Projects (*.UUI)\0*.UUI\0All Files (*.*)\0*.*\0\0"s},
        {IDS_FILTER_EXPORTED_WINDOW, L"Daskel Exported Window (*.ixw)\0*.ixw\0\0"s},
        {IDS_FILTER_SOUNDS, L".WAV Files (*.WAV)\0*.WAV\0.MID Files (*.MID)\0*.MID\0\0"s},
        {IDS_FILTER_ALARM_POINTS_DELIMITED,
         L"AlarmPoint Delimited File (*.ADL)\0*.ADL\0All Files (*.*)\0*.*\0\0"s},
        {IDS_FILTER_RUNTIME_LOG,
         L"Runtime Log File (*.LOG)\0*.LOG\0(*.TXT)\0*.TXT\0All Files (*.*)\0*.*\0\0"s},
        {IDS_FILTER_EXPORTED_ALARM_POINT, L"Daskel Exported Alarm Point (*.ape)\0*.ape\0\0"s},
        {IDS_FILTER_EXPORTED_HISTORIC_LOG, L"Display Exported Historical Log (*.hle)\0*.hle\0\0"s},
        {IDS_FILTER_HISTORIC_LOG_DELIMITED,
         L"Historical Log Delimited File (*.CSV)\0*.CSV\0All Files (*.*)\0*.*\0\0"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Runs.clear();
        TVantikString file(260);
        TVantikString folder("");
        ShowOpenFileDialog(file, FilterOf(c.id), 1, "Open", "", folder, nullptr, true, false);
        ASSERT_EQ(Runs.size(), 1u);
        EXPECT_EQ(Runs[0].Filter, c.list);
    }
    EXPECT_STREQ(TStringResource(IDS_EXPORTED_WINDOW_EXTENSION).GetText(), "ixw");
}

TEST_F(FileDialogs, ExtensionFilterListsTheExtensionThenAllFiles)
{
    const std::pair<const char*, std::wstring> cases[] = {
        {"ixw", L".ixw Files (*.ixw)\0*.ixw\0All Files (*.*)\0*.*\0\0"s},
        {"dklin", L".dklin Files (*.dklin)\0*.dklin\0All Files (*.*)\0*.*\0\0"s},
    };
    for (const auto& [extension, list] : cases) {
        Runs.clear();
        TVantikString filter("left over from before");
        BuildExtensionFilter(extension, filter);
        TVantikString file(260);
        TVantikString folder("");
        ShowSaveFileDialog(file, filter, "Export", extension, folder, nullptr);
        ASSERT_EQ(Runs.size(), 1u);
        EXPECT_EQ(Runs[0].Filter, list) << extension;
    }
}

TEST_F(FileDialogs, EachFormHasItsFlags)
{
    TVantikString file(260);
    TVantikStringW fileW(260);
    const TVantikString filter = FilterOf(IDS_FILTER_PROJECTS);
    const TVantikStringW filterW = WideFilter(L"All (*.*)@*.*@@");
    TVantikString folder("");
    TVantikStringW folderW(L"");
    struct Case {
        const char* form;
        std::function<void()> call;
        bool wide;
        bool save;
        DWORD flags;
    };
    const Case cases[] = {
        {"open",
         [&] { ShowOpenFileDialog(file, filter, 1, "", "", folder, nullptr, false, false); }, false,
         false, OpenBase | OFN_ENABLESIZING},
        {"open, must exist",
         [&] { ShowOpenFileDialog(file, filter, 1, "", "", folder, nullptr, true, false); }, false,
         false, OpenBase | OFN_ENABLESIZING | OFN_FILEMUSTEXIST},
        {"open, several",
         [&] { ShowOpenFileDialog(file, filter, 1, "", "", folder, nullptr, false, true); }, false,
         false, OpenBase | OFN_ENABLESIZING | OFN_ALLOWMULTISELECT},
        {"open wide, must exist, several",
         [&] { ShowOpenFileDialogW(fileW, filterW, 1, L"", L"", folderW, nullptr, true, true); },
         true, false, OpenBase | OFN_ENABLESIZING | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT},
        {"open, raw filter",
         [&] {
             ShowOpenFileDialogRawFilter(file, "A\0*.a\0\0", 1, "", "", folder, nullptr, true,
                                         false);
         },
         false, false, OpenBase | OFN_ENABLESIZING | OFN_FILEMUSTEXIST},
        {"open plain", [&] { ShowOpenFileDialogPlain(file, filter, 1, "", "", folder, nullptr); },
         false, false, OpenBase},
        {"open plain wide",
         [&] { ShowOpenFileDialogPlainW(fileW, filterW, 1, L"", L"", folderW, nullptr); }, true,
         false, OpenBase},
        {"save", [&] { ShowSaveFileDialog(file, filter, "", "", folder, nullptr); }, false, true,
         SaveBase | OFN_ENABLESIZING},
        {"save, raw filter",
         [&] { ShowSaveFileDialogRawFilter(file, "A\0*.a\0\0", "", "", folder, nullptr); }, false,
         true, SaveBase | OFN_ENABLESIZING},
        {"save wide", [&] { ShowSaveFileDialogW(fileW, filterW, L"", L"", folderW, nullptr); },
         true, true, SaveBase},
        {"open for an 8-bit path, must exist",
         [&] { ShowOpenAnsiPathDialog(file, filter, 1, "", "", folder, nullptr, true); }, true,
         false, OpenBase | OFN_ENABLESIZING | OFN_FILEMUSTEXIST},
        {"save as", [&] { ShowSaveAsFileDialog(file, filter.GetText(), "", "", folder, nullptr); },
         true, true,
         OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_LONGNAMES | OFN_ENABLESIZING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Runs.clear();
        c.call();
        ASSERT_EQ(Runs.size(), 1u);
        EXPECT_EQ(Runs[0].Wide, c.wide);
        EXPECT_EQ(Runs[0].Save, c.save);
        EXPECT_EQ(Runs[0].Flags, c.flags);
        EXPECT_TRUE(Runs[0].NoExtras);
    }
}

TEST_F(FileDialogs, DescriptionComesFromTheArguments)
{
    const HWND owner = GetDesktopWindow();
    TVantikString file(300);
    TVantikString folder("C:\\Projects");
    ShowOpenFileDialog(file, FilterOf(IDS_FILTER_PROJECTS), 2, "Open Project", "UUI", folder, owner,
                       true, false);
    TVantikString saved(128);
    TVantikString exportFolder("D:\\Out");
    ShowSaveFileDialog(saved, FilterOf(IDS_FILTER_EXPORTED_WINDOW), "Export Window As",
                       TStringResource(IDS_EXPORTED_WINDOW_EXTENSION), exportFolder, owner);

    ASSERT_EQ(Runs.size(), 2u);
    EXPECT_EQ(Runs[0].Owner, owner);
    EXPECT_EQ(Runs[0].FilterIndex, 2u);
    EXPECT_EQ(Runs[0].Title, L"Open Project");
    EXPECT_EQ(Runs[0].DefaultExtension, L"UUI");
    EXPECT_EQ(Runs[0].InitialFolder, L"C:\\Projects");
    EXPECT_EQ(Runs[0].File, file.GetText()) << "the caller's buffer";
    EXPECT_EQ(Runs[0].FileCapacity, 300u);
    EXPECT_EQ(Runs[1].FilterIndex, 1u) << "saving starts on the first filter";
    EXPECT_EQ(Runs[1].Title, L"Export Window As");
    EXPECT_EQ(Runs[1].DefaultExtension, L"ixw");
    EXPECT_EQ(Runs[1].InitialFolder, L"D:\\Out");
    EXPECT_EQ(Runs[1].FileCapacity, 128u);
}

TEST_F(FileDialogs, ADriveAloneOpensAtItsRoot)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:", "C:\\"}, {"D", "D\\"}, {"C:\\", "C:\\"}, {"C:\\Data", "C:\\Data"}, {"", ""}};
    for (const auto& [given, opened] : cases) {
        Runs.clear();
        TVantikString file(64);
        TVantikString folder(given);
        ShowOpenFileDialogPlain(file, "", 1, "", "", folder, nullptr);
        ASSERT_EQ(Runs.size(), 1u);
        EXPECT_EQ(Runs[0].InitialFolder, Widened(opened)) << given;
        EXPECT_STREQ(folder.GetText(), opened) << "the caller's string changes with it";
    }
    TVantikStringW wideFile(64);
    TVantikStringW wideFolder(L"E:");
    ShowSaveFileDialogW(wideFile, L"", L"", L"", wideFolder, nullptr);
    EXPECT_EQ(Runs.back().InitialFolder, L"E:\\");
    EXPECT_EQ(std::wstring(wideFolder.GetText()), L"E:\\");
}

TEST_F(FileDialogs, ChosenFilesReachTheCaller)
{
    Answer = [](TFileNameDataA& data) {
        std::memcpy(data.Ofn.lpstrFile, "C:\\Data\0a.txt\0b.txt\0", 21);
        data.Ofn.nFileOffset = 8;
        return IDOK;
    };
    TVantikString file(260);
    TVantikString folder("");
    int firstName = -1;
    EXPECT_NE(ShowOpenFileDialog(file, "", 1, "", "", folder, nullptr, true, true, &firstName), 0);
    EXPECT_EQ(ListText(file.GetText()), "C:\\Data\0a.txt\0b.txt\0\0"s);
    EXPECT_EQ(firstName, 8);

    AnswerW = [](TFileNameDataW& data) {
        wcscpy(data.Ofn.lpstrFile, L"C:\\Data\\tr\u00e9nd.hle");
        data.Ofn.nFileOffset = 0xFFF0; // unsigned, widened
        return IDOK;
    };
    TVantikStringW fileW(260);
    TVantikStringW folderW(L"");
    EXPECT_NE(
        ShowOpenFileDialogW(fileW, L"", 1, L"", L"", folderW, nullptr, true, false, &firstName), 0);
    EXPECT_EQ(std::wstring(fileW.GetText()), L"C:\\Data\\tr\u00e9nd.hle");
    EXPECT_EQ(firstName, 0xFFF0);
}

// The dialogs of the program's 8-bit paths run wide, with the request's
// texts widened, so that the name chosen comes back as the user saw it: a
// name the ANSI code page holds comes back in it, one it cannot hold ("Ω",
// which the 8-bit dialog would give as "O") is refused with a message
// naming it and leaves the buffer empty.
TEST_F(FileDialogs, DialogsOfTheProgramsPathsTakeOnlyWhatTheCodePageHolds)
{
    const HWND owner = GetDesktopWindow();
    const struct {
        const wchar_t* Chosen;
        const char* Taken;
    } cases[] = {
        {L"C:\\Plants\\Plant.UUI", "C:\\Plants\\Plant.UUI"},
        {L"C:\\Pl\u00e4nts\\Caf\u00e9.UUI", "C:\\Pl\xe4nts\\Caf\xe9.UUI"},
        {L"C:\\\u03a9\\Plant.UUI", nullptr},
        {L"C:\\Plants\\\u6c34.UUI", nullptr},
    };
    const std::function<int(TVantikString&, TVantikString&)> forms[] = {
        [owner](TVantikString& file, TVantikString& folder) {
            return ShowOpenAnsiPathDialog(file, FilterOf(IDS_FILTER_PROJECTS), 2, "New Project",
                                          "UUI", folder, owner, false);
        },
        [owner](TVantikString& file, TVantikString& folder) {
            ShowSaveAsFileDialog(file, FilterOf(IDS_FILTER_PROJECTS).GetText(), "Save As", "UUI",
                                 folder, owner);
            return file.IsBlank() ? 0 : 1;
        },
    };
    for (const auto& form : forms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << &form - forms << " " << c.Chosen);
            Runs.clear();
            AnswerW = [&c](TFileNameDataW& data) {
                wcscpy(data.Ofn.lpstrFile, c.Chosen);
                return IDOK;
            };
            MessageBoxRecorder boxes;
            TVantikString file(260);
            TVantikString folder("C:\\Pl\xe4nts");
            const int chosen = form(file, folder);
            ASSERT_EQ(Runs.size(), 1u);
            EXPECT_TRUE(Runs[0].Wide);
            EXPECT_EQ(Runs[0].Owner, owner);
            EXPECT_EQ(Runs[0].Filter,
                      L"All Daskel Projects (*.UUI)\0*.UUI\0All Files (*.*)\0*.*\0\0"s);
            EXPECT_EQ(Runs[0].DefaultExtension, L"UUI");
            EXPECT_EQ(Runs[0].InitialFolder, L"C:\\Pl\u00e4nts");
            EXPECT_EQ(Runs[0].FileCapacity, 260u);
            if (c.Taken != nullptr) {
                EXPECT_EQ(chosen, 1);
                EXPECT_STREQ(file.GetText(), c.Taken);
                EXPECT_TRUE(boxes.Calls().empty());
                continue;
            }
            EXPECT_EQ(chosen, 0);
            EXPECT_TRUE(file.IsBlank());
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].Owner, owner);
            EXPECT_NE(boxes.Calls()[0].Text.find(L"\n"s + c.Chosen + L"\n"), std::wstring::npos)
                << "the path is named as it was chosen";
            EXPECT_NE(boxes.Calls()[0].Flags & MB_ICONEXCLAMATION, 0u);
        }
    }
}

TEST_F(FileDialogs, CancelShowsNothingAndLeavesTheBuffer)
{
    Answer = [](TFileNameDataA& data) {
        data.Ofn.nFileOffset = 3;
        return IDCANCEL;
    };
    MessageBoxRecorder boxes;
    TVantikString file("C:\\old.uui");
    TVantikString folder("");
    int firstName = -1;
    EXPECT_EQ(ShowOpenFileDialog(file, "", 1, "", "", folder, nullptr, true, false, &firstName), 0);
    EXPECT_EQ(firstName, 3) << "stored whatever the outcome";
    EXPECT_STREQ(file.GetText(), "C:\\old.uui");
    ShowSaveFileDialog(file, "", "", "", folder, nullptr);
    EXPECT_STREQ(file.GetText(), "C:\\old.uui");
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FileDialogs, FailuresAreReportedOnceToTheOwner)
{
    const HWND owner = GetDesktopWindow();
    Answer = [](TFileNameDataA& data) {
        data.Error = FNERR_INVALIDFILENAME;
        return IDCANCEL;
    };
    AnswerW = [](TFileNameDataW& data) {
        data.Error = CDERR_STRUCTSIZE;
        return IDCANCEL;
    };
    MessageBoxRecorder boxes;
    TVantikString file(64);
    TVantikStringW fileW(64);
    TVantikString folder("");
    TVantikStringW folderW(L"");
    EXPECT_EQ(ShowOpenFileDialog(file, "", 1, "", "", folder, owner, true, false), 0);
    EXPECT_EQ(ShowOpenFileDialogPlainW(fileW, L"", 1, L"", L"", folderW, owner), 0);
    ShowSaveFileDialog(file, "", "", "", folder, owner);
    ShowSaveFileDialogW(fileW, L"", L"", L"", folderW, owner);
    const std::wstring texts[] = {
        L"GetOpenFileName returned Error #12290", L"GetOpenFileName returned Error #1",
        L"SaveAsFileName returned Error #12290", L"SaveAsFileName returned Error #1"};
    ASSERT_EQ(boxes.Calls().size(), std::size(texts));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(boxes.Calls()[i].Text, texts[i]);
        EXPECT_EQ(boxes.Calls()[i].Caption, L"WARNING");
        EXPECT_EQ(boxes.Calls()[i].Owner, owner);
        EXPECT_TRUE(boxes.Calls()[i].Flags & MB_ICONHAND);
    }
}

// The dialog writes the size it needed into a buffer that is too small;
// that must not pass for a chosen path.
TEST_F(FileDialogs, BufferTooSmallLeavesNoPath)
{
    Answer = [](TFileNameDataA& data) {
        data.Ofn.lpstrFile[0] = 0x04;
        data.Ofn.lpstrFile[1] = 0x01;
        data.Ofn.lpstrFile[2] = 0;
        data.Error = FNERR_BUFFERTOOSMALL;
        return IDCANCEL;
    };
    MessageBoxRecorder boxes;
    TVantikString file(16);
    TVantikString folder("");
    ShowSaveFileDialog(file, "", "", "", folder, nullptr);
    EXPECT_TRUE(file.IsBlank()) << "the caller takes it for a cancel";
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"SaveAsFileName returned Error #12291");
}

TEST_F(FileDialogs, FolderBoundOpenUsesTheOldStyleTemplateAndGivesTheName)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    OPENFILENAMEA seen = {};
    std::string title;
    std::string initialFolder;
    Answer = [&](TFileNameDataA& data) {
        seen = data.Ofn;
        title = data.Ofn.lpstrTitle;
        initialFolder = data.Ofn.lpstrInitialDir;
        std::strcpy(data.Ofn.lpstrFile, "C:\\Recipes\\bread.rcp");
        std::strcpy(data.Ofn.lpstrFileTitle, "bread.rcp");
        return IDOK;
    };
    TVantikString name(64);
    TVantikString folder("C:\\Recipes");
    EXPECT_NE(ShowOpenFileDialogInFolder(name, FilterOf(IDS_FILTER_BITMAPS), 1, "Load Recipe",
                                         "rcp", folder, nullptr, instance),
              0);
    EXPECT_STREQ(name.GetText(), "bread.rcp");
    EXPECT_EQ(seen.Flags,
              DWORD(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK));
    EXPECT_EQ(seen.hInstance, instance);
    EXPECT_EQ(seen.lpTemplateName, MAKEINTRESOURCEA(IDD_OPEN_IN_FOLDER));
    EXPECT_EQ(seen.lpfnHook, &SameFolderOpenHook);
    EXPECT_EQ(seen.lpstrFileTitle, name.GetText());
    EXPECT_EQ(seen.nMaxFileTitle, 64u);
    EXPECT_NE(seen.lpstrFile, name.GetText()) << "the full path stays inside";
    EXPECT_EQ(seen.nMaxFile, 255u);
    EXPECT_EQ(initialFolder, "C:\\Recipes");
    EXPECT_EQ(title, "Load Recipe");
}

TEST_F(FileDialogs, FolderBoundOpenReportsFailuresWithTheErrorText)
{
    Answer = [](TFileNameDataA& data) {
        data.Error = CDERR_NOTEMPLATE;
        return IDCANCEL;
    };
    MessageBoxRecorder boxes;
    TVantikString name(64);
    TVantikString folder("");
    EXPECT_EQ(
        ShowOpenFileDialogInFolder(name, "", 1, "", "", folder, nullptr, GetModuleHandleA(nullptr)),
        0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Failure finding custom template for CD");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Internal Error");
}
