// No exception unwinds through Windows: a handler that throws inside a window,
// subclass or dialog procedure, a dialog's or sheet's set-up, is caught at
// the procedure, reported once, and the message gets Windows' default
// answer; the window goes on working.

#include "AppKitTestIds.h"
#include "KitTestIds.h"

#include "owl/Control.h"
#include "owl/Dialog.h"
#include "owl/Except.h"
#include "owl/PropertySheet.h"
#include "support/DialogDriving.h"
#include "support/FailureReportRecorder.h"
#include "support/FocusRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr LRESULT HandledAnswer = 42;

// Answers WM_GETTEXTLENGTH itself, or throws while told to fail; Windows'
// own answer, the length of the text, tells the default from the handler's.
template <class TBase>
class TFailing : public TBase {
  public:
    using TBase::TBase;
    bool Fail = false;

    owl::TDispatcher Find(const owl::TEventInfo& info) const override
    {
        // A class template cannot use the table macros; this is what they
        // declare.
        static constexpr owl::TResponseTableEntry Table[] = {
            {WM_GETTEXTLENGTH, 0, &owl::dispatch::Raw<TFailing, &TFailing::EvGetTextLength>},
            {0, 0, nullptr},
        };
        if (owl::TDispatcher found = owl::TEventHandler::SearchEntries(Table, info))
            return found;
        return TBase::Find(info);
    }

  private:
    LRESULT EvGetTextLength(WPARAM, LPARAM)
    {
        if (Fail)
            throw owl::TXBase("no text today");
        return HandledAnswer;
    }
};

// Asked in the window's own character set: asked in the other one, the
// system measures the text again on the way back and replaces the answer.
LRESULT AskTextLength(HWND window)
{
    return IsWindowUnicode(window) ? SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)
                                   : SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The handler fails once: the message gets the length of the text, the
// failure is reported once, naming the window's class, the message and what
// was thrown; the next message is handled again.
template <class TBase>
void ExpectFailureAnsweredByDefault(TFailing<TBase>& window, const char* className)
{
    FailureReportRecorder reports;
    const std::size_t textLength = window.GetCaption().size();
    ASSERT_NE(textLength, std::size_t(HandledAnswer));
    window.Fail = true;
    EXPECT_EQ(AskTextLength(window), LRESULT(textLength));
    window.Fail = false;
    ASSERT_EQ(reports.Reports().size(), 1u);
    const std::string& report = reports.Reports()[0];
    EXPECT_TRUE(Contains(report, className)) << report;
    EXPECT_TRUE(Contains(report, "message 0x000E")) << report;
    EXPECT_TRUE(Contains(report, "owl::TXBase: no text today")) << report;
    EXPECT_EQ(AskTextLength(window), HandledAnswer) << "the window goes on";
    EXPECT_EQ(reports.Reports().size(), 1u);
}

// Asks another window for its text length from inside its own handler.
class TAsking : public owl::TWindow {
  public:
    TAsking(HWND asked) : TWindow(nullptr, "Asking"), Asked(asked) { Attr().Style = WS_POPUP; }
    LRESULT Answer = -1;

  private:
    LRESULT EvAsk(WPARAM, LPARAM)
    {
        Answer = ::SendMessageA(Asked, WM_GETTEXTLENGTH, 0, 0);
        return HandledAnswer;
    }

    HWND Asked;

    DECLARE_RESPONSE_TABLE(TAsking);
};

DEFINE_RESPONSE_TABLE1(TAsking, owl::TWindow)
    EV_MESSAGE(WM_APP, EvAsk),
END_RESPONSE_TABLE;

// A set-up that fails before it is done.
template <class TBase>
class TFailingSetup : public TBase {
  public:
    using TBase::TBase;

  protected:
    void SetupWindow() override
    {
        TBase::SetupWindow();
        throw owl::TXBase("set-up failed");
    }
};

} // namespace

TEST(CallbackGuard, WindowProcedureAnswersAFailedMessageByDefault)
{
    TFailing<owl::TWindow> window(nullptr, "Guarded window");
    window.Attr().Style = WS_POPUP;
    ASSERT_TRUE(window.Create());
    ExpectFailureAnsweredByDefault(window, "TFailing<owl::TWindow>");
}

TEST(CallbackGuard, DialogProcedureAnswersAFailedMessageByDefault)
{
    TFailing<owl::TDialog> dialog(nullptr, IDD_KIT_TEST);
    ASSERT_TRUE(dialog.Create());
    ExpectFailureAnsweredByDefault(dialog, "TFailing<owl::TDialog>");
}

TEST(CallbackGuard, SubclassProcedureAnswersAFailedMessageByDefault)
{
    owl::TDialog dialog(nullptr, IDD_KIT_TEST);
    TFailing<owl::TControl> edit(&dialog, IDE_KIT_NAME);
    ASSERT_TRUE(dialog.Create());
    edit.SetText("Boiler 1");
    ExpectFailureAnsweredByDefault(edit, "TFailing<owl::TControl>");
}

// The inner procedure caught the failure; the outer handler gets the default
// answer and finishes, and nothing reports the failure again.
TEST(CallbackGuard, FailureInANestedDispatchIsReportedOnce)
{
    TFailing<owl::TWindow> inner(nullptr, "Inner");
    inner.Attr().Style = WS_POPUP;
    ASSERT_TRUE(inner.Create());
    TAsking outer(inner.GetHandle());
    ASSERT_TRUE(outer.Create());
    FailureReportRecorder reports;
    inner.Fail = true;
    EXPECT_EQ(outer.SendMessage(WM_APP), HandledAnswer);
    EXPECT_EQ(outer.Answer, LRESULT(std::strlen("Inner")));
    EXPECT_EQ(reports.Reports().size(), 1u);
}

// The dialog manager then chooses the focus, and the dialog works.
TEST(CallbackGuard, DialogWhoseSetupFailedIsShownAndWorks)
{
    FailureReportRecorder reports;
    const testing_support::FocusRecorder focus;
    TFailingSetup<owl::TDialog> dialog(nullptr, IDD_KIT_TEST);
    ASSERT_TRUE(dialog.Create());
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_TRUE(Contains(reports.Reports()[0], "message 0x0110")) << reports.Reports()[0];
    EXPECT_TRUE(Contains(reports.Reports()[0], "set-up failed")) << reports.Reports()[0];
    EXPECT_EQ(focus.Last(), dialog.GetDlgItem(IDE_KIT_NAME));
    testing_support::Press(dialog, IDCANCEL);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(dialog.GetReturnValue(), IDCANCEL);
}

TEST(CallbackGuard, SheetWhoseSetupFailedIsShownAndWorks)
{
    FailureReportRecorder reports;
    TFailingSetup<owl::TPropertySheet> sheet(nullptr, "Failing Sheet", 0, false, PSH_NOAPPLYNOW);
    owl::TPropertyPage page(&sheet, IDD_APPKIT_PAGE, "Page");
    ASSERT_TRUE(sheet.Create());
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_TRUE(Contains(reports.Reports()[0], "property sheet callback")) << reports.Reports()[0];
    EXPECT_EQ(sheet.GetCurrentPage(), &page);
    testing_support::Press(sheet, IDCANCEL);
    EXPECT_FALSE(sheet.IsWindow());
}
