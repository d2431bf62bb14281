#pragma once
// TTestMailHelper: the client side of the e-mail helper road. The helper,
// "DaskelSMTPWin.exe", is a separate program with a hidden window of class
// "DASKELSMTPWIN"; a test mail goes to it as seven WM_COPYDATA messages and
// it answers the reply window with WM_USER+60 (sent) or WM_USER+61 (failed),
// wParam the reply code.
//
// Every send and the wait for the answer are bounded, so a helper that hangs
// or never answers cannot freeze the caller, and a helper this object
// started is ended in every case.

#include <windows.h>

#include <functional>
#include <string>

// One test mail as the dialog reads it. Preset 0-4 names a known server;
// preset 5 is a custom server with its security mode and port.
struct TTestMail {
    int Preset = 0;
    int SecurityMode = 0;
    int Port = 0;
    std::string Server, Recipient, UserName, Password;
};

class TTestMailHelper {
  public:
    // The helper's window class and program file name.
    static constexpr const char* WindowClass = "DASKELSMTPWIN";
    static constexpr const char* ProgramName = "DaskelSMTPWin.exe";
    // The custom-server preset, whose first message carries security and
    // port instead of the preset number.
    static constexpr int CustomPreset = 5;
    // Answers the helper sends to the reply window, wParam the reply code.
    static constexpr UINT MailSentMessage = WM_USER + 60;
    static constexpr UINT MailFailedMessage = WM_USER + 61;

    // The reply window goes as wParam of every message.
    explicit TTestMailHelper(HWND replyWindow);
    // Ends a helper this object started; wipes the buffers of the last mail.
    ~TTestMailHelper();
    TTestMailHelper(const TTestMailHelper&) = delete;
    TTestMailHelper& operator=(const TTestMailHelper&) = delete;

    enum class TFound { Running, Started, StartFailed, NoWindow };
    // Finds the helper's window by class; when there is none, starts the
    // program beside the running executable and looks for its window after
    // 500 ms, then every 10 ms, up to 1000 ms in all. A started helper whose
    // window never shows is ended (NoWindow).
    TFound FindOrStart();
    // The program file FindOrStart starts, for the "unable to load" message.
    const std::string& ProgramPath() const { return Program; }
    // GetLastError of a failed start.
    DWORD StartError() const { return LastStartError; }
    // The helper's window FindOrStart found.
    HWND HelperWindow() const { return Helper; }

    // Sends the seven messages in order; false as soon as one fails or runs
    // past the send limit (the helper hangs or has gone).
    bool SendMail(const TTestMail& mail);
    // Pumps messages until replied() says the answer came or the reply
    // limit passes; false when none came.
    bool WaitForReply(const std::function<bool()>& replied);
    // Ends (exit code 0) a helper this object started; nothing otherwise.
    void EndStartedHelper();

    // Limits in milliseconds. The send limit covers a whole mail exchange,
    // which the helper finishes before the last message returns.
    static constexpr DWORD DefaultSendLimit = 120000;
    static constexpr DWORD DefaultReplyLimit = 10000;
    // Tests shorten the limits.
    void SetLimits(DWORD sendLimit, DWORD replyLimit);

  private:
    HWND ReplyWindow;
    HWND Helper = nullptr;
    HANDLE StartedProcess = nullptr;
    std::string Program;
    DWORD LastStartError = 0;
    DWORD SendLimit = DefaultSendLimit;
    DWORD ReplyLimit = DefaultReplyLimit;
    // The texts of the last mail, as sent, wiped after use.
    std::string Buffer;

    bool Send(ULONG_PTR code, const void* data, DWORD size);
    void WipeBuffer();
};
