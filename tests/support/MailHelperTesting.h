#pragma once
// What the tests of the e-mail helper road need: the helper stand-in's log
// and script, a launch system that starts the real stand-in but drives the
// clock, a window that records the helper's answers, and the suite base
// that keeps other test processes' helpers off the display.
//
// The helper is found by its window class on the whole display, so every
// suite that starts it derives from MailHelperSuite, which holds the
// "DaskelSMTPWin" shared-state lock for the suite's whole run, and ends
// every helper it starts.

#include "foundation/system/ProgramLaunch.h"
#include "owl/Window.h"
#include "support/SharedStateLock.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class MailHelperSuite : public ::testing::Test {
  public:
    static void SetUpTestSuite() { Lock = std::make_unique<SharedStateLock>("DaskelSMTPWin"); }
    static void TearDownTestSuite() { Lock.reset(); }

  private:
    static inline std::unique_ptr<SharedStateLock> Lock;
};

// One message as the stand-in logged it: the password message has a length
// and a digest instead of bytes.
struct LoggedMailMessage {
    unsigned long long Code = 0;
    HWND Window = nullptr;
    unsigned long Count = 0;
    std::string Bytes;
    bool Hidden = false;
    unsigned long Length = 0;
    std::string Digest;
};

// The bytes of a text as the log writes them, in lower-case hexadecimal.
std::string HexOf(const std::string& bytes);

// The stand-in's log and script files, in a folder of the test's own, named
// by the environment variables that a helper started from now on inherits;
// the variables go with the object.
class MailHelperFiles {
  public:
    MailHelperFiles();
    ~MailHelperFiles();
    MailHelperFiles(const MailHelperFiles&) = delete;
    MailHelperFiles& operator=(const MailHelperFiles&) = delete;

    // The script's one line (see platform/DaskelSMTPWin/DaskelSMTPWin.h).
    void Script(const std::string& line) const;
    std::string Log() const;
    // Whether the helper has logged that it is up.
    bool Ready() const;
    // Waits, bounded, until it has; false when it never did.
    bool WaitUntilReady() const;
    std::vector<LoggedMailMessage> Messages() const;

  private:
    TempFolder Folder;
};

// A launch system that starts and ends the real stand-in, or fails the
// start with the error given, and moves its clock on at each sleep and wait
// instead of sleeping. The first sleep after a start also waits, bounded,
// until the helper has logged that it is up, with or without its window.
// Installed while it lives, the one before restored after; a helper it
// started that is still running when it goes is ended.
class DrivenLaunchSystem : public TLaunchSystem {
  public:
    explicit DrivenLaunchSystem(const MailHelperFiles& files, DWORD startError = 0);
    ~DrivenLaunchSystem() override;
    DrivenLaunchSystem(const DrivenLaunchSystem&) = delete;
    DrivenLaunchSystem& operator=(const DrivenLaunchSystem&) = delete;

    HANDLE StartProgram(const std::string& program, DWORD& error) override;
    void Sleep(DWORD milliseconds) override;
    void WaitForMessages(DWORD milliseconds) override
    {
        Clock += milliseconds;
        ++Waits;
    }
    DWORD TickCount() override { return Clock; }

    // The programs a start was asked for.
    const std::vector<std::string>& Starts() const { return Started; }
    // Whether the helper it started has ended with exit code 0, waiting a
    // bounded time for it.
    bool HelperEndedWithZero() const;
    // Whether the helper it started is still running.
    bool HelperRunning() const;

    // Starts just below the wrap-around of the tick count, so that every
    // span crosses it.
    DWORD Clock = 0xFFFFFF00;
    // How many times a wait for messages was asked for.
    int Waits = 0;

  private:
    const MailHelperFiles& Files;
    DWORD StartError;
    TLaunchSystem* Previous;
    std::vector<std::string> Started;
    // The test's own handle on the started helper.
    HANDLE Watched = nullptr;
    bool WaitReady = false;
};

// A hidden top-level window that records the helper's answers and whether
// each came while the test was sending.
class MailReplyWindow : public owl::TWindow {
  public:
    struct Reply {
        UINT Message;
        LPARAM Code;
        bool WhileSending;
    };

    MailReplyWindow();
    ~MailReplyWindow() override;

    std::vector<Reply> Replies;
    bool Sending = false;

  protected:
    LRESULT DefaultProcessing(const owl::TEventInfo& info) override;
};

} // namespace testing_support
