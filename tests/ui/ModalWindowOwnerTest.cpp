// Every modal window the program opens is owned by the top-level window the
// user is working in, which stays disabled while it is up: the frame, or the
// modal dialog that is up, never a child window; a palette or a modeless
// dialog that asks for one owns it. Each kind is opened for the frame, for
// no window and for a child of the frame (as a draw window opens its
// dialogs), each also from inside a modal dialog of the frame, and for a
// palette and a modeless dialog; it is shown for real where this display
// can show it, and answered through its test hook where it has one. While
// a real one is up, the frame, the palette and the modeless dialog all take
// no input, and all take it again once it has ended.

#include "DialogTestIds.h"

#include "foundation/system/MainFrame.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/color/MMIColor.h"
#include "owl/ChooseFontDialog.h"
#include "owl/Dialog.h"
#include "owl/FrameWindow.h"
#include "owl/ModalOwner.h"
#include "owl/PrintDialog.h"
#include "owl/PropertySheet.h"
#include "ui/ColorDialog.h"
#include "ui/FileDialogs.h"
#include "ui/FolderDialog.h"
#include "ui/PrintDialogs.h"

#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testing_support::WhenShown;

namespace {

// Each kind of modal window, opened for an owner (null: none); it returns
// once the window has ended.
using TOpen = void (*)(owl::TWindow* owner);

TVantikStringW AllFilesFilter()
{
    TVantikStringW filter(L"All (*.*)@*.*@@");
    filter.ReplaceChar(L'@', L'\0');
    return filter;
}

void OpenDialog(owl::TWindow* owner) { owl::TDialog(owner, IDD_HELP_TEST).Execute(); }

void OpenSheet(owl::TWindow* owner)
{
    owl::TPropertySheet sheet(owner, "Owned Sheet", 0, false, PSH_NOAPPLYNOW);
    owl::TPropertyPage page(&sheet, IDD_HELP_TEST, "Page");
    sheet.Execute();
}

void OpenBox(owl::TWindow* owner)
{
    ShowMessageBox(owl::HandleOf(owner), "Owned?", "Owned Box", MB_OK);
}

void OpenFile(owl::TWindow* owner)
{
    TVantikStringW file(260);
    TVantikStringW folder(L"");
    ShowOpenFileDialogW(file, AllFilesFilter(), 1, L"Owned Open", L"", folder, owl::HandleOf(owner),
                        false, false);
}

void SaveFile(owl::TWindow* owner)
{
    TVantikStringW file(260);
    TVantikStringW folder(L"");
    ShowSaveFileDialogW(file, AllFilesFilter(), L"Owned Save", L"", folder, owl::HandleOf(owner));
}

// The folder browser takes no owner: it is always the rule's for none.
void BrowseFolder(owl::TWindow*)
{
    TVantikStringW path(0);
    BrowseForFolderW(path, TVantikStringW(L"Owned Folder"));
}

void ChooseFont(owl::TWindow* owner)
{
    owl::TChooseFontDialog::TData data;
    data.Flags = CF_SCREENFONTS;
    owl::TChooseFontDialog(owner, data).Execute();
}

void ChooseColor(owl::TWindow* owner)
{
    TMMIColor color(10, 20, 30);
    COLORREF custom[16] = {};
    ShowColorDialog(owl::HandleOf(owner), color, custom);
}

void Print(owl::TWindow* owner)
{
    if (const HDC printer = ShowPrintDialog(owl::HandleOf(owner)); printer != nullptr)
        DeleteDC(printer);
}

class TRealBoxes {
  public:
    TRealBoxes() { SetMessageBoxTestHook(nullptr); }
    ~TRealBoxes() { InstallUnexpectedMessageBoxHook(); }
    TRealBoxes(const TRealBoxes&) = delete;
    TRealBoxes& operator=(const TRealBoxes&) = delete;
};

// Dialogs and sheets have no hook: they are always real.
struct TAlwaysReal {};

template <class TReal>
std::shared_ptr<void> ShowReal()
{
    return std::make_shared<TReal>();
}

// The owners a kind's test hook is given while the record lives; each run
// is cancelled.
class TOwnerRecord {
  public:
    virtual ~TOwnerRecord() = default;
    virtual std::vector<HWND> Owners() const = 0;
};

class TBoxOwners : public TOwnerRecord {
  public:
    std::vector<HWND> Owners() const override
    {
        std::vector<HWND> owners;
        for (const TMessageBoxCall& call : Boxes.Calls())
            owners.push_back(call.Owner);
        return owners;
    }

  private:
    MessageBoxRecorder Boxes{{IDCANCEL}};
};

template <class TDialog>
class TDialogOwners : public TOwnerRecord {
  public:
    std::vector<HWND> Owners() const override { return Dialogs.Calls(); }

  private:
    CommonDialogRecorder<TDialog> Dialogs{[](typename TDialog::TData&) { return IDCANCEL; }};
};

template <class TRecord>
std::unique_ptr<TOwnerRecord> RecordOwners()
{
    return std::make_unique<TRecord>();
}

struct TKind {
    const char* Name;
    TOpen Open;
    std::shared_ptr<void> (*Real)();
    std::unique_ptr<TOwnerRecord> (*Hooked)();
    // False for a kind that is always opened for no window.
    bool TakesOwner = true;
};

std::string KindName(const testing::TestParamInfo<TKind>& info) { return info.param.Name; }

// A modal dialog of the frame that, once up, runs the step and ends.
class TOuterDialog : public owl::TDialog {
  public:
    TOuterDialog(owl::TWindow* frame, std::function<void(HWND)> step)
        : TDialog(frame, IDD_HELP_TEST), Step(std::move(step))
    {}

  protected:
    void SetupWindow() override
    {
        TDialog::SetupWindow();
        PostMessageA(GetHandle(), WM_COMMAND, RunStep, 0);
    }
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override
    {
        if (id != RunStep)
            return TDialog::EvCommand(id, control, notifyCode);
        Step(GetHandle());
        CloseWindow(IDCANCEL);
        return 0;
    }

  private:
    static constexpr UINT RunStep = 0x7101;
    std::function<void(HWND)> Step;
};

// Where a modal window is opened from.
enum class TOwnerGiven { Frame, None, Child, Palette, Modeless };

struct TContext {
    const char* Name;
    TOwnerGiven Given;
    bool InsideModal;
};

const TContext Contexts[] = {
    {"for the frame", TOwnerGiven::Frame, false},
    {"for no window", TOwnerGiven::None, false},
    {"for a child of the frame", TOwnerGiven::Child, false},
    {"for the frame inside a modal dialog", TOwnerGiven::Frame, true},
    {"for no window inside a modal dialog", TOwnerGiven::None, true},
    {"for a child of the frame inside a modal dialog", TOwnerGiven::Child, true},
    {"for the palette", TOwnerGiven::Palette, false},
    {"for a modeless dialog", TOwnerGiven::Modeless, false},
};

// The test's own frame, registered as the program's main frame, with a
// child window as a draw window stands in it.
class ModalWindowOwner : public testing::TestWithParam<TKind> {
  protected:
    // The frame makes the palette and the modeless dialog with itself.
    ModalWindowOwner()
    {
        Frame.Attr().Style |= WS_VISIBLE;
        Palette.Attr().Style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        Palette.Attr().W = 80;
        Palette.Attr().H = 120;
        EXPECT_TRUE(Frame.Create());
        SetMainFrameHandle(Frame.GetHandle());
        ShowWindow(Modeless.GetHandle(), SW_SHOWNA);
        SetFocus(Frame.GetHandle());
    }
    ~ModalWindowOwner() override { SetMainFrameHandle(nullptr); }

    // Runs the step for the owner the context gives, with the window the
    // rule names as the owner; inside a modal dialog, the frame, the
    // palette and the modeless dialog must stay disabled after the step's
    // window has ended. Once all has ended they are enabled again.
    void From(const TContext& context, const std::function<void(owl::TWindow*, HWND)>& step)
    {
        owl::TWindow* const given = Given(context.Given);
        if (!context.InsideModal) {
            const bool ownsItself = GetParam().TakesOwner
                && (context.Given == TOwnerGiven::Palette || context.Given == TOwnerGiven::Modeless);
            step(given, ownsItself ? given->GetHandle() : Frame.GetHandle());
        } else {
            bool stepped = false;
            TOuterDialog outer(&Frame, [&](HWND dialog) {
                step(given, dialog);
                stepped = true;
                ExpectHeld(true, "under the modal dialog");
            });
            outer.Execute();
            EXPECT_TRUE(stepped);
        }
        ExpectHeld(false, "once every modal window has ended");
    }

    // Whether the frame, the palette and the modeless dialog take no input.
    void ExpectHeld(bool held, const char* when) const
    {
        const struct {
            const char* Name;
            HWND Window;
        } windows[] = {{"the frame", Frame.GetHandle()},
                       {"the palette", Palette.GetHandle()},
                       {"the modeless dialog", Modeless.GetHandle()}};
        for (const auto& window : windows)
            EXPECT_EQ(IsWindowEnabled(window.Window) == FALSE, held)
                << window.Name << (held ? " takes input " : " takes no input ") << when;
    }

    owl::TWindow* Given(TOwnerGiven given)
    {
        switch (given) {
            case TOwnerGiven::Frame:
                return &Frame;
            case TOwnerGiven::Child:
                return &Child;
            case TOwnerGiven::Palette:
                return &Palette;
            case TOwnerGiven::Modeless:
                return &Modeless;
            case TOwnerGiven::None:
                break;
        }
        return nullptr;
    }

    owl::TFrameWindow Frame{nullptr, "Modal Owner Frame"};
    owl::TWindow Child{&Frame, "Drawing"};
    // A tool palette: a top-level window of the frame's that is no dialog.
    owl::TWindow Palette{&Frame, "Tools"};
    owl::TDialog Modeless{&Frame, IDD_HELP_TEST};
};

// The thread's shown dialog window, other than the window it is up over,
// that is enabled: the modal window up (the windows under it are
// disabled).
HWND ModalWindowOver(HWND under)
{
    for (const HWND window : testing_support::ThreadWindows(GetCurrentThreadId())) {
        char className[16] = "";
        GetClassNameA(window, className, sizeof className);
        if (window != under && std::strcmp(className, "#32770") == 0 && IsWindowVisible(window)
            && IsWindowEnabled(window))
            return window;
    }
    return nullptr;
}

class RealModalWindow : public ModalWindowOwner {};
class HookedModalWindow : public ModalWindowOwner {};

} // namespace

TEST_P(RealModalWindow, IsOwnedByTheWindowTheUserWorksInWhichStaysDisabled)
{
    const std::shared_ptr<void> real = GetParam().Real();
    for (const TContext& context : Contexts) {
        SCOPED_TRACE(context.Name);
        From(context, [&](owl::TWindow* given, HWND expected) {
            HWND owner = nullptr;
            const WhenShown close(
                GetParam().Name, [expected] { return ModalWindowOver(expected); },
                [&](HWND shown) {
                    // The kit's modal window: the one shown, or the print
                    // dialog under the system's box that tells of no printer.
                    const HWND modal = owl::ActiveModalWindow();
                    EXPECT_TRUE(shown == modal || GetWindow(shown, GW_OWNER) == modal);
                    owner = GetWindow(modal, GW_OWNER);
                    ExpectHeld(true, "while it is up");
                    const int button = GetDlgItem(shown, IDCANCEL) != nullptr ? IDCANCEL : IDOK;
                    PostMessageA(shown, WM_COMMAND, WPARAM(button), 0);
                });
            GetParam().Open(given);
            ASSERT_TRUE(close.Done()) << "it never showed";
            EXPECT_EQ(owner, expected);
        });
    }
}

TEST_P(HookedModalWindow, HookIsGivenTheWindowTheUserWorksIn)
{
    for (const TContext& context : Contexts) {
        SCOPED_TRACE(context.Name);
        From(context, [&](owl::TWindow* given, HWND expected) {
            const std::unique_ptr<TOwnerRecord> record = GetParam().Hooked();
            GetParam().Open(given);
            EXPECT_EQ(record->Owners(), std::vector<HWND>{expected});
        });
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, RealModalWindow,
    testing::Values(
        TKind{"Dialog", OpenDialog, ShowReal<TAlwaysReal>, nullptr},
        TKind{"PropertySheet", OpenSheet, ShowReal<TAlwaysReal>, nullptr},
        TKind{"MessageBox", OpenBox, ShowReal<TRealBoxes>, nullptr},
        TKind{"OpenFile", OpenFile, ShowReal<RealCommonDialogs<TFileNameDialogW>>, nullptr},
        TKind{"SaveFile", SaveFile, ShowReal<RealCommonDialogs<TFileNameDialogW>>, nullptr},
        TKind{"Folder", BrowseFolder, ShowReal<RealCommonDialogs<TFolderDialogW>>, nullptr, false},
        TKind{"Font", ChooseFont, ShowReal<RealCommonDialogs<owl::TChooseFontDialog>>, nullptr},
        TKind{"Colour", ChooseColor, ShowReal<RealCommonDialogs<TColorDialog>>, nullptr},
        TKind{"Print", Print, ShowReal<RealCommonDialogs<owl::TPrintDialog>>, nullptr}),
    KindName);

INSTANTIATE_TEST_SUITE_P(
    EveryKind, HookedModalWindow,
    testing::Values(
        TKind{"MessageBox", OpenBox, nullptr, RecordOwners<TBoxOwners>},
        TKind{"OpenFile", OpenFile, nullptr, RecordOwners<TDialogOwners<TFileNameDialogW>>},
        TKind{"SaveFile", SaveFile, nullptr, RecordOwners<TDialogOwners<TFileNameDialogW>>},
        TKind{"Folder", BrowseFolder, nullptr, RecordOwners<TDialogOwners<TFolderDialogW>>, false},
        TKind{"Font", ChooseFont, nullptr, RecordOwners<TDialogOwners<owl::TChooseFontDialog>>},
        TKind{"Colour", ChooseColor, nullptr, RecordOwners<TDialogOwners<TColorDialog>>},
        TKind{"Print", Print, nullptr, RecordOwners<TDialogOwners<owl::TPrintDialog>>}),
    KindName);
