#pragma once
// TTestMailHelper: the client side of the e-mail helper road. The helper,
// "DaskelSMTPWin.exe", is a separate program with a hidden window of class
// "DASKELSMTPWIN" (platform/DaskelSMTPWin/DaskelSMTPWin.h holds the
// protocol); a test mail goes to it as seven WM_COPYDATA messages and it
// answers the reply window with WM_USER+60 (sent) or WM_USER+61 (failed, the
// code in lParam) before it returns from the last one.
//
// Every send and the wait for the answer are bounded, so a helper that hangs
// or never answers cannot freeze the caller, and a helper this object
// started is ended in every case: when its window never shows, by
// EndStartedHelper, or when the object goes. The starts, the window lookup,
// the sleeps and the clock go through the launch system
// (foundation/system/ProgramLaunch.h).

#include <windows.h>

#include <functional>
#include <string>

// One test mail as the dialog reads it. Preset 0-4 names a known service;
// CustomPreset is a custom server with its security mode (0-2) and port
// (1-65535, which the caller has checked). The texts are 8-bit ANSI; they
// are wiped when the mail goes.
struct TTestMail {
    static constexpr int CustomPreset = 5;

    int Preset = 0;
    int SecurityMode = 0;
    int Port = 0;
    std::string Server, Recipient, UserName, Password;

    ~TTestMail();
};

class TTestMailHelper {
  public:
    // The test mail's fixed texts.
    static constexpr const char* Sender = "no-reply@daskel.com";
    static constexpr const char* Subject = "Test Email message from Daskel";
    static constexpr const char* Body = "Email message body from Daskel!";

    // Limits in milliseconds. A send covers a whole mail exchange, which the
    // helper finishes before the body message returns; the answer is then
    // already on its way.
    static constexpr DWORD DefaultSendLimit = 60000;
    static constexpr DWORD DefaultReplyLimit = 5000;

    // The reply window goes as wParam of every message.
    explicit TTestMailHelper(HWND replyWindow);
    // Ends a helper this object started.
    ~TTestMailHelper();
    TTestMailHelper(const TTestMailHelper&) = delete;
    TTestMailHelper& operator=(const TTestMailHelper&) = delete;

    enum class TFound { Running, Started, StartFailed, NoWindow };
    // Finds the helper's window by class; when there is none, starts the
    // program beside the running executable, sleeps 500 ms and looks for its
    // window, then every 10 ms until more than 1000 ms have passed since the
    // first look. A started helper whose window never shows is ended
    // (NoWindow).
    TFound FindOrStart();
    // The program file FindOrStart starts, for the "unable to load" message.
    const std::string& ProgramPath() const { return Program; }
    // GetLastError of a failed start.
    DWORD StartError() const { return LastStartError; }

    // Sends the seven messages in order (server, recipient, user name,
    // password, sender, subject, body) to the window FindOrStart found; false
    // as soon as one fails or runs past the send limit (the helper hangs or
    // has gone). The reply window handles the answers, which may come while
    // a send waits.
    bool SendMail(const TTestMail& mail);
    // Holds the program and serves the helper's answers until replied()
    // says the answer came or the reply limit passes; false when none came.
    bool WaitForReply(const std::function<bool()>& replied);
    // Ends (exit code 0) a helper this object started; nothing otherwise.
    void EndStartedHelper();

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

    bool Send(ULONG_PTR code, const void* data, std::size_t size);
    bool SendText(ULONG_PTR code, const std::string& text);
};
