// The e-mail helper road against the helper stand-in: the seven messages of
// a test mail in order with their codes and texts, the answers sent or
// posted back, and the helper that cannot be started, never shows its
// window, hangs in the body message or never answers; a helper started for
// the mail is ended in every case, one already running is left running, and
// the password reaches the helper's log only as its length and digest.

#include "dialogs/alarms/TestMailHelper.h"

#include "foundation/system/ModulePath.h"
#include "platform/DaskelSMTPWin/DaskelSMTPWin.h"

#include "support/LaunchedPrograms.h"
#include "support/MailHelperTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

constexpr const char* Password = "Tr0ub4dor&3";
// sha256 of the password above.
constexpr const char* PasswordDigest =
    "48486e1514e842346ff405b1e45f44059ae82619f2306f99d0940dcb386e91f7";

constexpr UINT Sent = WM_USER + 60;
constexpr UINT Failed = WM_USER + 61;

TTestMail NamedMail(int preset)
{
    TTestMail mail;
    mail.Preset = preset;
    mail.Recipient = "operator@example.org";
    mail.UserName = "plant.alarms";
    mail.Password = Password;
    return mail;
}

TTestMail CustomMail(int securityMode, int port, const std::string& server)
{
    TTestMail mail = NamedMail(TTestMail::CustomPreset);
    mail.SecurityMode = securityMode;
    mail.Port = port;
    mail.Server = server;
    return mail;
}

// A test's files, driven launch system and reply window, and the client.
class TestMailProtocol : public MailHelperSuite {
  protected:
    // Finds or starts the helper, scripted to answer as the line says.
    void StartHelper(const std::string& script)
    {
        Files.Script(script);
        ASSERT_EQ(Client.FindOrStart(), TTestMailHelper::TFound::Started);
    }
    bool Send(const TTestMail& mail)
    {
        Replies.Sending = true;
        const bool sent = Client.SendMail(mail);
        Replies.Sending = false;
        return sent;
    }
    bool WaitForReply()
    {
        return Client.WaitForReply([this] { return !Replies.Replies.empty(); });
    }

    MailHelperFiles Files;
    DrivenLaunchSystem Launch{Files};
    MailReplyWindow Replies;
    TTestMailHelper Client{Replies.GetHandle()};
};

TEST_F(TestMailProtocol, EachMailSendsSevenMessagesInOrder)
{
    struct Case {
        const char* Name;
        TTestMail Mail;
        unsigned long long FirstCode;
        std::string FirstBytes;
    };
    const Case cases[] = {
        {"GMail (use TLS)", NamedMail(0), 0, std::string("\0\0\0\0", 4)},
        {"Yahoo (use SSL)", NamedMail(4), 0, std::string("\4\0\0\0", 4)},
        {"Custom, TLS, port 587", CustomMail(1, 587, "smtp.example.org"), 0x0001024B,
         "smtp.example.org"},
        // The first message's code equals the password's: the helper tells
        // them apart by their place.
        {"Custom, None, port 2", CustomMail(0, 2, "mail.example.net"), 2, "mail.example.net"},
    };
    StartHelper("sent post");
    std::size_t logged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Send(c.Mail));
        const std::vector<LoggedMailMessage> all = Files.Messages();
        ASSERT_EQ(all.size(), logged + 7);
        const std::vector<LoggedMailMessage> mail(all.begin() + logged, all.end());
        logged = all.size();

        for (const LoggedMailMessage& message : mail)
            EXPECT_EQ(message.Window, Replies.GetHandle());
        EXPECT_EQ(mail[0].Code, c.FirstCode);
        EXPECT_EQ(mail[0].Count, c.FirstBytes.size());
        EXPECT_EQ(mail[0].Bytes, HexOf(c.FirstBytes));
        // The texts without a terminator.
        const std::pair<unsigned long long, std::string> texts[] = {
            {4, "operator@example.org"},
            {1, "plant.alarms"},
            {2, Password},
            {3, "no-reply@daskel.com"},
            {7, "Test Email message from Daskel"},
            {8, "Email message body from Daskel!"},
        };
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            const LoggedMailMessage& message = mail[i + 1];
            EXPECT_EQ(message.Code, texts[i].first) << i + 1;
            EXPECT_EQ(message.Count, texts[i].second.size()) << i + 1;
            if (texts[i].first != 2) {
                EXPECT_EQ(message.Bytes, HexOf(texts[i].second)) << i + 1;
            }
        }
    }
}

TEST_F(TestMailProtocol, PasswordIsLoggedAsLengthAndDigestOnly)
{
    StartHelper("sent post");
    ASSERT_TRUE(Send(NamedMail(2)));

    const std::vector<LoggedMailMessage> mail = Files.Messages();
    ASSERT_EQ(mail.size(), 7u);
    EXPECT_TRUE(mail[3].Hidden);
    EXPECT_EQ(mail[3].Length, 11u);
    EXPECT_EQ(mail[3].Digest, PasswordDigest);
    const std::string log = Files.Log();
    EXPECT_FALSE(Holds(log, Password));
    EXPECT_FALSE(Holds(log, HexOf(Password).c_str()));
}

// Every answer reaches the reply window with its code: a sent one while the
// body message is being sent, a posted one while the client waits for it.
TEST_F(TestMailProtocol, AnswersReachTheReplyWindow)
{
    struct Case {
        std::string Script;
        UINT Message;
        LPARAM Code;
        bool WhileSending;
    };
    std::vector<Case> cases = {{"sent send", Sent, 0, true}, {"sent post", Sent, 0, false}};
    const int codes[] = {0,   100, 101, 102, 103, 104, 105, 106, 107, 108, 110, 200, 201,
                         202, 203, 204, 205, 206, 207, 208, 209, 300, 301, 302, 303, 304,
                         305, 306, 307, 308, 309, 310, 400, 401, 402, 404, 405, 406, 407,
                         408, 409, 410, 411, 412, 413, 414, 415, 416, 417, 109, 403};
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        const bool send = i % 2 == 0;
        cases.push_back(
            {std::string("failed ") + (send ? "send " : "post ") + std::to_string(codes[i]), Failed,
             codes[i], send});
    }

    StartHelper("sent post");
    // A send that cannot take the sent answer in fails at the limit.
    Client.SetLimits(10000, 10000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        Files.Script(c.Script);
        Replies.Replies.clear();
        ASSERT_TRUE(Send(NamedMail(1)));
        ASSERT_TRUE(WaitForReply());
        ASSERT_EQ(Replies.Replies.size(), 1u);
        EXPECT_EQ(Replies.Replies[0].Message, c.Message);
        EXPECT_EQ(Replies.Replies[0].Code, c.Code);
        EXPECT_EQ(Replies.Replies[0].WhileSending, c.WhileSending);
    }
}

TEST_F(TestMailProtocol, SilentHelperLeavesTheWaitBoundedAndEmpty)
{
    StartHelper("silent");
    Client.SetLimits(TTestMailHelper::DefaultSendLimit, 3000);
    ASSERT_TRUE(Send(NamedMail(3)));
    const DWORD before = Launch.Clock;

    EXPECT_FALSE(WaitForReply());
    EXPECT_TRUE(Replies.Replies.empty());
    EXPECT_EQ(Launch.Clock - before, 3000u);
}

TEST_F(TestMailProtocol, HelperHangingInTheBodyFailsTheSendAndIsEnded)
{
    StartHelper("hang");
    Client.SetLimits(300, 300);

    EXPECT_FALSE(Send(NamedMail(0)));
    EXPECT_EQ(Files.Messages().size(), 7u);
    Client.EndStartedHelper();
    EXPECT_TRUE(Launch.HelperEndedWithZero());
}

TEST_F(TestMailProtocol, StartedHelperIsEndedWhenTheClientGoes)
{
    {
        TTestMailHelper client(Replies.GetHandle());
        Files.Script("sent post");
        ASSERT_EQ(client.FindOrStart(), TTestMailHelper::TFound::Started);
        EXPECT_TRUE(Launch.HelperRunning());
    }
    EXPECT_TRUE(Launch.HelperEndedWithZero());
}

TEST_F(TestMailProtocol, HelperWithoutItsWindowIsEnded)
{
    Files.Script("no window");
    const DWORD before = Launch.Clock;

    EXPECT_EQ(Client.FindOrStart(), TTestMailHelper::TFound::NoWindow);
    EXPECT_TRUE(Launch.HelperEndedWithZero());
    // 500 ms, then looks every 10 ms until more than 1000 ms have passed
    // since the first, across the tick count's wrap-around.
    EXPECT_EQ(Launch.Clock - before, 500u + 1010u);
    EXPECT_FALSE(Send(NamedMail(0)));
}

TEST_F(TestMailProtocol, HelperThatCannotStartIsReported)
{
    DrivenLaunchSystem failing(Files, ERROR_FILE_NOT_FOUND);
    const DWORD before = failing.Clock;

    EXPECT_EQ(Client.FindOrStart(), TTestMailHelper::TFound::StartFailed);
    const std::string program = FolderOfPath(ModuleFileNameA(nullptr)) + "\\DaskelSMTPWin.exe";
    EXPECT_EQ(Client.ProgramPath(), program);
    EXPECT_EQ(Client.StartError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(failing.Starts(), std::vector<std::string>{program});
    EXPECT_EQ(failing.Clock, before);
    EXPECT_FALSE(Send(NamedMail(0)));
}

TEST_F(TestMailProtocol, RunningHelperIsUsedAndLeftRunning)
{
    Files.Script("sent post");
    DWORD error = 0;
    const HANDLE running = TLaunchSystem().StartProgram(
        FolderOfPath(ModuleFileNameA(nullptr)) + "\\" + daskel_smtp::ProgramName, error);
    ASSERT_NE(running, nullptr) << error;
    const ProcessEnder ender(GetProcessId(running));
    ASSERT_TRUE(Files.WaitUntilReady());
    {
        TTestMailHelper client(Replies.GetHandle());
        EXPECT_EQ(client.FindOrStart(), TTestMailHelper::TFound::Running);
        EXPECT_TRUE(client.SendMail(NamedMail(0)));
        client.EndStartedHelper();
    }
    EXPECT_TRUE(Launch.Starts().empty());
    EXPECT_EQ(WaitForSingleObject(running, 0), DWORD(WAIT_TIMEOUT));
    TLaunchSystem().EndProgram(running);
}

} // namespace
