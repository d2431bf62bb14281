#pragma once
// TMessageMgrDialog: the runtime's event and message viewer. A modeless,
// sizable window listing the latest 300 event messages, newest last, each
// stamped with the date and time it arrived; it is the event log's message
// window. The operator reads a long line in a box (double click), clears
// the list, saves it to "RTMSGLOG.txt" in the project folder, and chooses
// whether the viewer comes to the front on each message and whether
// Diagnostic and 'Awaiting Connection' messages are shown. Closing only
// hides it; its placement is kept in the registry when it is destroyed.

#include "alarms/EventMessageLog.h"
#include "owl/CheckBox.h"
#include "ui/MMIDialog.h"

#include <deque>
#include <string>

class TVantikStringW;

class TMessageMgrDialog : public TMMIDialog, public TEventMessageWindow {
  public:
    // The list holds at most this many lines; a new one drops the oldest.
    static constexpr int MaxLines = 300;

    explicit TMessageMgrDialog(owl::TWindow* parent);
    // Keeps the placement for the next run, then destroys the window.
    ~TMessageMgrDialog() override;

    // Appends the message behind a date and time stamp, line feeds turned
    // into blanks, selects it and, when the viewer pops up on messages,
    // brings the viewer in front of every window that is not topmost.
    // Called from another thread, it posts a copy of the text to the
    // viewer's thread and returns at once; the lines keep their order.
    void AddMessage(const wchar_t* message) override;
    void AddMessage(const TVantikStringW* message);
    HWND GetHandle() const override { return TMMIDialog::GetHandle(); }

    // Checks (and focuses) or unchecks the pop-up option, and follows it.
    void SetPopUpOnMessage(int on);
    // While locked (1), the pop-up option cannot be changed by the user.
    void LockPopUpOption(int lock);
    void SetAwaitingConnectionCheck(int on);

    // The lines as they stand, oldest first.
    const std::deque<std::wstring>& Lines() const { return Texts; }

    int GetHelpContextId(int controlId) const override;
    bool CanClose() override { return true; }
    const char* NameOf() const override { return "TMessageMgrDialog"; }

  protected:
    void SetupWindow() override;

  private:
    void AppendLine(const std::wstring& message);
    void ShowDiagnosticsOption();
    void RestorePlacement();
    void WritePlacement() const;
    void SaveMessages();
    void RebuildList();
    void LayOut(int width, int height);

    void ShowSelectedMessage();
    void PopUpClicked();
    void DiagnosticsClicked();
    void AwaitingConnectionClicked();
    void ClearList();
    void Hide();
    void EvClose();
    void EvSize(UINT type, int width, int height);
    LRESULT EvGetMinMaxInfo(WPARAM, LPARAM lParam);
    LRESULT EvMeasureItem(WPARAM, LPARAM lParam);
    LRESULT EvDrawItem(WPARAM, LPARAM lParam);
    LRESULT EvPaint(WPARAM, LPARAM);
    LRESULT EvQueryDragIcon(WPARAM, LPARAM);
    LRESULT EvIgnored(WPARAM, LPARAM);
    LRESULT EvQueryEndSession(WPARAM, LPARAM);
    LRESULT EvPostedMessage(WPARAM, LPARAM lParam);

    short MarginWidth = 0;
    short MarginHeight = 0;
    RECT ClientRect = {};
    HWND List = nullptr;
    owl::TCheckBox PopUpBox;
    int PopUpOnMessage = 1;
    int PopUpOptionLocked = 0;
    owl::TCheckBox DiagnosticsBox;
    owl::TCheckBox AwaitingConnectionBox;
    HFONT ListFont;
    // A memory context with the list font, in which lines are measured: a
    // resize measures every line again.
    HDC MeasureDc = nullptr;
    HGDIOBJ MeasureDcFont = nullptr;
    HICON Icon = nullptr;
    // The texts of the list's lines: an owner-drawn list keeps no text of
    // its own, so wide texts stay whole.
    std::deque<std::wstring> Texts;

    DECLARE_RESPONSE_TABLE(TMessageMgrDialog);
};
