#pragma once
// DaskelSMTPWin: stand-in for the e-mail helper program "DaskelSMTPWin.exe",
// a separate program of the product that sends alarm and test mails over
// SMTP for the configurator and the run-time program. The stand-in sends no
// mail: it keeps the helper's side of the protocol, records what it is sent
// and answers as a script tells it, so that the configurator's helper road
// can be tested.
//
// The protocol: the helper's hidden main window, of class "DASKELSMTPWIN",
// takes WM_COPYDATA messages {dwData field code, cbData byte count, lpData
// 8-bit text without terminator}, wParam the window that gets the answer. A
// mail is the server message (code 0 with the 4-byte little-endian preset
// number, or security mode x 65536 + port with the server text), then the
// recipient (4, once per recipient), user name (1), password (2), sender
// (3), subject (7) and body (8). Before it returns from the body message the
// helper sends or posts WM_USER+60 (sent) or WM_USER+61 (failed, the error
// code in lParam) to the answer window.

#include <windows.h>

namespace daskel_smtp {

inline constexpr const char* WindowClass = "DASKELSMTPWIN";
inline constexpr const char* ProgramName = "DaskelSMTPWin.exe";

// Field codes of the messages after the server message.
enum : ULONG_PTR {
    ServerCode = 0,
    UserNameCode = 1,
    PasswordCode = 2,
    SenderCode = 3,
    RecipientCode = 4,
    SubjectCode = 7,
    BodyCode = 8,
};
// The first message of a custom server: the security mode above the port.
inline constexpr ULONG_PTR CustomServerCode(int securityMode, int port)
{
    return static_cast<ULONG_PTR>(securityMode) * 65536 + static_cast<ULONG_PTR>(port & 0xFFFF);
}

// The answers to the body message.
inline constexpr UINT MailSentMessage = WM_USER + 60;
inline constexpr UINT MailFailedMessage = WM_USER + 61;

// The stand-in's environment, which a helper inherits from the program that
// starts it. DASKEL_SMTP_LOG names the file each message is appended to,
// one line each:
//   ready window | ready no window        once, when it is up
//   message CODE window HWND count N bytes HEX
//   message 2 window HWND count N length N sha256 HEX   (the password)
// CODE and N in decimal, HWND and HEX in hexadecimal; the password's text
// never reaches the log. DASKEL_SMTP_SCRIPT names a file whose first line
// says how to behave, read at start-up and again at each body message:
//   sent send|post          answer WM_USER+60, sent or posted
//   failed send|post CODE   answer WM_USER+61 with the code
//   silent                  never answer
//   hang                    never return from the body message
//   no window               never create the window
// With no script the helper posts WM_USER+60.
inline constexpr const char* LogVariable = "DASKEL_SMTP_LOG";
inline constexpr const char* ScriptVariable = "DASKEL_SMTP_SCRIPT";

} // namespace daskel_smtp
