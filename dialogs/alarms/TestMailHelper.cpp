#include "dialogs/alarms/TestMailHelper.h"

#include "foundation/system/ModulePath.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/system/TickSpan.h"
#include "owl/LongRun.h"
#include "platform/DaskelSMTPWin/DaskelSMTPWin.h"

#include <cstring>

namespace {

// The helper gets 500 ms to come up, then is looked for every 10 ms until
// more than a second has passed since the first look.
constexpr DWORD HelperStartSleepMs = 500;
constexpr DWORD HelperLookSleepMs = 10;
constexpr DWORD HelperLookLimitMs = 1000;

void WipeMailText(std::string& text)
{
    SecureZeroMemory(text.data(), text.size());
    text.clear();
}

} // namespace

TTestMail::~TTestMail()
{
    for (std::string* text : {&Server, &Recipient, &UserName, &Password})
        WipeMailText(*text);
}

TTestMailHelper::TTestMailHelper(HWND replyWindow) : ReplyWindow(replyWindow) {}

TTestMailHelper::~TTestMailHelper() { EndStartedHelper(); }

void TTestMailHelper::SetLimits(DWORD sendLimit, DWORD replyLimit)
{
    SendLimit = sendLimit;
    ReplyLimit = replyLimit;
}

TTestMailHelper::TFound TTestMailHelper::FindOrStart()
{
    TLaunchSystem& system = LaunchSystem();
    Helper = system.FindWindowOfClass(daskel_smtp::WindowClass);
    if (Helper != nullptr)
        return TFound::Running;
    Program = FolderOfPath(ModuleFileNameA(nullptr)) + "\\" + daskel_smtp::ProgramName;
    const HANDLE process = system.StartProgram(Program, LastStartError);
    if (process == nullptr)
        return TFound::StartFailed;
    EndStartedHelper();
    StartedProcess = process;
    system.Sleep(HelperStartSleepMs);
    const DWORD firstLook = system.TickCount();
    for (;;) {
        Helper = system.FindWindowOfClass(daskel_smtp::WindowClass);
        if (Helper != nullptr)
            return TFound::Started;
        if (TickSpan(firstLook, system.TickCount()) > HelperLookLimitMs)
            break;
        system.Sleep(HelperLookSleepMs);
    }
    // A helper without a window is of no use and would stay running unseen.
    EndStartedHelper();
    return TFound::NoWindow;
}

bool TTestMailHelper::Send(ULONG_PTR code, const void* data, std::size_t size)
{
    COPYDATASTRUCT message = {};
    message.dwData = code;
    message.cbData = static_cast<DWORD>(size);
    message.lpData = const_cast<void*>(data);
    // Sent messages from the helper (its answer) are handled while the
    // send waits; a helper that hangs or takes longer than the limit fails
    // the send instead of freezing this thread.
    DWORD_PTR result = 0;
    return Helper != nullptr
        && SendMessageTimeoutA(Helper, WM_COPYDATA, reinterpret_cast<WPARAM>(ReplyWindow),
                               reinterpret_cast<LPARAM>(&message), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                               SendLimit, &result)
        != 0;
}

bool TTestMailHelper::SendText(ULONG_PTR code, const std::string& text)
{
    return Send(code, text.data(), text.size());
}

bool TTestMailHelper::SendMail(const TTestMail& mail)
{
    const bool custom = mail.Preset == TTestMail::CustomPreset;
    // The preset number goes as 4 little-endian bytes.
    const BYTE preset[4] = {static_cast<BYTE>(mail.Preset), static_cast<BYTE>(mail.Preset >> 8),
                            static_cast<BYTE>(mail.Preset >> 16),
                            static_cast<BYTE>(mail.Preset >> 24)};
    const bool server = custom
        ? SendText(daskel_smtp::CustomServerCode(mail.SecurityMode, mail.Port), mail.Server)
        : Send(daskel_smtp::ServerCode, preset, sizeof preset);
    return server && SendText(daskel_smtp::RecipientCode, mail.Recipient)
        && SendText(daskel_smtp::UserNameCode, mail.UserName)
        && SendText(daskel_smtp::PasswordCode, mail.Password)
        && Send(daskel_smtp::SenderCode, Sender, std::strlen(Sender))
        && Send(daskel_smtp::SubjectCode, Subject, std::strlen(Subject))
        && Send(daskel_smtp::BodyCode, Body, std::strlen(Body));
}

// The wait holds the program: besides paints and the calls sent to this
// thread (a sent answer), only the answers posted to the reply window are
// served, which the run leaves to the wait, so no input closes the dialog
// that waits. A quit is put back for the loop that runs the thread.
bool TTestMailHelper::WaitForReply(const std::function<bool()>& replied)
{
    const owl::TLongRun run(owl::TLongRun::TAwaited{ReplyWindow, daskel_smtp::MailSentMessage,
                                                    daskel_smtp::MailFailedMessage});
    TLaunchSystem& system = LaunchSystem();
    const DWORD start = system.TickCount();
    for (;;) {
        owl::TLongRun::LetMessagesThrough();
        MSG message;
        while (PeekMessageA(&message, ReplyWindow, daskel_smtp::MailSentMessage,
                            daskel_smtp::MailFailedMessage, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return replied();
            }
            DispatchMessageA(&message);
        }
        if (replied())
            return true;
        const DWORD waited = TickSpan(start, system.TickCount());
        if (waited >= ReplyLimit)
            return false;
        system.WaitForMessages(ReplyLimit - waited);
    }
}

void TTestMailHelper::EndStartedHelper()
{
    if (StartedProcess == nullptr)
        return;
    LaunchSystem().EndProgram(StartedProcess);
    StartedProcess = nullptr;
    Helper = nullptr;
}
