// The Explorer-style file dialogs run for real, driven from their own modal
// loop: a name whose path, with the extension the dialog would add, leaves
// no room in MAX_PATH characters is refused at OK with its box and the
// dialog stays for another name; a name the dialog can hold is taken.

#include "ui/FileDialogs.h"

#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <string>

using testing_support::TempFolder;
using testing_support::WhenShown;
using testing_support::Widen;

namespace {

constexpr const char* DialogTitle = "Long Names";

// A name typed into the field as the dialog's own text, and OK.
struct TNameCase {
    const char* What;
    bool Save;
    std::wstring Typed;
    // The path the refusal names; none when the name is taken.
    std::wstring Refused;
    // What the caller gets when the name is taken.
    std::wstring Chosen;
};

// The run of the case's dialog on the folder, with the recipe filter and
// its default extension: the dialog's result, the caller's buffer, and
// whether the dialog was still up after OK (then it is cancelled).
struct TRun {
    int Result = 0;
    std::wstring File;
    bool StayedAfterOk = false;
};

TRun RunDialog(const TNameCase& test, const std::string& folder)
{
    const RealCommonDialogs<TFileNameDialogW> real;
    TRun run;
    const WhenShown driver(DialogTitle, [&](HWND dialog) {
        SetDlgItemTextW(dialog, cmb13, test.Typed.c_str());
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        run.StayedAfterOk = IsWindowVisible(dialog) != FALSE;
        if (run.StayedAfterOk)
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    TVantikStringW file(1024);
    TVantikStringW filter(L"Recipe File (*.RCP)@*.rcp@@");
    filter.ReplaceChar(L'@', L'\0');
    const TVantikStringW title(DialogTitle);
    const TVantikStringW extension(L"RCP");
    TVantikStringW initialFolder(Widen(folder).c_str());
    run.Result = test.Save
        ? ShowSaveFileDialogW(file, filter, title, extension, initialFolder, nullptr)
        : ShowOpenFileDialogW(file, filter, 1, title, extension, initialFolder, nullptr, false,
                              false);
    EXPECT_TRUE(driver.Done());
    run.File = file.GetText();
    return run;
}

} // namespace

TEST(FileDialogNameGuard, RefusesANameWhosePathTheDialogCannotHold)
{
    const TempFolder folder("daskel-long-names-");
    const std::wstring inFolder = Widen(folder.Path()) + L"\\";
    const auto longPath = [&](const char* name, std::size_t length) {
        return Widen(folder.LongPathTo(name, length));
    };
    const std::wstring full300 = longPath("a.rcp", 300);
    const std::wstring relative300 = std::wstring(300 - inFolder.size(), L'r');
    const std::wstring bare256 = longPath("bare", 256);
    const std::wstring named259 = longPath("b.rcp", MAX_PATH - 1);
    const std::wstring bare255 = longPath("room", 255);
    const TNameCase cases[] = {
        {"a full path of 300 characters", false, full300, full300, L""},
        {"the same in a save dialog", true, full300, full300, L""},
        {"a name that makes 300 in the folder", false, relative300, inFolder + relative300, L""},
        {"a name that the extension added takes to 260", true, bare256, bare256, L""},
        {"a path of 259 characters with its extension", false, named259, L"", named259},
        {"a path of 255 characters and the extension added", true, bare255, L"", bare255 + L".rcp"},
    };
    for (const TNameCase& test : cases) {
        SCOPED_TRACE(test.What);
        MessageBoxRecorder boxes;
        const TRun run = RunDialog(test, folder.Path());
        if (!test.Refused.empty()) {
            EXPECT_TRUE(run.StayedAfterOk) << "the dialog went with the name";
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].Text, L"The file name is too long:\n" + test.Refused);
            EXPECT_EQ(boxes.Calls()[0].Caption, L"WARNING");
            EXPECT_EQ(run.Result, 0);
            EXPECT_EQ(run.File, L"");
        } else {
            EXPECT_FALSE(run.StayedAfterOk);
            EXPECT_TRUE(boxes.Calls().empty());
            EXPECT_NE(run.Result, 0);
            EXPECT_EQ(run.File, test.Chosen);
        }
    }
}
