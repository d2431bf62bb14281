// The draw window's Security Permissions commands: Copy into the project's
// permission clipboard, and Paste and Merge from it.

#include "dynattr/DynamicAttr.h"
#include "editor/ConDrawWindow.h"
#include "editor/EditingDialogs.h"
#include "editor/PermissionPaste.h"
#include "editor/SelectionMenus.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "resources/dialogs/security/PasteSecurityDialogIds.h"
#include "security/PermissionList.h"
#include "shapes/Chosen.h"

#include <memory>

namespace {

// The first attribute of the selection that holds a permission list, or
// null.
TDynamicAttr* FirstAttributeWithPermissions(const TChosen& selection)
{
    TDynamicAttr* found = nullptr;
    selection.FirstThat(&selection_menus::FindAttributeWithPermissions, &found);
    return found;
}

} // namespace

// The clipboard takes a copy: it stays valid when the graphic it came from
// is deleted or its window unloaded. A copy that cannot be made leaves the
// clipboard as it was.
void TConDrawWindow::CopySelectionPermissions()
{
    const TDynamicAttr* source = FirstAttributeWithPermissions(*Selection);
    if (source == nullptr || CurrentProject == nullptr)
        return;
    std::unique_ptr<TPermissionList> copy;
    if (!CopyPermissionList(copy, *source->FindPermissions())) {
        ShowSecurityObjectNotCreated(GetFocus());
        return;
    }
    CurrentProject->CopiedPermissions = std::move(copy);
}

bool TConDrawWindow::SelectionHasPermissionList() const
{
    return FirstAttributeWithPermissions(*Selection) != nullptr;
}

void TConDrawWindow::PasteSelectionPermissions() { ApplyCopiedPermissions(TPermissionPaste::Paste); }

void TConDrawWindow::MergeSelectionPermissions() { ApplyCopiedPermissions(TPermissionPaste::Merge); }

void TConDrawWindow::ApplyCopiedPermissions(int mode)
{
    TEditingDialogs* dialogs = EditingDialogs();
    const int windowCount = CurrentProject != nullptr ? CurrentProject->Drawings->Count() : 0;
    int target = 0;
    if (dialogs == nullptr
        || !dialogs->ChoosePermissionTarget(this, GetSelectionCount(), windowCount, mode, target))
        return;
    const TPermissionList* clipboard =
        CurrentProject != nullptr ? CurrentProject->CopiedPermissions.get() : nullptr;
    TPermissionPaste paste(clipboard, mode == TPermissionPaste::Merge ? TPermissionPaste::Merge
                                                                      : TPermissionPaste::Paste);
    if (target == IDR_PASTE_SECURITY_ALL_WINDOWS) {
        if (CurrentProject == nullptr)
            return;
        const TDrawings& windows = *CurrentProject->Drawings;
        for (int index = 0; index < windows.Count(); ++index)
            paste.InWindow(*windows.At(index));
    } else if (target == IDR_PASTE_SECURITY_THIS_WINDOW) {
        paste.InWindow(*this);
    } else {
        Selection->ForEach([](TGraphic* graphic, void* user) {
            static_cast<TPermissionPaste*>(user)->InGraphic(*graphic);
        }, &paste);
        if (paste.GetWrittenCount() != 0)
            SetModified();
    }
    if (paste.GetWrittenCount() != 0 && CurrentProject != nullptr)
        CurrentProject->SetModified();
}
