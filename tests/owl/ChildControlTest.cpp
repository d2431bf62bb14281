// Controls created as child windows rather than bound to a template's item:
// each gets a window of its system class, bound to its object, and a
// tooltip keeps the tools its owner gives it.

#include "ControlsTestIds.h"

#include "owl/Button.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Dialog.h"
#include "owl/Edit.h"
#include "owl/GroupBox.h"
#include "owl/ListBox.h"
#include "owl/ListViewCtrl.h"
#include "owl/Static.h"
#include "owl/Tooltip.h"
#include "owl/TreeViewCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Pairs a control, which the test owns, with the system class its window should have.
struct Created {
    owl::TControl* Control;
    const char* Class;
};

// The buffer is zeroed, so a failed call gives an empty name, which matches no expected class.
std::string ClassOf(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

} // namespace

TEST(KitChildControls, EachIsCreatedInItsClassAndBound)
{
    owl::TDialog dialog(nullptr, IDD_CTL_VALIDATE);
    // Each control takes the next id, from 61200 for the label to 61209 for the tree, so that
    // GetDlgItem can tell them apart.
    int id = IDC_CTL_CREATED;
    owl::TStatic label(&dialog, id++, "Label", 0, 0, 50, 10);
    // The last argument counts the terminating zero: 6 leaves room for 5 characters, the limit the
    // edit control reports below.
    owl::TEdit edit(&dialog, id++, "Text", 0, 10, 50, 12, 6);
    owl::TButton button(&dialog, id++, "<<", 0, 30, 50, 40);
    owl::TGroupBox group(&dialog, id++, "Group", 60, 0, 80, 60);
    owl::TCheckBox check(&dialog, id++, "Check", 60, 10, 50, 10, &group);
    owl::TRadioButton radio(&dialog, id++, "Radio", 60, 20, 50, 10, &group);
    owl::TListBox list(&dialog, id++, 150, 0, 50, 50);
    owl::TComboBox combo(&dialog, id++, 150, 60, 50, 80);
    owl::TListViewCtrl view(&dialog, id++, 0, 80, 100, 50);
    owl::TTreeViewCtrl tree(&dialog, id++, 110, 80, 100, 50);
    // The controls were constructed with the dialog as parent, so creating it creates their
    // windows too; none is created by itself here.
    ASSERT_TRUE(dialog.Create());

    const std::vector<Created> controls = {
        {&label, "Static"},       {&edit, "Edit"},      {&button, "Button"},
        {&group, "Button"},       {&check, "Button"},   {&radio, "Button"},
        {&list, "ListBox"},       {&combo, "ComboBox"}, {&view, "SysListView32"},
        {&tree, "SysTreeView32"},
    };
    for (const Created& created : controls) {
        SCOPED_TRACE(created.Class);
        const HWND handle = created.Control->GetHandle();
        ASSERT_NE(handle, nullptr);
        // Checks the binding from the window back to its object; the lines after it check the
        // parent and the id.
        EXPECT_EQ(owl::TWindow::GetWindowPtr(handle), created.Control);
        EXPECT_EQ(::GetParent(handle), dialog.GetHandle());
        EXPECT_EQ(dialog.GetDlgItem(created.Control->GetId()), handle);
        // Compared without regard to case, as Windows treats class names.
        EXPECT_STRCASEEQ(ClassOf(handle).c_str(), created.Class);
    }
    EXPECT_EQ(edit.GetText(), "Text");
    EXPECT_EQ(edit.SendMessage(EM_GETLIMITTEXT), 5);
    // Group box, check box, radio and push button share the class Button, so only the type bits of
    // the style tell them apart.
    EXPECT_EQ(GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(GetWindowLongA(radio, GWL_STYLE) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
    EXPECT_EQ(view.InsertItem(0, "Row"), 0) << "the wrapper works on the created control";
}

TEST(KitChildControls, CreatedAfterTheParentExists)
{
    owl::TDialog dialog(nullptr, IDD_CTL_VALIDATE);
    ASSERT_TRUE(dialog.Create());
    owl::TButton back(&dialog, 100, "<<", 0, 0, 50, 40, false);
    // The dialog's own creation is already over, so this control has to be created explicitly.
    ASSERT_TRUE(back.Create());
    EXPECT_EQ(owl::TWindow::GetWindowPtr(back), &back);
    EXPECT_EQ(back.GetText(), "<<");
    back.SetText(">>");
    char text[8] = {};
    // Read through the dialog by id, which shows that SetText changed the real window.
    GetDlgItemTextA(dialog, 100, text, sizeof text);
    EXPECT_STREQ(text, ">>");
}

TEST(KitTooltip, KeepsWindowAndRectangleTools)
{
    owl::TDialog dialog(nullptr, IDD_CTL_VALIDATE);
    ASSERT_TRUE(dialog.Create());
    owl::TTooltip tip(&dialog);
    ASSERT_TRUE(tip.Create());
    EXPECT_STRCASEEQ(ClassOf(tip).c_str(), TOOLTIPS_CLASSA);
    // A tooltip is a popup, not a child, so the dialog is looked up as its owner.
    EXPECT_EQ(GetWindow(tip, GW_OWNER), dialog.GetHandle());

    const HWND edit = dialog.GetDlgItem(IDE_CTL_RANGE);
    ASSERT_TRUE(tip.AddTool(owl::TToolInfo(dialog, edit)));
    // A rectangle tool is known by its window and id, here 0; the later calls find it by that
    // pair.
    ASSERT_TRUE(tip.AddTool(owl::TToolInfo(dialog, RECT{0, 0, 10, 10}, 0, "Area")));
    EXPECT_EQ(tip.GetToolCount(), 2);

    tip.NewToolRect(owl::TToolInfo(dialog, RECT{5, 6, 70, 80}, 0));
    // Starts with an empty rectangle, so the 5 and 80 below can only come from the tooltip, after
    // NewToolRect replaced 0, 0, 10, 10.
    owl::TToolInfo area(dialog, RECT{}, 0);
    ASSERT_TRUE(tip.GetToolInfo(area));
    EXPECT_EQ(area.rect.left, 5);
    EXPECT_EQ(area.rect.bottom, 80);
    // No tool was added with id 7, so the lookup must report failure.
    owl::TToolInfo missing(dialog, RECT{}, 7);
    EXPECT_FALSE(tip.GetToolInfo(missing));

    // Of the two tools only the rectangle remains; deleting the unknown id 5 must not lower the
    // count further.
    tip.DeleteTool(owl::TToolInfo(dialog, edit));
    tip.DeleteTool(owl::TToolInfo(dialog, RECT{}, 5)); // no such tool: nothing
    EXPECT_EQ(tip.GetToolCount(), 1);
}
