// The symbol-file commands and the Symbol Factory launcher of the main
// frame: the file's exact layout, a copy pasted back as one undo step, an
// existing file replaced only when the user agrees and only once the new
// one is written, damaged files refused with one message and nothing
// inserted; Symbol Factory brought to the front when it runs and started by
// its full path otherwise.

#include "FrameTesting.h"

#include "editor/ConDrawWindow.h"
#include "editor/MMIWindow.h"
#include "editor/UndoManager.h"
#include "foundation/system/ModulePath.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/Rectangle.h"
#include "support/FailingFileOperations.h"
#include "support/FileNameDialogAnswer.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"
#include "ui/FileDialogs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <vector>

using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;

namespace {

// Each graphic of the contents with its kind and frame.
std::vector<std::vector<int>> KindsAndSizesOf(TConDrawWindow& window)
{
    std::vector<std::vector<int>> drawing;
    for (int i = 0; i < window.GetContents()->GetCount(); ++i) {
        const TGraphic* graphic = window.GetContents()->At(i);
        int rect[4] = {};
        graphic->GetRect(rect);
        drawing.push_back({graphic->IsA(), rect[2] - rect[0], rect[3] - rect[1]});
    }
    return drawing;
}

// What a file dialog was shown with.
struct FileDialogSeen {
    std::string Title;
    std::string DefaultExtension;
    std::string Filter;
    DWORD FilterIndex = 0;
    DWORD Flags = 0;
    HWND Owner = nullptr;
};

class SymbolCommandsTest : public FrameTest {
  protected:
    // A project with one active window holding three rectangles of
    // different sizes.
    TConDrawWindow& Open()
    {
        StartWithoutProject();
        TConDrawWindow& window = *GiveProject({1}).front();
        Frame->ActivateDrawWindow(0, 1);
        const int places[3][4] = {{10, 10, 40, 30}, {60, 20, 120, 70}, {30, 90, 50, 140}};
        for (const auto& p : places)
            window.GetContents()->Add(new TRectangle(p[0], p[1], p[2], p[3], 1));
        return window;
    }
    static void Select(TConDrawWindow& window, std::initializer_list<int> places)
    {
        window.GetSelection()->ForgetAll();
        for (const int place : places)
            window.GetSelection()->Add(window.GetContents()->At(place));
    }
    // The command with its file dialog answered by the path (empty: cancel).
    FileDialogSeen Run(UINT command, const std::string& path)
    {
        FileNameDialogAnswer dialog;
        dialog.Answer = path;
        Frame->SendMessage(WM_COMMAND, command, 0);
        const FileNameDialogAnswer::TOffer& offer = dialog.Seen();
        return {offer.Title,       offer.Extension, FilterOf(offer.Filter),
                offer.FilterIndex, offer.Flags,     offer.Owner};
    }

    TempFolder Folder{"SymbolFiles"};
};

} // namespace

// The marker, the version 257, the header of kind 2, then the selection
// group as one new object of class "TChosen", version 1; an empty
// selection ends after the header.
TEST_F(SymbolCommandsTest, SymbolFileLayout)
{
    TConDrawWindow& window = Open();
    const std::string path = Folder.In("one.SMB");
    Select(window, {1});
    const FileDialogSeen seen = Run(CM_COPY_TO_FILE, path);
    EXPECT_EQ(seen.Title, "Copy Symbol to File");
    EXPECT_EQ(seen.DefaultExtension, "SMB");
    EXPECT_EQ(seen.Filter, "Symbol Files (*.SMB)|*.SMB|");
    EXPECT_EQ(seen.Owner, Frame->GetHandle());

    const std::string bytes = ReadWholeFile(path);
    ASSERT_GT(bytes.size(), 278u);
    EXPECT_EQ(bytes[0], ':');
    std::uint32_t version = 0;
    std::memcpy(&version, bytes.data() + 1, 4);
    EXPECT_EQ(version, 257u);
    EXPECT_EQ(bytes.substr(5, 9), std::string("MMI File\0", 9));
    EXPECT_EQ(bytes.substr(25, 2), std::string("\x02\x00", 2)) << "kind 2";
    EXPECT_EQ(bytes.substr(261, 17), std::string("\x02[\x07\0\0\0TChosen\x01\0\0\0", 17));
    EXPECT_EQ(bytes.back(), ']');
    EXPECT_EQ(UndoSteps(*Frame), 0u);

    const std::string empty = Folder.In("empty.SMB");
    window.GetSelection()->ForgetAll();
    Run(CM_COPY_TO_FILE, empty);
    EXPECT_EQ(ReadWholeFile(empty), bytes.substr(0, 261));
}

// The copy comes back as new graphics of the same kinds and sizes, the only
// selection, in one undo step that takes exactly them away again.
TEST_F(SymbolCommandsTest, PastedCopyIsOneUndoStep)
{
    TConDrawWindow& window = Open();
    const std::string path = Folder.In("two.SMB");
    Select(window, {0, 1});
    Run(CM_COPY_TO_FILE, path);
    const auto before = KindsAndSizesOf(window);
    const std::vector<TGraphic*> originals = MembersOf(*window.GetContents());

    const FileDialogSeen seen = Run(CM_PASTE_FROM_FILE, path);
    EXPECT_EQ(seen.Title, "Paste From Symbol File");
    EXPECT_EQ(seen.Owner, GetAncestor(window.GetHandle(), GA_ROOT)) << "the draw window's frame";
    EXPECT_EQ(seen.Flags & OFN_FILEMUSTEXIST, 0u);

    const auto after = KindsAndSizesOf(window);
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(std::vector(after.begin() + 3, after.end()),
              std::vector(before.begin(), before.begin() + 2));
    const std::vector<TGraphic*> contents = MembersOf(*window.GetContents());
    EXPECT_EQ(MembersOf(*window.GetSelection()),
              std::vector<TGraphic*>(contents.begin() + 3, contents.end()));
    ASSERT_EQ(UndoSteps(*Frame), 1u);
    EXPECT_STREQ(Frame->GetUndoManager()->GetUndoMenuText(), "Undo Paste From File\tCtrl+Z");

    Frame->SendMessage(WM_COMMAND, CM_UNDO, 0);
    EXPECT_EQ(MembersOf(*window.GetContents()), originals);
}

// An existing file is replaced only on Yes, and only once the new file is
// written whole; a failed write is told, naming the file.
TEST_F(SymbolCommandsTest, ExistingFileIsReplacedOnlyWhenAgreedAndWritten)
{
    using testing_support::FailingFileOperations;
    using testing_support::FileFault;
    using testing_support::ReplaceStep;
    struct Case {
        const char* Name;
        int Answer;
        int FailingStep;
        bool Replaced;
        bool FailureTold;
    };
    const Case cases[] = {
        {"No", IDNO, 0, false, false},
        {"Yes", IDYES, 0, true, false},
        {"Yes, the new file not moved into place", IDYES, 1, false, true},
    };
    TConDrawWindow& window = Open();
    Select(window, {2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Folder.In("existing.SMB");
        WriteWholeFile(path, "the user's own symbols");
        FailingFileOperations operations(FileFault{c.FailingStep, ERROR_ACCESS_DENIED, ReplaceStep});
        testing_support::InstalledFileOperations installed(operations);
        MessageBoxRecorder boxes({c.Answer});
        Run(CM_COPY_TO_FILE, path);

        ASSERT_GE(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, L"File already exists.  Overwrite it?");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Copy Symbol to File");
        EXPECT_EQ(boxes.Calls()[0].Flags & 0xFF, UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(ReadWholeFile(path) != "the user's own symbols", c.Replaced);
        ASSERT_EQ(boxes.Calls().size(), c.FailureTold ? 2u : 1u);
        if (c.FailureTold) {
            EXPECT_NE(testing_support::Narrow(boxes.Calls()[1].Text).find(path), std::string::npos);
        }
        EXPECT_EQ(Folder.Entries(), std::set<std::string>{"existing.SMB"});
    }
}

// Every cut of a symbol file, and every byte of its body flipped: a file
// that reads is pasted as one step; any other is refused with one message,
// nothing inserted and nothing recorded.
TEST_F(SymbolCommandsTest, DamagedFilesAreRefusedWithOneMessage)
{
    TConDrawWindow& window = Open();
    const std::string good = Folder.In("good.SMB");
    Select(window, {0, 1, 2});
    Run(CM_COPY_TO_FILE, good);
    const std::string bytes = ReadWholeFile(good);
    ASSERT_GT(bytes.size(), 261u);

    struct Damage {
        std::string Content;
        bool MayRead;
    };
    std::vector<Damage> damages;
    for (const std::size_t length : {std::size_t(1), std::size_t(100), std::size_t(262),
                                     std::size_t(270), bytes.size() / 2, bytes.size() - 1})
        damages.push_back({bytes.substr(0, length), false});
    for (std::size_t at = 261; at < bytes.size(); at += 3) {
        std::string flipped = bytes;
        flipped[at] = char(flipped[at] ^ 0x55);
        damages.push_back({flipped, true});
    }
    const std::string path = Folder.In("damaged.SMB");
    for (const Damage& damage : damages) {
        SCOPED_TRACE(testing::Message() << "size " << damage.Content.size());
        WriteWholeFile(path, damage.Content);
        const auto contents = MembersOf(*window.GetContents());
        const std::size_t steps = UndoSteps(*Frame);
        MessageBoxRecorder boxes;
        Run(CM_PASTE_FROM_FILE, path);
        const bool inserted = MembersOf(*window.GetContents()) != contents;
        if (inserted) {
            EXPECT_TRUE(damage.MayRead);
            EXPECT_EQ(UndoSteps(*Frame), steps + 1);
            EXPECT_TRUE(boxes.Calls().empty());
            Frame->SendMessage(WM_COMMAND, CM_UNDO, 0);
            continue;
        }
        EXPECT_EQ(UndoSteps(*Frame), steps);
        ASSERT_EQ(boxes.Calls().size(), 1u);
    }
}

namespace {

// A top-level window of the test's own whose title holds "Symbol Factory"
// after a document name, unique to the run; it notes its activation.
class FakeSymbolFactory {
  public:
    FakeSymbolFactory()
    {
        static const ATOM windowClass = [] {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = &Procedure;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "SymbolCommandsTestFactory";
            return RegisterClassA(&wc);
        }();
        const std::string title = "Tank.sym - Symbol Factory " + std::to_string(GetCurrentProcessId())
            + "-" + std::to_string(GetTickCount64());
        Handle = CreateWindowA(MAKEINTATOM(windowClass), title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0,
                               200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ShowWindow(Handle, SW_SHOWMINNOACTIVE);
    }
    ~FakeSymbolFactory() { Close(); }
    void Close()
    {
        if (Handle != nullptr)
            DestroyWindow(Handle);
        Handle = nullptr;
    }

    HWND Handle = nullptr;
    static inline HWND Activated = nullptr;

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE)
            Activated = window;
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

// Whether a window titled "Symbol Factory" is up: another program on the
// shared display may show one, which the command rightly brings forward in
// place of the test's own or of a start.
bool SymbolFactoryShown() { return FindWindowWithTitlePart("Symbol Factory") != nullptr; }

} // namespace

// A running Symbol Factory is restored and activated, nothing started; once
// it is closed the next command starts it again.
TEST_F(SymbolCommandsTest, RunningSymbolFactoryIsBroughtToTheFront)
{
    if (SymbolFactoryShown())
        GTEST_SKIP() << "another program shows a Symbol Factory window";
    Open();
    Settings.Set("SymFac", std::string("C:\\Tools\\SymFac"));
    FakeSymbolFactory factory;
    ASSERT_NE(factory.Handle, nullptr);
    ASSERT_TRUE(IsIconic(factory.Handle));
    FakeSymbolFactory::Activated = nullptr;
    LaunchRecorder launches;

    Frame->SendMessage(WM_COMMAND, CM_SYMBOL_FACTORY, 0);
    EXPECT_TRUE(launches.Calls().empty());
    EXPECT_FALSE(IsIconic(factory.Handle));
    EXPECT_EQ(FakeSymbolFactory::Activated, factory.Handle);

    factory.Close();
    Frame->SendMessage(WM_COMMAND, CM_SYMBOL_FACTORY, 0);
    ASSERT_EQ(launches.Calls().size(), 1u);
    EXPECT_EQ(launches.Calls()[0].Application, L"C:\\Tools\\SymFac\\Symfac1.exe");
}

// The "SymFac" folder first, then the folder beside the program; when both
// fail, the message names the second.
TEST_F(SymbolCommandsTest, SymbolFactoryIsStartedByItsFullPath)
{
    if (SymbolFactoryShown())
        GTEST_SKIP() << "another program shows a Symbol Factory window";
    Open();
    const std::wstring fromKey = L"C:\\Tools\\SymFac\\Symfac1.exe";
    const std::wstring beside =
        FolderOfPath(ModuleFileNameW(nullptr)) + L"\\SymbolFactory\\Symfac1.exe";
    struct Case {
        const char* Name;
        bool WithKey;
        std::deque<bool> Answers;
        std::vector<std::wstring> Started;
        bool Told;
    };
    const Case cases[] = {
        {"from the key", true, {true}, {fromKey}, false},
        {"key's start fails", true, {false, true}, {fromKey, beside}, false},
        {"no key", false, {true}, {beside}, false},
        {"both fail", true, {false, false}, {fromKey, beside}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.WithKey)
            Settings.Set("SymFac", std::string("C:\\Tools\\SymFac"));
        else
            RegDeleteKeyValueA(HKEY_CURRENT_USER, Settings.Key().GetPath().c_str(), "SymFac");
        LaunchRecorder launches(c.Answers);
        MessageBoxRecorder boxes;
        Frame->SendMessage(WM_COMMAND, CM_SYMBOL_FACTORY, 0);
        std::vector<std::wstring> started;
        for (const TProgramLaunch& launch : launches.Calls()) {
            started.push_back(launch.Application);
            EXPECT_EQ(launch.CommandLine, L"\"" + launch.Application + L"\"");
        }
        EXPECT_EQ(started, c.Started);
        ASSERT_EQ(boxes.Calls().size(), c.Told ? 1u : 0u);
        if (c.Told) {
            EXPECT_EQ(boxes.Calls()[0].Text, L"Error launching Symbol Factory application at\r\n"
                                                 + beside
                                                 + L"\r\nMake sure SymbolFactory is installed");
            EXPECT_EQ(boxes.Calls()[0].Caption, L"Error");
            EXPECT_EQ(boxes.Calls()[0].Owner, Frame->GetHandle());
        }
    }
}
