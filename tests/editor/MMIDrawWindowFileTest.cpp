// The screen window and its file: which file it reads, what a file that
// cannot be opened or read leaves, reading once, showing and hiding, and the
// password the runtime asks before it opens a protected window.

#include "editor/MMIDrawWindow.h"

#include "alarms/AlarmWindow.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/system/ProgramMode.h"
#include "foundation/text/VantikString.h"
#include "owl/ObjStream.h"
#include "project/ConProject.h"
#include "project/WindowProperties.h"
#include "resources/foundation/DialogIds.h"
#include "shapes/PNG.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include "DrawWindowTesting.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/RuntimeMode.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using editor_testing::CornersOf;
using namespace testing_support;

namespace {

constexpr int WindowId = 7;

// A project "Plant.UUI" of the current version in a folder of the test's
// own, and window files in it.
class WindowFiles : public testing::Test {
  protected:
    WindowFiles()
    {
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        SetVersion("A8.10a");
    }

    static void SetVersion(const char* version) { CurrentFileVersion->Assign(version, 0); }

    std::string PathOf(const char* extension) const
    {
        return Folder.In(std::string("Plant.") + extension);
    }

    // A window file as the configurator writes one: the header, the
    // window's properties and the group of its graphics.
    static void Write(const std::string& path, const TPicture* contents)
    {
        owl::ofpstream os(path.c_str(), std::ios_base::out | std::ios_base::trunc);
        WriteFileHeader(os, fkWindow);
        const auto properties = WindowPropertiesFor(L"Pumps", WindowId);
        os << static_cast<const TWindowProperties*>(properties.get());
        os << contents;
        os.Close();
        ASSERT_TRUE(os.Good());
    }

    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        TempFile staged(bytes);
        ASSERT_TRUE(CopyFileA(staged.Name().c_str(), path.c_str(), FALSE));
    }

    static std::unique_ptr<TPicture> Contents(int x1, int y1, int x2, int y2)
    {
        auto contents = std::make_unique<TPicture>(0);
        contents->Add(new TRectangle(x1, y1, x2, y2, 1));
        return contents;
    }

    // A window of id 7 showing a rectangle at (9, 9)-(19, 19) before it is
    // loaded.
    std::unique_ptr<TMMIDrawWindow> MakeWindow(const wchar_t* password = L"")
    {
        auto properties = WindowPropertiesFor(L"Pumps", WindowId);
        properties->StorePassword(TVantikStringW(password));
        auto window = std::make_unique<TMMIDrawWindow>(nullptr, properties.get());
        window->SetContents(Contents(9, 9, 19, 19).get());
        return window;
    }

    TempFolder Folder{"drawwin-files"};
    TConProject Project;
};

} // namespace

// The four-digit file is read; a project older than "A8.3n" falls back on
// the base-36 name when there is no four-digit file. A file that cannot be
// opened is named, and the window stays as it was.
TEST_F(WindowFiles, TheWindowFileIsNamedByTheProjectsVersion)
{
    const struct {
        const char* Version;
        bool FourDigits;
        bool BaseThirtySix;
        std::vector<int> Corners;
    } cases[] = {
        {"A8.10a", true, true, {1, 2, 3, 4}},
        {"A8.0a", false, true, {5, 6, 7, 8}},
        {"A8.0a", true, true, {1, 2, 3, 4}},
        {"A8.10a", false, true, {9, 9, 19, 19}},
        {"A8.0a", false, false, {9, 9, 19, 19}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Version << " " << c.FourDigits);
        Folder.Empty();
        if (c.FourDigits)
            Write(PathOf("W0007"), Contents(1, 2, 3, 4).get());
        if (c.BaseThirtySix)
            Write(PathOf("W07"), Contents(5, 6, 7, 8).get());
        SetVersion(c.Version);
        const auto window = MakeWindow();
        const TPicture* before = window->GetContents();
        MessageBoxRecorder boxes;
        window->LoadContents(false);
        EXPECT_EQ(CornersOf(window->GetContents()->At(0)), c.Corners);
        const bool read = c.Corners != std::vector<int>{9, 9, 19, 19};
        EXPECT_EQ(window->IsLoaded(), read);
        if (read) {
            EXPECT_TRUE(boxes.Calls().empty());
            continue;
        }
        EXPECT_EQ(window->GetContents(), before);
        const std::string missing =
            std::string(c.Version) == "A8.0a" ? PathOf("W07") : PathOf("W0007");
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, L"Unable to open file: " + Widen(missing));
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Fatal Error");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONHAND));
    }
}

// Every cut and every damaged record of a real window file fails the read
// with the file named; the window keeps what it showed and stays unloaded.
TEST_F(WindowFiles, AnUnreadableWindowFileLeavesTheOldContents)
{
    TPicture contents(0);
    contents.Add(new TRectangle(1, 2, 3, 4, 1));
    auto* group = new TPicture(0);
    group->Add(new TPNG());
    contents.Add(group);
    const std::string path = PathOf("W0007");
    Write(path, &contents);
    const std::string whole = ReadWholeFile(path);
    const std::string groupName = std::string("\x08\x00\x00\x00", 4) + "TPicture";
    const std::size_t found = whole.find(groupName);
    const std::size_t member = whole.find("TRectangle");
    ASSERT_NE(found, std::string::npos);
    ASSERT_NE(member, std::string::npos);
    const std::size_t name = found + 4;
    // The group's pointer: its tag, the record's start, the name's length.
    const std::size_t tag = name - 6;

    auto cut = [&whole](std::size_t length) { return whole.substr(0, length); };
    auto changed = [&whole](std::size_t at, char value) {
        std::string bytes = whole;
        bytes[at] = value;
        return bytes;
    };
    const struct {
        const char* Name;
        std::string Bytes;
        bool Read;
    } cases[] = {
        {"the whole file", whole, true},
        {"empty", cut(0), false},
        {"inside the header", cut(100), false},
        {"the header alone", cut(256), false},
        {"inside the properties", cut(300), false},
        {"the properties alone", cut(tag), false},
        {"inside the group's name", cut(name + 3), false},
        {"inside the group", cut((name + whole.size()) / 2), false},
        {"the last byte missing", cut(whole.size() - 1), false},
        {"a null group", changed(tag, 0), false},
        {"the group as a back-reference", changed(tag, 1), false},
        {"an unknown class", changed(name, 'X'), false},
        {"an unknown member class", changed(member, 'X'), false},
        {"a name too long", changed(name - 1, '\x7F'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(path, c.Bytes);
        const auto window = MakeWindow();
        const TPicture* before = window->GetContents();
        MessageBoxRecorder boxes;
        window->LoadContents(false);
        EXPECT_EQ(window->IsLoaded(), c.Read);
        if (c.Read) {
            EXPECT_EQ(CornersOf(window->GetContents()->At(0)), (std::vector<int>{1, 2, 3, 4}));
            EXPECT_TRUE(boxes.Calls().empty());
            continue;
        }
        EXPECT_EQ(window->GetContents(), before);
        EXPECT_EQ(CornersOf(window->GetContents()->At(0)), (std::vector<int>{9, 9, 19, 19}));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        const TMessageBoxCall& box = boxes.Calls()[0];
        EXPECT_TRUE(box.Text.find(Widen(path)) != std::wstring::npos
                    || box.Caption.find(Widen(path)) != std::wstring::npos)
            << "the message names the file";
    }
}

// Pictures inside groups of a file read in the new layout know the window
// that shows them.
TEST_F(WindowFiles, ReadPicturesShowInTheirWindow)
{
    TPicture contents(0);
    auto* group = new TPicture(0);
    group->Add(new TPNG());
    contents.Add(group);
    Write(PathOf("W0007"), &contents);
    const auto window = MakeWindow();
    window->LoadContents(false);
    ASSERT_TRUE(window->IsLoaded());
    const auto* read = dynamic_cast<const TPicture*>(window->GetContents()->At(0));
    ASSERT_NE(read, nullptr);
    const auto* png = dynamic_cast<const TPNG*>(read->At(0));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->GetWindow(), static_cast<TDrawWindowRef*>(window.get()));
}

namespace {

// Whether a is in front of b.
bool IsInFront(HWND a, HWND b)
{
    for (HWND behind = GetWindow(a, GW_HWNDNEXT); behind != nullptr;
         behind = GetWindow(behind, GW_HWNDNEXT))
        if (behind == b)
            return true;
    return false;
}

} // namespace

// A loaded window is not read again, but still shown and put in front.
TEST_F(WindowFiles, OpeningALoadedWindowShowsItWithoutReadingAgain)
{
    Write(PathOf("W0007"), Contents(1, 2, 3, 4).get());
    const auto window = MakeWindow();
    ASSERT_TRUE(window->Create());
    owl::TFrameWindow other(nullptr, "Other");
    other.Attr().Style = WS_OVERLAPPEDWINDOW;
    ASSERT_TRUE(other.Create());
    ASSERT_TRUE(window->OpenWindow(SW_SHOW, false, false));
    const TPicture* read = window->GetContents();
    EXPECT_EQ(CornersOf(read->At(0)), (std::vector<int>{1, 2, 3, 4}));

    Write(PathOf("W0007"), Contents(5, 6, 7, 8).get());
    ShowWindow(window->GetHandle(), SW_HIDE);
    SetWindowPos(other.GetHandle(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ASSERT_TRUE(IsInFront(other.GetHandle(), window->GetHandle()));
    EXPECT_TRUE(window->OpenWindow(SW_SHOW, false, false));
    EXPECT_EQ(window->GetContents(), read);
    EXPECT_EQ(CornersOf(read->At(0)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(window->IsShownNormal());
    EXPECT_TRUE(IsInFront(window->GetHandle(), other.GetHandle()));
}

// Hiding keeps what was read: this window never lets its contents go.
TEST_F(WindowFiles, OpenWindowShowsMinimizesAndHides)
{
    Write(PathOf("W0007"), Contents(1, 2, 3, 4).get());
    const auto window = MakeWindow();
    ASSERT_TRUE(window->Create());
    const struct {
        int Command;
        bool Normal, Minimized, Hidden;
    } steps[] = {
        {SW_SHOW, true, false, false},
        {SW_MINIMIZE, false, true, false},
        {SW_RESTORE, true, false, false},
        {SW_HIDE, false, false, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Command);
        EXPECT_TRUE(window->OpenWindow(step.Command, true, false));
        EXPECT_EQ(window->IsShownNormal(), step.Normal);
        EXPECT_EQ(window->IsShownMinimized(), step.Minimized);
        EXPECT_EQ(window->IsHidden(), step.Hidden);
        EXPECT_TRUE(window->IsLoaded());
        EXPECT_EQ(CornersOf(window->GetContents()->At(0)), (std::vector<int>{1, 2, 3, 4}));
    }
    window->UnloadContents();
    EXPECT_TRUE(window->IsLoaded());
}

// The runtime opens a protected window only with its password: a wrong
// entry is refused and may be tried again, the third wrong one in a row
// ends the prompt, and Cancel ends it too.
TEST_F(WindowFiles, TheRuntimeAsksForAProtectedWindowsPassword)
{
    Write(PathOf("W0007"), Contents(1, 2, 3, 4).get());
    const RuntimeMode runtime;
    const struct {
        const char* Name;
        std::vector<std::wstring> Entries;
        bool Opened;
        std::vector<std::wstring> Messages;
    } cases[] = {
        {"right", {L"Valve7"}, true, {}},
        {"wrong, then right", {L"valve7", L"Valve7"}, true,
         {L"Incorrect password. Please try again or choose Cancel"}},
        {"three wrong", {L"a", L"b", L"c"}, false,
         {L"Incorrect password. Please try again or choose Cancel",
          L"Incorrect password. Please try again or choose Cancel",
          L"Limit of password attempts reached."}},
        {"cancel", {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto window = MakeWindow(L"Valve7");
        ASSERT_TRUE(window->Create());
        MessageBoxRecorder boxes;
        std::wstring prompt;
        WhenShown answer("Open Window", [&](HWND dialog) {
            prompt = WideTextOf(GetDlgItem(dialog, IDT_MMI_INPUT_PROMPT));
            for (const std::wstring& entry : c.Entries) {
                SetDlgItemTextW(dialog, IDE_MMI_INPUT_PASSWORD, entry.c_str());
                Press(dialog, IDOK);
            }
            if (c.Entries.empty())
                Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(window->OpenWindow(SW_RESTORE, true, false), c.Opened);
        EXPECT_TRUE(answer.Done());
        EXPECT_EQ(prompt, L"Password to open this window:");
        EXPECT_EQ(window->IsLoaded(), c.Opened);
        EXPECT_EQ(window->IsHidden(), !c.Opened);
        std::vector<std::wstring> messages;
        for (const TMessageBoxCall& box : boxes.Calls())
            messages.push_back(box.Text);
        EXPECT_EQ(messages, c.Messages);
    }
}

// The prompt is asked only by the runtime, when asked for, for a hidden
// window with a password being restored, and not for a window that new
// alarms open.
TEST_F(WindowFiles, OnlyAHiddenProtectedWindowRestoredByTheRuntimeAsks)
{
    Write(PathOf("W0007"), Contents(1, 2, 3, 4).get());
    const struct {
        const char* Name;
        bool Runtime;
        bool Ask;
        const wchar_t* Password;
        bool Shown;
        bool OpenedByAlarms;
        int Command;
        bool Asked;
    } cases[] = {
        {"all hold", true, true, L"Valve7", false, false, SW_RESTORE, true},
        {"configurator", false, true, L"Valve7", false, false, SW_RESTORE, false},
        {"not asked for", true, false, L"Valve7", false, false, SW_RESTORE, false},
        {"no password", true, true, L"", false, false, SW_RESTORE, false},
        {"shown already", true, true, L"Valve7", true, false, SW_RESTORE, false},
        {"opened by new alarms", true, true, L"Valve7", false, true, SW_RESTORE, false},
        {"shown, not restored", true, true, L"Valve7", false, false, SW_SHOW, false},
    };
    const RuntimeMode runtime;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetRuntimeMode(c.Runtime);
        const auto window = MakeWindow(c.Password);
        window->GetProperties()->OpenOnNewAlarms = c.OpenedByAlarms ? 1 : 0;
        TPicture alarms(0);
        alarms.Add(new TAlarm(nullptr, 0, 0, 50, 50, 1));
        window->SetContents(&alarms);
        window->RegisterAlarmGraphics();
        ASSERT_TRUE(window->Create());
        if (c.Shown)
            ShowWindow(window->GetHandle(), SW_SHOWNOACTIVATE);
        WhenShown cancel("Open Window", [](HWND dialog) { Press(dialog, IDCANCEL); });
        EXPECT_EQ(window->OpenWindow(c.Command, c.Ask, false), !c.Asked);
        EXPECT_EQ(cancel.Done(), c.Asked);
    }
}

// While one prompt is open, a request to open another protected window is
// refused and the open prompt gets the focus.
TEST_F(WindowFiles, OnlyOnePasswordPromptAtATime)
{
    const RuntimeMode runtime;
    const auto first = MakeWindow(L"Valve7");
    const auto second = MakeWindow(L"Pump3");
    ASSERT_TRUE(first->Create());
    ASSERT_TRUE(second->Create());
    bool secondOpened = true;
    bool promptFocused = false;
    WhenShown answer("Open Window", [&](HWND dialog) {
        SetFocus(nullptr);
        secondOpened = second->OpenWindow(SW_RESTORE, true, false);
        const HWND focus = GetFocus();
        promptFocused = focus == dialog || IsChild(dialog, focus);
        Press(dialog, IDCANCEL);
    });
    EXPECT_FALSE(first->OpenWindow(SW_RESTORE, true, false));
    ASSERT_TRUE(answer.Done());
    EXPECT_FALSE(secondOpened);
    EXPECT_TRUE(promptFocused);
    EXPECT_TRUE(second->IsHidden());
}
