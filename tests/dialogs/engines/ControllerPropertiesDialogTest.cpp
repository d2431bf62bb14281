// The control-engine properties dialog, driven as the user drives it: what
// it shows, what it refuses and where, and what it writes into the engine
// and reserves in the engine list.

#include "dialogs/engines/ControllerPropertiesDialog.h"

#include "foundation/system/File.h"
#include "resources/dialogs/engines/ControllerPropertiesIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "ui/FileDialogs.h"

#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/EngineDefinitions.h"
#include "support/FocusRecorder.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <htmlhelp.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

using testing_support::FocusRecorder;
using testing_support::IsShown;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::StrategyFixture;
using testing_support::TempFolder;
using testing_support::TestEngines;
using testing_support::TestProject;
using testing_support::TextOf;
using testing_support::Type;
using testing_support::WhenShown;
using testing_support::Widen;

namespace {

// As long as an engine name may be. It serves twice, as the name of engine 5 in the list and as
// the text typed back in the name checks, so the two stay equal if MaxName changes.
const std::string LongName(TController::MaxName, 'L');

// A project whose file lies in a folder of the test's choosing.
class FolderProject : public TestProject {
  public:
    explicit FolderProject(std::string folder) : Folder(std::move(folder)) {}
    // The pointer leads into Folder, so it holds only as long as the project object does.
    const char* GetFolder() const override { return Folder.c_str(); }

  private:
    std::string Folder;
};

// A control missing from the form comes as a null handle, for which IsWindowEnabled gives FALSE,
// so it counts as disabled too.
bool Enabled(HWND control) { return IsWindowEnabled(control) != FALSE; }
// The control's own state: the dialog may stay hidden.
class ControllerPropertiesTest : public testing::Test {
  protected:
    // The list holds North (3), South (8) and an engine of the longest name
    // (5), their ids reserved as a loaded project's are.
    ControllerPropertiesTest()
    {
        // The reserved ids leave 0, 1, 2, 4, 6 and so on free. The id tests count on these gaps:
        // the first new engine gets 0, and a list with nothing else taken hands out 0 and then 1.
        for (const auto& [id, name] :
             {std::pair<int, std::string>{3, "North"}, {8, "South"}, {5, LongName}}) {
            auto* engine = new TController;
            engine->SetId(id);
            engine->SetName(name.c_str());
            engine->SetStrategyFile("C:\\Plant\\North.idb");
            Engines.Add(engine);
            Engines.ReserveId(id);
        }
    }

    // A clone of the configured engine with the id, as Modify edits it.
    TController& Existing(int id)
    {
        // The dialog edits a copy, so the list keeps its own engine under the old name and id
        // throughout. FindById is dereferenced at once, so the id must be 3, 5 or 8. The reset
        // frees the engine the previous dialog was given; a test that opens several dialogs
        // therefore has to close one before it calls this again.
        Engine.reset(Engines.FindById(id)->Clone());
        NewEngine = false;
        return *Engine;
    }
    // A new engine holding the id the list reserved for it, as Add makes it.
    TController& Fresh()
    {
        Engine = std::make_unique<TController>();
        // AllocateId reserves the id as it hands it out, so a second call gets another one. A test
        // that compares exact ids has to release it afterwards.
        Engine->SetId(Engines.AllocateId());
        NewEngine = true;
        return *Engine;
    }

    // The defaults are the full form with an editable strategy. The dialog's constructor takes the
    // two flags in the other order, with NewEngine between them, so a swap here would still
    // compile.
    TControllerPropertiesDialog& Open(bool fullForm = true, bool strategyEditable = true)
    {
        Dialog = std::make_unique<TControllerPropertiesDialog>(
            nullptr, &Engines, Engine.get(), strategyEditable, NewEngine, fullForm);
        // An ASSERT_ macro returns without a value and so cannot stand in a function that returns
        // a reference; a failed Create is only recorded here.
        EXPECT_TRUE(Dialog->Create());
        return *Dialog;
    }

    // Null for a control the form lacks, as the backup name field in the reduced form. The control
    // is looked up on each call, so the result always belongs to the dialog opened last.
    HWND Item(int id) const { return Dialog->GetDlgItem(id); }
    // Sets the whole text at once. The length limit of an edit control binds what the user enters
    // but not text set this way, so a test of that limit has to use Type instead.
    void Set(int id, const std::string& text) const { SetWindowTextA(Item(id), text.c_str()); }
    // OK pressed; true when the dialog closed.
    bool Ok() const
    {
        // The dialog is modeless here, so a refused OK leaves its window in place and an accepted
        // one destroys it. After true, Item finds no controls any more.
        Press(*Dialog, IDOK);
        return !Dialog->IsWindow();
    }
    // The ids AllocateId hands out next, the lowest free first.
    std::vector<int> NextFreeIds(int count)
    {
        // The ids stay reserved after the call, which is why each one differs from the last; the
        // caller releases them if the list is to be used further.
        std::vector<int> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(Engines.AllocateId());
        return ids;
    }

    // The dialog is given plain pointers to the list and to the engine. Members are destroyed in
    // reverse order, so Dialog has to stay declared after both in order to go first.
    TControllerList Engines;
    std::unique_ptr<TController> Engine;
    bool NewEngine = false;
    std::unique_ptr<TControllerPropertiesDialog> Dialog;
};

// A double click on the caption with the keys of the given states held.
void DoubleClickCaption(HWND dialog, bool shift, bool control, bool alt)
{
    // Works on the thread's key table, in which the high bit 0x80 marks a key as held. The message
    // is sent and not posted, so the dialog handles it while the altered table is in force, and
    // the saved one is put back straight after. Posting it would let the handler see the restored
    // keys.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE held[256];
    std::copy(std::begin(keys), std::end(keys), held);
    held[VK_SHIFT] = shift ? 0x80 : 0;
    held[VK_CONTROL] = control ? 0x80 : 0;
    held[VK_MENU] = alt ? 0x80 : 0;
    SetKeyboardState(held);
    SendMessageA(dialog, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    SetKeyboardState(keys);
}

} // namespace

// The engine has a relative path text in all four cases; the flag alone decides whether it is
// shown. Where it is shown, the field is locked, as it is when the strategy is fixed. The reduced
// form passes over the flag: an engine with a relative path shows its full path there, unchecked
// and open to editing.
TEST_F(ControllerPropertiesTest, ShowsTheEngineInEitherForm)
{
    const struct {
        const char* What;
        bool FullForm;
        bool Relative;
        bool Editable;
        const char* Path; // shown in the strategy field, in any case
        bool PathEnabled; // the strategy field and its Browse button
        bool Checked;     // the relative-path box
    } cases[] = {
        {"full", true, false, true, "C:\\Plant\\North.idb", true, false},
        {"full, relative", true, true, true, "strategies\\north.idb", true, true},
        {"full, strategy fixed", true, false, false, "C:\\Plant\\North.idb", false, false},
        {"reduced, relative kept", false, true, true, "C:\\Plant\\North.idb", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TController& engine = Existing(3);
        engine.SetSecondaryName("NorthB");
        engine.SetRelativeStrategyPath(c.Relative, "strategies\\north.idb");
        Open(c.FullForm, c.Editable);
        EXPECT_EQ(TextOf(Item(IDE_ENGINE_NAME)), "North");
        EXPECT_EQ(lstrcmpiA(TextOf(Item(IDE_ENGINE_STRATEGY)).c_str(), c.Path), 0)
            << TextOf(Item(IDE_ENGINE_STRATEGY));
        EXPECT_EQ(Enabled(Item(IDE_ENGINE_STRATEGY)), c.PathEnabled);
        EXPECT_EQ(Enabled(Item(IDB_ENGINE_STRATEGY_BROWSE)), c.PathEnabled);
        EXPECT_EQ(IsDlgButtonChecked(Dialog->GetHandle(), IDX_ENGINE_RELATIVE_PATH) == BST_CHECKED,
                  c.Checked);
        // The id is filled in although its field is hidden, so a hidden field still holds a valid
        // value when OK reads it.
        EXPECT_EQ(TextOf(Item(IDE_ENGINE_ID)), "3");
        EXPECT_FALSE(IsShown(Item(IDE_ENGINE_ID)));
        EXPECT_FALSE(IsShown(Item(IDT_ENGINE_ID)));
        // The reduced form has no backup name field at all, rather than a hidden one, so its text
        // may be asked for only in the full form.
        EXPECT_EQ(Item(IDE_ENGINE_BACKUP_NAME) != nullptr, c.FullForm);
        if (c.FullForm) {
            EXPECT_EQ(TextOf(Item(IDE_ENGINE_BACKUP_NAME)), "NorthB");
        }
        // The next pass replaces the engine this dialog points to, so the window goes first.
        Dialog->Destroy(IDCANCEL);
    }
}

// The state has to follow the name at once in both directions: one typed letter enables the three
// controls, and emptying the field disables them again.
TEST_F(ControllerPropertiesTest, TheBackupControlsFollowWhetherThereIsAPrimaryName)
{
    Fresh();
    Open();
    const int backup[] = {IDT_ENGINE_BACKUP_NAME, IDE_ENGINE_BACKUP_NAME, IDB_ENGINE_BACKUP_BROWSE};
    for (const int id : backup)
        EXPECT_FALSE(Enabled(Item(id))) << "empty at the start, control " << id;
    Type(Item(IDE_ENGINE_NAME), "W");
    for (const int id : backup)
        EXPECT_TRUE(Enabled(Item(id))) << "typed, control " << id;
    Set(IDE_ENGINE_NAME, "");
    for (const int id : backup)
        EXPECT_FALSE(Enabled(Item(id))) << "cleared, control " << id;
}

// Each refusal keeps the dialog open with an error balloon at the field,
// which gets the focus; what was read before the refusal stays in the
// engine.
TEST_F(ControllerPropertiesTest, NamesAreCheckedInTurnAndTheFirstRefusalKeepsTheDialogOpen)
{
    // The name goes into the engine before it is checked, so Kept is the typed text even for a
    // refusal: engine 3 renamed to "south" is left as "south" with the dialog still open. A name
    // is compared with the other engines without regard to case, and an engine's own entry in the
    // list does not count, so "NORTH" passes for engine 3 but "north" fails for a new engine. Only
    // a name already in use gets its text selected.
    const struct {
        const char* What;
        int Edited; // the configured engine's id; -1 a new engine
        std::string Name;
        std::string Backup;
        int Field;         // the refused field; 0: closed
        const char* Title; // null: refused without a balloon
        std::string Text;
        bool Selected;    // the refused field's text selected
        std::string Kept; // the engine's name afterwards
    } cases[] = {
        {"own name in other case", 3, "NORTH", "", 0, nullptr, "", false, "NORTH"},
        {"another engine's name in other case", -1, "north", "", IDE_ENGINE_NAME,
         "Control Engine Name", "A control engine has already been assigned the name:\nnorth", true,
         "north"},
        {"renamed to another engine's name", 3, "south", "", IDE_ENGINE_NAME, "Control Engine Name",
         "A control engine has already been assigned the name:\nsouth", true, "south"},
        {"empty", -1, "", "", IDE_ENGINE_NAME, "Control Engine Properties",
         "Primary control engine name required", false, ""},
        {"blanks", -1, "   ", "", IDE_ENGINE_NAME, nullptr, "", false, "   "},
        {"digit first", -1, "2PLANT", "", IDE_ENGINE_NAME, "Control Engine Properties",
         "Primary control engine name invalid: The name must begin with a letter.", false,
         "2PLANT"},
        {"quote", -1, "Pl\"ant", "", IDE_ENGINE_NAME, "Control Engine Properties",
         "Primary control engine name invalid: The name may hold only letters, digits, '_' and "
         "'-'.",
         false, "Pl\"ant"},
        {"backslash", -1, "Pl\\ant", "", IDE_ENGINE_NAME, "Control Engine Properties",
         "Primary control engine name invalid: The name may hold only letters, digits, '_' and "
         "'-'.",
         false, "Pl\\ant"},
        {"backup equal to primary in other case", -1, "West", "WEST", IDE_ENGINE_BACKUP_NAME,
         "Control engine Properties", "Primary and Backup names cannot be the same: West", false,
         "West"},
        {"backup invalid", -1, "West", "9West", IDE_ENGINE_BACKUP_NAME, "Control engine Properties",
         "Backup control engine name invalid", false, "West"},
        {"new engine, longest name", -1, std::string(50, 'W'), "WestB", 0, nullptr, "", false,
         std::string(50, 'W')},
        {"longest name kept as it is", 5, LongName, "", 0, nullptr, "", false, LongName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Edited >= 0)
            Existing(c.Edited);
        else
            Fresh();
        Open();
        Set(IDE_ENGINE_NAME, c.Name);
        Set(IDE_ENGINE_BACKUP_NAME, c.Backup);
        // Made after the fields are filled, so it counts only the balloons that OK raises.
        BalloonRecorder balloons;
        // Away from the name field, so that giving it the focus shows.
        SetFocus(Item(IDOK));
        // Starts after the focus was moved to OK, so Last reports a move made by the refusal and
        // not the test's own.
        FocusRecorder focus;
        EXPECT_EQ(Ok(), c.Field == 0);
        EXPECT_EQ(Engine->GetName(), c.Kept);
        // An accepted OK has destroyed the window already, so the pass ends here without Destroy.
        if (c.Field == 0) {
            EXPECT_TRUE(balloons.Calls().empty());
            EXPECT_EQ(Engine->GetSecondaryName(), c.Backup);
            continue;
        }
        // Blanks are refused without a balloon: the dialog just stays open, and there is no call
        // to look at.
        ASSERT_EQ(balloons.Calls().size(), c.Title != nullptr ? 1u : 0u);
        if (c.Title != nullptr) {
            const TBalloonCall& balloon = balloons.Calls()[0];
            EXPECT_EQ(balloon.Control, Item(c.Field));
            EXPECT_EQ(balloon.Icon, UINT(TTI_ERROR));
            EXPECT_EQ(Narrow(balloon.Title), c.Title);
            EXPECT_EQ(Narrow(balloon.Text), c.Text);
            EXPECT_EQ(focus.Last(), Item(c.Field));
            DWORD start = 0;
            DWORD end = 0;
            // The whole text counts as selected when the range runs from 0 to the text's length, 0
            // to 5 for "north". An empty field also gives 0 to 0, which would match its length;
            // the end > 0 part keeps the empty name from passing as selected.
            SendMessageA(Item(c.Field), EM_GETSEL, WPARAM(&start), LPARAM(&end));
            EXPECT_EQ(start == 0 && end == DWORD(GetWindowTextLengthA(Item(c.Field))) && end > 0,
                      c.Selected);
        }
        Dialog->Destroy(IDCANCEL);
    }
}

// The name field takes as many characters as an engine name has, however
// many are typed.
TEST_F(ControllerPropertiesTest, ALongTypedNameIsCutToTheLongestEngineName)
{
    Fresh();
    Open();
    // Typed as the user does, since the field's limit would not act on text set from outside.
    Type(Item(IDE_ENGINE_NAME), std::string(200, 'x'));
    // The new engine has no strategy, but its empty path was not touched, so even the full form
    // lets it pass.
    EXPECT_TRUE(Ok());
    EXPECT_EQ(Engine->GetName(), std::string(TController::MaxName, 'x'));
}

// The strategy is examined only if its text differs from the engine's path by more than case. An
// engine that starts without one may therefore stay so even in the full form, while clearing an
// existing path is refused there and accepted in the reduced form.
TEST_F(ControllerPropertiesTest, OnlyAChangedStrategyPathIsTakenAndTheFullFormRequiresOne)
{
    // The text has 3 + 296 + 4 = 303 characters. The engine keeps the first 259, which is MAX_PATH
    // less the closing null, so the extension is lost.
    const std::string longPath = "C:\\" + std::string(296, 'p') + ".idb";
    // As with names, the new path is in the engine before the refusal: "cleared" leaves the dialog
    // open and the engine's path already empty.
    const struct {
        const char* What;
        bool FullForm;
        const char* Initial;
        std::string Typed;
        bool Closed;
        std::string Path; // the engine's strategy path afterwards
    } cases[] = {
        {"empty and unchanged", true, "", "", true, ""},
        {"unchanged but for case", true, "C:\\Plant\\North.idb", "c:\\plant\\north.idb", true,
         "C:\\Plant\\North.idb"},
        {"cleared", true, "C:\\Plant\\North.idb", "", false, ""},
        {"cleared, reduced form", false, "C:\\Plant\\North.idb", "", true, ""},
        {"300 characters, reduced form", false, "", longPath, true, longPath.substr(0, 259)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Fresh().SetStrategyFile(c.Initial);
        // The names are checked as well on OK, so the engine needs a valid one that is not in the
        // list for the strategy check alone to decide the outcome.
        Engine->SetName("West");
        Open(c.FullForm);
        Set(IDE_ENGINE_STRATEGY, c.Typed);
        BalloonRecorder balloons;
        EXPECT_EQ(Ok(), c.Closed);
        EXPECT_EQ(lstrcmpiA(Engine->GetStrategyFile()->GetPath(), c.Path.c_str()), 0)
            << Engine->GetStrategyFile()->GetPath();
        if (c.Closed) {
            EXPECT_TRUE(balloons.Calls().empty());
            continue;
        }
        ASSERT_EQ(balloons.Calls().size(), 1u);
        EXPECT_EQ(balloons.Calls()[0].Control, Item(IDE_ENGINE_STRATEGY));
        EXPECT_EQ(Narrow(balloons.Calls()[0].Title), "Control engine Properties");
        EXPECT_EQ(Narrow(balloons.Calls()[0].Text), "Must select a Strategy file");
        Dialog->Destroy(IDCANCEL);
    }
}

// Checked, the box shows the path relative to the project folder and the
// engine keeps it so on OK; a path on another drive has none.
TEST_F(ControllerPropertiesTest, TheRelativePathBoxKeepsThePathRelativeToTheProjectFolder)
{
    // Gives the folder the relative path is built from: C:\Plant at the start of the path becomes
    // a dot, so C:\Plant\Strategies\North.idb turns into .\Strategies\North.idb.
    const FolderProject project("C:\\Plant");
    TController& engine = Existing(3);
    engine.SetStrategyFile("C:\\Plant\\Strategies\\North.idb");
    Open();
    const HWND box = Item(IDX_ENGINE_RELATIVE_PATH);
    testing_support::Click(box);
    EXPECT_EQ(lstrcmpiA(TextOf(Item(IDE_ENGINE_STRATEGY)).c_str(), ".\\Strategies\\North.idb"), 0)
        << TextOf(Item(IDE_ENGINE_STRATEGY));
    EXPECT_FALSE(Enabled(Item(IDE_ENGINE_STRATEGY)));
    // Unchecking brings back the full path and opens the field again. The third click below leaves
    // the box checked, so that OK has a relative path to store.
    testing_support::Click(box);
    EXPECT_EQ(
        lstrcmpiA(TextOf(Item(IDE_ENGINE_STRATEGY)).c_str(), "C:\\Plant\\Strategies\\North.idb"),
        0);
    EXPECT_TRUE(Enabled(Item(IDE_ENGINE_STRATEGY)));
    testing_support::Click(box);
    ASSERT_TRUE(Ok());
    EXPECT_TRUE(Engine->UsesRelativeStrategyPath());
    EXPECT_EQ(lstrcmpiA(Engine->GetRelativeStrategyPath(), ".\\Strategies\\North.idb"), 0);
    // The full path is kept beside the relative one; checking the box does not replace it.
    EXPECT_EQ(lstrcmpiA(Engine->GetStrategyFile()->GetPath(), "C:\\Plant\\Strategies\\North.idb"),
              0)
        << Engine->GetStrategyFile()->GetPath();

    // The first dialog has closed through OK, as asserted above, so its engine can be replaced. On
    // drive D the path shares no beginning with C:\Plant; the box refuses the click with an error
    // and goes back to unchecked.
    Existing(8).SetStrategyFile("D:\\Elsewhere\\South.idb");
    Open();
    MessageBoxRecorder boxes;
    testing_support::Click(Item(IDX_ENGINE_RELATIVE_PATH));
    EXPECT_EQ(IsDlgButtonChecked(Dialog->GetHandle(), IDX_ENGINE_RELATIVE_PATH),
              UINT(BST_UNCHECKED));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Path must begin with the same prefix");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Make Relative Path Failed");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONERROR));
}

// The full form asks first; a file of another kind is refused and the file
// dialog opens again, in the folder of the current strategy.
TEST_F(ControllerPropertiesTest, BrowsingForAStrategyAsksThenTakesOnlyAStrategyFile)
{
    TController& engine = Existing(3);
    // The engine starts with a relative path so that both answers leave a mark: No keeps it, while
    // taking a new file clears both the flag and the text.
    engine.SetRelativeStrategyPath(true, "north.idb");
    Open();
    {
        // Only the question is answered here. No has to end the browsing before any file dialog
        // opens, and nothing is set up yet to answer one. The block ends this recorder before the
        // next is made.
        MessageBoxRecorder boxes({IDNO});
        Press(*Dialog, IDB_ENGINE_STRATEGY_BROWSE);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Control Engine Strategy Selection");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_YESNO | MB_ICONMASK),
                  UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_TRUE(Engine->UsesRelativeStrategyPath());
    }
    std::vector<std::string> folders;
    std::vector<std::string> answers = {"C:\\Other\\notes.txt", "C:\\Other\\Line2.GML"};
    // Stands in for the file dialog and answers each opening in turn. The folder is noted first,
    // so folders.size() - 1 is the number of the current opening: 0 gives notes.txt, 1 gives
    // Line2.GML. There must be an answer for each time the dialog opens.
    CommonDialogRecorder<TFileNameDialogW> files([&](TFileNameDataW& data) {
        folders.push_back(Narrow(data.Ofn.lpstrInitialDir));
        EXPECT_STREQ(data.Ofn.lpstrTitle, L"Strategy File Name Selection");
        EXPECT_STREQ(data.Ofn.lpstrDefExt, L"IDB");
        EXPECT_STREQ(data.Ofn.lpstrFilter, L"Corvane Strategy (*.idb)");
        // The filter is a row of null-terminated strings, a description followed by its pattern,
        // so the pattern begins one character past the first null.
        EXPECT_STREQ(data.Ofn.lpstrFilter + std::wcslen(data.Ofn.lpstrFilter) + 1, L"*.IDB");
        lstrcpynW(data.Ofn.lpstrFile, Widen(answers[folders.size() - 1]).c_str(),
                  int(data.Ofn.nMaxFile));
        return IDOK;
    });
    // One answer is enough: the question comes once, and the second box is the warning about
    // notes.txt. After it the file dialog opens again without asking.
    MessageBoxRecorder boxes({IDYES});
    Press(*Dialog, IDB_ENGINE_STRATEGY_BROWSE);
    // The refused file lay in C:\Other, yet the second opening still starts in C:\Plant, since a
    // refused choice leaves the engine's strategy as it was.
    EXPECT_EQ(folders, (std::vector<std::string>{"C:\\Plant", "C:\\Plant"}));
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(Narrow(boxes.Calls()[1].Text), "Not a recognizable Strategy!");
    EXPECT_EQ(Narrow(boxes.Calls()[1].Caption), "Severe Warning!");
    // The chosen file is in the engine as soon as the browsing ends, before OK. A .GML file is
    // accepted although the filter offers only *.idb.
    EXPECT_STREQ(Engine->GetStrategyFile()->GetPath(), "C:\\Other\\Line2.GML");
    EXPECT_TRUE(Engine->IsGml());
    EXPECT_FALSE(Engine->UsesRelativeStrategyPath());
    EXPECT_STREQ(Engine->GetRelativeStrategyPath(), "");
    EXPECT_EQ(lstrcmpiA(TextOf(Item(IDE_ENGINE_STRATEGY)).c_str(), "C:\\Other\\Line2.GML"), 0);
    EXPECT_TRUE(Ok());
}

TEST_F(ControllerPropertiesTest, TheIdShowsOnlyForACaptionDoubleClickWithShiftCtrlAndAlt)
{
    Existing(3);
    Open();
    // The order matters, as all three clicks go to the same dialog. Two keys are not enough to
    // show the id, all three show it, and a plain double click then hides it again.
    const struct {
        bool Shift, Control, Alt, Shown;
    } clicks[] = {
        {true, true, false, false},
        {true, true, true, true},
        {false, false, false, false},
    };
    for (const auto& c : clicks) {
        DoubleClickCaption(Dialog->GetHandle(), c.Shift, c.Control, c.Alt);
        EXPECT_EQ(IsShown(Item(IDE_ENGINE_ID)), c.Shown);
        EXPECT_EQ(IsShown(Item(IDT_ENGINE_ID)), c.Shown);
    }
}

// A configured engine's id changes only after the user agrees; a new
// engine takes its typed id without the question, giving back the one
// reserved for it.
TEST_F(ControllerPropertiesTest, AChangedIdIsCheckedReservedAndApplied)
{
    // The question comes before the check for a taken id, so typing 8 for engine 3 and answering
    // Yes still ends in a balloon. Next shows what became of the reservations: a new engine holds
    // 0, and typing 1 gives 0 back and takes 1, so the list goes on with 0 and 2. If 8 is refused
    // it keeps 0, and the list goes on with 1 and 2.
    const struct {
        const char* What;
        int Edited; // -1: a new engine, which is given id 0
        const char* Typed;
        int Answer; // to the question; 0: no question
        const char* Balloon;
        int Id;                // the engine's id afterwards
        std::vector<int> Next; // the ids the list hands out afterwards
    } cases[] = {
        {"kept", 3, "3", 0, nullptr, 3, {0, 1}},
        {"answered No", 3, "12", IDNO, nullptr, 3, {0, 1}},
        {"answered Yes", 3, "12", IDYES, nullptr, 12, {0, 1}},
        {"taken by another engine",
         3,
         "8",
         IDYES,
         "A control engine already exists with an ID of 8.\nSpecify a different ID value.",
         3,
         {0, 1}},
        {"new engine, typed", -1, "1", 0, nullptr, 1, {0, 2}},
        {"new engine, taken",
         -1,
         "8",
         0,
         "A control engine already exists with an ID of 8.\nSpecify a different ID value.",
         0,
         {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Edited >= 0)
            Existing(c.Edited);
        else
            Fresh().SetName("West");
        Open();
        Set(IDE_ENGINE_ID, c.Typed);
        MessageBoxRecorder boxes({c.Answer});
        BalloonRecorder balloons;
        const bool closed = Ok();
        // The dialog stays open both after No and after a taken id.
        EXPECT_EQ(closed, c.Answer != IDNO && c.Balloon == nullptr);
        ASSERT_EQ(boxes.Calls().size(), c.Answer != 0 ? 1u : 0u);
        if (c.Answer != 0) {
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Control engine ID Value");
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                      "Changing the ID value of this control engine\nfrom 3 to "
                          + std::string(c.Typed)
                          + " can result in all connections to\nthe control engine being "
                            "irretrievably severed!\nDo you want to change the ID value?");
        }
        ASSERT_EQ(balloons.Calls().size(), c.Balloon != nullptr ? 1u : 0u);
        if (c.Balloon != nullptr) {
            EXPECT_EQ(balloons.Calls()[0].Control, Item(IDE_ENGINE_ID));
            EXPECT_EQ(Narrow(balloons.Calls()[0].Title), "Control engine ID Value");
            EXPECT_EQ(Narrow(balloons.Calls()[0].Text), c.Balloon);
        }
        // A change that was declined or refused also resets the field to the engine's own id, so a
        // second OK does not ask again.
        if (!closed) {
            EXPECT_EQ(TextOf(Item(IDE_ENGINE_ID)), std::to_string(c.Id));
        }
        EXPECT_EQ(Engine->GetId(), c.Id);
        // The asking itself reserves the ids, so they are released below; otherwise the next case
        // would start with fewer free ids and its expected values would be off.
        EXPECT_EQ(NextFreeIds(2), c.Next);
        for (const int id : c.Next)
            Engines.ReleaseId(id);
        // A new engine's id is the caller's to release.
        if (c.Edited < 0)
            Engines.ReleaseId(Engine->GetId());
        if (!closed)
            Dialog->Destroy(IDCANCEL);
    }
}

TEST_F(ControllerPropertiesTest, TheIdIsReadFromItsFirstFourCharactersWithinTheEngineRange)
{
    // Each of these is refused with its own balloon, whose title differs from that for a taken id.
    // No answer to a message box is prepared, because the refusal comes before the question about
    // changing the id.
    for (const char* typed : {"1000", "99999", ""}) {
        SCOPED_TRACE(typed);
        Existing(3);
        Open();
        Set(IDE_ENGINE_ID, typed);
        BalloonRecorder balloons;
        EXPECT_FALSE(Ok());
        ASSERT_EQ(balloons.Calls().size(), 1u);
        EXPECT_EQ(Narrow(balloons.Calls()[0].Title), "Control Engine ID");
        EXPECT_EQ(Engine->GetId(), 3);
        Dialog->Destroy(IDCANCEL);
    }
}

TEST_F(ControllerPropertiesTest, NameBrowseButtonsFillTheirFieldsFromTheEngineBrowser)
{
    TestEngines defined;
    const std::string chosen = defined.Define("10.0.0.9", "", 22001, 3, 2500);
    Fresh();
    Open();
    // The name button has to come first: the backup button is disabled until there is a primary
    // name, and the new engine has none.
    for (const int button : {IDB_ENGINE_NAME_BROWSE, IDB_ENGINE_BACKUP_BROWSE}) {
        SCOPED_TRACE(button);
        // The browser runs while Press is still waiting, so what is to be done in it must be set
        // up before the button is pressed.
        WhenShown browser("Control Engines", [&](HWND dialog) {
            const HWND list = GetDlgItem(dialog, 101);
            // A start of -1 searches the list from its top for an entry equal to the whole name,
            // not just one beginning with it.
            const LRESULT index =
                SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(chosen.c_str()));
            SendMessageA(list, LB_SETCURSEL, WPARAM(index), 0);
            // LB_SETCURSEL moves the selection without notifying the parent, so the notice a real
            // click would cause is sent by hand.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(101, LBN_SELCHANGE), LPARAM(list));
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        Press(*Dialog, button);
        EXPECT_TRUE(browser.Done());
    }
    EXPECT_EQ(TextOf(Item(IDE_ENGINE_NAME)), chosen);
    EXPECT_EQ(TextOf(Item(IDE_ENGINE_BACKUP_NAME)), chosen);

    WhenShown cancelled("Control Engines",
                        [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    // Replaces the name chosen before, so the last check can tell a cancelled browser, which
    // leaves "Kept", from one that fills the field again.
    Set(IDE_ENGINE_NAME, "Kept");
    Press(*Dialog, IDB_ENGINE_NAME_BROWSE);
    EXPECT_TRUE(cancelled.Done());
    EXPECT_EQ(TextOf(Item(IDE_ENGINE_NAME)), "Kept");
}

// The records count from 0 in the order they are added, so Alpha is 0 and the two Norths are 1 and
// 2; the first match wins and North gets 1. A name without a record leaves the id alone. Engine 3
// suits this, as 3 is not the index of any of the three records.
TEST_F(ControllerPropertiesTest, TheIdLookUpTakesTheIndexOfTheEnginesControllerRecord)
{
    const TempFolder folder("EngineIdLookUp");
    StrategyFixture strategy;
    strategy.AddController("Alpha");
    strategy.AddController("North");
    strategy.AddController("North");
    const std::string path = strategy.WriteIn(folder.Path(), "Plant");
    for (const auto& [name, id] : {std::pair<const char*, int>{"North", 1}, {"Nowhere", 3}}) {
        SCOPED_TRACE(name);
        Existing(3).SetStrategyFile(path.c_str());
        Engine->SetName(name);
        Open();
        // Called directly, without OK: the found id shows at once in both the engine and the
        // hidden id field.
        Dialog->LookUpIdInStrategy();
        EXPECT_EQ(Engine->GetId(), id);
        EXPECT_EQ(TextOf(Item(IDE_ENGINE_ID)), std::to_string(id));
        Dialog->Destroy(IDCANCEL);
    }
}

TEST_F(ControllerPropertiesTest, HelpOpensTheDialogsTopic)
{
    Existing(3);
    Open();
    // The help call is checked by its command and its topic number, which HH_HELP_CONTEXT carries
    // in the data argument.
    HtmlHelpRecorder help;
    Press(*Dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(141312));
}
