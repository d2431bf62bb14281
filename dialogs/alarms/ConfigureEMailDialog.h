#pragma once
// DlgConfigureEMail: the "Configure Email" dialog. It sets how the alarm
// e-mail of a project is sent: through the system's mail client (Simple
// MAPI, the "System Default" server), or through the e-mail program
// DaskelSMTPWin with one of the named mail services or a custom SMTP server
// (server, port and security mode). OK stores the choice and the account
// into the setup it edits; Cancel changes nothing.
//
// "Test" sends a test mail to one address by the road the shown server
// takes, and the status line tells the outcome. The test waits a bounded
// time on the e-mail program, holding the program's windows meanwhile and
// serving only paints and the e-mail program's answers, and ends a program
// it started itself.

#include "dialogs/alarms/TestMailHelper.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "owl/Static.h"
#include "ui/MMIDialog.h"

#include <windows.h>

#include <string>

class TAlarmingSetup;

// The string id of the text that tells what an answer of MAPISendMail means
// (the unknown-error text for an answer without one of its own).
int MapiResultTextId(ULONG result);

class DlgConfigureEMail : public TMMIDialog {
  public:
    // The server choices' numbers: the system's mail client, then the named
    // services 0 to 4, then the custom server.
    static constexpr int SystemDefaultPreset = -1;
    static constexpr int CustomPreset = TTestMail::CustomPreset;

    // setup: not owned; the caller runs the dialog modally.
    DlgConfigureEMail(owl::TWindow* parent, TAlarmingSetup* setup);
    ~DlgConfigureEMail() override;

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "DlgConfigureEMail"; }
    // Stores the server choice and the account, and the custom server's
    // fields when the custom server is chosen; always accepts.
    bool CanClose() override;

    // How long a test waits on the e-mail program: each message sent, then
    // the reply (milliseconds). Tests shorten them.
    void SetHelperLimits(DWORD sendLimit, DWORD replyLimit);

  protected:
    void SetupWindow() override;

  private:
    void FillSecurityModes();
    void FillServerPresets();
    // The chosen server enables the account fields (all but the system's
    // mail client) and shows the custom server's rows (the custom server
    // only).
    void ServerPresetChanged();
    // Shows or hides the custom server's rows, moving the rows below them
    // and the buttons and sizing the dialog by the collapse distance;
    // nothing when they are shown or hidden already.
    void ShowCustomServerRows(bool show);

    // One test at a time: the wait for the e-mail program's reply lets
    // messages through, so a press of "Test" then is ignored.
    void SendTestEmail();
    void RunTestEmail();
    // The test mail as the dialog shows it.
    void ReadTestMail(TTestMail& mail) const;
    void SendThroughMapi(const std::string& recipient);
    void SendThroughHelper(const TTestMail& mail);
    LRESULT MailSent(WPARAM, LPARAM);
    LRESULT MailFailed(WPARAM, LPARAM code);

    // The wait cursor while a test runs, and the cursor it replaced back.
    void BeginWait();
    void EndWait();
    // Keeps the wait cursor over the dialog while a test waits.
    LRESULT EvSetCursor(WPARAM window, LPARAM hitTest);

    TAlarmingSetup* Setup;
    owl::TComboBox PresetList;
    owl::TEdit ServerEdit;
    owl::TEdit PortEdit;
    owl::TComboBox SecurityList;
    owl::TEdit RecipientEdit;
    owl::TStatic Status;
    // The account's fields, read and written through their handles only,
    // so that no copy of the password stays behind in a control object.
    HWND UserNameEdit = nullptr;
    HWND PasswordEdit = nullptr;
    // The height of the custom server's rows in pixels.
    int CollapseDistance = 0;
    bool CustomRowsShown = true;
    int SecurityToSelect = 0;

    HCURSOR SavedCursor = nullptr;
    bool Waiting = false;
    bool TestRunning = false;
    // Set by the e-mail program's reply to the test that waits for it.
    bool Replied = false;
    DWORD HelperSendLimit;
    DWORD HelperReplyLimit;

    DECLARE_RESPONSE_TABLE(DlgConfigureEMail);
};
