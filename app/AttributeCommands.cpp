// The main frame's dynamic-attribute commands (edit, clipboard, delete,
// report) and the Security Permissions commands: each is handed to the
// active draw window; nothing happens without one. The frame keeps the attribute
// clipboard, so that attributes copied in one window can be pasted in
// another; the project keeps the permission clipboard.

#include "app/ConMainWindow.h"

#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "foundation/ui/WaitCursor.h"
#include "shapes/SelectionUndo.h"

// One Undo takes a whole attribute command back.
template <class TAction>
void TConMainWindow::RunAttributeCommand(const char* label, TAction action)
{
    TConDrawWindow* window = ActiveDrawWindow;
    if (window == nullptr)
        return;
    const TWaitCursor wait;
    if (!RecordAttributeChangeUndo(window, window->GetSelection(), UndoGroupStart, label, UndoAsk))
        return;
    action(*window);
}

void TConMainWindow::CmCopyDynamicAttributes()
{
    RunAttributeCommand("Copy Dynamic Attributes", [this](TConDrawWindow& window) {
        window.CopyDynamicAttributes(CopiedAttributes, CopiedBeepOption, CopiedFocusFrameOption);
    });
}

void TConMainWindow::CmPasteDynamicAttributesDeleteExisting()
{
    RunAttributeCommand("Paste/Delete Dynamic Attributes", [this](TConDrawWindow& window) {
        window.PasteDynamicAttributesDeleteExisting(CopiedAttributes.get(), CopiedBeepOption,
                                                    CopiedFocusFrameOption);
    });
}

void TConMainWindow::CmPasteDynamicAttributesReplaceDuplicates()
{
    RunAttributeCommand("Paste/Replace Dynamic Attributes", [this](TConDrawWindow& window) {
        window.PasteDynamicAttributesReplaceDuplicates(CopiedAttributes.get());
    });
}

void TConMainWindow::CmPasteDynamicAttributesIgnoreDuplicates()
{
    RunAttributeCommand("Paste/Ignore Dynamic Attributes", [this](TConDrawWindow& window) {
        window.PasteDynamicAttributesIgnoreDuplicates(CopiedAttributes.get());
    });
}

void TConMainWindow::CmEditDynamicAttributes()
{
    if (ActiveDrawWindow != nullptr)
        ActiveDrawWindow->EditSelectionDynamicAttributes();
}

void TConMainWindow::CmViewDynamicAttributes()
{
    if (ActiveDrawWindow != nullptr)
        ActiveDrawWindow->ViewSelectionDynamicAttributes();
}

void TConMainWindow::CmDeleteDynamicAttributes()
{
    RunAttributeCommand("Delete Dynamic Attributes", [](TConDrawWindow& window) {
        window.DeleteSelectionDynamicAttributes();
    });
}

void TConMainWindow::CmCopySecurity()
{
    if (ActiveDrawWindow != nullptr)
        ActiveDrawWindow->CopySelectionPermissions();
}

void TConMainWindow::CmPasteSecurity()
{
    if (ActiveDrawWindow != nullptr)
        ActiveDrawWindow->PasteSelectionPermissions();
}

void TConMainWindow::CmMergeSecurity()
{
    if (ActiveDrawWindow != nullptr)
        ActiveDrawWindow->MergeSelectionPermissions();
}
