/*
 * Connects tests to a real helper process through files and a replaceable launch system. The files
 * object names a log and a script in environment variables, so it must exist before the helper
 * starts, and it must outlive the launch system, which keeps a reference to it. The launch system
 * starts the helper, keeps a handle of its own on it and advances a counted clock; messages are
 * then parsed back from the log, while answers sent to the reply window are recorded there.
 */
#include "support/MailHelperTesting.h"

#include "platform/DaskelSMTPWin/DaskelSMTPWin.h"

#include <cstdio>
#include <sstream>

namespace testing_support {

namespace {

constexpr DWORD HelperWaitLimitMs = 10000;
constexpr DWORD HelperPollMs = 20;

// One "message ..." line of the log; false for any other line.
bool ParseLoggedMessage(const std::string& line, LoggedMailMessage& message)
{
    std::istringstream words(line);
    std::string word, window, kind;
    if (!(words >> word) || word != "message")
        return false;
    // The word variable swallows the labels between the values; the last word read, the kind,
    // decides which fields follow.
    words >> message.Code >> word >> window >> word >> message.Count >> kind;
    // The window is logged in hexadecimal; stoull throws when the text does not start with a
    // number.
    message.Window =
        reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(window, nullptr, 16)));
    if (kind == "bytes") {
        words >> message.Bytes;
    } else {
        message.Hidden = true;
        words >> message.Length >> word >> message.Digest;
    }
    return true;
}

} // namespace

std::string HexOf(const std::string& bytes)
{
    std::string hex;
    char pair[3];
    for (const char byte : bytes) {
        // Without the cast a negative char would be widened with its sign: byte E9 would format as
        // ffffffe9 and be cut to "ff" instead of giving "e9".
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(byte));
        hex += pair;
    }
    return hex;
}

MailHelperFiles::MailHelperFiles() : Folder("MailHelper")
{
    SetEnvironmentVariableA(daskel_smtp::LogVariable, Folder.In("helper.log").c_str());
    SetEnvironmentVariableA(daskel_smtp::ScriptVariable, Folder.In("helper.script").c_str());
}

MailHelperFiles::~MailHelperFiles()
{
    SetEnvironmentVariableA(daskel_smtp::LogVariable, nullptr);
    SetEnvironmentVariableA(daskel_smtp::ScriptVariable, nullptr);
}

void MailHelperFiles::Script(const std::string& line) const
{
    WriteWholeFile(Folder.In("helper.script"), line + "\n");
}

std::string MailHelperFiles::Log() const { return ReadWholeFile(Folder.In("helper.log")); }

bool MailHelperFiles::Ready() const { return Log().find("ready") != std::string::npos; }

bool MailHelperFiles::WaitUntilReady() const
{
    for (DWORD waited = 0; !Ready() && waited < HelperWaitLimitMs; waited += HelperPollMs)
        ::Sleep(HelperPollMs);
    // Asks once more, so a helper that became ready during the last pause still counts.
    return Ready();
}

std::vector<LoggedMailMessage> MailHelperFiles::Messages() const
{
    std::vector<LoggedMailMessage> messages;
    std::istringstream text(Log());
    for (std::string line; std::getline(text, line);) {
        LoggedMailMessage message;
        if (ParseLoggedMessage(line, message))
            messages.push_back(message);
    }
    return messages;
}

DrivenLaunchSystem::DrivenLaunchSystem(const MailHelperFiles& files, DWORD startError)
    : Files(files), StartError(startError), Previous(&LaunchSystem())
{
    SetLaunchSystem(this);
}

DrivenLaunchSystem::~DrivenLaunchSystem()
{
    // The previous system goes back first, even when no helper was ever started.
    SetLaunchSystem(Previous);
    if (Watched == nullptr)
        return;
    if (HelperRunning()) {
        TerminateProcess(Watched, 0);
        WaitForSingleObject(Watched, HelperWaitLimitMs);
    }
    CloseHandle(Watched);
}

HANDLE DrivenLaunchSystem::StartProgram(const std::string& program, DWORD& error)
{
    Started.push_back(program);
    // The program is already noted in Started, so a forced failure still shows as an attempted
    // start.
    if (StartError != 0) {
        error = StartError;
        return nullptr;
    }
    const HANDLE process = TLaunchSystem::StartProgram(program, error);
    if (process != nullptr && Watched == nullptr) {
        // The caller gets the original handle and may close it; the duplicate keeps the process
        // and its exit code available here. Only the first successful start is watched.
        DuplicateHandle(GetCurrentProcess(), process, GetCurrentProcess(), &Watched, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
        WaitReady = true;
    }
    return process;
}

void DrivenLaunchSystem::Sleep(DWORD milliseconds)
{
    // The unsigned clock wraps: from 0xFFFFFF00, sleeping 256 ms brings it to 0.
    Clock += milliseconds;
    if (!WaitReady)
        return;
    // Cleared before waiting, so later sleeps only move the clock.
    WaitReady = false;
    Files.WaitUntilReady();
}

bool DrivenLaunchSystem::HelperEndedWithZero() const
{
    DWORD code = STILL_ACTIVE;
    return Watched != nullptr && WaitForSingleObject(Watched, HelperWaitLimitMs) == WAIT_OBJECT_0
        && GetExitCodeProcess(Watched, &code) && code == 0;
}

bool DrivenLaunchSystem::HelperRunning() const
{
    // A zero timeout asks for the state without blocking; a timeout means the process has not
    // ended.
    return Watched != nullptr && WaitForSingleObject(Watched, 0) == WAIT_TIMEOUT;
}

MailReplyWindow::MailReplyWindow() : owl::TWindow(nullptr, "Mail replies")
{
    Attr().Style = WS_POPUP;
    Create();
}

MailReplyWindow::~MailReplyWindow() { Destroy(); }

LRESULT MailReplyWindow::DefaultProcessing(const owl::TEventInfo& info)
{
    if (info.Message == daskel_smtp::MailSentMessage
        || info.Message == daskel_smtp::MailFailedMessage) {
        // Sending is copied at arrival, so each reply keeps the state of that moment.
        Replies.push_back({info.Message, info.LParam, Sending});
        return 0;
    }
    return owl::TWindow::DefaultProcessing(info);
}

} // namespace testing_support
