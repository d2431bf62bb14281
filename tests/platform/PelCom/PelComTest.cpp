/*
 * Checks engine names against their rules and drives the dialog in which a user picks a defined
 * engine. The name tests are plain tables of calls. PelComBrowseEngines returns only when its
 * dialog closes, so BrowserRun calls it on a second thread while the test waits for the dialog,
 * sends it messages as a user's actions would, and collects the answer with Finish. The buffer
 * belongs to that thread until Finish has joined it, so Text is read only afterwards.
 */
#include "platform/PelCom/PelCom.h"
#include "platform/PelCom/dll/BrowserIds.h"

#include "support/EngineDefinitions.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

using testing_support::TestEngines;

namespace {

TEST(PelComNameCheck, AcceptsOnlyNamesOfItsRules)
{
    const std::string longest(PelComMaxName, 'a');
    const struct {
        const char* Name;
        uint16_t Error; // 0: valid
    } cases[] = {
        {"PLANT", 0},
        {"Plant_2-B", 0},
        {"x", 0},
        {longest.c_str(), 0},
        {nullptr, PelComNameEmpty},
        {"", PelComNameEmpty},
        {"2PLANT", PelComNameFirstNotLetter},
        {"_PLANT", PelComNameFirstNotLetter},
        {" PLANT", PelComNameFirstNotLetter},
        {"PLANT 2", PelComNameInvalidCharacter},
        {"PLANT.2", PelComNameInvalidCharacter},
        {"PL\xC4NT", PelComNameInvalidCharacter},
    };
    for (const auto& entry : cases) {
        const char* shown = entry.Name != nullptr ? entry.Name : "(null)";
        // Preset to 99 to show that a valid name leaves the caller's code untouched.
        uint16_t error = 99;
        EXPECT_EQ(entry.Error == 0 ? 1 : 0, PelComCheckEngineName(entry.Name, &error)) << shown;
        EXPECT_EQ(entry.Error == 0 ? 99 : entry.Error, error) << shown;
        // Without a place for the code the answer is the same.
        EXPECT_EQ(entry.Error == 0 ? 1 : 0, PelComCheckEngineName(entry.Name, nullptr)) << shown;
    }
}

TEST(PelComNameCheck, ALengthRuleComesBeforeTheCharacterRules)
{
    // One character too long, starting with a digit and filled with spaces: it breaks all three
    // kinds of rule, and the length must be the one reported.
    std::string tooLong(PelComMaxName + 1, ' ');
    tooLong[0] = '2';
    uint16_t error = 0;
    EXPECT_EQ(0, PelComCheckEngineName(tooLong.c_str(), &error));
    EXPECT_EQ(PelComNameTooLong, error);
}

// The browser, run on a thread of its own so the test can drive its dialog.
class BrowserRun {
  public:
    // The buffer is one character longer than the size given to the browser and filled with '#',
    // so a test can tell whether it was written to.
    explicit BrowserRun(int size)
        : Buffer(static_cast<std::size_t>(size) + 1, '#'), Thread([this, size] {
              // Stored before the call that blocks, since WaitForDialog finds the dialog by this
              // thread's id.
              ThreadId = GetCurrentThreadId();
              Result = PelComBrowseEngines(Buffer.data(), size);
          })
    {}
    // A dialog a failed test left open is cancelled.
    ~BrowserRun()
    {
        // Posted, not sent: the destructor does not wait for the dialog to handle it but for the
        // thread to end, below.
        if (Dialog != nullptr && IsWindow(Dialog))
            PostMessageA(Dialog, WM_COMMAND, IDCANCEL, 0);
        // Finish may already have joined the thread. Destroying one that is still joinable would
        // end the whole program.
        if (Thread.joinable())
            Thread.join();
    }
    // The thread works on this object through its address, so a copy would not be the one it
    // fills.
    BrowserRun(const BrowserRun&) = delete;
    BrowserRun& operator=(const BrowserRun&) = delete;

    // The browser's dialog: the dialog window of the browser's thread, once
    // it is shown (its set-up done).
    HWND WaitForDialog()
    {
        // Tries up to 500 times with 10 ms between, about five seconds, and then gives up with
        // null.
        for (int i = 0; i < 500; ++i) {
            HWND found = nullptr;
            if (ThreadId != 0)
                EnumThreadWindows(
                    ThreadId,
                    [](HWND window, LPARAM out) {
                        char name[16] = {};
                        GetClassNameA(window, name, sizeof name);
                        // "#32770" is the window class Windows gives its dialogs. Returning TRUE
                        // goes on to the thread's next window, FALSE stops at this one.
                        if (std::string(name) != "#32770")
                            return TRUE;
                        *reinterpret_cast<HWND*>(out) = window;
                        return FALSE;
                    },
                    reinterpret_cast<LPARAM>(&found));
            if (found != nullptr && IsWindowVisible(found))
                return Dialog = found;
            Sleep(10);
        }
        return nullptr;
    }

    // The browser's answer and what it left in the buffer.
    int Finish()
    {
        // Waiting for the thread comes first, as Result is final only when the browser has
        // returned. A second call would throw, the thread being joined already.
        Thread.join();
        return Result;
    }
    std::string Text() const { return Buffer.c_str(); }

  private:
    std::string Buffer;
    HWND Dialog = nullptr;
    std::atomic<DWORD> ThreadId{0};
    // Starts at -1, which is neither the 1 of a choice nor the 0 of none.
    std::atomic<int> Result{-1};
    // Declared last so that the buffer and both atomics exist before the thread starts to use
    // them.
    std::thread Thread;
};

HWND EngineList(HWND dialog) { return GetDlgItem(dialog, PELCOM_BROWSER_ENGINES); }

// The index of the item with exactly that text; LB_ERR when none.
LRESULT Find(HWND dialog, const std::string& name)
{
    const LRESULT count = SendMessageA(EngineList(dialog), LB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        char text[256] = {};
        // LB_GETTEXT is not told the size of the buffer, so the length is asked for first; text of
        // 256 characters or more is passed over without being copied.
        if (SendMessageA(EngineList(dialog), LB_GETTEXTLEN, index, 0) < LRESULT{sizeof text}
            && SendMessageA(EngineList(dialog), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text))
                != LB_ERR
            && name == text)
            return index;
    }
    return LB_ERR;
}

// The whole list as one text, shown when an expected engine is missing.
std::string Items(HWND dialog)
{
    std::string items;
    const LRESULT count = SendMessageA(EngineList(dialog), LB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        char text[256] = {};
        SendMessageA(EngineList(dialog), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
        items += std::string(text) + "|";
    }
    return items;
}

void Select(HWND dialog, LRESULT index)
{
    SendMessageA(EngineList(dialog), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // LB_SETCURSEL does not notify the parent, so the notification a click would cause is sent by
    // hand; the dialog needs it to learn of the selection.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(PELCOM_BROWSER_ENGINES, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(EngineList(dialog)));
}

TEST(PelComBrowser, ListsTheDefinedEnginesAndChoosesTheSelectedOne)
{
    TestEngines engines;
    const std::string first = engines.Define("10.0.0.5", "", 22001, 3, 2500);
    const std::string second = engines.Define("10.0.0.6", "", 22001, 3, 2500);
    // Size counts the terminator: with 8 the name is cut to 7 characters, and with 1 only the
    // terminator fits. A double click must choose just as OK does.
    const struct {
        int Size;
        WORD Command; // how the choice is made
        std::string Expected;
    } cases[] = {
        {50, IDOK, second},
        {50, LBN_DBLCLK, second},
        {8, IDOK, second.substr(0, 7)},
        {1, IDOK, ""},
    };
    for (const auto& entry : cases) {
        BrowserRun browser(entry.Size);
        const HWND dialog = browser.WaitForDialog();
        ASSERT_NE(nullptr, dialog);
        // Sorted by name; OK waits for a selection.
        const LRESULT index = Find(dialog, second);
        ASSERT_NE(LB_ERR, index) << Items(dialog);
        const LRESULT before = Find(dialog, first);
        // LB_ERR is negative and would pass the order check below, so it is ruled out first.
        EXPECT_NE(LB_ERR, before);
        EXPECT_LT(before, index);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        Select(dialog, index);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));

        if (entry.Command == IDOK)
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        else
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(PELCOM_BROWSER_ENGINES, LBN_DBLCLK),
                         reinterpret_cast<LPARAM>(EngineList(dialog)));
        // A name that had to be cut still counts as a choice.
        EXPECT_EQ(1, browser.Finish()) << entry.Size;
        EXPECT_EQ(entry.Expected, browser.Text()) << entry.Size;
    }
}

TEST(PelComBrowser, CancelOrOkWithoutASelectionChoosesNothing)
{
    BrowserRun browser(50);
    const HWND dialog = browser.WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    // OK with nothing selected keeps the dialog open.
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsWindow(dialog));
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(0, browser.Finish());
    // All 51 characters, the 50 offered and the spare one, are as they were: cancelling writes
    // nothing, not even a terminator.
    EXPECT_EQ(std::string(51, '#'), browser.Text());
}

// Called on the test's own thread, without BrowserRun: the answer has to come at once, and a
// dialog would leave the test waiting.
TEST(PelComBrowser, WithoutABufferShowsNoDialog)
{
    char name[4] = "abc";
    EXPECT_EQ(0, PelComBrowseEngines(nullptr, 50));
    EXPECT_EQ(0, PelComBrowseEngines(name, 0));
    EXPECT_STREQ("abc", name);
}

} // namespace
