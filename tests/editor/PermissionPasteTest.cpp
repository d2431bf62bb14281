// The permission clipboard of the draw window: Copy takes a copy of the
// first list in selection order; Paste and Merge write the lists of the
// enabled operator-driven attributes of the chosen graphics, of the window's
// top-level graphics or of every window's, and mark what they changed
// modified.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "foundation/text/TextBuffer.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "resources/dialogs/security/PasteSecurityDialogIds.h"
#include "security/PermissionList.h"

#include "support/FailingObjectSecurity.h"
#include "support/MessageBoxRecorder.h"
#include "support/PermissionKinds.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using editor_testing::ScriptedDialogs;
using namespace testing_support;

namespace {

// The kinds of a list's entries ("-" for no list).
std::string KindsOrDash(const TPermissionList* list)
{
    return list != nullptr ? PermissionKinds(*list) : "-";
}

// The operator-driven attribute a graphic of these tests carries.
TDynamicAttr* AttributeOf(const TGraphic& graphic)
{
    return graphic.GetInterface()->GetOperatorAttr(UploadRecipeKind, 0);
}

std::string KindsOf(const TGraphic& graphic)
{
    return KindsOrDash(AttributeOf(graphic)->FindPermissions());
}

class PermissionPasteTest : public editor_testing::DrawWindowTest {
  protected:
    PermissionPasteTest()
    {
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        CurrentFileVersion->Assign("A8.10a", 0);
    }
    ~PermissionPasteTest() override { Project.Drawings->RemoveAll(); }

    // A rectangle on top of the window's contents with an operator-driven
    // attribute, enabled or not, and a list of its own: "G" grants
    // Everyone, "DG" also denies the test's user; none for "-".
    static TGraphic* Operated(TConDrawWindow& window, const char* kinds, bool enabled = true)
    {
        TGraphic* graphic = AddRectangles(window, 1).front();
        Operate(*graphic, kinds, enabled);
        return graphic;
    }
    static void Operate(TGraphic& graphic, const char* kinds, bool enabled = true)
    {
        auto* attribute = new TDynAttrUploadRecipe;
        if (std::string(kinds) != "-") {
            TPermissionList* list = attribute->GetPermissions();
            if (std::string(kinds) == "DG") {
                EXPECT_EQ(list->AddAccount(CurrentUserName().c_str(), TPermissionList::AddedMask,
                                           0, 0),
                          1);
            }
        }
        if (!enabled)
            attribute->Disable();
        graphic.GetOrCreateInterface().SetOperatorAttr(attribute);
    }
    // A window of the project's set, in memory.
    std::unique_ptr<TConDrawWindow> ProjectWindow(int id)
    {
        auto window = MakeWindow(id);
        window->MarkContentsLoaded();
        Project.Drawings->Add(window.get());
        return window;
    }

    TempFolder Folder{"permission-paste"};
    TConProject Project;
    ScriptedDialogs Dialogs;
};

} // namespace

// Copy looks through the selection in its order: a graphic without
// operator-driven attributes, or whose attributes hold no list, is passed
// over. The clipboard is a copy, so that a Paste after the source graphic
// is deleted still works; a selection without a list leaves it as it was.
TEST_F(PermissionPasteTest, CopyTakesACopyOfTheFirstListInSelectionOrder)
{
    const auto window = ProjectWindow(1);
    TGraphic* plain = AddRectangles(*window, 1).front();
    TGraphic* withoutList = Operated(*window, "-");
    TGraphic* source = Operated(*window, "DG");
    TGraphic* later = Operated(*window, "G");
    TGraphic* target = Operated(*window, "G");

    Select(*window, {plain, withoutList});
    EXPECT_FALSE(window->SelectionHasPermissionList());
    window->CopySelectionPermissions();
    EXPECT_EQ(Project.CopiedPermissions, nullptr);

    Select(*window, {plain, withoutList, source, later});
    EXPECT_TRUE(window->SelectionHasPermissionList());
    window->CopySelectionPermissions();
    ASSERT_NE(Project.CopiedPermissions, nullptr);
    EXPECT_EQ(KindsOrDash(Project.CopiedPermissions.get()), "DG");
    EXPECT_NE(Project.CopiedPermissions.get(), AttributeOf(*source)->FindPermissions());

    Select(*window, {plain});
    window->CopySelectionPermissions();
    EXPECT_EQ(KindsOrDash(Project.CopiedPermissions.get()), "DG");

    window->GetContents()->RemoveAndDelete(source);
    Select(*window, {target});
    Dialogs.PermissionAnswer = true;
    Dialogs.PermissionTarget = IDR_PASTE_SECURITY_CHOSEN;
    window->PasteSelectionPermissions();
    EXPECT_EQ(KindsOf(*target), "DG");
    EXPECT_EQ(KindsOf(*later), "G");
}

// Where Paste writes: the chosen graphics, or every top-level graphic of
// the window, a group's own attribute but never its members'. A disabled
// attribute keeps its list, and one without a list gets one. The window
// and the project are marked modified when a list was written; Cancel, or
// an empty clipboard, changes nothing.
TEST_F(PermissionPasteTest, PasteWritesTheEnabledAttributesOfTheTarget)
{
    const struct {
        const char* Name;
        bool Answer;
        int Target;
        bool WithClipboard;
        // Chosen, other, group, member, disabled, without a list.
        std::vector<std::string> Kinds;
        bool Modified;
    } cases[] = {
        {"chosen graphics", true, IDR_PASTE_SECURITY_CHOSEN, true,
         {"DG", "G", "G", "G", "G", "-"}, true},
        {"this window", true, IDR_PASTE_SECURITY_THIS_WINDOW, true,
         {"DG", "DG", "DG", "G", "G", "DG"}, true},
        {"cancelled", false, IDR_PASTE_SECURITY_THIS_WINDOW, true,
         {"G", "G", "G", "G", "G", "-"}, false},
        {"nothing copied", true, IDR_PASTE_SECURITY_THIS_WINDOW, false,
         {"G", "G", "G", "G", "G", "-"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto window = ProjectWindow(1);
        const auto other = ProjectWindow(2);
        TGraphic* chosen = Operated(*window, "G");
        TGraphic* unchosen = Operated(*window, "G");
        auto* group = new TPicture(1);
        TGraphic* member = AddRectangles(*window, 1).front();
        window->GetContents()->Remove(member);
        Operate(*member, "G");
        group->Add(member);
        Operate(*group, "G");
        window->GetContents()->Add(group);
        TGraphic* disabled = Operated(*window, "G", false);
        TGraphic* withoutList = Operated(*window, "-");
        Project.CopiedPermissions.reset();
        if (c.WithClipboard) {
            TGraphic* source = Operated(*other, "DG");
            Select(*other, {source});
            other->CopySelectionPermissions();
        }
        Project.ClearModified();
        Select(*window, {chosen});
        Dialogs.PermissionQuestions.clear();
        Dialogs.PermissionAnswer = c.Answer;
        Dialogs.PermissionTarget = c.Target;

        window->PasteSelectionPermissions();
        EXPECT_EQ(Dialogs.PermissionQuestions, (std::vector<std::vector<int>>{{1, 2, 0}}));
        EXPECT_EQ((std::vector<std::string>{KindsOf(*chosen), KindsOf(*unchosen), KindsOf(*group),
                                            KindsOf(*member), KindsOf(*disabled),
                                            KindsOf(*withoutList)}),
                  c.Kinds);
        EXPECT_EQ(window->IsModified() != 0, c.Modified);
        EXPECT_EQ(Project.Modified != 0, c.Modified);
        EXPECT_EQ(other->IsModified(), 0);
        Project.Drawings->RemoveAll();
    }
}

// Merge puts the copied entries in front of each list's own, in every
// window: a window not in memory is read first, stays in memory and is
// marked modified with the project.
TEST_F(PermissionPasteTest, MergeIntoAllWindowsReadsTheWindowsNotInMemory)
{
    const auto source = ProjectWindow(1);
    Select(*source, {Operated(*source, "DG")});
    source->CopySelectionPermissions();

    auto written = MakeWindow(2, {}, false);
    written->MarkContentsLoaded();
    Operated(*written, "G");
    ASSERT_EQ(Project.WriteWindowFile(written.get()), -1);
    written.reset();
    const auto hidden = MakeWindow(2, {}, false);
    Project.Drawings->Add(hidden.get());
    ASSERT_FALSE(hidden->IsLoaded());
    Project.ClearModified();
    Select(*source, {});
    Dialogs.PermissionAnswer = true;
    Dialogs.PermissionTarget = IDR_PASTE_SECURITY_ALL_WINDOWS;

    source->MergeSelectionPermissions();
    EXPECT_EQ(Dialogs.PermissionQuestions, (std::vector<std::vector<int>>{{0, 2, 1}}));
    EXPECT_TRUE(hidden->IsLoaded());
    ASSERT_EQ(hidden->GetContents()->GetCount(), 1);
    EXPECT_EQ(KindsOf(*hidden->GetContents()->At(0)), "DGG");
    EXPECT_EQ(KindsOf(*source->GetContents()->At(0)), "DGDG");
    EXPECT_NE(hidden->IsModified(), 0);
    EXPECT_NE(source->IsModified(), 0);
    EXPECT_NE(Project.Modified, 0);
}

// When no list can be made: Copy says so and leaves the clipboard as it
// was; Paste says so once, at the first attribute without a list, writes
// what it reached before and tries nothing after it.
TEST_F(PermissionPasteTest, NoListCanBeMade)
{
    const auto window = ProjectWindow(1);
    TGraphic* kept = Operated(*window, "DG");
    TGraphic* denying = Operated(*window, "DG");
    TGraphic* first = Operated(*window, "G");
    TGraphic* bare = Operated(*window, "-");
    TGraphic* later = Operated(*window, "G");
    TGraphic* bareToo = Operated(*window, "-");
    AttributeOf(*kept)->FindPermissions()->ClearAccounts();
    Select(*window, {kept});
    window->CopySelectionPermissions();
    ASSERT_EQ(KindsOrDash(Project.CopiedPermissions.get()), "");
    const TPermissionList* clipboard = Project.CopiedPermissions.get();
    Project.ClearModified();

    MessageBoxRecorder boxes;
    const FailingObjectSecurity failing;
    Select(*window, {denying});
    window->CopySelectionPermissions();
    EXPECT_EQ(Project.CopiedPermissions.get(), clipboard);
    EXPECT_EQ(KindsOrDash(clipboard), "");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Could not create security object");
    EXPECT_EQ(boxes.Calls()[0].Caption, daskel::detail::AnsiToWide(ApplicationName()));
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));

    Dialogs.PermissionAnswer = true;
    Dialogs.PermissionTarget = IDR_PASTE_SECURITY_THIS_WINDOW;
    window->PasteSelectionPermissions();
    EXPECT_EQ((std::vector<std::string>{KindsOf(*first), KindsOf(*bare), KindsOf(*later),
                                        KindsOf(*bareToo)}),
              (std::vector<std::string>{"", "-", "G", "-"}));
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].Text, L"Cannot create Security Object for this attribute");
    EXPECT_NE(window->IsModified(), 0);
    EXPECT_NE(Project.Modified, 0);
}
