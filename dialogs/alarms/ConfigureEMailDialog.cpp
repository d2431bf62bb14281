#include "dialogs/alarms/ConfigureEMailDialog.h"

#include "alarms/AlarmingSetup.h"
#include "dialogs/alarms/TestMailHelper.h"
#include "foundation/system/SimpleMapi.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "platform/DaskelSMTPWin/DaskelSMTPWin.h"
#include "resources/dialogs/alarms/ConfigureEMailDialogIds.h"
#include "resources/dialogs/alarms/ConfigureEMailStringIds.h"
#include "ui/DialogLayout.h"
#include "ui/EditFieldCheck.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr int EmailHelpContext = 171201;
// The account fields keep at most this many characters.
constexpr int AccountFieldChars = 254;

const char* const TestMailTitle = "Send Test Email";

// An entry of a sorted list: its text and the number it stands for.
struct TNumberedChoice {
    const char* Text;
    int Number;
};

constexpr TNumberedChoice ServerPresetChoices[] = {
    {"System Default", DlgConfigureEMail::SystemDefaultPreset},
    {"GMail (use TLS)", 0},
    {"GMail (use SSL)", 1},
    {"Hotmail (use TLS)", 2},
    {"AOL (use TLS)", 3},
    {"Yahoo (use SSL)", 4},
    {"Custom...", DlgConfigureEMail::CustomPreset},
};

constexpr TNumberedChoice SecurityModeChoices[] = {{"SSL", 2}, {"TLS", 1}, {"None", 0}};

// The custom server's labels and fields.
constexpr std::array<int, 6> CustomServerRows = {IDT_EMAIL_SERVER,   IDE_EMAIL_SERVER,
                                                 IDT_EMAIL_PORT,     IDE_EMAIL_PORT,
                                                 IDT_EMAIL_SECURITY, IDC_EMAIL_SECURITY};
// What lies below them: the account and test rows, then the buttons.
constexpr std::array<int, 11> RowsBelowCustomServer = {IDT_EMAIL_USER_NAME,
                                                       IDE_EMAIL_USER_NAME,
                                                       IDT_EMAIL_PASSWORD,
                                                       IDE_EMAIL_PASSWORD,
                                                       IDT_EMAIL_TEST_RECIPIENT,
                                                       IDB_EMAIL_TEST,
                                                       IDT_EMAIL_STATUS,
                                                       IDE_EMAIL_TEST_RECIPIENT,
                                                       IDOK,
                                                       IDCANCEL,
                                                       IDHELP};

// The codes of the e-mail program's failure reply that have a text of
// their own; any other code is undefined.
constexpr int KnownReplyCodes[] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 110, 200, 201,
                                   202, 203, 204, 205, 206, 207, 208, 209, 300, 301, 302, 303,
                                   304, 305, 306, 307, 308, 309, 310, 400, 401, 402, 404, 405,
                                   406, 407, 408, 409, 410, 411, 412, 413, 414, 415, 416, 417};

// The status text of each answer of MAPISendMail.
struct TMapiResultText {
    ULONG Result;
    int TextId;
};

constexpr TMapiResultText MapiResultTexts[] = {
    {SUCCESS_SUCCESS, IDS_EMAIL_SENT},
    {MAPI_USER_ABORT, IDS_MAPI_USER_ABORT},
    {MAPI_E_FAILURE, IDS_MAPI_FAILURE},
    {MAPI_E_LOGIN_FAILURE, IDS_MAPI_LOGIN_FAILURE},
    {MAPI_E_INSUFFICIENT_MEMORY, IDS_MAPI_INSUFFICIENT_MEMORY},
    {MAPI_E_TOO_MANY_FILES, IDS_MAPI_TOO_MANY_FILES},
    {MAPI_E_TOO_MANY_RECIPIENTS, IDS_MAPI_TOO_MANY_RECIPIENTS},
    {MAPI_E_ATTACHMENT_NOT_FOUND, IDS_MAPI_ATTACHMENT_NOT_FOUND},
    {MAPI_E_ATTACHMENT_OPEN_FAILURE, IDS_MAPI_ATTACHMENT_OPEN_FAILURE},
    {MAPI_E_UNKNOWN_RECIPIENT, IDS_MAPI_UNKNOWN_RECIPIENT},
    {MAPI_E_BAD_RECIPTYPE, IDS_MAPI_BAD_RECIPIENT_TYPE},
    {MAPI_E_TEXT_TOO_LARGE, IDS_MAPI_TEXT_TOO_LARGE},
    {MAPI_E_AMBIGUOUS_RECIPIENT, IDS_MAPI_AMBIGUOUS_RECIPIENT},
    {MAPI_E_INVALID_RECIPS, IDS_MAPI_INVALID_RECIPIENTS},
};

// Code 0 has no text.
std::string ReplyText(LPARAM code)
{
    if (code == 0)
        return {};
    const bool known = std::find(std::begin(KnownReplyCodes), std::end(KnownReplyCodes), code)
        != std::end(KnownReplyCodes);
    return TStringResource(known ? IDS_EMAIL_REPLY_BASE + int(code) : IDS_EMAIL_UNDEFINED_ERROR)
        .GetText();
}

// Fills the sorted list with the choices, each entry holding its number, and
// selects the entry of the number, else the list's first entry.
void FillNumberedChoices(owl::TComboBox& list, std::span<const TNumberedChoice> choices,
                         int selected)
{
    list.ClearList();
    for (const TNumberedChoice& choice : choices) {
        const int entry = list.AddString(choice.Text);
        if (entry >= 0)
            list.SetItemData(entry, choice.Number);
    }
    int selection = 0;
    for (int entry = 0; entry < list.GetCount(); ++entry)
        if (list.GetItemData(entry) == selected) {
            selection = entry;
            break;
        }
    list.SetSelIndex(selection);
}

// The number of the selected entry; -1 when none is selected.
int SelectedChoiceNumber(const owl::TComboBox& list)
{
    const int entry = list.GetSelIndex();
    return entry >= 0 ? int(list.GetItemData(entry)) : -1;
}

int ItemScreenTop(HWND dialog, int id)
{
    RECT rect = {};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    return rect.top;
}

// The text of an account field, at most AccountFieldChars characters, into
// the string; the buffer it is read through is wiped.
void ReadAccountField(HWND field, std::string& text)
{
    std::array<char, AccountFieldChars + 1> buffer{};
    const int length = GetWindowTextA(field, buffer.data(), int(buffer.size()));
    text.assign(buffer.data(), std::size_t(std::max(length, 0)));
    SecureZeroMemory(buffer.data(), buffer.size());
}

void ReadAccountField(HWND field, TVantikString& text)
{
    std::array<char, AccountFieldChars + 1> buffer{};
    GetWindowTextA(field, buffer.data(), int(buffer.size()));
    text.Assign(buffer.data(), 0);
    SecureZeroMemory(buffer.data(), buffer.size());
}

// A custom server needs a name, a security mode and a port that fits the
// 16 bits the e-mail program takes it in.
bool IsCustomServerComplete(const TTestMail& mail)
{
    return mail.Port >= 1 && mail.Port <= 65535 && mail.SecurityMode != -1 && !mail.Server.empty();
}

} // namespace

int MapiResultTextId(ULONG result)
{
    for (const TMapiResultText& entry : MapiResultTexts)
        if (entry.Result == result)
            return entry.TextId;
    return IDS_MAPI_UNKNOWN_ERROR;
}

// clang-format off
DEFINE_RESPONSE_TABLE1(DlgConfigureEMail, TMMIDialog)
    EV_CHILD_NOTIFY(IDC_EMAIL_SERVER_PRESET, CBN_SELENDOK, ServerPresetChanged),
    EV_COMMAND(IDB_EMAIL_TEST, SendTestEmail),
    EV_MESSAGE(daskel_smtp::MailSentMessage, MailSent),
    EV_MESSAGE(daskel_smtp::MailFailedMessage, MailFailed),
    EV_MESSAGE(WM_SETCURSOR, EvSetCursor),
END_RESPONSE_TABLE;
// clang-format on

DlgConfigureEMail::DlgConfigureEMail(owl::TWindow* parent, TAlarmingSetup* setup)
    : TMMIDialog(parent, IDD_CONFIGURE_EMAIL), Setup(setup),
      PresetList(this, IDC_EMAIL_SERVER_PRESET), ServerEdit(this, IDE_EMAIL_SERVER),
      PortEdit(this, IDE_EMAIL_PORT), SecurityList(this, IDC_EMAIL_SECURITY),
      RecipientEdit(this, IDE_EMAIL_TEST_RECIPIENT), Status(this, IDT_EMAIL_STATUS),
      HelperSendLimit(TTestMailHelper::DefaultSendLimit),
      HelperReplyLimit(TTestMailHelper::DefaultReplyLimit)
{}

DlgConfigureEMail::~DlgConfigureEMail() = default;

int DlgConfigureEMail::GetHelpContextId(int) const { return EmailHelpContext; }

void DlgConfigureEMail::SetHelperLimits(DWORD sendLimit, DWORD replyLimit)
{
    HelperSendLimit = sendLimit;
    HelperReplyLimit = replyLimit;
}

// The template shows the custom server's rows; the chosen server hides
// them when it is not the custom one.
void DlgConfigureEMail::SetupWindow()
{
    TMMIDialog::SetupWindow();
    UserNameEdit = GetDlgItem(IDE_EMAIL_USER_NAME);
    PasswordEdit = GetDlgItem(IDE_EMAIL_PASSWORD);
    CollapseDistance =
        ItemScreenTop(Handle, IDE_EMAIL_USER_NAME) - ItemScreenTop(Handle, IDE_EMAIL_SERVER);
    CustomRowsShown = true;
    FillSecurityModes();
    FillServerPresets();
    ServerPresetChanged();
    if (Setup->Options.EmailServer != SystemDefaultPreset) {
        SetWindowTextA(UserNameEdit, TextOrEmpty(Setup->EmailUserName));
        SetWindowTextA(PasswordEdit, TextOrEmpty(Setup->EmailPassword));
    }
}

void DlgConfigureEMail::FillSecurityModes()
{
    if (Setup->Options.EmailServer == CustomPreset) {
        ServerEdit.SetText(TextOrEmpty(Setup->CustomServer));
        PortEdit.SetText(std::to_string(Setup->Options.CustomPort).c_str());
        SecurityToSelect = Setup->Options.CustomSecurity;
    }
    FillNumberedChoices(SecurityList, SecurityModeChoices, SecurityToSelect);
}

void DlgConfigureEMail::FillServerPresets()
{
    FillNumberedChoices(PresetList, ServerPresetChoices, Setup->Options.EmailServer);
}

void DlgConfigureEMail::ServerPresetChanged()
{
    const int preset = SelectedChoiceNumber(PresetList);
    EnableWindow(UserNameEdit, preset != SystemDefaultPreset);
    EnableWindow(PasswordEdit, preset != SystemDefaultPreset);
    ShowCustomServerRows(preset == CustomPreset);
}

void DlgConfigureEMail::ShowCustomServerRows(bool show)
{
    if (CustomRowsShown == show)
        return;
    CustomRowsShown = show;
    for (const int id : CustomServerRows)
        ::ShowWindow(GetDlgItem(id), show ? SW_SHOW : SW_HIDE);
    const int distance = show ? CollapseDistance : -CollapseDistance;
    MoveDialogItemsBy(Handle, RowsBelowCustomServer, 0, distance);
    RECT window = {};
    GetWindowRect(Handle, &window);
    SetWindowPos(Handle, nullptr, 0, 0, window.right - window.left,
                 window.bottom - window.top + distance, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Handle, nullptr, TRUE);
}

// Leaving the custom server for another keeps the stored custom fields.
bool DlgConfigureEMail::CanClose()
{
    const int preset = SelectedChoiceNumber(PresetList);
    Setup->Options.EmailServer = preset;
    ReadAccountField(UserNameEdit, Setup->EmailUserName);
    ReadAccountField(PasswordEdit, Setup->EmailPassword);
    if (preset == CustomPreset) {
        Setup->CustomServer.Assign(ServerEdit.GetText().c_str(), 0);
        Setup->Options.CustomPort = int(GetDlgItemInt(Handle, IDE_EMAIL_PORT, nullptr, TRUE));
        Setup->Options.CustomSecurity = SelectedChoiceNumber(SecurityList);
    }
    return true;
}

void DlgConfigureEMail::ReadTestMail(TTestMail& mail) const
{
    ReadAccountField(UserNameEdit, mail.UserName);
    ReadAccountField(PasswordEdit, mail.Password);
    mail.Server = ServerEdit.GetText();
    mail.Port = int(GetDlgItemInt(Handle, IDE_EMAIL_PORT, nullptr, TRUE));
    mail.SecurityMode = SelectedChoiceNumber(SecurityList);
    mail.Preset = SelectedChoiceNumber(PresetList);
}

// The flag stays set for the whole test, however it ends.
void DlgConfigureEMail::SendTestEmail()
{
    if (TestRunning)
        return;
    struct TRunningTest {
        bool& Running;
        ~TRunningTest() { Running = false; }
    };
    TestRunning = true;
    const TRunningTest running{TestRunning};
    RunTestEmail();
}

// The test uses what the dialog shows, not what the setup holds. Only the
// e-mail program's road needs that program. The mail's texts are wiped
// when it goes.
void DlgConfigureEMail::RunTestEmail()
{
    Status.SetText("");
    TTestMail mail;
    mail.Recipient = RecipientEdit.GetText();
    if (mail.Recipient.empty()) {
        TEditFieldCheck(Handle, RecipientEdit, TestMailTitle).Refuse("No recipent specified");
        return;
    }
    ReadTestMail(mail);
    if (mail.Preset == CustomPreset && !IsCustomServerComplete(mail)) {
        ShowMessageBox(Handle, "Can not send test email. 'Other' email not properly configured",
                       TestMailTitle, MB_ICONSTOP);
        return;
    }
    BeginWait();
    if (mail.Preset == SystemDefaultPreset)
        SendThroughMapi(mail.Recipient);
    else
        SendThroughHelper(mail);
}

void DlgConfigureEMail::SendThroughMapi(const std::string& recipient)
{
    TSimpleMapiMail mail;
    mail.Subject = TTestMailHelper::Subject;
    mail.Body = TTestMailHelper::Body;
    mail.Recipient = recipient;
    const TSimpleMapiOutcome outcome = SendSimpleMapiMail(mail);
    EndWait();
    switch (outcome.Status) {
        case TSimpleMapiOutcome::NoLibrary:
            ShowMessageBoxIds(nullptr, IDS_MAPI_NOT_LOADED, IDS_EMAIL_FAILED, MB_ICONSTOP);
            return;
        case TSimpleMapiOutcome::NoSendMail:
        // The test mail does not ask for the name-resolving entry.
        case TSimpleMapiOutcome::NoResolveName:
            ShowMessageBoxIds(nullptr, IDS_MAPI_NO_SEND_MAIL, IDS_EMAIL_ALARMS, MB_ICONSTOP);
            return;
        case TSimpleMapiOutcome::Called:
            Status.SetText(TStringResource(MapiResultTextId(outcome.Result)).GetText());
            return;
    }
}

// The reply restores the cursor and fills the status line while the test
// waits for it; a program that never replies is reported in its place.
void DlgConfigureEMail::SendThroughHelper(const TTestMail& mail)
{
    TTestMailHelper helper(Handle);
    helper.SetLimits(HelperSendLimit, HelperReplyLimit);
    switch (helper.FindOrStart()) {
        case TTestMailHelper::TFound::StartFailed:
            EndWait();
            ShowMessageBox(nullptr,
                           ("Unable to load application " + helper.ProgramPath()
                            + ".\n\nError: " + SystemMessageText(helper.StartError()))
                               .c_str(),
                           "Error", MB_ICONSTOP);
            return;
        case TTestMailHelper::TFound::NoWindow:
            EndWait();
            ShowMessageBox(Handle,
                           "Can not send test email. DASKELSSMTPWIN application cannot be found",
                           TestMailTitle, MB_ICONSTOP);
            return;
        case TTestMailHelper::TFound::Running:
        case TTestMailHelper::TFound::Started:
            break;
    }
    Replied = false;
    if (helper.SendMail(mail))
        helper.WaitForReply([this] { return Replied; });
    if (!Replied) {
        EndWait();
        Status.SetText(TStringResource(IDS_EMAIL_NO_REPLY).GetText());
    }
    helper.EndStartedHelper();
}

LRESULT DlgConfigureEMail::MailSent(WPARAM, LPARAM)
{
    Replied = true;
    EndWait();
    Status.SetText(TStringResource(IDS_EMAIL_SENT).GetText());
    return 0;
}

LRESULT DlgConfigureEMail::MailFailed(WPARAM, LPARAM code)
{
    Replied = true;
    EndWait();
    Status.SetText(ReplyText(code).c_str());
    return 0;
}

void DlgConfigureEMail::BeginWait()
{
    SavedCursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    Waiting = true;
}

// A reply that comes when no test waits leaves the cursor alone.
void DlgConfigureEMail::EndWait()
{
    if (!Waiting)
        return;
    Waiting = false;
    SetCursor(SavedCursor);
}

// The wait cursor stays while a test waits, over the dialog and its
// controls alike (a control asks its dialog first); otherwise the system's
// default answer, the one the dialog manager would give.
LRESULT DlgConfigureEMail::EvSetCursor(WPARAM window, LPARAM hitTest)
{
    if (!Waiting)
        return DefWindowProcA(Handle, WM_SETCURSOR, window, hitTest);
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    return TRUE;
}
