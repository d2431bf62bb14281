#pragma once
// What the main frame's tests share: a start-up key of the test's own, the
// frame with what the tests watch, a fixture that starts one and gives it a
// project, and the checks of its menu bar and caption.

#include "app/ConMainWindow.h"
#include "app/StartupKey.h"
#include "owl/Except.h"
#include "shapes/Rectangle.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

class TConDrawWindow;

extern const char* const FrameTitle;

// A start-up key of the test's own, removed with the object.
class TestStartupKey {
  public:
    TestStartupKey();
    ~TestStartupKey();
    TestStartupKey(const TestStartupKey&) = delete;
    TestStartupKey& operator=(const TestStartupKey&) = delete;

    TStartupKey Key() const { return TStartupKey(Path); }
    void Set(const char* name, DWORD value) const { Key().WriteDword(name, value); }
    void Set(const char* name, const std::string& text) const
    {
        Key().WriteText(name, text.c_str());
    }
    std::optional<DWORD> Dword(const char* name) const;
    std::string Text(const char* name) const { return Key().ReadText(name); }

  private:
    static inline int Made = 0;
    std::string Path;
};

using Log = std::vector<std::string>;

// A rectangle whose copy fails as a copy fails when memory runs out.
class FailingRectangle : public TRectangle {
  public:
    FailingRectangle(int x1, int y1, int x2, int y2) : TRectangle(x1, y1, x2, y2, 1) {}
    TGraphic* Clone() const override { throw owl::TXOutOfMemory(); }
};

// The frame with what tests watch: the tool command and a table handler of
// its own for the Resize Tool, which the kit searches before the frame's.
class TTestFrame : public TConMainWindow {
  public:
    explicit TTestFrame(const TStartupKey& key, Log* calls = nullptr);

    void CmSelectTool(int toolId) override;
    void OpenHelp() { SetHelpOpen(1); }

  private:
    void CmResizeToolOfTable();

    Log* Calls;

    DECLARE_RESPONSE_TABLE(TTestFrame);
};

// A project file with no windows, written by a project that is gone when
// the frame starts.
void WriteProjectFile(const std::string& path);

bool HasItem(HMENU menu, UINT id);
bool IsGreyed(HMENU menu, UINT id);
// The short menu of a frame without a project has New Project but no Save.
bool ShowsShortMenu(HWND frame);
bool ShowsProjectMenu(HWND frame);
std::string CaptionOf(HWND window);
// The steps the frame's undo history holds; 0 without one.
std::size_t UndoSteps(const TConMainWindow& frame);
// Runs the frame's command and, once its dialog (or sheet) with the
// caption shows, the steps on it, then presses the button.
void RunCommandDialog(TConMainWindow& frame, UINT command, const char* caption,
                      const std::function<void(HWND)>& steps, int button);
// A file dialog's filter entries, each followed by '|'.
std::string FilterOf(const std::vector<std::string>& entries);

// The first copy, the dialog's, is made; any further copy fails for lack
// of memory, as the undo record's would.
template <class T>
class TConfigureCopiedOnce : public T {
  public:
    T* Clone() const override
    {
        if (Copied)
            throw std::bad_alloc();
        Copied = true;
        return T::Clone();
    }

    // Compares as the plain T it stands for: an object comparing by what it
    // stores writes its own class's record, which this test class has none
    // of. The plain copy is taken without counting as one.
    bool IsEqual(const Object& other) const override
    {
        const std::unique_ptr<T> plain(T::Clone());
        return plain->IsEqual(other);
    }

  private:
    mutable bool Copied = false;
};

class FrameTest : public testing::Test {
  protected:
    ~FrameTest() override;

    // The frame created and its start-up messages delivered.
    TTestFrame& Start();
    // The frame Start creates: a fixture may give one of a kind derived
    // for its cases.
    virtual std::unique_ptr<TTestFrame> MakeFrame();
    // A frame without a project ("Reload Previous" 0).
    TTestFrame& StartWithoutProject();
    // A new empty project with shown draw windows of those ids, named by
    // the names when given; the frame deletes it.
    std::vector<TConDrawWindow*> GiveProject(std::initializer_list<int> ids,
                                             std::initializer_list<const wchar_t*> names = {});
    // The graphics at those places of the window's contents, in order,
    // become its selection.
    static void SelectAt(TConDrawWindow& window, std::initializer_list<int> places);
    // The command as the menu sends it to the frame.
    void Send(UINT command) { Frame->SendMessage(WM_COMMAND, command, 0); }

    TestStartupKey Settings;
    Log Calls;
    std::unique_ptr<TTestFrame> Frame;
};
