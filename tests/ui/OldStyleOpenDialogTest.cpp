// The old-style open dialog with its hooks, run for real: the dialog is
// driven from its own modal loop once it is shown.

#include "foundation/Object.h"
#include "foundation/text/TextBuffer.h"
#include "ui/FileDialogs.h"
#include "ui/OpenDialogHooks.h"

#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/FocusRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <string>

using testing_support::FocusRecorder;
using testing_support::TempFolder;
using testing_support::TextOf;
using testing_support::WhenShown;
using testing_support::Widen;

namespace {

LRESULT ListMessage(HWND dialog, int id, UINT msg)
{
    // Both message parameters go as zero, which suits queries such as LB_GETCOUNT and
    // LB_GETCURSEL. A message that needs an index, such as LB_SETCURSEL, has to be sent directly.
    return SendDlgItemMessageA(dialog, id, msg, 0, 0);
}

// Types a file name and presses OK; true when the dialog is still open. A
// dialog that ends hides at once; its window goes once its loop has ended.
bool TypeAndConfirm(HWND dialog, const char* name)
{
    SetDlgItemTextA(dialog, edt1, name);
    // SendMessage returns only after the dialog has handled OK, including its hook and any message
    // box, so visibility can be read straight afterwards.
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    return IsWindowVisible(dialog) != FALSE;
}

// The folder's path widened lives in the caller's string.
TFileNameDataW FolderPickData(const std::wstring& folder, wchar_t (&path)[MAX_PATH])
{
    TFileNameDataW data;
    data.Ofn.lStructSize = sizeof data.Ofn;
    // The filter is a description and a pattern, each ended by a null, with one more null to close
    // the list.
    data.Ofn.lpstrFilter = L"All (*.*)\0*.*\0\0";
    // Only pointers to the path and the folder string are stored, so both must outlive the call to
    // Execute. Taking the array by reference fixes its length at MAX_PATH, which keeps nMaxFile
    // true.
    data.Ofn.lpstrFile = path;
    data.Ofn.nMaxFile = MAX_PATH;
    data.Ofn.lpstrInitialDir = folder.c_str();
    // The tests hand this same title to WhenShown, so the two must change together.
    data.Ofn.lpstrTitle = L"Pick Folder";
    // Without OFN_ENABLEHOOK the system ignores lpfnHook. A hook without OFN_EXPLORER gives the
    // old-style dialog, whose control ids (lst1, lst2, edt1) the tests use.
    data.Ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ENABLEHOOK;
    data.Ofn.lpfnHook = FolderPickHook;
    return data;
}

// Counts its deletions.
class TCountedObject : public Object {
  public:
    // Holds a reference to the caller's counter, so the counter must outlive the object.
    explicit TCountedObject(int& deletions) : Deletions(deletions) {}
    ~TCountedObject() override { ++Deletions; }

    int IsA() const override { return 0; }
    const char* NameOf() const override { return "TCountedObject"; }
    bool IsEqual(const Object& other) const override { return &other == this; }

  private:
    int& Deletions;
};

} // namespace

TEST(OldStyleOpenDialog, FolderPickerDeletesTheObjectRegisteredForItWhenItCloses)
{
    TempFolder folder("daskel-pick-owned-");
    RealCommonDialogs<TFileNameDialogW> real;
    // OK and Cancel each get a fresh counter, object and dialog data, so the count of one round
    // cannot hide a missing deletion in the other.
    for (const int command : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(command == IDOK ? "OK" : "Cancel");
        int deletions = 0;
        wchar_t path[MAX_PATH] = {};
        const std::wstring folderPath = Widen(folder.Path());
        TFileNameDataW data = FolderPickData(folderPath, path);
        // Nothing in the test deletes this object; closing the dialog has to do it, and the
        // counter shows whether it did.
        data.Ofn.lCustData = reinterpret_cast<LPARAM>(new TCountedObject(deletions));
        // Starts at -1 so that a driver that never ran cannot be mistaken for one that read a
        // count of 0.
        int deletionsWhileOpen = -1;
        // The driver must exist before Execute is called, because Execute returns only when the
        // dialog closes and the driver is what closes it.
        const WhenShown driver("Pick Folder", [&](HWND dialog) {
            deletionsWhileOpen = deletions;
            SendMessageA(dialog, WM_COMMAND, command, 0);
        });
        const int result = TFileNameDialogW::Execute(data);
        ASSERT_TRUE(driver.Done());
        EXPECT_EQ(result, command) << "error " << data.Error;
        // Zero while open and one after closing together rule out an early, a missing and a double
        // deletion.
        EXPECT_EQ(deletionsWhileOpen, 0);
        EXPECT_EQ(deletions, 1);
    }
}

TEST(OldStyleOpenDialog, StaysInItsFolderAndGivesTheFileName)
{
    TempFolder folder("daskel-in-folder-");
    // The names sort as a, b, c, so their list indices are 0, 1 and 2. The long third name is
    // there to force a horizontal extent wider than the list.
    for (const char* name : {"a.txt", "b.txt", "c file with a name far wider than the list.txt"})
        folder.AddFile(name);
    RealCommonDialogs<TFileNameDialogW> real;
    MessageBoxRecorder boxes;

    // Filled in by the driver while the dialog is open and checked after it has closed. Each
    // starting value fails its check, so a value that was never read shows up as a failure.
    struct Seen {
        LRESULT count = 0;
        LRESULT selected = LB_ERR;
        LRESULT extent = 0;
        int clientWidth = 0;
        bool refusedStayOpen[4] = {};
    } seen;
    TVantikString name(64);
    TVantikString initialFolder(folder.Path().c_str());
    // A C string ends at its first null, so the separators are written as '@' and swapped
    // afterwards, giving "Text (*.txt)", "*.txt" and the closing empty string.
    TVantikString filter("Text (*.txt)@*.txt@@");
    filter.ReplaceChar('@', '\0');
    // A visible window is not enough for the checks: they read the selection, and LB_GETCURSEL
    // gives LB_ERR until an item is selected.
    const auto listShown = [](HWND dialog) {
        return ListMessage(dialog, lst1, LB_GETCURSEL) != LB_ERR;
    };
    const WhenShown driver(
        "Load Recipe",
        [&](HWND dialog) {
            const HWND files = GetDlgItem(dialog, lst1);
            seen.count = ListMessage(dialog, lst1, LB_GETCOUNT);
            seen.selected = ListMessage(dialog, lst1, LB_GETCURSEL);
            seen.extent = ListMessage(dialog, lst1, LB_GETHORIZONTALEXTENT);
            RECT client = {};
            GetClientRect(files, &client);
            // Client coordinates start at 0, so the right edge is the width.
            seen.clientWidth = client.right;
            // Four ways to lead out of the folder: through the parent, by a drive, and from the
            // root with leading spaces or a forward slash. Although a.txt exists in the folder,
            // the last two name it at the root and must be refused too.
            const char* refused[] = {"..\\x.txt", "C:x.txt", "  \\a.txt", "/a.txt"};
            for (int i = 0; i < 4; ++i)
                seen.refusedStayOpen[i] = TypeAndConfirm(dialog, refused[i]);
            // Picks b.txt in the list, as a click would, and confirms it.
            SendMessageA(files, LB_SETCURSEL, 1, 0);
            // LB_SETCURSEL does not notify the parent, so the notification a click would cause is
            // sent by hand. Without it the dialog would not learn of the new selection.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(lst1, LBN_SELCHANGE), LPARAM(files));
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        },
        listShown);
    const int result = ShowOpenFileDialogInFolder(
        name, filter, 1, "Load Recipe", "txt", initialFolder, nullptr, GetModuleHandleA(nullptr));
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(seen.count, 3);
    EXPECT_EQ(seen.selected, 2) << "scrolled to the last file when first shown";
    EXPECT_GT(seen.extent, seen.clientWidth + 2 * GetSystemMetrics(SM_CYVTHUMB))
        << "wide enough for the longest name";
    for (bool open : seen.refusedStayOpen)
        EXPECT_TRUE(open);
    // One box for each refused name; confirming b.txt must add none.
    ASSERT_EQ(boxes.Calls().size(), 4u);
    for (const TMessageBoxCall& box : boxes.Calls()) {
        EXPECT_EQ(box.Text, L"Selection limited to files in indicated directory.");
        EXPECT_EQ(box.Caption, L"Cannot Change Directories");
        EXPECT_TRUE(box.Flags & MB_ICONHAND);
    }
    EXPECT_NE(result, 0);
    // The caller gets the bare file name, without the folder.
    EXPECT_STREQ(name.GetText(), "b.txt");
}

TEST(OldStyleOpenDialog, FolderPickerShowsOnlyTheFoldersAndEndsInTheFolder)
{
    TempFolder folder("daskel-pick-");
    folder.AddFolder("one");
    folder.AddFolder("two");
    folder.AddFile("a.txt");
    RealCommonDialogs<TFileNameDialogW> real;
    const FocusRecorder focus;

    struct Seen {
        bool fileControlsHidden = false;
        std::string fileName;
        bool focusOnFolders = false;
        LRESULT count = 0;
        LRESULT selected = LB_ERR;
    } seen;
    wchar_t path[MAX_PATH] = {};
    const std::wstring folderPath = Widen(folder.Path());
    TFileNameDataW data = FolderPickData(folderPath, path);
    // The check for more than one entry matters: an empty list has count 0 and selection LB_ERR,
    // which is -1 and would equal count - 1.
    const auto foldersShown = [](HWND dialog) {
        const LRESULT count = ListMessage(dialog, lst2, LB_GETCOUNT);
        return count > 1 && ListMessage(dialog, lst2, LB_GETCURSEL) == count - 1;
    };
    const WhenShown driver(
        "Pick Folder",
        [&](HWND dialog) {
            seen.count = ListMessage(dialog, lst2, LB_GETCOUNT);
            seen.selected = ListMessage(dialog, lst2, LB_GETCURSEL);
            // Starts true and is and-ed with each control's state, so a single visible control
            // turns it false for good.
            seen.fileControlsHidden = true;
            for (int id : {stc2, cmb1, stc3, edt1, lst1})
                seen.fileControlsHidden &= !IsWindowVisible(GetDlgItem(dialog, id));
            seen.fileName = TextOf(GetDlgItem(dialog, edt1));
            seen.focusOnFolders = focus.Last() == GetDlgItem(dialog, lst2);
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        },
        foldersShown);
    const int result = TFileNameDialogW::Execute(data);
    ASSERT_TRUE(driver.Done());
    EXPECT_TRUE(seen.fileControlsHidden);
    EXPECT_EQ(seen.fileName, "\xD4\xCD\xCF\xCD\xD8\xCD\xBB");
    EXPECT_TRUE(seen.focusOnFolders);
    EXPECT_GT(seen.count, 1);
    EXPECT_EQ(seen.selected, seen.count - 1) << "the last folder selected when first shown";
    EXPECT_EQ(result, IDOK) << "error " << data.Error;
    // Narrowed so that the path can be compared with the same byte string as the text of the
    // file-name field.
    const std::string chosen = daskel::detail::WideToAnsi(path);
    EXPECT_NE(chosen.find("daskel-pick-"), std::string::npos) << chosen;
    // The last part of the path is the text the hidden field held, and the picked folder is what
    // stands before it. Without a backslash, rfind gives npos, npos + 1 wraps to 0 and the whole
    // path is compared.
    EXPECT_EQ(chosen.substr(chosen.rfind('\\') + 1), "\xD4\xCD\xCF\xCD\xD8\xCD\xBB");
}
