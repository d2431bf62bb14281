// The custom controls, driven as real controls of a modeless dialog: what
// they draw (probed in a memory bitmap the control prints itself into), what
// they do with typed keys, clicks and the colour chooser, and what reaches
// their dialog.

#include "CustomControlsTestIds.h"

#include "graphics/color/MMIColor.h"
#include "owl/Dialog.h"
#include "project/MMIProject.h"
#include "resources/foundation/PopupMenuIds.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/MemoryCanvas.h"
#include "support/SharedStateLock.h"
#include "ui/ColorButton.h"
#include "ui/ColorDialog.h"
#include "ui/CompletionComboBox.h"
#include "ui/DblClkStatic.h"
#include "ui/DlgEditAscii.h"
#include "ui/DlgItemHandle.h"
#include "ui/DropDownMenuButton.h"
#include "ui/LinkTextButton.h"
#include "ui/ODListBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Drives custom controls inside a real dialog window, feeding them messages or direct calls and
// checking the text, pixels, menus and commands that result. Controls register with the fixture's
// dialog when constructed, and creating the dialog then gives them their windows, so construction
// comes before Create. TPrinted and MemoryCanvas turn drawing into pixels that can be counted,
// while TRecordingDialog keeps what reaches the parent. The menu tests depend on the dialog being
// called back from inside the menu's own message loop. The assertion ties the template's combo id
// to the class constant, because the completion tests expect different behaviour under that id.
static_assert(IDC_CC_FIELD == TCompletionComboBox::FieldComboId);

using namespace testing_support;

namespace {

// A control as it paints itself (WM_PRINTCLIENT) into a 32-bit bitmap
// first filled with a colour that no control draws.
class TPrinted {
  public:
    static constexpr COLORREF Background = RGB(1, 254, 3);

    // SendMessage returns after the control has painted, so the bitmap is complete once
    // constructed. It is a snapshot: a later change of the control shows up only in a new
    // TPrinted.
    explicit TPrinted(HWND control)
        : Rect(ClientRect(control)), Canvas(Rect.right, Rect.bottom, Background)
    {
        SendMessageA(control, WM_PRINTCLIENT, WPARAM(Canvas.Context()), PRF_CLIENT);
    }

    // Lets a test call DrawItem on top of the picture already printed, then read the result
    // through the same At and Centre.
    HDC GetDc() const { return Canvas.Context(); }
    const RECT& GetRect() const { return Rect; }
    COLORREF At(int x, int y) const { return Canvas.Pixel(x, y); }
    COLORREF Centre() const { return At(Rect.right / 2, Rect.bottom / 2); }
    int Count(COLORREF color) const { return Canvas.Count(Rect, color); }

    // The longest horizontal line of the colour: an underline is one.
    int LongestRun(COLORREF color) const
    {
        int longest = 0;
        for (int y = 0; y < Rect.bottom; ++y) {
            // The run restarts with each row, so pixels at the end of one row never join those at
            // the start of the next.
            int run = 0;
            for (int x = 0; x < Rect.right; ++x) {
                // A row of match, match, other, match, match, match gives runs 1, 2, 0, 1, 2, 3,
                // so the longest is 3.
                run = At(x, y) == color ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }

  private:
    static RECT ClientRect(HWND control)
    {
        // A client rectangle starts at 0,0, which is why right and bottom serve directly as the
        // canvas width and height.
        RECT rect = {};
        GetClientRect(control, &rect);
        return rect;
    }

    // Must stay declared before Canvas: members are initialised in declaration order, and Canvas
    // takes its size from this rectangle.
    RECT Rect;
    MemoryCanvas Canvas;
};

// The test dialog: records the commands it gets and, while a popup menu of
// its controls is open, what the menu shows; then does what the test asks
// with the open menu.
class TRecordingDialog : public owl::TDialog {
  public:
    TRecordingDialog() : TDialog(nullptr, IDD_CC_CONTROLS) {}

    // Copied while the menu is open, because its window is gone by the time the test gets control
    // back and checks.
    struct TOpenMenu {
        RECT Place;
        bool ExportChecked;
        bool CsvChecked;
    };

    std::vector<UINT> Commands;
    std::vector<TOpenMenu> Menus;
    // A function set here takes over responsibility for getting the menu closed; when it is empty,
    // EvEnterIdle ends the menu itself without a choice.
    std::function<void(HWND menuWindow)> WithOpenMenu;

  protected:
    // One handler serves several ids, since EV_COMMAND_AND_ID passes the id along. A command
    // without an entry in the response table is not recorded, so a test for a new one needs an
    // entry too.
    void CmRecord(UINT id) { Commands.push_back(id); }

    // Windows sends WM_ENTERIDLE to the owner when a menu's modal loop runs out of messages, which
    // gives the test a way in while the click that opened the menu is still being handled. Dialog
    // boxes send it as well, hence the check of the source. Each message from a menu adds one
    // record to Menus.
    void EvEnterIdle(UINT source, HWND window)
    {
        if (source != MSGF_MENU)
            return;
        // MN_GETHMENU asks the popup's window for the menu it displays. GetMenuState returns -1
        // for a command the menu lacks, which would read as checked, so the two flags mean
        // something only for a menu that holds both commands.
        const auto menu = reinterpret_cast<HMENU>(::SendMessageA(window, MN_GETHMENU, 0, 0));
        TOpenMenu open = {};
        GetWindowRect(window, &open.Place);
        open.ExportChecked =
            (GetMenuState(menu, CM_EXPORT_SUBFOLDER, MF_BYCOMMAND) & MF_CHECKED) != 0;
        open.CsvChecked = (GetMenuState(menu, CM_EXPORT_CSV, MF_BYCOMMAND) & MF_CHECKED) != 0;
        Menus.push_back(open);
        if (WithOpenMenu)
            WithOpenMenu(window);
        else
            EndMenu();
    }

    DECLARE_RESPONSE_TABLE(TRecordingDialog);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TRecordingDialog, owl::TDialog)
    EV_COMMAND_AND_ID(CM_EXPORT_SUBFOLDER, CmRecord),
    EV_COMMAND_AND_ID(CM_EXPORT_CSV, CmRecord),
    EV_COMMAND_AND_ID(IDB_CC_LINK, CmRecord),
    EV_WM_ENTERIDLE,
END_RESPONSE_TABLE;
// clang-format on

class CustomControlsTest : public testing::Test {
  protected:
    // Runs after the controls of derived fixtures and test bodies are destroyed but before the
    // Dialog member is, so the pumping still has a live dialog object.
    ~CustomControlsTest() override { Pump(); }

    // A failed ASSERT_TRUE leaves just this function, not the test that called it. SW_SHOWNA shows
    // the dialog without activating it, and UpdateWindow paints it at once instead of waiting for
    // the message loop.
    void Create()
    {
        ASSERT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOWNA);
        UpdateWindow(Dialog);
    }

    TRecordingDialog Dialog;
};

// ---------------------------------------------------------------- colour

class ColorButtonTest : public CustomControlsTest {
  protected:
    // Fills the custom colours with one recognisable value, so the chooser test can tell the slot
    // that was written from one left alone.
    ColorButtonTest()
    {
        for (COLORREF& custom : Project.CustomColors)
            custom = RGB(9, 9, 9);
    }

    TMMIProject Project;
    TMMIColor Color{200, 100, 50};
    // Declared after Color because it is given Color's address and writes the chosen colour back
    // through it; reverse destruction order also ends the button first.
    TColorButton Button{&Dialog, IDB_CC_COLOR, &Color};
};

TEST_F(ColorButtonTest, ShowsItsColourInABlackFrame)
{
    Create();
    const TPrinted printed(Button);
    EXPECT_EQ(printed.Centre(), RGB(200, 100, 50));
    EXPECT_EQ(printed.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(printed.At(printed.GetRect().right - 1, printed.GetRect().bottom / 2), RGB(0, 0, 0));
}

TEST_F(ColorButtonTest, PressedHasAWhiteFrameAndReleasedItsOwn)
{
    Create();
    const TPrinted printed(Button);
    // The pressed state is passed in by hand, so no mouse input is needed. Drawing again with
    // state 0 on the same canvas proves that the black frame replaces the white one.
    DRAWITEMSTRUCT item = {ODT_BUTTON,      IDB_CC_COLOR,      0, ODA_SELECT, ODS_SELECTED, Button,
                           printed.GetDc(), printed.GetRect(), 0};
    Button.DrawItem(item);
    EXPECT_EQ(printed.At(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(printed.Centre(), RGB(200, 100, 50));

    item.itemState = 0;
    Button.DrawItem(item);
    EXPECT_EQ(printed.At(0, 0), RGB(0, 0, 0));
}

TEST_F(ColorButtonTest, FocusedHasAFocusRectangleInside)
{
    Create();
    const TPrinted printed(Button);
    DRAWITEMSTRUCT item = {ODT_BUTTON,      IDB_CC_COLOR,      0, ODA_FOCUS, ODS_FOCUS, Button,
                           printed.GetDc(), printed.GetRect(), 0};
    Button.DrawItem(item);
    // The frame occupies the outer pixels, so the scan stays two pixels in from either side. A
    // focus rectangle is dotted, so some pixels on this row keep the button colour; the test asks
    // for at least one that differs, not for an exact number.
    const int focusRow = 2;
    int dotted = 0;
    for (int x = 2; x < printed.GetRect().right - 2; ++x)
        dotted += printed.At(x, focusRow) != RGB(200, 100, 50);
    EXPECT_GT(dotted, 0);
    EXPECT_EQ(printed.At(0, 0), RGB(0, 0, 0)) << "the frame stays";
}

TEST_F(ColorButtonTest, TakesTheChosenColourWithTheProjectsCustomColours)
{
    Create();
    COLORREF offered = 0;
    const COLORREF* customColors = nullptr;
    // The lambda plays the user's part: it notes what the chooser was offered, then sets a result
    // and returns the button that was pressed.
    CommonDialogRecorder<TColorDialog> chooser([&](TChooseColorData& data) {
        offered = data.Choice.rgbResult;
        customColors = data.Choice.lpCustColors;
        data.Choice.rgbResult = RGB(10, 20, 30);
        return IDOK;
    });
    Button.CmChooseColor();

    ASSERT_EQ(chooser.Calls(), std::vector<HWND>{Dialog.GetHandle()});
    EXPECT_EQ(offered, RGB(200, 100, 50));
    // Compares addresses, so the chooser must work on the project's own array and not on a copy,
    // although the button was never handed the project.
    EXPECT_EQ(customColors, Project.CustomColors);
    // The first custom slot receives the colour from before the choice, 200,100,50, not the newly
    // chosen 10,20,30.
    EXPECT_EQ(Project.CustomColors[0], RGB(200, 100, 50));
    EXPECT_EQ(Project.CustomColors[1], RGB(9, 9, 9));
    EXPECT_EQ(Color.GetValue(), RGB(10, 20, 30));
    EXPECT_EQ(TPrinted(Button).Centre(), RGB(10, 20, 30));
}

TEST_F(ColorButtonTest, CancelledChooserChangesNothing)
{
    Create();
    CommonDialogRecorder<TColorDialog> chooser([](TChooseColorData& data) {
        // A result is filled in even though the chooser is cancelled, so a button that ignored the
        // return value would take 10,20,30 and fail.
        data.Choice.rgbResult = RGB(10, 20, 30);
        return IDCANCEL;
    });
    Button.CmChooseColor();
    EXPECT_EQ(chooser.Calls().size(), 1u);
    EXPECT_EQ(Color.GetValue(), RGB(200, 100, 50));
    EXPECT_EQ(TPrinted(Button).Centre(), RGB(200, 100, 50));
}

TEST_F(ColorButtonTest, ColourChangedElsewhereShowsOnlyAfterSetColor)
{
    Create();
    Color.SetRGB(0, 0, 255);
    // The printed colour stays the old one although the object the button points to has changed;
    // calling SetColor, even with the same pointer, is what brings the picture up to date.
    EXPECT_EQ(TPrinted(Button).Centre(), RGB(200, 100, 50));
    Button.SetColor(&Color);
    EXPECT_EQ(TPrinted(Button).Centre(), RGB(0, 0, 255));

    TMMIColor other(scGreen);
    Button.SetColor(&other);
    EXPECT_EQ(TPrinted(Button).Centre(), RGB(0, 255, 0));
}

TEST_F(CustomControlsTest, ColorButtonChoosesWithoutAProject)
{
    // Precondition of the test: another test's project left behind would supply the custom colours
    // and hide the case meant here.
    ASSERT_EQ(CurrentProject, nullptr);
    TMMIColor color(scRed);
    TColorButton button(&Dialog, IDB_CC_COLOR, &color);
    Create();
    COLORREF firstCustom = 0;
    CommonDialogRecorder<TColorDialog> chooser([&](TChooseColorData& data) {
        // Copied out while the chooser runs, so the check does not need the array to outlive the
        // call. The slot again holds the button's current colour, red.
        firstCustom = data.Choice.lpCustColors[0];
        data.Choice.rgbResult = RGB(1, 2, 3);
        return IDOK;
    });
    button.CmChooseColor();
    EXPECT_EQ(firstCustom, RGB(255, 0, 0));
    EXPECT_EQ(color.GetValue(), RGB(1, 2, 3));
}

// ------------------------------------------------------------ completion

class CompletionTest : public CustomControlsTest {
  protected:
    // The combos are members, so they exist before this body runs; Create must then come before
    // AddString, which needs their windows. Both get the same entries, so a difference in
    // completion comes from the control id.
    CompletionTest()
    {
        Create();
        for (TCompletionComboBox* combo : {&Names, &Fields})
            for (const char* entry : {"TANK1", "TANK2", "75", "[20]", "PUMP"})
                combo->AddString(entry);
    }

    // Keys have to reach the edit window inside the combo box, not the combo itself.
    // GetComboBoxInfo fails unless cbSize is set first, and the returned handle would then stay
    // null.
    static HWND EditOf(const owl::TComboBox& combo)
    {
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        GetComboBoxInfo(combo, &info);
        return info.hwndItem;
    }

    // Each character as the keyboard sends it: the key, then the character.
    static void Type(const owl::TComboBox& combo, const std::string& keys)
    {
        // VkKeyScan puts the virtual key in its low byte and the shift state in its high byte,
        // which is dropped: 't' and 'T' press the same key, and the character sent with it carries
        // the case.
        const HWND edit = EditOf(combo);
        for (char c : keys)
            PressKey(edit, c == '\b' ? VK_BACK : LOBYTE(VkKeyScanA(c)), c);
    }

    // End is exclusive: 1..5 in TANK1 covers ANK1. The comparison and the stream operator let
    // EXPECT_EQ compare selections and print them in that form.
    struct TSelection {
        int Start;
        int End;
        bool operator==(const TSelection&) const = default;
        friend std::ostream& operator<<(std::ostream& os, const TSelection& selection)
        {
            return os << selection.Start << ".." << selection.End;
        }
    };

    static TSelection SelectionOf(const owl::TComboBox& combo)
    {
        TSelection selection = {};
        combo.GetEditSel(selection.Start, selection.End);
        return selection;
    }

    TCompletionComboBox Names{&Dialog, IDC_CC_COMPLETE};
    TCompletionComboBox Fields{&Dialog, IDC_CC_FIELD};
};

TEST_F(CompletionTest, CompletesTheTypedTextAndSelectsTheTail)
{
    Type(Names, "t");
    EXPECT_EQ(Names.GetText(), "TANK1");
    EXPECT_EQ(SelectionOf(Names), (TSelection{1, 5}));

    // The typed letter replaces the selected tail ANK1, leaving two letters that match TANK1
    // again, so the selection now starts at 2.
    Type(Names, "a");
    EXPECT_EQ(Names.GetText(), "TANK1");
    EXPECT_EQ(SelectionOf(Names), (TSelection{2, 5})) << "the last three letters selected";

    // Backspace deletes the selected NK1. Completing again here would put the tail straight back
    // and make it impossible to shorten the text.
    Type(Names, "\b");
    EXPECT_EQ(Names.GetText(), "TA") << "Backspace removed the tail without completing again";
    EXPECT_EQ(SelectionOf(Names), (TSelection{2, 2}));

    Type(Names, "N");
    EXPECT_EQ(Names.GetText(), "TANK1") << "the next key completes again";
}

TEST_F(CompletionTest, BlankTogglesTheListAndDoesNotStay)
{
    Type(Names, "P");
    ASSERT_EQ(Names.GetText(), "PUMP");
    ASSERT_FALSE(Names.GetDroppedState());

    // An ordinary blank would overwrite the selected UMP. The expected text and selection 1..4
    // show that the key is used up by opening the list.
    Type(Names, " ");
    EXPECT_TRUE(Names.GetDroppedState());
    EXPECT_EQ(Names.GetText(), "PUMP");
    EXPECT_EQ(SelectionOf(Names), (TSelection{1, 4}));

    Type(Names, " ");
    EXPECT_FALSE(Names.GetDroppedState());
    EXPECT_EQ(Names.GetText().find(' '), std::string::npos);
}

TEST_F(CompletionTest, EditingInsideTheTextKeepsTheSelection)
{
    Type(Names, "x");
    ASSERT_EQ(Names.GetText(), "x");
    // With the caret moved to the front, the next letter goes before the x and gives tx, which
    // matches no entry, so the caret must rest at 1 with nothing selected.
    Names.SetEditSel(0, 0);
    Type(Names, "t");
    EXPECT_EQ(Names.GetText(), "tx") << "nothing begins with it";
    EXPECT_EQ(SelectionOf(Names), (TSelection{1, 1})) << "the caret stays where it was";
}

struct TCompletionCase {
    int Combo;
    const char* Typed;
    const char* Shown;
};

TEST_F(CompletionTest, FieldComboLeavesIndexesAndNumbersAsTyped)
{
    // The inputs 7 and [2 run against both combos, so the id alone accounts for the difference. T
    // shows that the field combo still completes names, and Q covers text that matches no entry.
    const TCompletionCase cases[] = {
        {IDC_CC_COMPLETE, "7", "75"}, {IDC_CC_COMPLETE, "[2", "[20]"}, {IDC_CC_FIELD, "7", "7"},
        {IDC_CC_FIELD, "[2", "[2"},   {IDC_CC_FIELD, "T", "TANK1"},    {IDC_CC_COMPLETE, "Q", "Q"},
    };
    for (const TCompletionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Combo) + " " + c.Typed);
        TCompletionComboBox& combo = c.Combo == IDC_CC_FIELD ? Fields : Names;
        // Clears what the previous case left, since the typed characters would otherwise be added
        // to it.
        combo.SetText("");
        Type(combo, c.Typed);
        EXPECT_EQ(combo.GetText(), c.Shown);
    }
}

// ---------------------------------------------------------- drop-down menu

// Ends a menu that a test failed to close, so that the test fails instead
// of hanging.
class TMenuWatchdog {
  public:
    // A timer without a window gets its id from the system, so the returned value is kept for
    // KillTimer. The callback runs when WM_TIMER is dispatched, which a menu's modal loop also
    // does, so it can fire while the test is still blocked in the click. The limit is 3000
    // milliseconds.
    TMenuWatchdog() : Timer(SetTimer(nullptr, 0, 3000, &TMenuWatchdog::Expired)) {}
    ~TMenuWatchdog() { KillTimer(nullptr, Timer); }
    // Copies would share one timer id, and the first one destroyed would stop the timer for the
    // other.
    TMenuWatchdog(const TMenuWatchdog&) = delete;
    TMenuWatchdog& operator=(const TMenuWatchdog&) = delete;

  private:
    static void CALLBACK Expired(HWND, UINT, UINT_PTR, DWORD)
    {
        ADD_FAILURE() << "the menu was still open";
        EndMenu();
    }

    UINT_PTR Timer;
};

// The keys are posted, not sent, because this runs inside the WM_ENTERIDLE handler and the menu
// loop picks them up once it returns. A fresh menu has no item highlighted: the first Down selects
// item one, the second moves to item two, and the carriage return chooses it.
void ChooseSecondItem(HWND menuWindow)
{
    PostMessageA(menuWindow, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageA(menuWindow, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageA(menuWindow, WM_CHAR, '\r', 1);
}

TEST_F(CustomControlsTest, DropDownMenuButtonDropsItsMenuAtTheClickAndSendsTheChoice)
{
    TDropDownMenuButton button(&Dialog, IDB_CC_MENU, "POPUPMENUEXPORT");
    Create();
    Dialog.WithOpenMenu = ChooseSecondItem;
    // Has to exist before the click, since SendMessage may not return until the menu has closed.
    const TMenuWatchdog watchdog;
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(6, 4));
    // Gives a command still waiting in the queue the chance to reach the dialog before Commands is
    // checked.
    Pump();

    ASSERT_EQ(Dialog.Menus.size(), 1u);
    POINT click = {6, 4};
    // The click is in the button's client coordinates and the recorded menu rectangle in screen
    // coordinates, so they are compared after conversion.
    ClientToScreen(button, &click);
    EXPECT_EQ(Dialog.Menus[0].Place.left, click.x);
    EXPECT_EQ(Dialog.Menus[0].Place.top, click.y);
    EXPECT_FALSE(Dialog.Menus[0].ExportChecked);
    EXPECT_FALSE(Dialog.Menus[0].CsvChecked);
    EXPECT_EQ(Dialog.Commands, std::vector<UINT>{CM_EXPORT_CSV});
}

TEST_F(CustomControlsTest, DropDownMenuButtonMarksItsCheckPair)
{
    TDropDownMenuButton button(&Dialog, IDB_CC_MENU, "POPUPMENUEXPORT");
    // The first id of the pair is the one shown checked, the second the one shown unchecked.
    // WithOpenMenu stays empty here, so the dialog closes the menu itself and no command follows.
    button.SetCheckPair(CM_EXPORT_CSV, CM_EXPORT_SUBFOLDER);
    Create();
    const TMenuWatchdog watchdog;
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    Pump();

    ASSERT_EQ(Dialog.Menus.size(), 1u);
    EXPECT_TRUE(Dialog.Menus[0].CsvChecked);
    EXPECT_FALSE(Dialog.Menus[0].ExportChecked);
    EXPECT_TRUE(Dialog.Commands.empty()) << "the menu was closed without a choice";
}

TEST_F(CustomControlsTest, DropDownMenuButtonWithoutItsMenuDoesNothing)
{
    TDropDownMenuButton button(&Dialog, IDB_CC_NOMENU, "NOSUCHMENU");
    Create();
    const TMenuWatchdog watchdog;
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    Pump();
    // An unknown menu name must not even start a menu loop; had one started, EvEnterIdle would
    // have left a record.
    EXPECT_TRUE(Dialog.Menus.empty());
    EXPECT_TRUE(Dialog.Commands.empty());
}

TEST(PopupMenus, DropDownMenusHoldTheirCommands)
{
    struct TItem {
        const char* Menu;
        const char* Popup;
        UINT Command;
        const char* Text;
    };
    const TItem items[] = {
        {"POPUPMENUIMPORT", "Import", CM_IMPORT_SUBFOLDER, "Import from Subfolder"},
        {"POPUPMENUIMPORT", "Import", CM_IMPORT_CSV, "Import from Comma Delimited File..."},
        {"POPUPMENUEXPORT", "Export", CM_EXPORT_SUBFOLDER, "Export to Subfolder"},
        {"POPUPMENUEXPORT", "Export", CM_EXPORT_CSV, "Export to Comma Delimited File..."},
        {"POPUPMENUCHOOSEVARS", "Choose Variable Type", CM_CHOOSE_NUMERIC_VARS,
         "Numeric Variables"},
        {"POPUPMENUCHOOSEVARS", "Choose Variable Type", CM_CHOOSE_STRING_VARS, "String Variables"},
    };
    for (const TItem& item : items) {
        SCOPED_TRACE(item.Text);
        const HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), item.Menu);
        ASSERT_NE(menu, nullptr);
        char text[64] = {};
        // The popup's title is read by position from the top-level menu, the item's text by
        // command id from the submenu below it.
        GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, item.Popup);
        GetMenuStringA(GetSubMenu(menu, 0), item.Command, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, item.Text);
        DestroyMenu(menu);
    }
    // Pins the numbers themselves, so renumbering a command fails here even when the menu resource
    // and the code still agree with each other.
    EXPECT_EQ(CM_EXPORT_SUBFOLDER, 1001);
    EXPECT_EQ(CM_EXPORT_CSV, 1002);
    EXPECT_EQ(CM_IMPORT_SUBFOLDER, 1003);
    EXPECT_EQ(CM_IMPORT_CSV, 1004);
    EXPECT_EQ(CM_CHOOSE_NUMERIC_VARS, 257);
    EXPECT_EQ(CM_CHOOSE_STRING_VARS, 258);
}

// ------------------------------------------------------------- link text

class LinkTextButtonTest : public CustomControlsTest {
  protected:
    static constexpr COLORREF Link = RGB(0, 0, 160);
    static constexpr COLORREF HotLink = RGB(0, 0, 255);

    // Button is initialised before this body runs, so it is already registered when Create makes
    // the windows.
    LinkTextButtonTest() { Create(); }

    // Plain text shows only short strokes; underlined text has a line
    // under the whole caption.
    void ExpectLook(COLORREF color, bool underlined)
    {
        const TPrinted printed(Button);
        // The opposite colour must be absent altogether, so a caption drawn partly in each look
        // fails. The limits 30 and 15 leave a wide gap between an underline and the longest stroke
        // of plain text.
        const COLORREF other = color == Link ? HotLink : Link;
        EXPECT_GT(printed.Count(color), 0);
        EXPECT_EQ(printed.Count(other), 0);
        if (underlined)
            EXPECT_GT(printed.LongestRun(color), 30);
        else
            EXPECT_LT(printed.LongestRun(color), 15);
    }

    TLinkTextButton Button{&Dialog, IDB_CC_LINK};
};

TEST_F(LinkTextButtonTest, IsDarkBlueUntilHoveredThenUnderlinedBrightBlue)
{
    // The focus alone also makes the link bright and underlined, so it is moved away first to let
    // hovering be the sole cause of the change.
    SetFocus(Dialog.GetDlgItem(IDOK));
    ExpectLook(Link, false);

    SendMessageA(Button, WM_MOUSEHOVER, 0, 0);
    ExpectLook(HotLink, true);

    SendMessageA(Button, WM_MOUSELEAVE, 0, 0);
    ExpectLook(Link, false);
}

TEST_F(LinkTextButtonTest, IsUnderlinedBrightBlueWhileFocused)
{
    SetFocus(Dialog.GetDlgItem(IDOK));
    // Paints whatever was pending, so the update area found below can come only from the focus
    // change.
    UpdateWindow(Button);
    SetFocus(Button);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(Button, &update, FALSE)) << "gaining the focus redraws the caption";
    ExpectLook(HotLink, true);
}

TEST_F(LinkTextButtonTest, IsGreyWhenDisabled)
{
    EnableWindow(Button, FALSE);
    const TPrinted printed(Button);
    EXPECT_GT(printed.Count(GetSysColor(COLOR_GRAYTEXT)), 0);
    EXPECT_EQ(printed.Count(Link), 0);
}

TEST_F(LinkTextButtonTest, ShowsTheHandAndClicksLikeAButton)
{
    // Imitates the message Windows sends as the pointer moves over the client area. Loading a
    // system cursor returns a shared handle, so comparing handles is enough.
    SendMessageA(Button, WM_SETCURSOR, WPARAM(Button.GetHandle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));

    Click(Button);
    Pump();
    EXPECT_EQ(Dialog.Commands, std::vector<UINT>{IDB_CC_LINK});
}

// ---------------------------------------------------- double-click static

int DoubleClicks = 0;

void CountDoubleClick() { ++DoubleClicks; }

TEST_F(CustomControlsTest, DblClkStaticCallsItsFunctionOnADoubleClickOnly)
{
    // The callback is a plain function pointer, so its count lives in a global and must be reset
    // before use.
    DoubleClicks = 0;
    TDblClkStatic label(&Dialog, IDT_CC_DBLCLK, &CountDoubleClick);
    Create();
    SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(DoubleClicks, 0);
    // The double-click message is sent explicitly; the ordinary press and release before it must
    // leave the count at 0.
    SendMessageA(label, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_EQ(DoubleClicks, 1);
}

TEST_F(CustomControlsTest, DblClkStaticWithoutAFunctionIgnoresDoubleClicks)
{
    TDblClkStatic label(&Dialog, IDT_CC_DBLCLK, nullptr);
    Create();
    SendMessageA(label, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_TRUE(label.IsWindow());
}

// -------------------------------------------------------------- ASCII edit

void SetClipboardText(HWND owner, const std::wstring& text)
{
    // EmptyClipboard comes after opening, to discard old formats and make the window the owner.
    // The size includes the terminator: Cafe needs 5 characters, 10 bytes. The block has to be
    // movable, and after SetClipboardData it belongs to the system, so it is not freed here.
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(data), text.c_str(), bytes);
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

TEST_F(CustomControlsTest, DlgEditAsciiShowsItsInitialTextAndRefusesOtherCharacters)
{
    TDlgEditAscii edit(&Dialog, IDE_CC_ASCII, 6, 42, "ab");
    EXPECT_FALSE(edit.IsSetUp());
    Create();
    EXPECT_TRUE(edit.IsSetUp());
    EXPECT_EQ(edit.GetUserValue(), 42);
    EXPECT_EQ(edit.GetText(), "ab");
    // The length 6 given to the constructor counts the terminating zero, which leaves 5 characters
    // to type.
    EXPECT_EQ(edit.SendMessage(EM_GETLIMITTEXT), 5);

    // Puts the caret after ab so that typing appends: c and d are accepted and the two characters
    // between them refused. The literal is split before d because d is a hex digit and would
    // otherwise be taken into the escape.
    edit.SetSelection(2, 2);
    // clang-format off
    Type(edit, "c\xE9\xA3" "d");
    // clang-format on
    EXPECT_EQ(edit.GetText(), "abcd");
}

TEST_F(CustomControlsTest, DlgEditAsciiTakesAValidatorsFilter)
{
    TDlgEditAscii edit(&Dialog, IDE_CC_ASCII, 9, 0, nullptr);
    edit.SetValidator(std::make_unique<owl::TFilterValidator>("0-9:"));
    Create();
    EXPECT_EQ(edit.GetText(), "");
    // Only digits and the colon pass the filter, so the a and the last character are dropped and
    // 12:3 remains.
    Type(edit, "12:a3\xB2");
    EXPECT_EQ(edit.GetText(), "12:3");
}

TEST_F(CustomControlsTest, DlgEditAsciiRefusesPastedTextThatIsNotAscii)
{
    // The clipboard is every program's: no other test sets it meanwhile.
    const SharedStateLock clipboard("Clipboard");
    TDlgEditAscii edit(&Dialog, IDE_CC_ASCII, 20, 0, "");
    Create();
    // One character outside ASCII rejects the whole paste: the result is empty, not Caf. The plain
    // Cafe afterwards shows that pasting itself works.
    SetClipboardText(Dialog, L"Caf\u00e9");
    edit.SendMessage(WM_PASTE);
    EXPECT_EQ(edit.GetText(), "");

    SetClipboardText(Dialog, L"Cafe");
    edit.SendMessage(WM_PASTE);
    EXPECT_EQ(edit.GetText(), "Cafe");
}

// -------------------------------------------------------- dialog item handle

TEST_F(CustomControlsTest, DlgItemHandleReadsAndWritesTheWideTextOfItsControl)
{
    Create();
    // Held by pointer so that the test can destroy the handle while the control lives on.
    auto handle = std::make_unique<DlgItemHandle>(IDE_CC_WIDE, "User Name");
    handle->SetTextW(L"ignored before Attach");
    ASSERT_TRUE(handle->Attach(Dialog));
    const HWND control = Dialog.GetDlgItem(IDE_CC_WIDE);
    EXPECT_EQ(handle->GetHandle(), control);
    // The control's user data points at the text object inside the handle, so the handle must
    // clear it before it goes, as checked after the reset below.
    EXPECT_EQ(GetWindowLongPtrA(control, GWLP_USERDATA),
              reinterpret_cast<LONG_PTR>(&handle->GetText()));
    EXPECT_STREQ(handle->GetText().GetText(), "User Name");

    // The last character is missing from the Western code page, so a detour through ANSI text
    // would lose it.
    const std::wstring text = L"Gr\u00fc\u00dfe \u2603";
    handle->SetTextW(text.c_str());
    wchar_t buffer[64] = {};
    EXPECT_EQ(handle->GetTextW(Dialog, buffer, 64), int(text.size()));
    EXPECT_EQ(std::wstring(buffer), text);
    // The buffer size counts the terminator, so 4 leaves room for three characters.
    EXPECT_EQ(handle->GetTextW(Dialog, buffer, 4), 3);
    EXPECT_EQ(std::wstring(buffer), L"Gr\u00fc");

    handle.reset();
    EXPECT_EQ(GetWindowLongPtrA(control, GWLP_USERDATA), 0);
    SetWindowTextA(control, "still works");
    EXPECT_EQ(GetWindowTextLengthA(control), 11);
}

TEST_F(CustomControlsTest, DlgItemHandleOfAMissingControlAttachesToNothing)
{
    Create();
    // An id the dialog does not use: Attach reports failure, the handle stays null, and setting
    // text afterwards must do no harm.
    DlgItemHandle handle(IDB_CC_MENU + 400, "Missing");
    EXPECT_FALSE(handle.Attach(Dialog));
    EXPECT_EQ(handle.GetHandle(), nullptr);
    handle.SetTextW(L"nothing");
}

// ------------------------------------------------------ owner-drawn list

class ODListBoxTest : public CustomControlsTest {
  protected:
    static constexpr COLORREF Blue = RGB(0, 0, 255);
    static constexpr COLORREF Green = RGB(0, 160, 0);
    // Neither a system colour nor a bitmap's.
    static constexpr COLORREF Untouched = RGB(1, 254, 3);
    static constexpr int ItemWidth = 400;

    // The widths differ so that tests can tell which bitmap was drawn and that the text position
    // follows its width. Create is left to each test.
    ODListBoxTest() : Bitmaps{Solid(Blue, 8), Solid(Green, 12)} {}
    ~ODListBoxTest() override
    {
        for (HBITMAP bitmap : Bitmaps)
            DeleteObject(bitmap);
    }

    // A bitmap of the colour, width by 10 pixels.
    static HBITMAP Solid(COLORREF color, int width)
    {
        // The bitmap is made compatible with the screen, because a new memory context holds a
        // monochrome bitmap and would yield another. It must be selected out again before the
        // return, since a bitmap can be in only one context at a time. The caller owns the result.
        const HDC screen = GetDC(nullptr);
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, 10);
        const HDC memory = CreateCompatibleDC(screen);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        const RECT all = {0, 0, width, 10};
        const HBRUSH brush = CreateSolidBrush(color);
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return bitmap;
    }

    // Draws the entry as the list box asks it to, into a fresh canvas one
    // entry high.
    void Draw(MemoryCanvas& canvas, int entry, UINT state)
    {
        DRAWITEMSTRUCT item = {ODT_LISTBOX,       IDL_CC_ODLIST,       UINT(entry),
                               ODA_DRAWENTIRE,    state,               List.GetHandle(),
                               canvas.Context(),  {0, 0, ItemWidth, 16}, 0};
        List.DrawItem(item);
    }

    // The leftmost column right of a bitmap of the width holding a pixel
    // that is not the fill: where the text starts.
    static int TextStart(const MemoryCanvas& canvas, COLORREF fill, int bitmapWidth)
    {
        // The bitmap starts at column 2, so for a width of 12 the search begins at column 14.
        // Finding nothing gives -1, which fails the lower bound in the test.
        for (int x = 2 + bitmapWidth; x < ItemWidth; ++x)
            for (int y = 0; y < 16; ++y)
                if (canvas.Pixel(x, y) != fill)
                    return x;
        return -1;
    }

    // The rightmost column holding a pixel that is not the fill.
    static int TextEnd(const MemoryCanvas& canvas, COLORREF fill)
    {
        for (int x = ItemWidth - 1; x >= 0; --x)
            for (int y = 0; y < 16; ++y)
                if (canvas.Pixel(x, y) != fill)
                    return x;
        return -1;
    }

    // Declared before List, which is constructed from this array.
    HBITMAP Bitmaps[2];
    TODListBox List{&Dialog, IDL_CC_ODLIST, Bitmaps};
};

TEST_F(ODListBoxTest, EntriesAreSixteenHighAndAsWideAsTheDialog)
{
    Create();
    EXPECT_EQ(SendMessageA(List.GetHandle(), LB_GETITEMHEIGHT, 0, 0), 16);
    MEASUREITEMSTRUCT item = {ODT_LISTBOX, IDL_CC_ODLIST, 0, 0, 0, 0};
    List.MeasureItem(item);
    RECT client = {};
    GetClientRect(Dialog.GetHandle(), &client);
    EXPECT_EQ(item.itemWidth, UINT(client.right));
    EXPECT_EQ(item.itemHeight, 16u);
    EXPECT_STREQ(List.NameOf(), "TODListBox");
    EXPECT_EQ(List.IsA(), 10985);
}

// The bitmap of the entry's item data at (2, 3) over the fill, the text two
// bitmap widths right of the entry's left edge.
TEST_F(ODListBoxTest, BitmapOverTheFillAndTextTwoBitmapWidthsIn)
{
    Create();
    List.AddString("Pump");
    // The item data is the bitmap's index and is deliberately the reverse of the entry's own:
    // entry 0 shows bitmap 1 and entry 1 shows bitmap 0, so mixing up the two indexes fails.
    List.SetItemData(0, 1);
    List.AddString("Valve");
    List.SetItemData(1, 0);
    struct Case {
        int Entry;
        UINT State;
        COLORREF Bitmap;
        int BitmapWidth;
        COLORREF Fill;
    };
    const Case cases[] = {
        {0, 0, Green, 12, GetSysColor(COLOR_WINDOW)},
        {1, 0, Blue, 8, GetSysColor(COLOR_WINDOW)},
        {1, ODS_SELECTED, Blue, 8, GetSysColor(COLOR_HIGHLIGHT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.Entry << " state " << c.State);
        MemoryCanvas canvas(ItemWidth, 16, Untouched);
        Draw(canvas, c.Entry, c.State);
        EXPECT_EQ(canvas.Pixel(2, 3), c.Bitmap);
        // The bitmap's last pixel: for width 12 it covers columns 2 to 13, and its 10 rows run
        // from 3 to 12. The checks that follow probe the fill just right of it, left of it and
        // above it.
        EXPECT_EQ(canvas.Pixel(1 + c.BitmapWidth, 12), c.Bitmap);
        EXPECT_EQ(canvas.Pixel(2 + c.BitmapWidth, 8), c.Fill);
        EXPECT_EQ(canvas.Pixel(1, 8), c.Fill);
        EXPECT_EQ(canvas.Pixel(5, 1), c.Fill);
        EXPECT_EQ(canvas.Pixel(ItemWidth - 1, 15), c.Fill);
        const int start = TextStart(canvas, c.Fill, c.BitmapWidth);
        // For width 12 the text may start at columns 24 to 27, for width 8 at 16 to 19; the slack
        // allows for blank space at the left of the first letter.
        EXPECT_GE(start, 2 * c.BitmapWidth);
        EXPECT_LE(start, 2 * c.BitmapWidth + 3);
    }
}

// The entry's text is read whole, however long it is: 300 bars reach far
// beyond the right edge, where 39 would not.
TEST_F(ODListBoxTest, ALongEntryIsDrawnWhole)
{
    Create();
    List.AddString(std::string(300, '|').c_str());
    List.SetItemData(0, 0);
    MemoryCanvas canvas(ItemWidth, 16, Untouched);
    Draw(canvas, 0, 0);
    EXPECT_GT(TextEnd(canvas, GetSysColor(COLOR_WINDOW)), ItemWidth - 8);
}

// An empty list with the focus: the focus rectangle alone.
TEST_F(ODListBoxTest, EmptyListWithTheFocusShowsOnlyTheFocusRectangle)
{
    Create();
    MemoryCanvas canvas(ItemWidth, 16, Untouched);
    // Windows passes item -1 when a list box without entries has the focus, so there is no text or
    // item data to look up.
    Draw(canvas, -1, ODS_FOCUS);
    EXPECT_EQ(canvas.Pixel(ItemWidth / 2, 8), Untouched);
    EXPECT_EQ(canvas.Pixel(5, 3), Untouched);
    int frame = 0;
    for (int x = 0; x < ItemWidth; ++x)
        frame += canvas.Pixel(x, 0) != Untouched;
    // A dotted line changes about every other pixel, roughly 200 of 400, so a third is a cautious
    // lower bound.
    EXPECT_GT(frame, ItemWidth / 3);
}

} // namespace
