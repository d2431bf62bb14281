// The Control Engine Status attribute editor driven as the user drives it:
// it lists the project's engines by name, opens on the attribute's engines
// (announcing, once, those that are gone), refuses OK without an engine, and
// on OK takes the selected engines in list order. Status colours that
// differ from the project's are offered to the project. While it is open a
// graphic that shows a status shows the edited Attached colour, members of
// a group at every depth too. It also runs modally, and left with Cancel
// after the announcement it reports the attribute for clearing.

#include "dialogs/dynattr/DynAttrIContStatDialog.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynObjInterface.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIBrush.h"
#include "owl/Module.h"
#include "project/ConProject.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/dynattr/DynAttrIContStatDialogIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/Controller.h"
#include "ui/ColorDialog.h"

#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DeletedEntryCounter.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/NestedGroup.h"
#include "support/ProjectEngines.h"
#include "support/ScopedSingleton.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

using testing_support::IsShown;
using testing_support::ListEntries;
using testing_support::Narrow;
using testing_support::OwnerRecorder;
using testing_support::Press;
using testing_support::ProjectEngines;
using testing_support::ScopedSingleton;
using testing_support::TextOf;

namespace {

constexpr const char* MissingEngineText =
    "The control engine configured for this dynamic attribute no longer exists.\r\nThe dynamic "
    "attribute will be cleared unless a configured control engine is selected";
constexpr const char* NoEngine = "A control engine must be selected";
constexpr const char* ColorsQuestion = "Do you wish to use the selected 'Last Known Value' and "
                                       "'Comm. Failure'\\ colors for all graphics?";

// Ghost: an entry of an engine deleted while the dialog is open, selected
// with Mixer.
enum class TAction { None, Alpha, SelectAll, SelectAllThenNone, Ghost };

// The project with engines Boiler (1), Alpha (2) and Mixer (5).
class EngineStatusEditor : public testing::Test {
  protected:
    static HWND Item(const TDynAttrIContStatDialog& dialog, int id)
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }

    // The names of the selected entries, in list order.
    static std::vector<std::string> Selected(const TDynAttrIContStatDialog& dialog)
    {
        const HWND list = Item(dialog, IDL_CONTSTAT_ENGINES);
        const std::vector<std::string> entries = ListEntries(list);
        std::vector<std::string> selected;
        for (std::size_t entry = 0; entry < entries.size(); ++entry)
            if (SendMessageA(list, LB_GETSEL, entry, 0) > 0)
                selected.push_back(entries[entry]);
        return selected;
    }

    // A click on an entry of the multiple-selection list toggles it.
    static void Toggle(const TDynAttrIContStatDialog& dialog, const char* name)
    {
        const HWND list = Item(dialog, IDL_CONTSTAT_ENGINES);
        const LRESULT entry = SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(name));
        ASSERT_GE(entry, 0) << name;
        const bool selected = SendMessageA(list, LB_GETSEL, WPARAM(entry), 0) > 0;
        SendMessageA(list, LB_SETSEL, selected ? FALSE : TRUE, LPARAM(entry));
        SendMessageA(dialog.GetHandle(), WM_COMMAND,
                     MAKEWPARAM(IDL_CONTSTAT_ENGINES, LBN_SELCHANGE), LPARAM(list));
    }

    static void ClickSelectAll(const TDynAttrIContStatDialog& dialog)
    {
        testing_support::Click(Item(dialog, IDX_CONTSTAT_SELECT_ALL));
    }

    // The project first: it makes a control-engine list of its own, which
    // the test's engines then stand in for.
    TConProject Project;
    ProjectEngines Engines{{1, "Boiler"}, {2, "Alpha"}, {5, "Mixer"}};
    BalloonRecorder Balloons;
    OwnerRecorder Owner;
};

// Each case: the attribute's engine ids, what the user does; what opens
// (the announcement, the selection) and what OK does.
TEST_F(EngineStatusEditor, OpensOnItsEnginesAndOkTakesTheSelectedOnes)
{
    const struct {
        const char* What;
        std::vector<int> Stored;
        TAction Action;
        bool Announced;
        std::vector<std::string> OpenSelection;
        bool Accepted;
        const char* Balloon;
        std::vector<int> IdsAfter;
        const char* NameAfter;
    } cases[] = {
        {"new attribute", {}, TAction::None, false, {}, false, NoEngine, {}, "kept"},
        {"one engine kept", {5}, TAction::None, false, {"Mixer"}, true, nullptr, {5}, "Mixer"},
        {"two engines kept in list order",
         {5, 1},
         TAction::None,
         false,
         {"Boiler", "Mixer"},
         true,
         nullptr,
         {1, 5},
         "Boiler"},
        {"its only engine deleted", {9}, TAction::None, true, {}, false, NoEngine, {9}, "kept"},
        {"deleted engine replaced", {9}, TAction::Alpha, true, {}, true, nullptr, {2}, "Alpha"},
        {"ids no engine can have, announced once",
         {-1, 1000, 2147483647, 2},
         TAction::None,
         true,
         {"Alpha"},
         true,
         nullptr,
         {2},
         "Alpha"},
        {"Select All",
         {5},
         TAction::SelectAll,
         false,
         {"Mixer"},
         true,
         nullptr,
         {2, 1, 5},
         "Alpha"},
        {"Select All cleared again",
         {5},
         TAction::SelectAllThenNone,
         false,
         {"Mixer"},
         false,
         NoEngine,
         {5},
         "kept"},
        {"an engine gone meanwhile",
         {5},
         TAction::Ghost,
         false,
         {"Mixer"},
         true,
         "Cannot locate controller with Id = 77",
         {5},
         "Mixer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Balloons.Clear();
        TDynAttrInputContStat attribute(ContStatKind);
        attribute.engineIds = c.Stored;
        attribute.engineText = TVantikString("kept");
        const TMMIColor detached(1, 2, 3);
        attribute.statusColors[TDynAttrInputContStat::DetachedByUserColor]->Assign(&detached);
        Project.RunTimeSetup->DetachedColor.Assign(&detached);
        MessageBoxRecorder boxes;

        TDynAttrIContStatDialog dialog(&Owner, attribute, nullptr);
        ASSERT_TRUE(dialog.Create());
        ASSERT_EQ(boxes.Calls().size(), c.Announced ? 1u : 0u);
        if (c.Announced) {
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text), MissingEngineText);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Control Engine Status Dynamic Attribute");
        }
        EXPECT_EQ(dialog.ClearsAttributeOnCancel(), c.Announced);
        EXPECT_EQ(Selected(dialog), c.OpenSelection);
        switch (c.Action) {
            case TAction::Alpha:
                Toggle(dialog, "Alpha");
                break;
            case TAction::SelectAll:
                ClickSelectAll(dialog);
                break;
            case TAction::SelectAllThenNone:
                ClickSelectAll(dialog);
                ClickSelectAll(dialog);
                EXPECT_TRUE(Selected(dialog).empty());
                break;
            case TAction::Ghost: {
                const HWND list = Item(dialog, IDL_CONTSTAT_ENGINES);
                const LRESULT ghost = SendMessageA(list, LB_ADDSTRING, 0, LPARAM("Ghost"));
                SendMessageA(list, LB_SETITEMDATA, WPARAM(ghost), 77);
                Toggle(dialog, "Ghost");
                break;
            }
            case TAction::None:
                break;
        }
        const HWND list = Item(dialog, IDL_CONTSTAT_ENGINES);
        Press(dialog, IDOK);

        EXPECT_EQ(dialog.IsWindow(), !c.Accepted);
        if (c.Balloon == nullptr) {
            EXPECT_TRUE(Balloons.Calls().empty());
        } else {
            Balloons.ExpectOnlyError(list, "Control Engine Status", c.Balloon);
        }
        EXPECT_EQ(boxes.Calls().size(), c.Announced ? 1u : 0u) << "no colour question";
        EXPECT_EQ(attribute.engineIds, c.IdsAfter);
        EXPECT_STREQ(attribute.engineText.GetText(), c.NameAfter);
        // What the dialog does not show stays.
        EXPECT_EQ(attribute.statusColors[TDynAttrInputContStat::DetachedByUserColor]->GetValue(),
                  RGB(1, 2, 3));
        // The engines' linked graphics are not the editor's to change.
        for (const int id : {1, 2, 5})
            EXPECT_EQ(Engines.List.FindById(id)->GetDependentGraphics(), nullptr);
        if (dialog.IsWindow())
            dialog.Destroy(IDCANCEL);
    }
}

// The template's Detached By User button and its label are hidden; the
// others edit their colours of the attribute in place, and a colour that
// changed, a selection and Select All reach the open list.
TEST_F(EngineStatusEditor, ColourButtonsAndSelectionsTellTheOpenList)
{
    OwnerRecorder list{14};
    ScopedSingleton<TAttributeListOwner, OpenAttributeList, SetOpenAttributeList> open(list);
    TDynAttrInputContStat attribute(ContStatKind);
    attribute.engineIds = {1};
    COLORREF answer = 0;
    CommonDialogRecorder<TColorDialog> chooser([&](TChooseColorData& data) {
        data.Choice.rgbResult = answer;
        return IDOK;
    });
    TDynAttrIContStatDialog dialog(&Owner, attribute, nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Dynamic Attribute - Control Engine Status");
    EXPECT_EQ(dialog.GetHelpContextId(IDL_CONTSTAT_ENGINES), 20004);
    EXPECT_EQ(ListEntries(Item(dialog, IDL_CONTSTAT_ENGINES)),
              (std::vector<std::string>{"Alpha", "Boiler", "Mixer"}));
    EXPECT_FALSE(IsShown(Item(dialog, IDB_CONTSTAT_DETACHED)));
    EXPECT_FALSE(IsShown(Item(dialog, IDT_CONTSTAT_DETACHED)));
    EXPECT_EQ(list.Modified, 0);
    const std::pair<int, int> buttons[] = {
        {IDB_CONTSTAT_ATTACHED, TDynAttrInputContStat::AttachedColor},
        {IDB_CONTSTAT_COMM_FAILURE, TDynAttrInputContStat::CommFailureColor},
        {IDB_CONTSTAT_LAST_KNOWN, TDynAttrInputContStat::LastKnownValueColor},
        {IDB_CONTSTAT_DETACHED, TDynAttrInputContStat::DetachedByUserColor},
    };
    for (const auto& [id, index] : buttons) {
        SCOPED_TRACE(id);
        const TMMIColor& color = *attribute.statusColors[std::size_t(index)];
        answer = color.GetValue();
        const int before = list.Modified;
        Press(dialog, id);
        EXPECT_EQ(list.Modified, before) << "the same colour again";
        answer = RGB(7, 8, id);
        Press(dialog, id);
        EXPECT_EQ(color.GetValue(), RGB(7, 8, id));
        EXPECT_EQ(list.Modified, before + 1);
    }
    int before = list.Modified;
    Toggle(dialog, "Mixer");
    EXPECT_EQ(list.Modified, before + 1);
    before = list.Modified;
    ClickSelectAll(dialog);
    EXPECT_EQ(list.Modified, before + 1);
    EXPECT_EQ(list.Refreshed.back(), 14);
}

// Each case: the colours changed and the answer to the question (0: no
// question asked); the project's colours and modified mark after OK.
TEST_F(EngineStatusEditor, OkOffersChangedStatusColoursToTheProject)
{
    const COLORREF commFailure = Project.RunTimeSetup->CommFailureColor.GetValue();
    const COLORREF lastKnown = Project.RunTimeSetup->LastKnownValueColor.GetValue();
    const struct {
        const char* What;
        int Changed; // an index of the status colours, -1 none
        int Answer;
        COLORREF CommFailureAfter;
        COLORREF LastKnownAfter;
        int Modified;
    } cases[] = {
        {"nothing changed", -1, 0, commFailure, lastKnown, 0},
        {"Attached changed", TDynAttrInputContStat::AttachedColor, 0, commFailure, lastKnown, 0},
        {"Comm Failure changed, No", TDynAttrInputContStat::CommFailureColor, IDNO, commFailure,
         lastKnown, 0},
        {"Comm Failure changed, Yes", TDynAttrInputContStat::CommFailureColor, IDYES,
         RGB(40, 50, 60), lastKnown, 1},
        {"Last Known Value changed, Yes", TDynAttrInputContStat::LastKnownValueColor, IDYES,
         commFailure, RGB(40, 50, 60), 1},
        {"Detached By User differs, Yes", TDynAttrInputContStat::DetachedByUserColor, IDYES,
         commFailure, lastKnown, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Project.RunTimeSetup->CommFailureColor.SetRGB(
            GetRValue(commFailure), GetGValue(commFailure), GetBValue(commFailure));
        Project.RunTimeSetup->LastKnownValueColor.SetRGB(GetRValue(lastKnown), GetGValue(lastKnown),
                                                         GetBValue(lastKnown));
        Project.Modified = 0;
        TDynAttrInputContStat attribute(ContStatKind);
        attribute.engineIds = {2};
        if (c.Changed >= 0)
            attribute.statusColors[std::size_t(c.Changed)]->SetRGB(40, 50, 60);
        MessageBoxRecorder boxes({c.Answer});
        TDynAttrIContStatDialog dialog(&Owner, attribute, nullptr);
        ASSERT_TRUE(dialog.Create());
        Press(dialog, IDOK);
        EXPECT_FALSE(dialog.IsWindow());
        ASSERT_EQ(boxes.Calls().size(), c.Answer != 0 ? 1u : 0u);
        if (c.Answer != 0) {
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text), ColorsQuestion);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Colors");
            EXPECT_EQ(boxes.Calls()[0].Flags & (MB_YESNO | MB_ICONQUESTION),
                      UINT(MB_YESNO | MB_ICONQUESTION));
        }
        EXPECT_EQ(Project.RunTimeSetup->CommFailureColor.GetValue(), c.CommFailureAfter);
        EXPECT_EQ(Project.RunTimeSetup->LastKnownValueColor.GetValue(), c.LastKnownAfter);
        EXPECT_EQ(Project.Modified, c.Modified);
        // A new attribute takes the project's colours.
        const TDynAttrInputContStat fresh(ContStatKind);
        EXPECT_EQ(fresh.statusColors[TDynAttrInputContStat::CommFailureColor]->GetValue(),
                  c.CommFailureAfter);
    }
}

// A graphic that shows a status already shows the edited Attached colour
// as a solid fill, every member of a group at any depth too; a graphic
// without one is left alone.
TEST_F(EngineStatusEditor, PreviewsTheAttachedColourOnAGraphicThatShowsAStatus)
{
    for (const bool shows : {true, false}) {
        SCOPED_TRACE(shows);
        const testing_support::NestedGroup nested;
        TPicture& group = *nested.Group;
        TRectangle* deep = nested.Deep;
        deep->SetBrushStyle(3);
        if (shows)
            group.GetOrCreateInterface().SetEngineAttr(new TDynAttrInputContStat(ContStatKind));
        TDynAttrInputContStat attribute(ContStatKind);
        attribute.engineIds = {1};
        attribute.statusColors[TDynAttrInputContStat::AttachedColor]->SetRGB(9, 99, 199);
        TDynAttrIContStatDialog dialog(&Owner, attribute, &group);
        ASSERT_TRUE(dialog.Create());
        std::vector<TGraphic*> graphics = nested.Members();
        graphics.push_back(&group);
        for (const TGraphic* graphic : graphics) {
            const bool previewed = ColorValue(graphic->GetBrush()->GetColor()) == RGB(9, 99, 199);
            EXPECT_EQ(previewed, shows) << graphic->GetObjectId();
        }
        EXPECT_EQ(deep->GetBrush()->GetStyle() == 3, !shows);
        dialog.Destroy(IDCANCEL);
    }
}

// Opened modally on an attribute whose engine is gone, the editor
// announces it and, left with Cancel, reports the attribute for clearing;
// the graphic's own attribute is not touched. The other constructor, with
// the module of the template, opens the same dialog and OK ends it.
TEST_F(EngineStatusEditor, RunsModallyAndReportsTheClearingOnCancel)
{
    TRectangle graphic(0, 0, 10, 10, 1);
    auto* own = new TDynAttrInputContStat(ContStatKind);
    own->engineIds = {9};
    graphic.GetOrCreateInterface().SetEngineAttr(own);
    {
        TDynAttrInputContStat attribute(ContStatKind);
        attribute.engineIds = {9};
        MessageBoxRecorder boxes;
        testing_support::WhenShown user("Dynamic Attribute - Control Engine Status",
                                        [](HWND dialog) { Press(dialog, IDCANCEL); });
        TDynAttrIContStatDialog dialog(nullptr, attribute, &graphic);
        EXPECT_EQ(dialog.Execute(), IDCANCEL);
        EXPECT_TRUE(user.Done());
        EXPECT_EQ(boxes.Calls().size(), 1u);
        EXPECT_TRUE(dialog.ClearsAttributeOnCancel());
        EXPECT_EQ(graphic.GetInterface()->GetEngineAttr(ContStatKind), own);
    }
    TDynAttrInputContStat attribute(ContStatKind);
    testing_support::WhenShown user("Dynamic Attribute - Control Engine Status", [](HWND dialog) {
        const HWND list = GetDlgItem(dialog, IDL_CONTSTAT_ENGINES);
        SendMessageA(list, LB_SETSEL, TRUE, 2);
        Press(dialog, IDOK);
    });
    TDynAttrIContStatDialog dialog(nullptr, attribute, &graphic, &owl::TModule::Program());
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_TRUE(user.Done());
    EXPECT_FALSE(dialog.ClearsAttributeOnCancel());
    EXPECT_EQ(attribute.engineIds, (std::vector<int>{5}));
}

// Closing clears the entries' engine ids first: the list has no entry to
// tell the dialog of as it goes.
TEST_F(EngineStatusEditor, ClosingLeavesTheListNoEntryToTell)
{
    TDynAttrInputContStat attribute(ContStatKind);
    TDynAttrIContStatDialog dialog(&Owner, attribute, nullptr);
    ASSERT_TRUE(dialog.Create());
    ASSERT_EQ(ListEntries(Item(dialog, IDL_CONTSTAT_ENGINES)).size(), 3u);
    const testing_support::DeletedEntryCounter deleted(dialog.GetHandle());
    dialog.Destroy();
    EXPECT_EQ(deleted.Entries(), 0);
}

} // namespace
