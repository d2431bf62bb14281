// The old-style open dialog with its hooks, run for real: a worker thread
// finds the modal dialog, checks it and drives it to its end.

#include "foundation/ui/FileDialogs.h"
#include "foundation/ui/OpenDialogHooks.h"

#include "support/CommonDialogRecorder.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace {

// A folder of its own under the temporary folder, removed with the object.
class TTempFolder {
  public:
    // The process id keeps two test runs at the same time out of each other's folder. GetTempPathA
    // ends its result with a backslash, so the name is appended without one.
    explicit TTempFolder(const char* name)
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        Path = std::string(temp) + name + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(Path.c_str(), nullptr);
    }
    ~TTempFolder()
    {
        // RemoveDirectoryA only removes an empty folder, so the files go first, then the
        // subfolders, and the folder holding them last.
        for (const std::string& file : Files)
            DeleteFileA(file.c_str());
        for (const std::string& folder : Folders)
            RemoveDirectoryA(folder.c_str());
        RemoveDirectoryA(Path.c_str());
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    void AddFile(const char* name)
    {
        Files.push_back(Path + "\\" + name);
        // Only the empty file is wanted. Its handle is closed at once, because with share mode 0
        // an open handle would block the dialog's access and the later delete.
        CloseHandle(CreateFileA(Files.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    void AddFolder(const char* name)
    {
        Folders.push_back(Path + "\\" + name);
        CreateDirectoryA(Folders.back().c_str(), nullptr);
    }

    std::string Path;

  private:
    std::vector<std::string> Files;
    std::vector<std::string> Folders;
};

// Real file dialogs while the object lives.
class TRealFileDialogs {
  public:
    // The hook has to be off for Execute to bring up a real window the driver can find. The
    // destructor installs the hook for unexpected dialogs again, also when an ASSERT leaves the
    // test early.
    TRealFileDialogs() { TFileNameDialogA::TestHook.Set(nullptr); }
    ~TRealFileDialogs() { InstallUnexpectedCommonDialogHook<TFileNameDialogA>(); }
    TRealFileDialogs(const TRealFileDialogs&) = delete;
    TRealFileDialogs& operator=(const TRealFileDialogs&) = delete;
};

// Polls for up to two seconds; true once the condition holds.
bool WaitFor(const std::function<bool()>& condition)
{
    // 200 rounds of 10 ms make the two seconds. The condition is tried before the first sleep, so
    // one that already holds costs no time. It runs on the calling thread.
    for (int i = 0; i < 200; ++i) {
        if (condition())
            return true;
        Sleep(10);
    }
    return false;
}

// Runs drive on a worker once the dialog with this title is up; a dialog
// still open afterwards is cancelled, so the test never hangs on it.
class TDialogDriver {
  public:
    // Must be constructed before the modal call, which blocks its thread until the dialog closes.
    // Only the title's pointer is captured, so the string has to outlive the worker, as a literal
    // does.
    TDialogDriver(const char* title, std::function<void(HWND)> drive)
        : Worker([this, title, drive = std::move(drive)] {
              HWND dialog = nullptr;
              // "#32770" is the window class of Windows dialog boxes. The title must match as
              // well, which keeps other dialogs on the desktop out.
              WaitFor([&] { return (dialog = FindWindowA("#32770", title)) != nullptr; });
              Found = dialog != nullptr;
              if (dialog == nullptr)
                  return;
              drive(dialog);
              if (IsWindow(dialog))
                  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
          })
    {}
    // Joining ends the worker before the locals its callback refers to go out of scope. Destroying
    // a std::thread that is still joinable would terminate the program.
    ~TDialogDriver() { Worker.join(); }
    TDialogDriver(const TDialogDriver&) = delete;
    TDialogDriver& operator=(const TDialogDriver&) = delete;

    // Declared before Worker, since members are initialised in this order and the thread may set
    // the flag as soon as it starts.
    std::atomic<bool> Found = false;

  private:
    std::thread Worker;
};

std::string TextOf(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Sent from the worker to the dialog's thread, so the call returns only when that thread has
// handled the message.
LRESULT ListMessage(HWND dialog, int id, UINT msg)
{
    return SendDlgItemMessageA(dialog, id, msg, 0, 0);
}

} // namespace

TEST(OldStyleOpenDialog, FolderPickerShowsOnlyTheFoldersAndEndsInTheFolder)
{
    TTempFolder folder("daskel-pick-");
    folder.AddFolder("one");
    folder.AddFolder("two");
    folder.AddFile("a.txt");
    TRealFileDialogs real;
    // Taken here because the callback runs on the worker, where GetFocus would not see the focus
    // of the dialog's thread.
    const DWORD uiThread = GetCurrentThreadId();

    // Filled by the worker and read only after the block below has joined it, so the fields need
    // no lock.
    struct Seen {
        bool fileControlsHidden = false;
        std::string fileName;
        bool focusOnFolders = false;
        LRESULT count = 0;
        LRESULT selected = LB_ERR;
    } seen;
    char path[MAX_PATH] = {};
    TFileNameDataA data;
    data.Ofn.lStructSize = sizeof data.Ofn;
    data.Ofn.lpstrFilter = "All (*.*)\0*.*\0\0";
    data.Ofn.lpstrFile = path;
    data.Ofn.nMaxFile = MAX_PATH;
    data.Ofn.lpstrInitialDir = folder.Path.c_str();
    data.Ofn.lpstrTitle = "Pick Folder";
    // OFN_ENABLEHOOK without OFN_EXPLORER asks Windows for the old-style dialog, the one with the
    // separate file and folder list boxes checked here.
    data.Ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ENABLEHOOK;
    data.Ofn.lpfnHook = FolderPickHook;
    int result = IDCANCEL;
    {
        TDialogDriver driver("Pick Folder", [&](HWND dialog) {
            // The window can be found before its lists are ready, so the wait is for the final
            // state: more than one entry, the last one selected. After a timeout the values are
            // recorded all the same and the expectations below report them.
            WaitFor([&] {
                const LRESULT count = ListMessage(dialog, lst2, LB_GETCOUNT);
                return count > 1 && ListMessage(dialog, lst2, LB_GETCURSEL) == count - 1;
            });
            seen.count = ListMessage(dialog, lst2, LB_GETCOUNT);
            seen.selected = ListMessage(dialog, lst2, LB_GETCURSEL);
            seen.fileControlsHidden = true;
            // A single visible control turns the result false, and it stays false for the rest of
            // the loop.
            for (int id : {stc2, cmb1, stc3, edt1, lst1})
                seen.fileControlsHidden &= !IsWindowVisible(GetDlgItem(dialog, id));
            seen.fileName = TextOf(GetDlgItem(dialog, edt1));
            GUITHREADINFO info = {};
            info.cbSize = sizeof info;
            GetGUIThreadInfo(uiThread, &info);
            seen.focusOnFolders = info.hwndFocus == GetDlgItem(dialog, lst2);
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        result = TFileNameDialogA::Execute(data);
        // Read while the worker may still be running, hence the atomic flag. Leaving the test here
        // still joins through the driver's destructor.
        ASSERT_TRUE(driver.Found);
    }
    EXPECT_TRUE(seen.fileControlsHidden);
    EXPECT_EQ(seen.fileName, "\xD4\xCD\xCF\xCD\xD8\xCD\xBB");
    EXPECT_TRUE(seen.focusOnFolders);
    EXPECT_GT(seen.count, 1);
    EXPECT_EQ(seen.selected, seen.count - 1) << "the last folder selected when first shown";
    EXPECT_EQ(result, IDOK) << "error " << data.Error;
    const std::string chosen = path;
    EXPECT_NE(chosen.find("daskel-pick-"), std::string::npos) << chosen;
    // The path ends in the very text the hidden name edit held, with the picked folder in front of
    // it. rfind gives the last backslash and the 1 steps over it.
    EXPECT_EQ(chosen.substr(chosen.rfind('\\') + 1), "\xD4\xCD\xCF\xCD\xD8\xCD\xBB");
}
