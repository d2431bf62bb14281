// The draw window's attribute clipboard: Copy into the frame's clipboard
// and the three pastes from it; the deletion of the selection's
// attributes, and their report.

#include "dynattr/DynObjInterface.h"
#include "editor/AttributePaste.h"
#include "editor/ConDrawWindow.h"
#include "editor/EditingDialogs.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/Graphic.h"
#include "resources/editor/AttributeClipboardStringIds.h"
#include "shapes/Chosen.h"

// Carries dynamic attributes between a holder owned by the caller and the selected graphics.
// Copying fills the holder from a single graphic, and the three pastes each pass their own
// per-graphic step to PasteDynamicAttributes, which does the shared checks, the loop and the
// modified mark. Copy, paste and delete refuse graphics that are not primary with a message and
// change nothing then.
void TConDrawWindow::CopyDynamicAttributes(std::unique_ptr<TDynObjInterface>& attributes,
                                           int& beepOption, int& focusFrameOption)
{
    // With 0 or 3 graphics selected the copy ends without a message, and the caller's three values
    // stay as they were.
    if (GetSelectionCount() != 1)
        return;
    const TGraphic* graphic = Selection->At(0);
    if (graphic->IsPrimaryGraphic() == 0) {
        ShowMessageBoxIds(Handle, IDS_ONLY_PRIMARY_GRAPHICS, IDS_COPY_ATTRIBUTES_ABORTED,
                          MB_ICONEXCLAMATION);
        return;
    }
    if (graphic->GetInterface() == nullptr) {
        ShowMessageBoxIds(Handle, IDS_NO_DYNAMIC_ATTRIBUTES, IDS_COPY_ATTRIBUTES_ABORTED,
                          MB_ICONEXCLAMATION);
        return;
    }
    // The holder gets its own clone and frees the one it held before. The refusals above return
    // first, so a failed copy keeps the earlier contents.
    attributes.reset(graphic->GetInterface()->Clone());
    beepOption = graphic->TestFlags(BeepOptionFlag);
    focusFrameOption = graphic->TestFlags(FocusFrameOptionFlag);
    ActivateInFrame(GetWindowId());
}

// An empty selection holds only primary graphics: the paste changes none
// and marks the window modified all the same.
void TConDrawWindow::PasteDynamicAttributes(const TDynObjInterface* attributes,
                                            const std::function<void(TGraphic&)>& paste)
{
    // The pastes' lambdas dereference this pointer, but they run only in the loop below, so this
    // one test covers all three.
    if (attributes == nullptr)
        return;
    // The selection is tested as a whole before the loop, so a refused paste never leaves some
    // graphics changed and others not.
    if (Selection->IsPrimaryGraphic() == 0) {
        ShowMessageBoxIds(Handle, IDS_ONLY_PRIMARY_GRAPHICS, IDS_PASTE_ATTRIBUTES_ABORTED,
                          MB_ICONEXCLAMATION);
        return;
    }
    for (int index = 0; index < Selection->GetCount(); ++index)
        paste(*Selection->At(index));
    SetModified();
}

void TConDrawWindow::PasteDynamicAttributesDeleteExisting(const TDynObjInterface* attributes,
                                                          int beepOption, int focusFrameOption)
{
    PasteDynamicAttributes(attributes, [&](TGraphic& graphic) {
        // Only this paste hands on the two options; the other two take the attributes alone.
        PasteAttributesDeleteExisting(graphic, *attributes, beepOption, focusFrameOption);
    });
}

void TConDrawWindow::PasteDynamicAttributesReplaceDuplicates(const TDynObjInterface* attributes)
{
    PasteDynamicAttributes(attributes, [&](TGraphic& graphic) {
        // The last argument is all that separates this paste from the one that ignores duplicates.
        PasteAttributesIntoGraphic(graphic, *attributes, false);
    });
}

void TConDrawWindow::PasteDynamicAttributesIgnoreDuplicates(const TDynObjInterface* attributes)
{
    PasteDynamicAttributes(attributes, [&](TGraphic& graphic) {
        PasteAttributesIntoGraphic(graphic, *attributes, true);
    });
}

void TConDrawWindow::DeleteSelectionDynamicAttributes()
{
    // Unlike a paste, a deletion on an empty selection stops here and does not mark the window
    // modified.
    if (GetSelectionCount() == 0)
        return;
    if (Selection->IsPrimaryGraphic() == 0) {
        ShowMessageBoxIds(Handle, IDS_ONLY_PRIMARY_GRAPHICS, IDS_DELETE_ATTRIBUTES_ABORTED,
                          MB_ICONEXCLAMATION);
        return;
    }
    for (int index = 0; index < Selection->GetCount(); ++index)
        Selection->At(index)->DeleteAttributes();
    SetModified();
}

void TConDrawWindow::ViewSelectionDynamicAttributes()
{
    if (GetSelectionCount() == 0)
        return;
    // The report has no test for primary graphics and sets no modified mark; without dialogs
    // nothing opens.
    if (TEditingDialogs* dialogs = EditingDialogs())
        dialogs->RunAttributeReportDialog(this, *Selection);
}
