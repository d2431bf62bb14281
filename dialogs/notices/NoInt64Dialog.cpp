#include "dialogs/notices/NoInt64Dialog.h"

#include "foundation/system/Registry.h"
#include "project/NoInt64Notice.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/notices/NoInt64DialogIds.h"

namespace {

constexpr int NoticeHelpContext = 17001;

} // namespace

TNoInt64Dialog::TNoInt64Dialog(owl::TWindow* parent)
    : TMMIDialog(parent, IDD_NO_INT64), DontShowAgain(this, IDX_NO_INT64_DONT_SHOW)
{}

// A value that cannot be written only brings the notice back next time, so
// a failed write is not reported.
bool TNoInt64Dialog::CanClose()
{
    const bool answer = TMMIDialog::CanClose();
    WriteRegistryDword(TRunTimeSetup::RuntimeKey, NoInt64NoticeValue,
                       DontShowAgain.IsChecked() ? 1 : 0);
    return answer;
}

int TNoInt64Dialog::GetHelpContextId(int) const { return NoticeHelpContext; }

void ShowNoInt64Notice(owl::TWindow* owner) { TNoInt64Dialog(owner).Execute(); }
