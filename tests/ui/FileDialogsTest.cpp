// The file open and save dialogs: what each form hands the system dialog,
// how an answer reaches the caller, and how failures are reported. The
// dialogs are answered through their test hooks.

#include "ui/FileDialogs.h"

#include "foundation/text/StringResource.h"
#include "resources/foundation/FileDialogRes.h"
#include "resources/foundation/StringIds.h"
#include "support/CommonDialogRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/PathRefusal.h"
#include "ui/OpenDialogHooks.h"
#include "ui/SelectedFileNames.h"

#include <gtest/gtest.h>

#include <cderr.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace std::string_literals;
using testing_support::Narrow;

namespace {

// A NUL-separated list up to and including its closing double NUL; empty
// for none.
std::wstring ListText(const wchar_t* list)
{
    if (list == nullptr)
        return {};
    // Looks for the first two NULs in a row. In "A\0*.a\0\0" they start at index 5, so the result
    // has 7 characters; the limit ends the search in a text that has no such pair.
    std::size_t n = 0;
    while (n < 1000 && !(list[n] == 0 && list[n + 1] == 0))
        ++n;
    // The length is given because a string built from the pointer alone would end at the first
    // NUL.
    return std::wstring(list, n + 2);
}

std::wstring Widened(const char* text)
{
    std::wstring wide;
    // Each byte becomes the character of the same value. Without the cast, a byte from 0x80 up
    // would be negative where char is signed, and would widen to 0xFFxx.
    for (; text != nullptr && *text != 0; ++text)
        wide += wchar_t(static_cast<unsigned char>(*text));
    return wide;
}

// A std::wstring must not be built from a null pointer. The price is that a record does not tell a
// null text from an empty one.
std::wstring TextOrEmpty(const wchar_t* text) { return text != nullptr ? text : L""; }

// One run of the file dialog as the system would have got it: the program
// runs it wide only.
struct TSeenRun {
    bool Save;
    HWND Owner;
    DWORD Flags;
    std::wstring Filter;
    DWORD FilterIndex;
    std::wstring Title;
    std::wstring DefaultExtension;
    std::wstring InitialFolder;
    // Taken before the answer is written into the same buffer.
    std::wstring File; // the text the dialog starts from
    // Counted in characters, not bytes, as the wide structure does.
    DWORD FileCapacity;
    bool NoExtras; // no custom filter, file title, template or hook
};

TSeenRun Seen(const TFileNameDataW& data)
{
    // The texts are copied out, since the structure only points at buffers that need not outlive
    // the call, while the tests look at the record afterwards.
    const OPENFILENAMEW& ofn = data.Ofn;
    // The values are matched to the fields by position, so their order must follow TSeenRun; two
    // texts swapped would still compile. The last one also requires the structure size to be that
    // of the full OPENFILENAMEW.
    return {data.Save,
            ofn.hwndOwner,
            ofn.Flags,
            ListText(ofn.lpstrFilter),
            ofn.nFilterIndex,
            TextOrEmpty(ofn.lpstrTitle),
            TextOrEmpty(ofn.lpstrDefExt),
            TextOrEmpty(ofn.lpstrInitialDir),
            TextOrEmpty(ofn.lpstrFile),
            ofn.nMaxFile,
            ofn.lpstrCustomFilter == nullptr && ofn.lpstrFileTitle == nullptr
                && ofn.lpTemplateName == nullptr && ofn.lpfnHook == nullptr
                && ofn.lStructSize == sizeof ofn};
}

// Records every file dialog and answers it with Answer; without an answer,
// a plain cancel.
class FileDialogs : public testing::Test {
  protected:
    std::vector<TSeenRun> Runs;
    // Called while the dialog function is still running, so it can write into the request and set
    // its error as the system dialog would.
    std::function<int(TFileNameDataW&)> Answer;

    // Answers the dialogs with the path.
    void Choose(const std::wstring& path)
    {
        // The path is captured by value because Answer is used after Choose has returned.
        Answer = [path](TFileNameDataW& data) {
            // Copies at most nMaxFile characters including the NUL, so an overlong path is cut and
            // does not overrun the buffer.
            lstrcpynW(data.Ofn.lpstrFile, path.c_str(), int(data.Ofn.nMaxFile));
            return IDOK;
        };
    }

  private:
    // Declared after Runs and Answer because its callback uses both: they exist before it is
    // installed and outlive it.
    CommonDialogRecorder<TFileNameDialogW> Recorder{[this](TFileNameDataW& data) {
        // Recorded before answering, since the answer may overwrite the starting text in
        // lpstrFile.
        Runs.push_back(Seen(data));
        return Answer ? Answer(data) : IDCANCEL;
    }};
};

// The filter with its '@'s turned into NULs, as callers prepare it.
TVantikString FilterOf(int id)
{
    TStringResource filter(id);
    // The two '@'s that end such a text become the double NUL that closes the list: "A@*.a@@"
    // turns into "A\0*.a\0\0".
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
// The "save as" form does not build on this: it asks before overwriting and spells out its own
// flags in EachFormHasItsFlags.
constexpr DWORD SaveBase = OpenBase | OFN_CREATEPROMPT;

} // namespace

TEST_F(FileDialogs, FiltersReachTheDialogAsNulSeparatedLists)
{
    struct Case {
        int id;
        std::wstring list;
    };
    // The s suffix keeps the whole literal, embedded NULs included. Without it the expected text
    // would end after the first description.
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
        // Each case looks at Runs[0], so the run of the case before has to go.
        Runs.clear();
        TVantikString file(260);
        TVantikString folder("");
        ShowOpenFileDialog(file, FilterOf(c.id), 1, "Open", "", folder, nullptr, true);
        ASSERT_EQ(Runs.size(), 1u);
        EXPECT_EQ(Runs[0].Filter, c.list);
    }
    // The extension is a resource of its own and has to agree with the "*.ixw" in the filter of
    // exported windows.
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
        // Not empty at the start, to show that the filter is replaced and not appended to.
        TVantikString filter("left over from before");
        // The result goes to the dialog as it is, without the '@' replacement that FilterOf does
        // for resource texts. The five letters of "dklin" show that an extension need not have
        // three.
        BuildExtensionFilter(extension, filter);
        TVantikString file(260);
        TVantikString folder("");
        ShowSaveFileDialog(file, filter, "Export", extension, folder, nullptr);
        ASSERT_EQ(Runs.size(), 1u);
        EXPECT_EQ(Runs[0].Filter, list) << extension;
    }
}

// Every form runs the wide dialog: the 8-bit ones for the program's own
// paths too (DialogsOfTheProgramsPathsTakeOnlyWhatTheCodePageHolds).
TEST_F(FileDialogs, EachFormHasItsFlags)
{
    // No answer is set in this test, so each dialog is cancelled and the cases can share these
    // buffers.
    TVantikString file(260);
    TVantikStringW fileW(260);
    const TVantikString filter = FilterOf(IDS_FILTER_PROJECTS);
    const TVantikStringW filterW = WideFilter(L"All (*.*)@*.*@@");
    TVantikString folder("");
    TVantikStringW folderW(L"");
    struct Case {
        const char* form;
        std::function<void()> call;
        bool save;
        DWORD flags;
    };
    // The forms differ in small ways that are easily lost: the plain open forms and the wide save
    // form cannot be resized, and only the wide open form here allows several files.
    const Case cases[] = {
        {"open", [&] { ShowOpenFileDialog(file, filter, 1, "", "", folder, nullptr, false); },
         false, OpenBase | OFN_ENABLESIZING},
        {"open, must exist",
         [&] { ShowOpenFileDialog(file, filter, 1, "", "", folder, nullptr, true); }, false,
         OpenBase | OFN_ENABLESIZING | OFN_FILEMUSTEXIST},
        {"open wide, must exist, several",
         [&] { ShowOpenFileDialogW(fileW, filterW, 1, L"", L"", folderW, nullptr, true, true); },
         false, OpenBase | OFN_ENABLESIZING | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT},
        {"open, raw filter",
         [&] { ShowOpenFileDialogRawFilter(file, "A\0*.a\0\0", 1, "", "", folder, nullptr, true); },
         false, OpenBase | OFN_ENABLESIZING | OFN_FILEMUSTEXIST},
        {"open plain", [&] { ShowOpenFileDialogPlain(file, filter, 1, "", "", folder, nullptr); },
         false, OpenBase},
        {"open plain wide",
         [&] { ShowOpenFileDialogPlainW(fileW, filterW, 1, L"", L"", folderW, nullptr); }, false,
         OpenBase},
        {"save", [&] { ShowSaveFileDialog(file, filter, "", "", folder, nullptr); }, true,
         SaveBase | OFN_ENABLESIZING},
        {"save, raw filter",
         [&] { ShowSaveFileDialogRawFilter(file, "A\0*.a\0\0", "", "", folder, nullptr); }, true,
         SaveBase | OFN_ENABLESIZING},
        {"save wide", [&] { ShowSaveFileDialogW(fileW, filterW, L"", L"", folderW, nullptr); },
         true, SaveBase},
        {"save as", [&] { ShowSaveAsFileDialog(file, filter.GetText(), "", "", folder, nullptr); },
         true,
         OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_LONGNAMES | OFN_ENABLESIZING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Runs.clear();
        c.call();
        ASSERT_EQ(Runs.size(), 1u);
        EXPECT_EQ(Runs[0].Save, c.save);
        // Compares the whole set, so an additional flag fails as much as a missing one.
        EXPECT_EQ(Runs[0].Flags, c.flags);
        EXPECT_TRUE(Runs[0].NoExtras);
    }
}

TEST_F(FileDialogs, DescriptionComesFromTheArguments)
{
    // The desktop window serves as a valid owner without the test having to create one.
    const HWND owner = GetDesktopWindow();
    TVantikString file(300);
    TVantikString folder("C:\\Projects");
    ShowOpenFileDialog(file, FilterOf(IDS_FILTER_PROJECTS), 2, "Open Project", "UUI", folder, owner,
                       true);
    TVantikStringW wideFile(L"plan.ixw");
    TVantikStringW exportFolder(L"D:\\Out");
    ShowSaveFileDialogW(wideFile, L"", L"Export Window As", L"ixw", exportFolder, owner);

    // The records stand in the order of the calls: the open dialog first, the wide save dialog
    // second.
    ASSERT_EQ(Runs.size(), 2u);
    EXPECT_EQ(Runs[0].Owner, owner);
    EXPECT_EQ(Runs[0].FilterIndex, 2u);
    EXPECT_EQ(Runs[0].Title, L"Open Project");
    EXPECT_EQ(Runs[0].DefaultExtension, L"UUI");
    EXPECT_EQ(Runs[0].InitialFolder, L"C:\\Projects");
    EXPECT_EQ(Runs[0].FileCapacity, 32768u) << "room for any path the caller is then told of";
    EXPECT_EQ(Runs[1].FilterIndex, 1u) << "saving starts on the first filter";
    EXPECT_EQ(Runs[1].Title, L"Export Window As");
    EXPECT_EQ(Runs[1].DefaultExtension, L"ixw");
    EXPECT_EQ(Runs[1].InitialFolder, L"D:\\Out");
    EXPECT_EQ(Runs[1].File, L"plan.ixw") << "starting from the caller's name";
    EXPECT_EQ(Runs[1].FileCapacity, 32768u);
}

TEST_F(FileDialogs, ADriveAloneOpensAtItsRoot)
{
    // "C:" and "D" get a backslash added, and a lone letter gets no colon with it. A path that
    // already goes on after the colon stays as it is, and so does an empty one, which must not
    // turn into "\".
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
    // The wide forms follow the same rule and change the caller's string as well.
    TVantikStringW wideFile(64);
    TVantikStringW wideFolder(L"E:");
    ShowSaveFileDialogW(wideFile, L"", L"", L"", wideFolder, nullptr);
    EXPECT_EQ(Runs.back().InitialFolder, L"E:\\");
    EXPECT_EQ(std::wstring(wideFolder.GetText()), L"E:\\");
}

// The caller's text starts the dialog; the choice replaces it. The wide
// form may take several files and tells where the first name starts.
TEST_F(FileDialogs, ChosenFilesReachTheCaller)
{
    std::wstring offered;
    Answer = [&offered](TFileNameDataW& data) {
        // Copied before the next line overwrites it, so that the caller's starting text can be
        // checked later.
        offered = data.Ofn.lpstrFile;
        wcscpy(data.Ofn.lpstrFile, L"C:\\Data\\tr\u00e9nd.hle");
        return IDOK;
    };
    TVantikString file(260);
    file.Assign("C:\\Data\\old.hle", 0);
    TVantikString folder("");
    EXPECT_NE(ShowOpenFileDialog(file, "", 1, "", "", folder, nullptr, true), 0);
    EXPECT_EQ(offered, L"C:\\Data\\old.hle");
    // The é comes back as the single byte 0xE9, its place in a code page such as Windows-1252.
    EXPECT_STREQ(file.GetText(), "C:\\Data\\tr\xe9nd.hle");

    Answer = [](TFileNameDataW& data) {
        // A string copy would stop after the folder, at the first NUL. The count is 8 for
        // "C:\Data" and its NUL, 6 for each of the two names with theirs, and 1 for the literal's
        // own NUL, which closes the list: 21.
        std::memcpy(data.Ofn.lpstrFile, L"C:\\Data\0a.txt\0b.txt\0", 21 * sizeof(wchar_t));
        // The field is an unsigned 16-bit number. Taken as signed, 0xFFF0 would reach the caller
        // as -16 and not as 65520.
        data.Ofn.nFileOffset = 0xFFF0; // unsigned, widened
        return IDOK;
    };
    TVantikStringW fileW(260);
    TVantikStringW folderW(L"");
    int firstName = -1;
    EXPECT_NE(
        ShowOpenFileDialogW(fileW, L"", 1, L"", L"", folderW, nullptr, true, true, &firstName), 0);
    EXPECT_EQ(ListText(fileW.GetText()), L"C:\\Data\0a.txt\0b.txt\0\0"s);
    EXPECT_EQ(firstName, 0xFFF0);
}

// Every 8-bit form is a dialog of the program's own paths: it runs wide,
// with the request's texts widened, so that the name chosen comes back as
// the user saw it. A name the ANSI code page holds comes back in it; one it
// cannot hold ("Ω", which the 8-bit dialog would give as "O") is refused
// with the message naming it, the buffer left empty and 0 answered, as for
// a cancel.
TEST_F(FileDialogs, DialogsOfTheProgramsPathsTakeOnlyWhatTheCodePageHolds)
{
    const HWND owner = GetDesktopWindow();
    // A null Taken marks a name that the code page cannot hold, for which the refusal is expected.
    const struct {
        const wchar_t* Chosen;
        const char* Taken;
    } cases[] = {
        {L"C:\\Plants\\Plant.UUI", "C:\\Plants\\Plant.UUI"},
        {L"C:\\Pl\u00e4nts\\Caf\u00e9.UUI", "C:\\Pl\xe4nts\\Caf\xe9.UUI"},
        {L"C:\\\u03a9\\Plant.UUI", nullptr},
        {L"C:\\Plants\\\u6c34.UUI", nullptr},
    };
    const TVantikString filter = FilterOf(IDS_FILTER_PROJECTS);
    // Each form with the answer it gives: the save forms answer nothing
    // and leave a blank buffer for a cancel.
    const auto saved = [](TVantikString& file) { return file.IsBlank() ? 0 : 1; };
    const struct {
        const char* Form;
        // Takes the file buffer and the folder and gives 1 for a name taken, 0 for none, so that
        // forms with and without a result can be checked alike.
        std::function<int(TVantikString&, TVantikString&)> Run;
    } forms[] = {
        {"open",
         [&](TVantikString& file, TVantikString& folder) {
             return ShowOpenFileDialog(file, filter, 2, "New Project", "UUI", folder, owner, false);
         }},
        {"open, raw filter",
         [&](TVantikString& file, TVantikString& folder) {
             return ShowOpenFileDialogRawFilter(file, filter.GetText(), 2, "New Project", "UUI",
                                                folder, owner, true);
         }},
        {"open plain",
         [&](TVantikString& file, TVantikString& folder) {
             return ShowOpenFileDialogPlain(file, filter, 2, "New Project", "UUI", folder, owner);
         }},
        {"save",
         [&](TVantikString& file, TVantikString& folder) {
             // Whether a name was taken can be told from the buffer alone here, which works
             // because it starts out blank.
             ShowSaveFileDialog(file, filter, "Save", "UUI", folder, owner);
             return saved(file);
         }},
        {"save, raw filter",
         [&](TVantikString& file, TVantikString& folder) {
             ShowSaveFileDialogRawFilter(file, filter.GetText(), "Save", "UUI", folder, owner);
             return saved(file);
         }},
        {"save as",
         [&](TVantikString& file, TVantikString& folder) {
             ShowSaveAsFileDialog(file, filter.GetText(), "Save As", "UUI", folder, owner);
             return saved(file);
         }},
    };
    for (const auto& form : forms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << form.Form << " " << Narrow(c.Chosen));
            Runs.clear();
            Choose(c.Chosen);
            // A new recorder for each case, so that boxes of earlier refusals are not counted
            // again.
            MessageBoxRecorder boxes;
            TVantikString file(260);
            // The ä is given as the byte 0xE4 and has to reach the wide dialog as U+00E4, which
            // the check of InitialFolder below confirms.
            TVantikString folder("C:\\Pl\xe4nts");
            const int chosen = form.Run(file, folder);
            ASSERT_EQ(Runs.size(), 1u);
            EXPECT_EQ(Runs[0].Owner, owner);
            EXPECT_EQ(Runs[0].Filter,
                      L"All Daskel Projects (*.UUI)\0*.UUI\0All Files (*.*)\0*.*\0\0"s);
            EXPECT_EQ(Runs[0].DefaultExtension, L"UUI");
            EXPECT_EQ(Runs[0].InitialFolder, L"C:\\Pl\u00e4nts");
            // Independent of the caller's 260: the dialog has room of its own, and the choice is
            // fitted to the caller's buffer afterwards.
            EXPECT_EQ(Runs[0].FileCapacity, 32768u);
            if (c.Taken != nullptr) {
                EXPECT_EQ(chosen, 1);
                EXPECT_STREQ(file.GetText(), c.Taken);
                EXPECT_TRUE(boxes.Calls().empty());
                continue;
            }
            EXPECT_EQ(chosen, 0);
            EXPECT_TRUE(file.IsBlank());
            testing_support::ExpectOnlyPathRefusal(boxes, c.Chosen);
            // The refusal check before this may have failed for want of a box, and then there is
            // none to index.
            if (!boxes.Calls().empty()) {
                EXPECT_EQ(boxes.Calls()[0].Owner, owner);
            }
        }
    }
}

TEST_F(FileDialogs, CancelShowsNothingAndLeavesTheBuffer)
{
    // A path was written before the cancel, so the unchanged buffers below show that the result
    // decides and not what the dialog left behind.
    Answer = [](TFileNameDataW& data) {
        data.Ofn.nFileOffset = 3;
        wcscpy(data.Ofn.lpstrFile, L"C:\\typed.uui");
        return IDCANCEL;
    };
    MessageBoxRecorder boxes;
    TVantikString file("C:\\old.uui");
    TVantikString folder("");
    EXPECT_EQ(ShowOpenFileDialog(file, "", 1, "", "", folder, nullptr, true), 0);
    EXPECT_STREQ(file.GetText(), "C:\\old.uui");
    // This form has no result, so the untouched text is the only sign of the cancel.
    ShowSaveFileDialog(file, "", "", "", folder, nullptr);
    EXPECT_STREQ(file.GetText(), "C:\\old.uui");
    TVantikStringW fileW(L"C:\\old.uui");
    TVantikStringW folderW(L"");
    int firstName = -1;
    EXPECT_EQ(
        ShowOpenFileDialogW(fileW, L"", 1, L"", L"", folderW, nullptr, true, false, &firstName), 0);
    EXPECT_EQ(firstName, 3) << "stored whatever the outcome";
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FileDialogs, FailuresAreReportedOnceToTheOwner)
{
    const HWND owner = GetDesktopWindow();
    // Captured by reference, so the new code assigned between the calls applies to the dialogs
    // after it.
    DWORD error = FNERR_INVALIDFILENAME;
    Answer = [&error](TFileNameDataW& data) {
        // The error is what tells a failure from a plain cancel: both answer IDCANCEL, but without
        // an error no box is shown.
        data.Error = error;
        return IDCANCEL;
    };
    MessageBoxRecorder boxes;
    TVantikString file(64);
    TVantikStringW fileW(64);
    TVantikString folder("");
    TVantikStringW folderW(L"");
    EXPECT_EQ(ShowOpenFileDialog(file, "", 1, "", "", folder, owner, true), 0);
    ShowSaveFileDialog(file, "", "", "", folder, owner);
    error = CDERR_STRUCTSIZE;
    EXPECT_EQ(ShowOpenFileDialogPlainW(fileW, L"", 1, L"", L"", folderW, owner), 0);
    ShowSaveFileDialogW(fileW, L"", L"", L"", folderW, owner);
    // In the order of the four calls. The codes appear in decimal: FNERR_INVALIDFILENAME is
    // 0x3002, which is 12290, and CDERR_STRUCTSIZE is 1. The plain and wide forms share the
    // wording of the others.
    const std::wstring texts[] = {
        L"GetOpenFileName returned Error #12290", L"SaveAsFileName returned Error #12290",
        L"GetOpenFileName returned Error #1", L"SaveAsFileName returned Error #1"};
    // Fatal, because the loop indexes the recorded boxes by the number of expected texts.
    ASSERT_EQ(boxes.Calls().size(), std::size(texts));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(boxes.Calls()[i].Text, texts[i]);
        EXPECT_EQ(boxes.Calls()[i].Caption, L"WARNING");
        EXPECT_EQ(boxes.Calls()[i].Owner, owner);
        // Tests for the error icon alone and leaves the other flags of the box open.
        EXPECT_TRUE(boxes.Calls()[i].Flags & MB_ICONHAND);
    }
}

// A chosen name longer than the caller's buffer is refused with the name,
// and leaves no path, in the caller's buffer or as the 8-bit forms' choice;
// so does the dialog's own failure for want of room, which writes the size
// it needed where the name would stand.
TEST_F(FileDialogs, ANameTooLongIsRefusedWithTheName)
{
    // 3 + 300 + 4 = 307 characters: too many for the callers' buffers of 256, but well within the
    // dialog's own, so the dialog answers OK and the refusal comes when the name is handed over.
    const std::wstring longName = L"C:\\" + std::wstring(300, L'n') + L".rcp";
    Choose(longName);
    MessageBoxRecorder boxes;
    TVantikString file(256);
    TVantikString folder("");
    // The dialog said OK, yet the caller gets 0 as for a cancel, because no usable path came out
    // of it.
    EXPECT_EQ(ShowOpenFileDialogRawFilter(file, "", 1, "", "", folder, nullptr, false), 0);
    EXPECT_TRUE(file.IsBlank());
    ShowSaveAsFileDialog(file, "", "", "", folder, nullptr);
    EXPECT_TRUE(file.IsBlank()) << "the caller takes it for a cancel";
    TVantikStringW fileW(256);
    TVantikStringW folderW(L"");
    ShowSaveFileDialogW(fileW, L"", L"", L"", folderW, nullptr);
    EXPECT_TRUE(fileW.IsBlank());
    Answer = [](TFileNameDataW& data) {
        data.Ofn.lpstrFile[0] = 0x04;
        data.Ofn.lpstrFile[1] = 0x01;
        data.Ofn.lpstrFile[2] = 0;
        // Here the dialog itself fails, so the characters above are no name and must neither reach
        // the caller nor appear in the message.
        data.Error = FNERR_BUFFERTOOSMALL;
        return IDCANCEL;
    };
    ShowSaveFileDialog(file, "", "", "", folder, nullptr);
    EXPECT_TRUE(file.IsBlank());
    ASSERT_EQ(boxes.Calls().size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes.Calls()[i].Text, L"The file name is too long:\n" + longName);
        EXPECT_EQ(boxes.Calls()[i].Caption, L"WARNING");
    }
    // Without a name to show, the message ends in a full stop where the others go on with the
    // path.
    EXPECT_EQ(boxes.Calls()[3].Text, L"The file name is too long.");
}

TEST_F(FileDialogs, FolderBoundOpenUsesTheOldStyleTemplateAndGivesTheName)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    // A copy of the structure keeps numbers and handles, but its text pointers may be stale once
    // the call returns. The title and folder are therefore copied as strings while the dialog is
    // being answered.
    OPENFILENAMEW seen = {};
    std::wstring title;
    std::wstring initialFolder;
    Answer = [&](TFileNameDataW& data) {
        seen = data.Ofn;
        title = data.Ofn.lpstrTitle;
        initialFolder = data.Ofn.lpstrInitialDir;
        wcscpy(data.Ofn.lpstrFile, L"C:\\R\u00e9cipes\\bread.rcp");
        // The caller is given this bare name and not the full path, since the folder is already
        // known to it.
        wcscpy(data.Ofn.lpstrFileTitle, L"bread.rcp");
        return IDOK;
    };
    TVantikString name(64);
    // The c is written as \x63 because it is a hexadecimal digit itself: in "\xe9cipes" it would
    // be read as part of the escape before it.
    TVantikString folder("C:\\R\xe9\x63ipes");
    EXPECT_NE(ShowOpenFileDialogInFolder(name, FilterOf(IDS_FILTER_BITMAPS), 1, "Load Recipe",
                                         "rcp", folder, nullptr, instance),
              0);
    EXPECT_STREQ(name.GetText(), "bread.rcp");
    // Without OFN_EXPLORER the system shows the old-style dialog, which the custom template and
    // hook are made for.
    EXPECT_EQ(seen.Flags,
              DWORD(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK));
    EXPECT_EQ(seen.hInstance, instance);
    // A resource id wrapped as a pointer and not a text, so comparing the values is enough and it
    // cannot go stale.
    EXPECT_EQ(seen.lpTemplateName, MAKEINTRESOURCEW(IDD_OPEN_IN_FOLDER));
    EXPECT_EQ(seen.lpfnHook, &SameFolderOpenHook);
    // The room for the name is the size of the caller's buffer, 64, while the path gets a fixed
    // 255, unlike the 32768 of the other forms.
    EXPECT_EQ(seen.nMaxFileTitle, 64u);
    EXPECT_EQ(seen.nMaxFile, 255u);
    EXPECT_EQ(initialFolder, L"C:\\R\u00e9cipes");
    EXPECT_EQ(title, L"Load Recipe");
}

// The folder-bound dialog takes its choice as the other 8-bit forms do: a
// file the code page cannot name is refused with the message naming its
// path, and no name is given.
TEST_F(FileDialogs, FolderBoundOpenRefusesANameTheCodePageCannotHold)
{
    const std::wstring chosen = L"C:\\Recipes\\\u03a9 bread.rcp";
    Answer = [&chosen](TFileNameDataW& data) {
        wcscpy(data.Ofn.lpstrFile, chosen.c_str());
        wcscpy(data.Ofn.lpstrFileTitle, L"\u03a9 bread.rcp");
        return IDOK;
    };
    MessageBoxRecorder boxes;
    TVantikString name("before");
    TVantikString folder("C:\\Recipes");
    EXPECT_EQ(ShowOpenFileDialogInFolder(name, "", 1, "Load Recipe", "rcp", folder, nullptr,
                                         GetModuleHandleA(nullptr)),
              0);
    // The earlier text stays here, whereas the other 8-bit forms leave their buffer blank after
    // such a refusal.
    EXPECT_STREQ(name.GetText(), "before");
    testing_support::ExpectOnlyPathRefusal(boxes, chosen);
}

TEST_F(FileDialogs, FolderBoundOpenReportsFailuresWithTheErrorText)
{
    Answer = [](TFileNameDataW& data) {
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
    // This form describes the error in words under a caption of its own, where the other forms
    // give its number under "WARNING".
    EXPECT_EQ(boxes.Calls()[0].Text, L"Failure finding custom template for CD");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Internal Error");
}

// The buffer of a multiple selection: each string ended by a NUL, the list
// by an empty string.
TEST(SelectedFileNames, GivesEveryChosenFileItsFullPath)
{
    // A single string is already a full path. With more, the first is the folder and the rest are
    // names to join to it, without doubling the backslash that a root such as "C:\" ends in.
    const struct {
        std::vector<std::wstring> Strings;
        std::vector<std::wstring> Paths;
    } cases[] = {
        {{}, {}},
        {{L"C:\\Logs\\a.csv"}, {L"C:\\Logs\\a.csv"}},
        {{L"C:\\Logs", L"a.csv", L"b c.csv"}, {L"C:\\Logs\\a.csv", L"C:\\Logs\\b c.csv"}},
        {{L"C:\\", L"a.csv", L"b.csv"}, {L"C:\\a.csv", L"C:\\b.csv"}},
        {{L"C:\\Logs", L"\u03a9.csv"}, {L"C:\\Logs\\\u03a9.csv"}},
    };
    for (const auto& c : cases) {
        std::wstring buffer;
        // Each string brings its own NUL, and the terminator of c_str() adds the empty string that
        // closes the list. With no strings the buffer is that lone NUL, which has to give no
        // files.
        for (const std::wstring& text : c.Strings)
            buffer += text + L'\0';
        EXPECT_EQ(SplitSelectedFileNames(buffer.c_str()), c.Paths) << Narrow(buffer);
    }
    // A null buffer counts as an empty selection.
    EXPECT_TRUE(SplitSelectedFileNames(nullptr).empty());
}
