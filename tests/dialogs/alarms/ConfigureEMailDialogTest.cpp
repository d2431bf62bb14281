// The e-mail server dialog: what it shows for the stored server, the custom
// server's rows shown and hidden with the dialog's height, what OK stores,
// the test mail's refusals, the texts of the e-mail program's replies, the
// test mail through the system's mail client with a stand-in for its
// library (which needs no e-mail program), and the test mail through the
// e-mail program's stand-in: what it gets, its reply in the status line,
// and the program that cannot start, never shows its window, hangs or never
// answers.

#include "dialogs/alarms/ConfigureEMailDialog.h"

#include "alarms/AlarmingSetup.h"
#include "foundation/system/ModulePath.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/system/SimpleMapi.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/VantikStringW.h"
#include "resources/dialogs/alarms/ConfigureEMailDialogIds.h"
#include "ui/HtmlHelp.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MailHelperTesting.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr const char* SendTestEmailTitle = "Send Test Email";
constexpr const char* OtherNotConfigured =
    "Can not send test email. 'Other' email not properly configured";

constexpr int CustomRowIds[] = {IDT_EMAIL_SERVER, IDE_EMAIL_SERVER,   IDT_EMAIL_PORT,
                                IDE_EMAIL_PORT,   IDT_EMAIL_SECURITY, IDC_EMAIL_SECURITY};

int EMailWindowHeight(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

int EMailScreenTop(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect.top;
}

// The dialog open, modeless, on a setup with an account stored.
class ConfigureEMailDialogTest : public testing::Test {
  protected:
    ConfigureEMailDialogTest()
    {
        Setup.EmailUserName.Assign("plant.ops", 0);
        Setup.EmailPassword.Assign("Tr0ub4dor", 0);
    }

    void Open()
    {
        Dialog = std::make_unique<DlgConfigureEMail>(nullptr, &Setup);
        ASSERT_TRUE(Dialog->Create());
    }
    void OpenOnCustomServer(int port, int security)
    {
        Setup.Options.EmailServer = DlgConfigureEMail::CustomPreset;
        Setup.CustomServer.Assign("smtp.plant.example", 0);
        Setup.Options.CustomPort = port;
        Setup.Options.CustomSecurity = security;
        Open();
    }
    HWND Item(int id) const { return ItemOf(*Dialog, id); }
    // A server picked in the list as the user's choice ends.
    void ChooseServer(const char* text)
    {
        const HWND list = Item(IDC_EMAIL_SERVER_PRESET);
        const LRESULT entry =
            SendMessageA(list, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
        ASSERT_GE(entry, 0) << text;
        SendMessageA(list, CB_SETCURSEL, WPARAM(entry), 0);
        SendMessageA(Dialog->GetHandle(), WM_COMMAND,
                     MAKEWPARAM(IDC_EMAIL_SERVER_PRESET, CBN_SELENDOK),
                     reinterpret_cast<LPARAM>(list));
    }
    bool CustomRowsVisible() const
    {
        for (const int id : CustomRowIds)
            if (!IsShown(Item(id)))
                return false;
        return true;
    }
    bool CustomRowsHidden() const
    {
        for (const int id : CustomRowIds)
            if (IsShown(Item(id)))
                return false;
        return true;
    }
    std::string StatusText() const { return ItemText(*Dialog, IDT_EMAIL_STATUS); }

    TAlarmingSetup Setup;
    std::unique_ptr<DlgConfigureEMail> Dialog;
};

} // namespace

// The system's mail client needs no account: the fields stay empty and
// disabled even with an account stored, and the custom rows are hidden.
TEST_F(ConfigureEMailDialogTest, SystemDefaultOpensWithoutAccountOrCustomRows)
{
    Open();
    EXPECT_EQ(ComboSelection(Item(IDC_EMAIL_SERVER_PRESET)), "System Default");
    for (const int id : {IDE_EMAIL_USER_NAME, IDE_EMAIL_PASSWORD}) {
        EXPECT_EQ(ItemText(*Dialog, id), "");
        EXPECT_FALSE(IsWindowEnabled(Item(id)));
    }
    EXPECT_TRUE(CustomRowsHidden());
    EXPECT_TRUE(IsShown(Item(IDE_EMAIL_TEST_RECIPIENT)));
    EXPECT_EQ(StatusText(), "");
    // Both lists sorted, whatever the order the entries came in.
    EXPECT_EQ(ComboEntries(Item(IDC_EMAIL_SERVER_PRESET)),
              (std::vector<std::string>{"AOL (use TLS)", "Custom...", "GMail (use SSL)",
                                        "GMail (use TLS)", "Hotmail (use TLS)", "System Default",
                                        "Yahoo (use SSL)"}));
    EXPECT_EQ(ComboEntries(Item(IDC_EMAIL_SECURITY)),
              (std::vector<std::string>{"None", "SSL", "TLS"}));
}

// A named service shows the stored account, the password in a password
// field.
TEST_F(ConfigureEMailDialogTest, NamedServerShowsTheAccount)
{
    Setup.Options.EmailServer = 4;
    Open();
    EXPECT_EQ(ComboSelection(Item(IDC_EMAIL_SERVER_PRESET)), "Yahoo (use SSL)");
    EXPECT_EQ(ItemText(*Dialog, IDE_EMAIL_USER_NAME), "plant.ops");
    EXPECT_EQ(ItemText(*Dialog, IDE_EMAIL_PASSWORD), "Tr0ub4dor");
    EXPECT_NE(GetWindowLongA(Item(IDE_EMAIL_PASSWORD), GWL_STYLE) & ES_PASSWORD, 0);
    EXPECT_TRUE(IsWindowEnabled(Item(IDE_EMAIL_PASSWORD)));
    EXPECT_TRUE(CustomRowsHidden());
}

// The custom server fills its rows from the setup; a stored port of -1
// shows as it is, and a security mode the list lacks selects its first
// entry.
TEST_F(ConfigureEMailDialogTest, CustomServerFillsItsRows)
{
    const struct {
        int Security;
        const char* Shown;
    } cases[] = {{1, "TLS"}, {2, "SSL"}, {0, "None"}, {7, "None"}, {-1, "None"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Security);
        OpenOnCustomServer(-1, c.Security);
        EXPECT_EQ(ComboSelection(Item(IDC_EMAIL_SERVER_PRESET)), "Custom...");
        EXPECT_TRUE(CustomRowsVisible());
        EXPECT_EQ(ItemText(*Dialog, IDE_EMAIL_SERVER), "smtp.plant.example");
        EXPECT_EQ(ItemText(*Dialog, IDE_EMAIL_PORT), "-1");
        EXPECT_EQ(ComboSelection(Item(IDC_EMAIL_SECURITY)), c.Shown);
        EXPECT_EQ(ItemText(*Dialog, IDE_EMAIL_USER_NAME), "plant.ops");
    }
}

// Custom and back moves the rows below by the same distance both ways,
// the dialog's height with them; a second server of the same kind changes
// nothing.
TEST_F(ConfigureEMailDialogTest, CustomRowsChangeTheHeightEquallyBothWays)
{
    Setup.Options.EmailServer = 0;
    Open();
    const HWND dialog = Dialog->GetHandle();
    const int collapsed = EMailWindowHeight(dialog);
    const int userTop = EMailScreenTop(Item(IDE_EMAIL_USER_NAME));
    const int okTop = EMailScreenTop(Item(IDOK));

    ChooseServer("GMail (use SSL)");
    EXPECT_EQ(EMailWindowHeight(dialog), collapsed);
    EXPECT_EQ(EMailScreenTop(Item(IDOK)), okTop);
    EXPECT_TRUE(CustomRowsHidden());

    ChooseServer("Custom...");
    EXPECT_TRUE(CustomRowsVisible());
    const int distance = EMailWindowHeight(dialog) - collapsed;
    EXPECT_GT(distance, 0);
    // The user-name row sits below the custom rows by their height.
    EXPECT_EQ(EMailScreenTop(Item(IDE_EMAIL_USER_NAME)) - EMailScreenTop(Item(IDE_EMAIL_SERVER)),
              distance);
    for (const int id : {IDE_EMAIL_USER_NAME, IDOK})
        EXPECT_EQ(EMailScreenTop(Item(id)), (id == IDOK ? okTop : userTop) + distance);
    EXPECT_TRUE(IsWindowEnabled(Item(IDE_EMAIL_USER_NAME)));

    ChooseServer("Custom...");
    EXPECT_EQ(EMailWindowHeight(dialog), collapsed + distance);

    ChooseServer("System Default");
    EXPECT_TRUE(CustomRowsHidden());
    EXPECT_EQ(EMailWindowHeight(dialog), collapsed);
    EXPECT_EQ(EMailScreenTop(Item(IDE_EMAIL_USER_NAME)), userTop);
    EXPECT_EQ(EMailScreenTop(Item(IDOK)), okTop);
    EXPECT_FALSE(IsWindowEnabled(Item(IDE_EMAIL_USER_NAME)));
}

// OK stores the server and the account; the custom server's fields only
// while it is chosen, so a named server keeps the stored custom ones.
TEST_F(ConfigureEMailDialogTest, OkStoresTheServerAndAccount)
{
    OpenOnCustomServer(465, 2);
    ChooseServer("Hotmail (use TLS)");
    SetItemText(*Dialog, IDE_EMAIL_USER_NAME, "alarms");
    SetItemText(*Dialog, IDE_EMAIL_PASSWORD, "n3w-secret");
    SetItemText(*Dialog, IDE_EMAIL_SERVER, "other.example");
    Press(*Dialog, IDOK);
    EXPECT_EQ(Setup.Options.EmailServer, 2);
    EXPECT_STREQ(TextOrEmpty(Setup.EmailUserName), "alarms");
    EXPECT_STREQ(TextOrEmpty(Setup.EmailPassword), "n3w-secret");
    EXPECT_STREQ(TextOrEmpty(Setup.CustomServer), "smtp.plant.example");
    EXPECT_EQ(Setup.Options.CustomPort, 465);
    EXPECT_EQ(Setup.Options.CustomSecurity, 2);

    const struct {
        const char* Port;
        int Stored;
    } ports[] = {{"587", 587}, {"", 0}};
    for (const auto& p : ports) {
        SCOPED_TRACE(p.Port);
        OpenOnCustomServer(465, 2);
        SetItemText(*Dialog, IDE_EMAIL_SERVER, "mail.example");
        SetItemText(*Dialog, IDE_EMAIL_PORT, p.Port);
        Choose(Dialog->GetHandle(), IDC_EMAIL_SECURITY, "TLS", true);
        Press(*Dialog, IDOK);
        EXPECT_EQ(Setup.Options.EmailServer, DlgConfigureEMail::CustomPreset);
        EXPECT_STREQ(TextOrEmpty(Setup.CustomServer), "mail.example");
        EXPECT_EQ(Setup.Options.CustomPort, p.Stored);
        EXPECT_EQ(Setup.Options.CustomSecurity, 1);
    }
}

// Cancel leaves the setup as it was.
TEST_F(ConfigureEMailDialogTest, CancelChangesNothing)
{
    Open();
    const std::unique_ptr<TAlarmingSetup> before(Setup.Clone());
    ChooseServer("Custom...");
    SetItemText(*Dialog, IDE_EMAIL_SERVER, "mail.example");
    Press(*Dialog, IDCANCEL);
    EXPECT_TRUE(Setup.IsEqual(*before));
}

// A test needs a recipient: the balloon at the field, and nothing sent.
TEST_F(ConfigureEMailDialogTest, TestWithoutRecipientShowsTheBalloon)
{
    BalloonRecorder balloons;
    MessageBoxRecorder boxes;
    Open();
    Press(*Dialog, IDB_EMAIL_TEST);
    balloons.ExpectOnlyError(Item(IDE_EMAIL_TEST_RECIPIENT), SendTestEmailTitle,
                             "No recipent specified");
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(GetFocus(), Item(IDE_EMAIL_TEST_RECIPIENT));
}

// A custom server with a port outside 1..65535 (the e-mail program takes
// 16 bits of it), no security mode or no server name is refused with the
// one message, before anything is sent.
TEST_F(ConfigureEMailDialogTest, IncompleteCustomServerRefusesTheTest)
{
    const struct {
        const char* Case;
        const char* Port;
        const char* Server;
        bool Security;
    } cases[] = {
        {"stored port -1", nullptr, "smtp.plant.example", true},
        {"port 70000", "70000", "smtp.plant.example", true},
        {"port 65536", "65536", "smtp.plant.example", true},
        {"port 0", "0", "smtp.plant.example", true},
        {"no port", "", "smtp.plant.example", true},
        {"no server", "587", "", true},
        {"no security", "587", "smtp.plant.example", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        MessageBoxRecorder boxes;
        OpenOnCustomServer(-1, 1);
        if (c.Port != nullptr)
            SetItemText(*Dialog, IDE_EMAIL_PORT, c.Port);
        SetItemText(*Dialog, IDE_EMAIL_SERVER, c.Server);
        if (!c.Security)
            SendMessageA(Item(IDC_EMAIL_SECURITY), CB_SETCURSEL, WPARAM(-1), 0);
        SetItemText(*Dialog, IDE_EMAIL_TEST_RECIPIENT, "ops@plant.example");
        Press(*Dialog, IDB_EMAIL_TEST);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), OtherNotConfigured);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), SendTestEmailTitle);
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
        EXPECT_EQ(boxes.Calls()[0].Owner, Dialog->GetHandle());
        EXPECT_EQ(StatusText(), "");
    }
}

// The e-mail program's replies, by their codes: success, each failure
// with a text of its own, and codes without one.
TEST_F(ConfigureEMailDialogTest, RepliesFillTheStatusLine)
{
    Open();
    const struct {
        UINT Message;
        LPARAM Code;
        const char* Text;
    } cases[] = {
        {WM_USER + 60, 0, "Mail sent successfully!"},
        {WM_USER + 61, 0, ""},
        {WM_USER + 61, 100, "Unable to initialise winsock2"},
        {WM_USER + 61, 101, "Wrong version of the winsock2"},
        {WM_USER + 61, 102, "Function send() failed"},
        {WM_USER + 61, 103, "Function recv() failed"},
        {WM_USER + 61, 104, "Function connect failed"},
        {WM_USER + 61, 105, "Unable to determine remote server"},
        {WM_USER + 61, 106, "Invalid winsock2 socket"},
        {WM_USER + 61, 107, "Function hostname() failed"},
        {WM_USER + 61, 108, "Function ioctlsocket() failed"},
        {WM_USER + 61, 110, "Improper IPv4 address"},
        {WM_USER + 61, 200, "Undefined message header"},
        {WM_USER + 61, 201, "Undefined mail sender"},
        {WM_USER + 61, 202, "Undefined message subject"},
        {WM_USER + 61, 203, "Undefined at least one reciepent"},
        {WM_USER + 61, 204, "Undefined user login"},
        {WM_USER + 61, 205, "Undefined user password"},
        {WM_USER + 61, 206, "Invalid user login or password"},
        {WM_USER + 61, 207, "Server err = ed a bad digest MD5 response"},
        {WM_USER + 61, 208, "Unable to determine server name for digest MD5 response"},
        {WM_USER + 61, 209, "Undefined recipent mail"},
        {WM_USER + 61, 300, "Server err = Server returned error after sending MAIL FROM"},
        {WM_USER + 61, 301, "Server err = Server returned error after sending EHLO"},
        {WM_USER + 61, 302, "Server err = Server returned error after sending AUTH PLAIN"},
        {WM_USER + 61, 303, "Server err = Server returned error after sending AUTH LOGIN"},
        {WM_USER + 61, 304, "Server err = Server returned error after sending AUTH CRAM-MD5"},
        {WM_USER + 61, 305, "Server err = Server returned error after sending AUTH DIGEST-MD5"},
        {WM_USER + 61, 306, "Server err = Server returned error after sending MD5 DIGEST"},
        {WM_USER + 61, 307, "Server err = Server returned error after sending DATA"},
        {WM_USER + 61, 308, "Server err = Server returned error after sending QUIT"},
        {WM_USER + 61, 309, "Server err = Server returned error after sending RCPT TO"},
        {WM_USER + 61, 310, "Error in message body"},
        {WM_USER + 61, 400, "Server has closed the connection"},
        {WM_USER + 61, 401, "Server is not ready"},
        {WM_USER + 61, 402, "Server not responding"},
        {WM_USER + 61, 404, "Attachment file does not exist"},
        {WM_USER + 61, 405, "Message is too big"},
        {WM_USER + 61, 406, "Bad login or password"},
        {WM_USER + 61, 407, "Undefined xyz SMTP response"},
        {WM_USER + 61, 408, "Lack of memory"},
        {WM_USER + 61, 409, "time() error"},
        {WM_USER + 61, 410, "RecvBuf is empty"},
        {WM_USER + 61, 411, "SendBuf is empty"},
        {WM_USER + 61, 412, "Specified line number is out of message size"},
        {WM_USER + 61, 413, "Server err = Server returned error after sending STARTTLS"},
        {WM_USER + 61, 414, "SSL problem"},
        {WM_USER + 61, 415, "Failed to send data block"},
        {WM_USER + 61, 416, "The STARTTLS command is not supported by the server"},
        {WM_USER + 61, 417, "AUTH LOGIN is not supported by the server"},
        {WM_USER + 61, 109, "Undefined error id"},
        {WM_USER + 61, 403, "Undefined error id"},
        {WM_USER + 61, 1, "Undefined error id"},
        {WM_USER + 61, -1, "Undefined error id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        SetItemText(*Dialog, IDT_EMAIL_STATUS, "before");
        EXPECT_EQ(SendMessageA(Dialog->GetHandle(), c.Message, WPARAM(0), c.Code), 0);
        EXPECT_EQ(StatusText(), c.Text);
    }
}

// Help opens the dialog's topic.
TEST_F(ConfigureEMailDialogTest, HelpOpensItsTopic)
{
    HtmlHelpRecorder help;
    Open();
    Press(*Dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(171201));
}

namespace {

// One call of MAPISendMail as the stand-in library saw it.
struct TMapiCall {
    LHANDLE Session = 0;
    ULONG_PTR Parent = 0;
    FLAGS Flags = 0;
    std::string Subject;
    std::string Body;
    std::string MessageType;
    ULONG RecipientCount = 0;
    ULONG RecipientClass = 0;
    std::string RecipientName;
    std::string RecipientAddress;
    ULONG FileCount = 0;
    bool HasOriginator = false;
};

std::string MapiString(const char* text) { return text != nullptr ? text : "<null>"; }

// The system's mail library in a test's hands: loaded already or not,
// loadable or not, with or without its send entry, whose send answers as
// told and records the message.
class MapiStandIn : public TSimpleMapiLibrary {
  public:
    MapiStandIn()
    {
        Current = this;
        SetSimpleMapiLibrary(this);
    }
    ~MapiStandIn() override
    {
        SetSimpleMapiLibrary(nullptr);
        Current = nullptr;
    }
    MapiStandIn(const MapiStandIn&) = delete;
    MapiStandIn& operator=(const MapiStandIn&) = delete;

    HMODULE FindLoaded(const char* name) override
    {
        Names.emplace_back(name);
        return AlreadyLoaded ? LoadedBefore : nullptr;
    }
    HMODULE Load(const char* name) override
    {
        Names.emplace_back(name);
        ++Loads;
        return Loadable ? LoadedHere : nullptr;
    }
    LPMAPISENDMAIL FindSendMail(HMODULE library) override
    {
        Searched.push_back(library);
        return HasSendMail ? &SendMail : nullptr;
    }
    LPMAPIRESOLVENAME FindResolveName(HMODULE) override { return nullptr; }
    void Free(HMODULE library) override { Freed.push_back(library); }

    static ULONG WINAPI SendMail(LHANDLE session, ULONG_PTR parent, lpMapiMessage message,
                                 FLAGS flags, ULONG)
    {
        TMapiCall call;
        call.Session = session;
        call.Parent = parent;
        call.Flags = flags;
        call.Subject = MapiString(message->lpszSubject);
        call.Body = MapiString(message->lpszNoteText);
        call.MessageType = MapiString(message->lpszMessageType);
        call.RecipientCount = message->nRecipCount;
        if (message->nRecipCount > 0) {
            call.RecipientClass = message->lpRecips[0].ulRecipClass;
            call.RecipientName = MapiString(message->lpRecips[0].lpszName);
            call.RecipientAddress = MapiString(message->lpRecips[0].lpszAddress);
        }
        call.FileCount = message->nFileCount;
        call.HasOriginator = message->lpOriginator != nullptr;
        Current->Calls.push_back(call);
        return Current->Answer;
    }

    const HMODULE LoadedBefore = reinterpret_cast<HMODULE>(0x10000);
    const HMODULE LoadedHere = reinterpret_cast<HMODULE>(0x20000);
    bool AlreadyLoaded = false;
    bool Loadable = true;
    bool HasSendMail = true;
    ULONG Answer = SUCCESS_SUCCESS;

    std::vector<std::string> Names;
    int Loads = 0;
    std::vector<HMODULE> Searched;
    std::vector<HMODULE> Freed;
    std::vector<TMapiCall> Calls;

  private:
    static inline MapiStandIn* Current = nullptr;
};

// Counts what the e-mail program's road would do: look for the program's
// window and start it (which fails), while it lives.
class UnusedLaunchSystem : public TLaunchSystem {
  public:
    UnusedLaunchSystem() : Previous(&LaunchSystem()) { SetLaunchSystem(this); }
    ~UnusedLaunchSystem() override { SetLaunchSystem(Previous); }
    UnusedLaunchSystem(const UnusedLaunchSystem&) = delete;
    UnusedLaunchSystem& operator=(const UnusedLaunchSystem&) = delete;

    HANDLE StartProgram(const std::string&, DWORD& error) override
    {
        ++Uses;
        error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    HWND FindWindowOfClass(const char*) override
    {
        ++Uses;
        return nullptr;
    }

    int Uses = 0;

  private:
    TLaunchSystem* Previous;
};

// A test mail on the system's mail client, to the address typed.
class ConfigureEMailMapiTest : public ConfigureEMailDialogTest {
  protected:
    void Test(const char* recipient = "Ops Desk <ops@plant.example>")
    {
        Open();
        SetItemText(*Dialog, IDE_EMAIL_TEST_RECIPIENT, recipient);
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        Press(*Dialog, IDB_EMAIL_TEST);
    }

    MapiStandIn Mapi;
    UnusedLaunchSystem Launch;
};

} // namespace

// One message with the fixed subject and body to the one recipient, named
// as typed and addressed through SMTP, sent with the logon dialog allowed
// and no session or parent window.
TEST_F(ConfigureEMailMapiTest, SendsOneMessageToTheRecipient)
{
    Test("ops@plant.example");
    ASSERT_EQ(Mapi.Calls.size(), 1u);
    const TMapiCall& call = Mapi.Calls[0];
    EXPECT_EQ(call.Session, LHANDLE(0));
    EXPECT_EQ(call.Parent, ULONG_PTR(0));
    EXPECT_EQ(call.Flags, FLAGS(MAPI_LOGON_UI));
    EXPECT_EQ(call.Subject, "Test Email message from Daskel");
    EXPECT_EQ(call.Body, "Email message body from Daskel!");
    EXPECT_EQ(call.MessageType, "<null>");
    EXPECT_EQ(call.RecipientCount, 1u);
    EXPECT_EQ(call.RecipientClass, ULONG(MAPI_TO));
    EXPECT_EQ(call.RecipientName, "ops@plant.example");
    EXPECT_EQ(call.RecipientAddress, "SMTP:ops@plant.example");
    EXPECT_EQ(call.FileCount, 0u);
    EXPECT_FALSE(call.HasOriginator);
    EXPECT_EQ(StatusText(), "Mail sent successfully!");
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    // The system's mail client needs no e-mail program.
    EXPECT_EQ(Launch.Uses, 0);
}

// Each answer of the send shows its text; the cursor comes back.
TEST_F(ConfigureEMailMapiTest, AnswersShowTheirTexts)
{
    const struct {
        ULONG Answer;
        const char* Text;
    } cases[] = {
        {0, "Mail sent successfully!"},
        {1, "The user canceled one of the dialog boxes. No message was sent."},
        {2, "One or more unspecified errors occurred. No message was sent."},
        {3,
         "There was no default logon, and the user failed to log on successfully when the "
         "logon dialog box was displayed. No message was sent."},
        {5, "There was insufficient memory to proceed. No message was sent."},
        {9, "There were too many file attachments. No message was sent."},
        {10, "There were too many recipients. No message was sent."},
        {11, "The specified attachment was not found. No message was sent."},
        {12, "The specified attachment could not be opened. No message was sent."},
        {14, "A recipient did not appear in the address list. No message was sent."},
        {15,
         "The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC. No message was "
         "sent."},
        {18, "The text in the message was too large. No message was sent."},
        {21,
         "A recipient matched more than one of the recipient descriptor structures\nand "
         "MAPI_DIALOG was not set.\nNo message was sent."},
        {25, "One or more recipients were invalid or did not resolve to any address."},
        {99, "Unknown Email Error"},
        {4, "Unknown Email Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        Mapi.Answer = c.Answer;
        Test();
        EXPECT_EQ(StatusText(), c.Text);
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    }
}

// The library is loaded for the send and freed after it, unless the
// process had it loaded already; one that cannot be loaded is not freed.
TEST_F(ConfigureEMailMapiTest, FreesOnlyALibraryItLoaded)
{
    Test();
    EXPECT_EQ(Mapi.Names, (std::vector<std::string>{"mapi32.dll", "mapi32.dll"}));
    EXPECT_EQ(Mapi.Searched, std::vector<HMODULE>{Mapi.LoadedHere});
    EXPECT_EQ(Mapi.Freed, std::vector<HMODULE>{Mapi.LoadedHere});

    Mapi.Freed.clear();
    Mapi.Searched.clear();
    Mapi.AlreadyLoaded = true;
    Test();
    EXPECT_EQ(Mapi.Loads, 1);
    EXPECT_EQ(Mapi.Searched, std::vector<HMODULE>{Mapi.LoadedBefore});
    EXPECT_TRUE(Mapi.Freed.empty());
    EXPECT_EQ(Mapi.Calls.size(), 2u);
}

// Without the library, or without its send entry, a message box says so
// and the status line stays empty.
TEST_F(ConfigureEMailMapiTest, MissingLibraryOrEntryIsReported)
{
    const struct {
        const char* Case;
        bool Loadable;
        bool HasSendMail;
        const char* Text;
        const char* Caption;
        std::size_t Freed;
    } cases[] = {
        {"no library", false, true, "Unable to load Mapi32.dll", "Email failed", 0},
        {"no send entry", true, false,
         "Error: Function entry point 'MapiSendMail' could not be found in mapi32.dll",
         "Email Alarms", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        MessageBoxRecorder boxes;
        Mapi.Loadable = c.Loadable;
        Mapi.HasSendMail = c.HasSendMail;
        Mapi.Freed.clear();
        Test();
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), c.Text);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), c.Caption);
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
        EXPECT_EQ(Mapi.Freed.size(), c.Freed);
        EXPECT_TRUE(Mapi.Calls.empty());
        EXPECT_EQ(StatusText(), "");
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    }
}

namespace {

constexpr const char* HelperPassword = "Tr0ub4dor&3";

// A test mail through the e-mail program's stand-in, started beside the
// test program by a launch system that drives the clock, on the server the
// setup holds. The stand-in is found by its window class on the whole
// display, so the suite holds the shared lock.
class ConfigureEMailHelperTest : public MailHelperSuite {
  protected:
    ConfigureEMailHelperTest()
    {
        Setup.EmailUserName.Assign("plant.ops", 0);
        Setup.EmailPassword.Assign(HelperPassword, 0);
    }

    void Open(int preset)
    {
        Setup.Options.EmailServer = preset;
        Dialog = std::make_unique<DlgConfigureEMail>(nullptr, &Setup);
        ASSERT_TRUE(Dialog->Create());
        Dialog->SetHelperLimits(300, 300);
    }
    void Test()
    {
        SetItemText(*Dialog, IDE_EMAIL_TEST_RECIPIENT, "ops@plant.example");
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        Press(*Dialog, IDB_EMAIL_TEST);
    }
    std::string StatusText() const { return ItemText(*Dialog, IDT_EMAIL_STATUS); }

    TAlarmingSetup Setup;
    std::unique_ptr<DlgConfigureEMail> Dialog;
};

// A driven launch system that, each time the test waits for the reply,
// moves the mouse over the dialog and over its recipient field as far as
// the cursor goes: it puts the arrow back and asks for the cursor as a
// mouse move does, then keeps the cursor each window chose.
class CursorProbingLaunchSystem : public DrivenLaunchSystem {
  public:
    using DrivenLaunchSystem::DrivenLaunchSystem;

    void WaitForMessages(DWORD milliseconds) override
    {
        for (HWND window : {Dialog, GetDlgItem(Dialog, IDE_EMAIL_TEST_RECIPIENT)})
            CursorsWhileWaiting.push_back(CursorAfterMouseMove(window));
        DrivenLaunchSystem::WaitForMessages(milliseconds);
    }
    static HCURSOR CursorAfterMouseMove(HWND window)
    {
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    }

    HWND Dialog = nullptr;
    std::vector<HCURSOR> CursorsWhileWaiting;
};

} // namespace

// The shown server's mail goes as the seven messages with the dialog as
// the answer window, the password only as its length in the stand-in's
// log; the reply, sent or posted, fills the status line at once (the wait
// for it never waits) and the cursor comes back; the started program is
// ended.
TEST_F(ConfigureEMailHelperTest, TestMailReachesTheHelperAndItsReplyIsShown)
{
    const struct {
        const char* Case;
        int Preset;
        const char* Script;
        unsigned long long FirstCode;
        std::string FirstBytes;
        const char* Status;
    } cases[] = {
        {"GMail (use SSL)", 1, "sent post", 0, std::string("\1\0\0\0", 4),
         "Mail sent successfully!"},
        {"Custom, TLS, port 587", DlgConfigureEMail::CustomPreset, "failed send 206", 0x0001024B,
         "smtp.plant.example", "Invalid user login or password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        MailHelperFiles files;
        DrivenLaunchSystem launch(files);
        files.Script(c.Script);
        Open(c.Preset);
        if (c.Preset == DlgConfigureEMail::CustomPreset) {
            SetItemText(*Dialog, IDE_EMAIL_SERVER, "smtp.plant.example");
            SetItemText(*Dialog, IDE_EMAIL_PORT, "587");
            Choose(Dialog->GetHandle(), IDC_EMAIL_SECURITY, "TLS", true);
        }
        Test();

        const std::vector<LoggedMailMessage> mail = files.Messages();
        ASSERT_EQ(mail.size(), 7u);
        for (const LoggedMailMessage& message : mail)
            EXPECT_EQ(message.Window, Dialog->GetHandle());
        EXPECT_EQ(mail[0].Code, c.FirstCode);
        EXPECT_EQ(mail[0].Bytes, HexOf(c.FirstBytes));
        EXPECT_EQ(mail[1].Bytes, HexOf("ops@plant.example"));
        EXPECT_EQ(mail[2].Bytes, HexOf("plant.ops"));
        EXPECT_TRUE(mail[3].Hidden);
        EXPECT_EQ(mail[3].Length, std::string(HelperPassword).size());
        EXPECT_FALSE(Holds(files.Log(), HelperPassword));
        EXPECT_FALSE(Holds(files.Log(), HexOf(HelperPassword).c_str()));

        EXPECT_EQ(StatusText(), c.Status);
        EXPECT_EQ(launch.Waits, 0) << "the reply did not end the wait";
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
        EXPECT_TRUE(launch.HelperEndedWithZero());
    }
}

// A program that cannot be started is named with the system's reason.
TEST_F(ConfigureEMailHelperTest, HelperThatCannotStartIsReported)
{
    MailHelperFiles files;
    DrivenLaunchSystem launch(files, ERROR_FILE_NOT_FOUND);
    MessageBoxRecorder boxes;
    Open(0);
    Test();
    const std::string program = FolderOfPath(ModuleFileNameA(nullptr)) + "\\DaskelSMTPWin.exe";
    EXPECT_EQ(launch.Starts(), std::vector<std::string>{program});
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              "Unable to load application " + program
                  + ".\n\nError: " + SystemMessageText(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Error");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
    EXPECT_EQ(StatusText(), "");
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
}

// A started program whose window never shows is reported and ended.
TEST_F(ConfigureEMailHelperTest, HelperWithoutItsWindowIsReportedAndEnded)
{
    MailHelperFiles files;
    DrivenLaunchSystem launch(files);
    files.Script("no window");
    MessageBoxRecorder boxes;
    Open(3);
    Test();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              "Can not send test email. DASKELSSMTPWIN application cannot be found");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Send Test Email");
    EXPECT_EQ(boxes.Calls()[0].Owner, Dialog->GetHandle());
    EXPECT_TRUE(launch.HelperEndedWithZero());
    EXPECT_TRUE(files.Messages().empty());
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
}

// A program that never answers, or hangs in the body message, leaves the
// test within the limits: the status line says no reply came, the cursor
// comes back and the program is ended.
TEST_F(ConfigureEMailHelperTest, NoReplyIsReportedWithinTheLimits)
{
    for (const char* script : {"silent", "hang"}) {
        SCOPED_TRACE(script);
        MailHelperFiles files;
        DrivenLaunchSystem launch(files);
        files.Script(script);
        Open(2);
        Test();
        EXPECT_EQ(files.Messages().size(), 7u);
        EXPECT_EQ(StatusText(), "No reply from the email program.");
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
        EXPECT_TRUE(launch.HelperEndedWithZero());
    }
}

// The reply wait pumps the dialog's messages: a press of "Test" that comes
// during it is ignored, so the program gets one mail.
TEST_F(ConfigureEMailHelperTest, TestPressedWhileATestWaitsIsIgnored)
{
    MailHelperFiles files;
    DrivenLaunchSystem launch(files);
    files.Script("silent");
    Open(4);
    const HWND button = GetDlgItem(Dialog->GetHandle(), IDB_EMAIL_TEST);
    PostMessageA(Dialog->GetHandle(), WM_COMMAND, MAKEWPARAM(IDB_EMAIL_TEST, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    Test();
    EXPECT_EQ(files.Messages().size(), 7u);
    EXPECT_EQ(StatusText(), "No reply from the email program.");
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_TRUE(launch.HelperEndedWithZero());
}

// While the test waits, a mouse move over the dialog or its controls keeps
// the wait cursor; once the wait is over, each window shows its own again.
TEST_F(ConfigureEMailHelperTest, WaitCursorStaysWhileTheTestWaits)
{
    MailHelperFiles files;
    CursorProbingLaunchSystem launch(files);
    files.Script("silent");
    Open(1);
    launch.Dialog = Dialog->GetHandle();
    Test();
    const HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    EXPECT_EQ(launch.CursorsWhileWaiting, (std::vector<HCURSOR>{wait, wait}));
    EXPECT_EQ(StatusText(), "No reply from the email program.");
    const HWND recipient = GetDlgItem(Dialog->GetHandle(), IDE_EMAIL_TEST_RECIPIENT);
    EXPECT_EQ(CursorProbingLaunchSystem::CursorAfterMouseMove(Dialog->GetHandle()),
              LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(CursorProbingLaunchSystem::CursorAfterMouseMove(recipient),
              LoadCursorA(nullptr, IDC_IBEAM));
    EXPECT_TRUE(launch.HelperEndedWithZero());
}
