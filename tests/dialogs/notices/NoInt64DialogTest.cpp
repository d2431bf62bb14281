// The Integer 64 notice: its template, and the registry value that
// remembers, whenever it closes, whether it is to be shown again.

#include "dialogs/notices/NoInt64Dialog.h"

#include "foundation/system/Registry.h"
#include "project/NoInt64Notice.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/notices/NoInt64DialogIds.h"

#include "project/RegistrySandbox.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using testing_support::Click;
using testing_support::TextOf;
using testing_support::WhenShown;

namespace {

// The texts of the dialog's controls, in the template's order.
std::vector<std::string> ControlTexts(HWND dialog)
{
    std::vector<std::string> texts;
    // GetWindow walks the direct children in Z order, which for a new dialog is the order its
    // template creates them in, so the texts can be compared with a fixed list.
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT))
        texts.push_back(TextOf(control));
    return texts;
}

} // namespace

TEST(NoInt64Dialog, ShowsTheNoticeAndRemembersWhetherToShowItAgain)
{
    // Unchecked has to turn a stored 1 into 0, and checked a stored 0 into 1.
    const struct {
        bool Check;
        DWORD Stored;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Check);
        TRegistrySandbox registry;
        // The value before is the other one, so that the notice's write shows.
        ASSERT_TRUE(
            WriteRegistryDword(TRunTimeSetup::RuntimeKey, NoInt64NoticeValue, 1 - c.Stored));
        std::vector<std::string> texts;
        RECT client = {};
        // In dialog units until MapDialogRect turns it, in place, into pixels for the dialog's
        // font; left and top stay 0, so right and bottom compare directly with the client size.
        RECT templateSize = {0, 0, 293, 93};
        UINT checkBoxKind = 0;
        // Starts as true so that the check below fails unless the callback has read the box.
        bool checkedAtFirst = true;
        WhenShown notice("Important notice", [&](HWND dialog) {
            texts = ControlTexts(dialog);
            GetClientRect(dialog, &client);
            MapDialogRect(dialog, &templateSize);
            const HWND checkBox = GetDlgItem(dialog, IDX_NO_INT64_DONT_SHOW);
            // The button kind is a number in the low style bits, not a set of flags, so it is
            // masked out and compared whole.
            checkBoxKind = UINT(GetWindowLongPtrA(checkBox, GWL_STYLE)) & BS_TYPEMASK;
            checkedAtFirst = IsDlgButtonChecked(dialog, IDX_NO_INT64_DONT_SHOW) == BST_CHECKED;
            // Clicked only after the first state is read, since the click toggles the box, and
            // before OK, which closes the dialog.
            if (c.Check)
                Click(checkBox);
            Click(GetDlgItem(dialog, IDOK));
        });
        ShowNoInt64Notice(nullptr);
        // Stops here if the callback never ran, as the values below would still be the initial
        // ones.
        ASSERT_TRUE(notice.Done());
        EXPECT_EQ(texts,
                  (std::vector<std::string>{
                      "Daskel does not support tags configured as Discrete Integer64 types.",
                      "These tags cannot be scanned and will not be displayed correctly in "
                      "Daskel Runtime.",
                      "If your project contains such tags, we recommend you modify or "
                      "remove them.",
                      "Do not show this message again.",
                      "OK",
                  }));
        EXPECT_EQ(client.right, templateSize.right);
        EXPECT_EQ(client.bottom, templateSize.bottom);
        EXPECT_EQ(checkBoxKind, UINT(BS_AUTOCHECKBOX));
        EXPECT_FALSE(checkedAtFirst);
        // Neither 0 nor 1, so a read that leaves it untouched matches no case.
        DWORD stored = 7;
        EXPECT_TRUE(ReadRegistryDword(TRunTimeSetup::RuntimeKey, NoInt64NoticeValue, &stored));
        EXPECT_EQ(stored, c.Stored);
    }
}
