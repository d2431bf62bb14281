// WM_INITDIALOG answers what the set-up decided: a dialog or property page
// whose SetupWindow gave one of its controls the focus keeps it there; one
// that did not gets the dialog manager's choice, its first tab-stop control.

#include "SetupFocusTestIds.h"

#include "owl/Dialog.h"
#include "owl/PropertySheet.h"
#include "support/FocusRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

// Gives the control with the id the focus during set-up; 0 leaves it.
template <class TBase>
class TFocusingSetup : public TBase {
  public:
    template <class... TArgs>
    explicit TFocusingSetup(int focusId, TArgs&&... args)
        : TBase(std::forward<TArgs>(args)...), FocusId(focusId)
    {}

  protected:
    void SetupWindow() override
    {
        TBase::SetupWindow();
        if (FocusId != 0)
            SetFocus(this->GetDlgItem(FocusId));
    }

  private:
    int FocusId;
};

struct TFocusCase {
    const char* What;
    int SetupFocus;
    int Focused;
};

// What the windows of this thread answered WM_INITDIALOG, seen by a hook on
// the thread while the object lives.
class InitDialogAnswers {
  public:
    InitDialogAnswers()
        : Hook(SetWindowsHookExA(WH_CALLWNDPROCRET, &Record, nullptr, GetCurrentThreadId()))
    {
        Current = this;
    }
    ~InitDialogAnswers()
    {
        UnhookWindowsHookEx(Hook);
        Current = nullptr;
    }
    InitDialogAnswers(const InitDialogAnswers&) = delete;
    InitDialogAnswers& operator=(const InitDialogAnswers&) = delete;

    std::vector<LRESULT> Of(HWND dialog) const
    {
        const auto found = Answers.find(dialog);
        return found != Answers.end() ? found->second : std::vector<LRESULT>{};
    }

  private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && call->message == WM_INITDIALOG)
            Current->Answers[call->hwnd].push_back(call->lResult);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline InitDialogAnswers* Current = nullptr;
    HHOOK Hook;
    std::map<HWND, std::vector<LRESULT>> Answers;
};

const TFocusCase FocusCases[] = {
    {"the set-up focused the second control", IDE_FOCUS_SECOND, IDE_FOCUS_SECOND},
    {"the set-up left the focus", 0, IDE_FOCUS_FIRST},
};

} // namespace

TEST(SetupFocus, DialogKeepsTheFocusItsSetupChose)
{
    for (const TFocusCase& test : FocusCases) {
        SCOPED_TRACE(test.What);
        const testing_support::FocusRecorder focus;
        TFocusingSetup<owl::TDialog> dialog(test.SetupFocus, nullptr, IDD_FOCUS_DIALOG);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(focus.Last(), dialog.GetDlgItem(test.Focused));
    }
}

// The sheet, not the page, chooses the focus when it shows a page, so the
// page's answer itself is checked.
TEST(SetupFocus, PropertyPageAnswersWhatItsSetupDecided)
{
    for (const TFocusCase& test : FocusCases) {
        SCOPED_TRACE(test.What);
        owl::TPropertySheet sheet(nullptr, "Setup Focus Sheet", 0, false, PSH_NOAPPLYNOW);
        TFocusingSetup<owl::TPropertyPage> page(test.SetupFocus, &sheet, IDD_FOCUS_PAGE, "Page");
        InitDialogAnswers answers;
        ASSERT_TRUE(sheet.Create());
        ASSERT_EQ(answers.Of(page.GetHandle()).size(), 1u);
        EXPECT_EQ(answers.Of(page.GetHandle())[0], test.SetupFocus != 0 ? FALSE : TRUE);
        // The sheet's window goes before the page's object.
        sheet.Destroy();
    }
}
