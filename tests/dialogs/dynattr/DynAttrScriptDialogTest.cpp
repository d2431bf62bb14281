// The Execute Menu Item editor driven as the user drives it: the runtime
// menu commands listed by their texts, sorted, each entry carrying its own
// command (also where one text begins another); the stored command
// selected; OK taking the selection, or keeping the stored command when
// nothing is selected; a double click as OK, standalone only; and the open
// attribute list told of the user's selections only.

#include "dialogs/dynattr/DynAttrScriptDialog.h"

#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"
#include "dynattr/DynAttrScript.h"
#include "foundation/text/StringResource.h"
#include "resources/dialogs/dynattr/DynAttrScriptDialogIds.h"

#include "support/DeletedEntryCounter.h"
#include "support/DialogDriving.h"
#include "support/ScopedSingleton.h"

#include "dialogs/dynattr/AttributeRecordTesting.h"
#include "dialogs/dynattr/PageHost.h"
#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

using testing_support::Choose;
using testing_support::ExpectRecordRoundTrip;
using testing_support::ListEntries;
using testing_support::OwnerRecorder;
using testing_support::PageHost;
using testing_support::Press;
using testing_support::ScopedSingleton;
using testing_support::TextOf;

namespace {

class MenuItemEditor : public testing::Test {
  protected:
    static HWND List(const TDynAttrScriptDialog& dialog)
    {
        return GetDlgItem(dialog.GetHandle(), IDL_SCRIPT_MENU_ITEMS);
    }
    // Returns the text of the selected entry, or an empty string when nothing is selected. An
    // empty string in the expectations below therefore means that the list opens without a
    // selection.
    static std::string Selection(const TDynAttrScriptDialog& dialog)
    {
        const LRESULT entry = SendMessageA(List(dialog), LB_GETCURSEL, 0, 0);
        return entry == LB_ERR ? std::string() : ListEntries(List(dialog))[std::size_t(entry)];
    }
    // A real double click selects the entry before it notifies, so the entry is chosen first and
    // the notification is then sent by hand, with the list's id and code in one parameter and its
    // window in the other. SendMessageA returns after the dialog has handled it, so a standalone
    // dialog is already closed when this returns.
    static void DoubleClick(TDynAttrScriptDialog& dialog, const char* text)
    {
        Choose(dialog.GetHandle(), IDL_SCRIPT_MENU_ITEMS, text);
        SendMessageA(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(IDL_SCRIPT_MENU_ITEMS, LBN_DBLCLK),
                     LPARAM(List(dialog)));
    }

    OwnerRecorder Owner;
};

TEST_F(MenuItemEditor, ListsTheFortyCommandsSortedEachWithItsOwnCommand)
{
    TDynAttrScript attr;
    TDynAttrScriptDialog dialog(&Owner, attr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Runtime Menu Commands");
    EXPECT_EQ(dialog.GetHelpContextId(IDL_SCRIPT_MENU_ITEMS), 142336);

    // The expected texts are read from the string resources of the attribute's own table, row by
    // row. The row order is kept here, because the same row index is needed again to look up the
    // command.
    std::vector<std::string> texts;
    for (int row = 0; row < attr.MenuItemCount(); ++row)
        texts.emplace_back(TStringResource(TDynAttrScript::MenuItemStringIdAt(row)).GetText());
    ASSERT_EQ(texts.size(), 40u);
    std::vector<std::string> sorted = texts;
    // The comparison ignores case and follows the user's locale, so the expected order is not that
    // of the bytes.
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    const std::vector<std::string> shown = ListEntries(List(dialog));
    EXPECT_EQ(shown, sorted);
    for (int row = 0; row < attr.MenuItemCount(); ++row) {
        // The whole text is compared. A search by prefix could take "File/Printer Setup..." for
        // "File/Print" and so check the wrong entry's command.
        const auto entry = std::find(shown.begin(), shown.end(), texts[std::size_t(row)]);
        ASSERT_NE(entry, shown.end());
        // The list is sorted, so an entry's position says nothing about its row in the table; the
        // item data is what leads back to the command.
        EXPECT_EQ(SendMessageA(List(dialog), LB_GETITEMDATA, WPARAM(entry - shown.begin()), 0),
                  TDynAttrScript::MenuItemCommandAt(row))
            << *entry;
    }
    dialog.Destroy(IDCANCEL);
}

// Each case: the stored command, the entry the user chooses (none: null);
// what opens selected and what OK stores.
TEST_F(MenuItemEditor, OpensOnTheStoredCommandAndOkTakesTheSelection)
{
    const struct {
        const char* What;
        // This is written over the attribute's own initial value, also in the case of the new
        // attribute, where -1 stands for no command.
        int Stored;
        const char* Chosen;
        const char* Opens;
        // With no selection OK keeps what was stored, so 12345 stays 12345 when nothing is chosen
        // and becomes 192 once "File/Print" is.
        int Stores;
    } cases[] = {
        {"new attribute", -1, nullptr, "", -1},
        {"stored command", 202, nullptr, "View/Event Log", 202},
        {"a prefix of another text", 192, nullptr, "File/Print", 192},
        {"the longer text", 191, nullptr, "File/Printer Setup...", 191},
        {"another entry chosen", 202, "Help/Contents", "View/Event Log", 901},
        {"a command the table lacks is kept", 12345, nullptr, "", 12345},
        {"a command the table lacks replaced", 12345, "File/Print", "", 192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TDynAttrScript attr;
        attr.menuCommand = c.Stored;
        TDynAttrScriptDialog dialog(&Owner, attr);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(Selection(dialog), c.Opens);
        // Without a choice OK acts on the selection the dialog made itself, which shows that
        // opening and pressing OK leaves the command as it was.
        if (c.Chosen != nullptr)
            Choose(dialog.GetHandle(), IDL_SCRIPT_MENU_ITEMS, c.Chosen);
        Press(dialog, IDOK);
        EXPECT_FALSE(dialog.IsWindow());
        EXPECT_EQ(attr.menuCommand, c.Stores);
        ExpectRecordRoundTrip(attr);
    }
}

TEST_F(MenuItemEditor, DoubleClickIsOkStandaloneAndOnlySelectsOnAPage)
{
    TDynAttrScript standaloneAttr;
    TDynAttrScriptDialog standalone(&Owner, standaloneAttr);
    ASSERT_TRUE(standalone.Create());
    DoubleClick(standalone, "View/Event Log");
    EXPECT_FALSE(standalone.IsWindow());
    EXPECT_EQ(standaloneAttr.menuCommand, 202);

    // The 25 given to the recorder is the value expected back in Refreshed after the user's
    // selection.
    OwnerRecorder list{25};
    // The recorder has to be the open list before the page is created, or a notice sent during
    // set-up would go unseen. It is declared after the recorder and so is destroyed first, which
    // ends the registration while the recorder still exists.
    ScopedSingleton<TAttributeListOwner, OpenAttributeList, SetOpenAttributeList> open(list);
    TDynAttrScript pageAttr;
    // The stored command differs from the one double-clicked, so that storing too early would
    // show.
    pageAttr.menuCommand = 901;
    PageHost host;
    TDynAttrScriptDialog page(&host, pageAttr);
    ASSERT_TRUE(page.CreateWithStyle(GraphicDynamicAttributesDlg::PageStyle));
    EXPECT_EQ(list.Modified, 0) << "nothing told while the page fills itself";
    DoubleClick(page, "View/Event Log");
    EXPECT_TRUE(page.IsWindow());
    EXPECT_EQ(pageAttr.menuCommand, 901) << "stored only when the page is applied";
    EXPECT_EQ(list.Modified, 1);
    EXPECT_EQ(list.Refreshed, (std::vector<int>{25}));
    // On a page this call, not the double click, moves the selection into the attribute: 901
    // becomes 202 here.
    EXPECT_TRUE(page.CanClose());
    EXPECT_EQ(pageAttr.menuCommand, 202);
    page.Destroy(IDCANCEL);
}

// Closing, standalone or as a page, clears the entries' commands first:
// the list has no entry to tell the dialog of as it goes.
TEST_F(MenuItemEditor, ClosingLeavesTheListNoEntryToTell)
{
    for (const bool asPage : {false, true}) {
        SCOPED_TRACE(asPage ? "page" : "standalone");
        TDynAttrScript attr;
        PageHost host;
        // Both arms of the conditional need a common pointer type, hence the cast to the base
        // window.
        TDynAttrScriptDialog dialog(asPage ? static_cast<owl::TWindow*>(&host) : &Owner, attr);
        ASSERT_TRUE(asPage ? dialog.CreateWithStyle(GraphicDynamicAttributesDlg::PageStyle)
                           : dialog.Create());
        // Windows sends a delete notice for a list entry only if its item data is not zero. If the
        // data were zero from the start, the count below would be 0 without proving anything.
        ASSERT_NE(SendMessageA(List(dialog), LB_GETITEMDATA, 0, 0), 0);
        // The counter watches the dialog's window, so it must be set up after the window exists
        // and before it is closed.
        const testing_support::DeletedEntryCounter deleted(dialog.GetHandle());
        // A page goes down with its host and its own Destroy is not called here, so the entries
        // have to be cleared on that way out as well.
        if (asPage)
            host.Destroy();
        else
            dialog.Destroy();
        EXPECT_FALSE(dialog.IsWindow());
        EXPECT_EQ(deleted.Entries(), 0);
    }
}

} // namespace
